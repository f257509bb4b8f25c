#include "chart/format.h"

#include <array>
#include <cmath>
#include <cstdint>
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

// Sign 1..12, degrees 0..29 and minutes 0..59 of |value| rounded to single;
// not `finite` for a value that is not a number or infinite.
struct SignDegMin {
  bool finite = false;
  int sign = 0, deg = 0, min = 0;
};

SignDegMin SplitPosition(double value) {
  SignDegMin out;
  const float a = Sng(std::fabs(value));
  if (!std::isfinite(a)) return out;
  out.finite = true;
  const double whole = Int(a);  // a >= 0, whole degrees, exact
  // Sign from the degrees modulo 360: exactly 360 (a normalisation that
  // rounds up) is 0 of 白羊.
  if (whole < 9007199254740992.0) {  // 2^53: the whole degrees as an exact integer
    const auto n = static_cast<std::uint64_t>(whole);
    out.sign = static_cast<int>(n % 360 / 30) + 1;  // 1..12
    out.deg = static_cast<int>(n % 30);            // 0..29
  } else {
    out.sign = static_cast<int>(std::fmod(whole, 360.0) / 30) + 1;
    out.deg = static_cast<int>(std::fmod(whole, 30.0));
  }
  // 60 * (A - D) is formed in single; the half-up rounding in double.
  const float sixty = Sng(60 * (static_cast<double>(a) - whole));
  out.min = static_cast<int>(Int(static_cast<double>(sixty) + 0.5));  // 0..60
  if (out.min >= 60) out.min = 59;  // no carry into the degrees
  return out;
}

// The short text, "+DD MM" / "-DD MM" (" -- --" for no value).
std::string ShortText(double value) {
  const SignDegMin p = SplitPosition(value);
  if (!p.finite) return " -- --";
  std::string out;
  out += value < 0 ? '-' : '+';
  out += TwoDigits(p.deg);
  out += ' ';
  out += TwoDigits(p.min);
  return out;
}

}  // namespace

namespace {

const std::string& NameOf(int index) {
  static const std::string kNoName;
  return (index >= 1 && index <= 12) ? ShortNames()[static_cast<std::size_t>(index)] : kNoName;
}

// Appends the text after the name: three blanks, sign and branch (three
// characters), DD, 度, MM, 分 and the mark; returns its characters.
std::size_t AppendBody(std::string& out, double value) {
  const bool negative = value < 0;
  const SignDegMin p = SplitPosition(value);
  const std::string dd = p.finite ? TwoDigits(p.deg) : "--";
  const std::string mm = p.finite ? TwoDigits(p.min) : "--";
  out += "   ";
  out += p.finite ? std::string_view(SignTexts()[static_cast<std::size_t>(p.sign)]) : "－－－";
  out += dd;
  out += "度";
  out += mm;
  out += "分";
  out += negative ? " 逆 " : "    ";
  return 3 + 3 + dd.size() + 1 + mm.size() + 1 + (negative ? 3 : 4);
}

// Appends the last 16 characters of name + body. The body starts with a
// blank, so its characters are the same inside the full text: the last
// ones of the name that it leaves room for, then the body.
void AppendTail(std::string& out, const std::string& name, double value) {
  const std::size_t at = out.size();
  const std::size_t bodyChars = AppendBody(out, value);
  if (bodyChars > 16) {
    const std::string tail = Utf8Right(std::string_view(out).substr(at), 16);
    out.resize(at);
    out += tail;
  } else if (bodyChars < 16) {
    out.insert(at, Utf8Right(name, 16 - bodyChars));
  }
}

}  // namespace

PositionText FormatPosition(int index, double value) {
  const std::string& name = NameOf(index);
  PositionText out;
  out.short_ = ShortText(value);
  out.full.reserve(name.size() + 40);
  out.full = name;
  AppendBody(out.full, value);
  out.tail.reserve(44);
  AppendTail(out.tail, name, value);
  return out;
}

TextArray FormatPlanetList(const PosArray& signedLon, const PosArray& decl) {
  TextArray texts{};
  for (int i = 1; i <= 11; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The full text of the body and the short text of its declination.
    std::string& t = texts[k];
    t.reserve(56);
    t += NameOf(i);
    AppendBody(t, signedLon[k]);
    t += ShortText(decl[k]);
  }
  return texts;
}

TextArray ListCusps(const PosArray& cusps, const PosArray& cuspDecl) {
  TextArray texts{};
  for (int i = 1; i <= 12; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // "第" + Str(n) + "宮 ", the tail of the cusp, the short text of its
    // declination.
    std::string& t = texts[k];
    t.reserve(64);
    t += "第";
    t += StrForm(static_cast<double>(i));
    t += "宮 ";
    AppendTail(t, NameOf(i), cusps[k]);
    t += ShortText(cuspDecl[k]);
  }
  return texts;
}

}  // namespace xh
