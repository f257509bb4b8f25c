#include "core/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace xh {

namespace {

// Room for the longest digits: "1.42857142857143E-308" or ".000000000000001",
// with a sign and a trailing space.
constexpr std::size_t kTextRoom = 48;

// Most significant digits: 7 for a single, 15 for a double.
template <typename T>
constexpr int kMaxDigits = std::is_same_v<T, float> ? 7 : 15;

// Reads back decimal text at the precision of T (a single is read straight
// to single precision, not through a double first). Text that is out of
// range does not read back.
template <typename T>
bool ReadsBack(const char* first, const char* last, T a) {
  T back{};
  const auto r = std::from_chars(first, last, back);
  return r.ec == std::errc() && back == a;
}

// Significant digits of the shortest decimal text that reads back as a.
template <typename T>
int ShortestDigitCount(T a) {
  char buf[kTextRoom];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  int n = 0;
  for (const char* p = buf; p != r.ptr && *p != 'e'; ++p)
    if (*p != '.') ++n;
  return n;
}

// Appends the decimal digits of a whole number.
char* WholeDigits(std::uint64_t n, char* out) { return std::to_chars(out, out + 20, n).ptr; }

// Digits of |v| written at out; returns the end. The fewest significant
// digits (at most kMaxDigits) whose rounding of v reads back as v at its own
// precision. The fixed form is used while it needs no more than kMaxDigits
// digit places (leading zeros after the point counted), so a single prints
// .0000001 but 1E-08, 1234567 but 1E+07, and a double .142857142857143 but
// 1.42857142857143E-02. No zero before the point below 1; the exponent has
// a sign and at least two digits.
//
// A whole number below 10^kMaxDigits is its own digits: every shorter
// rounding of it is another whole number, at least 1 away, which reads back
// as a different value at these magnitudes. No rounding to fewer digits than
// the shortest text that reads back can read back, so the search starts at
// that count.
template <typename T>
char* Digits(T v, char* out) {
  constexpr int maxDigits = kMaxDigits<T>;
  const auto put = [&out](const char* s) {
    const std::size_t n = std::strlen(s);
    std::memcpy(out, s, n);
    return out + n;
  };
  if (std::isnan(v)) return put("NaN");
  if (std::isinf(v)) return put("Inf");
  const T a = std::fabs(v);
  if (a == 0) return put("0");
  const T wholeLimit = static_cast<T>(std::is_same_v<T, float> ? 1e7 : 1e15);  // 10^maxDigits
  if (a < wholeLimit && a == std::trunc(a))
    return WholeDigits(static_cast<std::uint64_t>(a), out);

  // buf is d.ddde+XX, the rounding of a to `digits` significant digits.
  char buf[kTextRoom];
  char* end = buf;
  int digits = maxDigits;
  for (int n = ShortestDigitCount(a); n < maxDigits; ++n) {
    end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(a), std::chars_format::scientific, n - 1).ptr;
    if (ReadsBack(buf, end, a)) {
      digits = n;
      break;
    }
  }
  if (digits == maxDigits)
    end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(a), std::chars_format::scientific,
                        digits - 1).ptr;

  // The exponent is read after the rounding to digits.
  const char* epos = static_cast<const char*>(std::memchr(buf, 'e', static_cast<std::size_t>(end - buf)));
  int exp10 = 0;
  for (const char* p = epos + 2; p != end; ++p) exp10 = 10 * exp10 + (*p - '0');
  if (epos[1] == '-') exp10 = -exp10;
  char mant[kTextRoom];
  int m = 0;
  for (const char* p = buf; p != epos; ++p)
    if (*p != '.') mant[m++] = *p;
  while (m > 1 && mant[m - 1] == '0') --m;
  const int places = exp10 >= 0 ? exp10 + 1 : -exp10 - 1 + m;
  if (places > maxDigits) {
    *out++ = mant[0];
    if (m > 1) {
      *out++ = '.';
      std::memcpy(out, mant + 1, static_cast<std::size_t>(m - 1));
      out += m - 1;
    }
    const int e = exp10 < 0 ? -exp10 : exp10;
    *out++ = 'E';
    *out++ = exp10 < 0 ? '-' : '+';
    if (e < 10) *out++ = '0';
    return WholeDigits(static_cast<std::uint64_t>(e), out);
  }
  if (exp10 < 0) {
    *out++ = '.';
    std::memset(out, '0', static_cast<std::size_t>(-exp10 - 1));
    out += -exp10 - 1;
    std::memcpy(out, mant, static_cast<std::size_t>(m));
    return out + m;
  }
  const int intLen = exp10 + 1;
  if (m <= intLen) {
    std::memcpy(out, mant, static_cast<std::size_t>(m));
    out += m;
    std::memset(out, '0', static_cast<std::size_t>(intLen - m));
    return out + (intLen - m);
  }
  std::memcpy(out, mant, static_cast<std::size_t>(intLen));
  out += intLen;
  *out++ = '.';
  std::memcpy(out, mant + intLen, static_cast<std::size_t>(m - intLen));
  return out + (m - intLen);
}

// "-" for a negative value, otherwise one space where the form has it
// (negative zero is zero); then the digits and the form's trailing space.
template <typename T>
std::string Form(T v, bool spaceForSign, bool trailingSpace) {
  char buf[kTextRoom];
  char* p = buf;
  if (v < 0)
    *p++ = '-';
  else if (spaceForSign)
    *p++ = ' ';
  p = Digits(v, p);
  if (trailingSpace) *p++ = ' ';
  return std::string(buf, p);
}

}  // namespace

std::string PrintForm(float v) { return Form(v, true, true); }
std::string PrintForm(double v) { return Form(v, true, true); }
std::string StrForm(float v) { return Form(v, true, false); }
std::string StrForm(double v) { return Form(v, true, false); }
std::string PlainForm(float v) { return Form(v, false, false); }
std::string PlainForm(double v) { return Form(v, false, false); }

}  // namespace xh
