#include "core/numtext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace xh {

namespace {

// Shortest round-tripping digits of |v| with at most maxDigits significant
// digits, in the style of the platform: no leading zero below 1, exponent
// form E+nn / E-nn outside the fixed range.
template <typename T>
std::string Digits(T v, int maxDigits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return "Inf";
  const double a = std::fabs(static_cast<double>(v));
  if (a == 0) return "0";
  char buf[64];
  int digits = maxDigits;
  for (int n = 1; n <= maxDigits; ++n) {
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, a);
    if (static_cast<T>(std::strtod(buf, nullptr)) == static_cast<T>(a)) {
      digits = n;
      break;
    }
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, a);
  // buf: d.ddddde+XX
  std::string s(buf);
  const auto epos = s.find('e');
  const int exp10 = std::atoi(s.c_str() + epos + 1);
  std::string mant;
  for (char c : s.substr(0, epos))
    if (c != '.') mant += c;
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  if (exp10 >= maxDigits || exp10 < -5) {
    std::string out = mant.substr(0, 1);
    if (mant.size() > 1) out += "." + mant.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
    return out + e;
  }
  if (exp10 < 0) return "." + std::string(static_cast<size_t>(-exp10 - 1), '0') + mant;
  const auto intLen = static_cast<size_t>(exp10 + 1);
  if (mant.size() <= intLen) return mant + std::string(intLen - mant.size(), '0');
  return mant.substr(0, intLen) + "." + mant.substr(intLen);
}

template <typename T>
std::string Signed(T v, int maxDigits) {
  return (v < 0 ? "-" : " ") + Digits(v, maxDigits);
}

}  // namespace

std::string PrintForm(float v) { return Signed(v, 7) + " "; }
std::string PrintForm(double v) { return Signed(v, 15) + " "; }
std::string StrForm(float v) { return Signed(v, 7); }
std::string StrForm(double v) { return Signed(v, 15); }
std::string PlainForm(float v) { return (v < 0 ? "-" : "") + Digits(v, 7); }
std::string PlainForm(double v) { return (v < 0 ? "-" : "") + Digits(v, 15); }

}  // namespace xh
