#include "core/numtext.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace xh {

namespace {

// Room for the longest digits: "1.42857142857143E-308" or ".000000000000001",
// with a sign and a trailing space.
constexpr std::size_t kTextRoom = kFormRoom;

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
// Powers of ten, each exact as a double.
constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};

// The digits of the usual decimal of few places (a position, a coordinate
// as typed) worked out without text: the decimals of a rounded to 1, 2, ...
// places are the roundings to the significant digits the search below would
// try, in the same order (a count of places too small for a's magnitude
// gives 0 or a power of ten, which read back as a only where that count's
// digits would). Each rounding c / 10^d is checked exactly: a * 10^d is
// exact for a single (24 bits times at most 17) and within 2^-16 of exact
// for a double of these magnitudes, so c is the correctly rounded whole
// number when it lies nearer than 0.49 (0.5 for a single; a tie is left to
// the search); c / 10^d, both exact, is the correctly rounded double of the
// decimal, as reading it gives, and for a single it rounds once more
// correctly unless it is a midpoint between two singles (left to the
// search). Returns nullptr when it decides nothing.
template <typename T>
char* FewPlacesDigits(T a, char* out) {
  constexpr int maxDigits = kMaxDigits<T>;
  constexpr int maxPlaces = std::is_same_v<T, float> ? 7 : 5;
  const double x = a;
  if (!(x >= 0x1p-10 && x < 1e6)) return nullptr;
  int intDigits = 0;  // digits before the point; 0 below 1
  while (intDigits < 6 && x >= kPow10[intDigits]) ++intDigits;
  const int last = maxDigits - intDigits < maxPlaces ? maxDigits - intDigits : maxPlaces;
  for (int d = 1; d <= last; ++d) {
    const double p = kPow10[d];
    const double scaled = x * p;
    const double c = std::nearbyint(scaled);
    const double off = std::fabs(scaled - c);
    if (!(off < (std::is_same_v<T, float> ? 0.5 : 0.49))) return nullptr;
    const double q = c / p;
    bool back = false;
    if constexpr (std::is_same_v<T, float>) {
      constexpr std::uint64_t kBelowSingle = (std::uint64_t{1} << 29) - 1;
      if ((std::bit_cast<std::uint64_t>(q) & kBelowSingle) == (std::uint64_t{1} << 28)) return nullptr;
      back = static_cast<float>(q) == a;
    } else {
      back = q == x;
    }
    if (!back) continue;
    // a is not whole, so some places remain after the trailing zeros.
    auto n = static_cast<std::uint64_t>(c);
    int places = d;
    while (n % 10 == 0) {
      n /= 10;
      --places;
    }
    const auto unit = static_cast<std::uint64_t>(kPow10[places]);
    const std::uint64_t whole = n / unit;
    std::uint64_t frac = n % unit;
    if (whole != 0) out = WholeDigits(whole, out);
    *out++ = '.';
    for (int i = places - 1; i >= 0; --i) {
      out[i] = static_cast<char>('0' + frac % 10);
      frac /= 10;
    }
    return out + places;
  }
  return nullptr;
}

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
  if (a < wholeLimit && a == std::trunc(a)) return WholeDigits(static_cast<std::uint64_t>(a), out);
  if (char* few = FewPlacesDigits(a, out)) return few;

  // buf is d.ddde+XX, the rounding of a to `digits` significant digits.
  char buf[kTextRoom];
  char* end = buf;
  int digits = maxDigits;
  for (int n = ShortestDigitCount(a); n < maxDigits; ++n) {
    end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(a), std::chars_format::scientific,
                        n - 1)
              .ptr;
    if (ReadsBack(buf, end, a)) {
      digits = n;
      break;
    }
  }
  if (digits == maxDigits)
    end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(a), std::chars_format::scientific,
                        digits - 1)
              .ptr;

  // The exponent is read after the rounding to digits.
  const char* epos = static_cast<const char*>(
      std::memchr(buf, 'e', static_cast<std::size_t>(end - buf)));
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
// Writes the form at buf (kTextRoom bytes) and returns its end.
template <typename T>
char* FormAt(T v, bool spaceForSign, bool trailingSpace, char* buf) {
  char* p = buf;
  if (v < 0) *p++ = '-';
  else if (spaceForSign) *p++ = ' ';
  p = Digits(v, p);
  if (trailingSpace) *p++ = ' ';
  return p;
}

template <typename T>
std::string Form(T v, bool spaceForSign, bool trailingSpace) {
  char buf[kTextRoom];
  return std::string(buf, FormAt(v, spaceForSign, trailingSpace, buf));
}

}  // namespace

std::string PrintForm(float v) { return Form(v, true, true); }
std::string PrintForm(double v) { return Form(v, true, true); }
std::string StrForm(float v) { return Form(v, true, false); }
std::string StrForm(double v) { return Form(v, true, false); }
std::string PlainForm(float v) { return Form(v, false, false); }
std::string PlainForm(double v) { return Form(v, false, false); }

char* WriteStrForm(double v, char* out) {
  // A small whole number (degrees, minutes), the usual case, directly; a
  // negative zero is zero.
  if (v >= 0 && v < 1000) {
    const int n = static_cast<int>(v);
    if (static_cast<double>(n) == v) {
      *out++ = ' ';
      if (n >= 100) *out++ = static_cast<char>('0' + n / 100);
      if (n >= 10) *out++ = static_cast<char>('0' + n / 10 % 10);
      *out++ = static_cast<char>('0' + n % 10);
      return out;
    }
  }
  return FormAt(v, true, false, out);
}

void AppendStrForm(std::string& out, double v) {
  char buf[kTextRoom];
  out.append(buf, WriteStrForm(v, buf));
}

}  // namespace xh
