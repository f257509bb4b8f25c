#include "chart/format.h"

#include <cmath>

#include "chart/tables.h"
#include "core/angle.h"
#include "core/numtext.h"
#include "core/single.h"
#include "core/utf8.h"

namespace xh {

namespace {

std::string TwoDigits(int n) {
  std::string t = std::to_string(n);
  return n < 10 ? "0" + t : t;
}

}  // namespace

PositionText FormatPosition(int index, double value) {
  const std::string name = (index >= 1 && index <= 12) ? Utf8Left(PlanetName[static_cast<std::size_t>(index)], 2) : "";
  const bool negative = value < 0;
  const std::string retro = negative ? " 逆 " : "    ";
  const std::string sign = negative ? "-" : "+";

  std::string signText, dd, mm;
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
    signText = Utf8Mid(SignBranchText, static_cast<std::size_t>(3 * s - 2), 3);
    dd = TwoDigits(d);
    mm = TwoDigits(m);
    out.short_ = sign + dd + " " + mm;
  }
  out.full = name + "   " + signText + dd + "度" + mm + "分" + retro;
  out.tail = Utf8Right(out.full, 16);
  return out;
}

TextArray FormatPlanetList(const PosArray& signedLon, const PosArray& decl) {
  TextArray texts{};
  for (int i = 1; i <= 11; ++i) {
    const auto k = static_cast<std::size_t>(i);
    texts[k] = FormatPosition(i, signedLon[k]).full + FormatPosition(i, decl[k]).short_;
  }
  return texts;
}

TextArray ListCusps(const PosArray& cusps, const PosArray& cuspDecl) {
  TextArray texts{};
  for (int i = 1; i <= 12; ++i) {
    const auto k = static_cast<std::size_t>(i);
    texts[k] = "第" + StrForm(static_cast<double>(i)) + "宮 " + FormatPosition(i, cusps[k]).tail +
               FormatPosition(i, cuspDecl[k]).short_;
  }
  return texts;
}

}  // namespace xh
