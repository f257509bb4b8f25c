#include "chart/format.h"

#include <array>
#include <cmath>
#include <string_view>

#include "chart/tables.h"
#include "core/angle.h"
#include "core/numtext.h"
#include "core/single.h"
#include "core/utf8.h"

namespace xh {

namespace {

std::string TwoDigits(int n) {
  if (n >= 0 && n <= 99) return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  return std::to_string(n);
}

// The first two characters of each name, 0..12, taken once.
const std::array<std::string, 13>& ShortNames() {
  static const std::array<std::string, 13> names = [] {
    std::array<std::string, 13> n;
    for (std::size_t i = 1; i <= 12; ++i) n[i] = Utf8Left(PlanetName[i], 2);
    return n;
  }();
  return names;
}

// Sign and branch of signs 1..12, three characters each, taken once.
const std::array<std::string, 13>& SignTexts() {
  static const std::array<std::string, 13> signs = [] {
    std::array<std::string, 13> t;
    for (std::size_t s = 1; s <= 12; ++s) t[s] = Utf8Mid(SignBranchText, 3 * s - 2, 3);
    return t;
  }();
  return signs;
}

}  // namespace

PositionText FormatPosition(int index, double value) {
  static const std::string kNoName;
  const std::string& name = (index >= 1 && index <= 12) ? ShortNames()[static_cast<std::size_t>(index)] : kNoName;
  const bool negative = value < 0;
  const std::string_view retro = negative ? " 逆 " : "    ";
  const char sign = negative ? '-' : '+';

  std::string_view signText;
  std::string dd, mm;
  PositionText out;
  const float a = Sng(std::fabs(value));
  if (!std::isfinite(a)) {
    signText = "－－－";
    dd = mm = "--";
    out.short_ = " -- --";
  } else {
    const double whole = Int(a);  // a >= 0, whole degrees, exact
    // Sign from the degrees modulo 360: exactly 360 (a normalisation that
    // rounds up) is 0 of 白羊.
    const int s = static_cast<int>(std::fmod(whole, 360.0) / 30) + 1;  // 1..12
    const int d = static_cast<int>(std::fmod(whole, 30.0));           // 0..29
    // 60 * (A - D) is formed in single; the half-up rounding in double.
    const float sixty = Sng(60 * (static_cast<double>(a) - whole));
    int m = static_cast<int>(Int(static_cast<double>(sixty) + 0.5));  // 0..60
    if (m >= 60) m = 59;  // no carry into the degrees
    signText = SignTexts()[static_cast<std::size_t>(s)];
    dd = TwoDigits(d);
    mm = TwoDigits(m);
    out.short_.reserve(6);
    out.short_ += sign;
    out.short_ += dd;
    out.short_ += ' ';
    out.short_ += mm;
  }
  // The full text is the name and the body: three blanks, sign and branch
  // (three characters), DD, 度, MM, 分 and the mark. The body starts with a
  // blank, so the last 16 characters of the full text are the body with
  // the last characters of the name that it leaves room for.
  out.full.reserve(name.size() + 40);
  out.full = name;
  out.full += "   ";
  out.full += signText;
  out.full += dd;
  out.full += "度";
  out.full += mm;
  out.full += "分";
  out.full += retro;
  const std::size_t bodyChars = 3 + 3 + dd.size() + 1 + mm.size() + 1 + (negative ? 3 : 4);
  const std::size_t fromName = bodyChars < 16 ? Utf8Right(name, 16 - bodyChars).size() : 0;
  out.tail = bodyChars <= 16 ? out.full.substr(name.size() - fromName) : Utf8Right(out.full, 16);
  return out;
}

TextArray FormatPlanetList(const PosArray& signedLon, const PosArray& decl) {
  TextArray texts{};
  for (int i = 1; i <= 11; ++i) {
    const auto k = static_cast<std::size_t>(i);
    PositionText lon = FormatPosition(i, signedLon[k]);
    lon.full += FormatPosition(i, decl[k]).short_;
    texts[k] = std::move(lon.full);
  }
  return texts;
}

TextArray ListCusps(const PosArray& cusps, const PosArray& cuspDecl) {
  TextArray texts{};
  for (int i = 1; i <= 12; ++i) {
    const auto k = static_cast<std::size_t>(i);
    std::string& t = texts[k];
    t.reserve(64);
    t += "第";
    t += StrForm(static_cast<double>(i));
    t += "宮 ";
    t += FormatPosition(i, cusps[k]).tail;
    t += FormatPosition(i, cuspDecl[k]).short_;
  }
  return texts;
}

}  // namespace xh
