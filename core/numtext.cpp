#include "core/numtext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace xh {

namespace {

// Reads back decimal text at the precision of T (strtof for a single, so
// the value is rounded once, not through a double first).
template <typename T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// Digits of |v|: the fewest significant digits (at most maxDigits) that read
// back as v at its own precision. The fixed form is used while it needs no
// more than maxDigits digit places (leading zeros after the point counted),
// so a single prints .0000001 but 1E-08, 1234567 but 1E+07, and a double
// .142857142857143 but 1.42857142857143E-02. No zero before the point below
// 1; the exponent has a sign and at least two digits.
template <typename T>
std::string Digits(T v, int maxDigits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return "Inf";
  const T a = std::fabs(v);
  if (a == 0) return "0";
  char buf[64];
  int digits = maxDigits;
  for (int n = 1; n < maxDigits; ++n) {
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, static_cast<double>(a));
    if (ReadBack<T>(buf) == a) {
      digits = n;
      break;
    }
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(a));
  // buf is d.ddde+XX; the exponent is read after the rounding to digits.
  const std::string s(buf);
  const auto epos = s.find('e');
  const int exp10 = std::atoi(s.c_str() + epos + 1);
  std::string mant;
  for (char c : s.substr(0, epos))
    if (c != '.') mant += c;
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  const int places = exp10 >= 0 ? exp10 + 1 : -exp10 - 1 + static_cast<int>(mant.size());
  if (places > maxDigits) {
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

// "-" for a negative value, one space otherwise (negative zero is zero).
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
