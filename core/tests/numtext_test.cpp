// The three number-to-text forms: print form, Str form and plain form.
#include "core/numtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace xh {
namespace {

struct DoubleCase {
  double v;
  const char* str;  // Str form; the print form adds one space, the plain
                    // form drops the leading space
};
struct FloatCase {
  float v;
  const char* str;
};

TEST(NumText, DoubleForms) {
  const DoubleCase cases[] = {
      {0, " 0"},
      {-0.0, " 0"},  // negative zero is zero
      {0.5, " .5"},
      {-0.5, "-.5"},
      {121.31, " 121.31"},
      {-23.3, "-23.3"},
      {5, " 5"},
      {0.1 + 0.2, " .3"},  // 15 digits at most
      {2.0 / 3, " .666666666666667"},
      {1.0 / 7, " .142857142857143"},
      {1.0 / 70, " 1.42857142857143E-02"},  // fixed form would need 16 places
      {123456789012345.0, " 123456789012345"},
      {1e14, " 100000000000000"},
      {1e15, " 1E+15"},
      {-1234567890123456.0, "-1.23456789012346E+15"},
      {1e-7, " .0000001"},
      {1.5e-15, " 1.5E-15"},
      {1e-15, " .000000000000001"},
      {1e-16, " 1E-16"},
      {2451545.0, " 2451545"},
      {2415020.3125, " 2415020.3125"},
      {1e100, " 1E+100"},
      {-2.5e-100, "-2.5E-100"},
      {999999999999999.9, " 1E+15"},  // rounding to 15 digits moves the exponent
  };
  for (const auto& c : cases) {
    const std::string str = c.str;
    EXPECT_EQ(StrForm(c.v), str) << "value " << c.v;
    EXPECT_EQ(PrintForm(c.v), str + " ") << "value " << c.v;
    EXPECT_EQ(PlainForm(c.v), str[0] == ' ' ? str.substr(1) : str) << "value " << c.v;
  }
}

TEST(NumText, FloatForms) {
  const FloatCase cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {121.31f, " 121.31"},  // shortest digits of the single, not 121.3099975585938
      {0.1f, " .1"},
      {2.0f / 3, " .6666667"},
      {-23.45f, "-23.45"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      {1e7f, " 1E+07"},
      {16777216.0f, " 1.677722E+07"},
      {1e-7f, " .0000001"},
      {1e-8f, " 1E-08"},
      {1.5e-7f, " 1.5E-07"},
      {0.001234567f, " 1.234567E-03"},
      {0.0012345f, " .0012345"},
  };
  for (const auto& c : cases) {
    const std::string str = c.str;
    EXPECT_EQ(StrForm(c.v), str) << "value " << c.v;
    EXPECT_EQ(PrintForm(c.v), str + " ") << "value " << c.v;
    EXPECT_EQ(PlainForm(c.v), str[0] == ' ' ? str.substr(1) : str) << "value " << c.v;
  }
}

TEST(NumText, SingleAndDoubleOfTheSameValueDiffer) {
  // The single nearest to 0.1 needs 7 digits only as a single.
  EXPECT_EQ(StrForm(0.1f), " .1");
  EXPECT_EQ(StrForm(double(0.1f)), " .100000001490116");
  EXPECT_EQ(StrForm(double(121.31f)), " 121.309997558594");
}

// The digits found the plain way: try 1, 2, ... significant digits with
// printf's correctly rounded %e until the text reads back (strtod, or
// strtof for a single), then lay them out in the fixed or exponent form.
template <typename T>
std::string PlainDigits(T v) {
  constexpr int maxDigits = std::is_same_v<T, float> ? 7 : 15;
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return "Inf";
  const T a = std::fabs(v);
  if (a == 0) return "0";
  char buf[64];
  int digits = maxDigits;
  for (int n = 1; n < maxDigits; ++n) {
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, static_cast<double>(a));
    const T back = std::is_same_v<T, float> ? static_cast<T>(std::strtof(buf, nullptr))
                                            : static_cast<T>(std::strtod(buf, nullptr));
    if (back == a) {
      digits = n;
      break;
    }
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(a));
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
  if (exp10 < 0) return "." + std::string(static_cast<std::size_t>(-exp10 - 1), '0') + mant;
  const auto intLen = static_cast<std::size_t>(exp10 + 1);
  if (mant.size() <= intLen) return mant + std::string(intLen - mant.size(), '0');
  return mant.substr(0, intLen) + "." + mant.substr(intLen);
}

// Values where the digit search can go wrong: any bit pattern (subnormals,
// the largest values), whole numbers around the limits of the fixed form,
// decimals of few digits as typed and listed, neighbours of powers of ten
// (where the exponent moves) and of two (where the rounding interval is
// lopsided), exact ties at every digit count, degrees.minutes as listed.
template <typename T, typename Bits>
void CompareWithPlainDigits(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<T> values = {std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::max(), std::numeric_limits<T>::epsilon()};
  for (int i = 0; i < 6000; ++i) {
    const std::uint64_t r = rng();
    values.push_back(std::bit_cast<T>(static_cast<Bits>(r)));
    const double whole = static_cast<double>(r % 40000000000000000ull) / std::pow(10.0, double(r >> 60));
    values.push_back(static_cast<T>(std::trunc(whole)));
    const double k = static_cast<double>(static_cast<std::int64_t>(r % 2000001) - 1000000);
    values.push_back(static_cast<T>(k / 100));
    values.push_back(static_cast<T>(k * std::pow(10.0, int((r >> 32) % 40) - 20)));
    values.push_back(static_cast<T>((k + 0.5) * std::pow(10.0, int((r >> 24) % 8) - 4)));
    // Decimals of up to eight places, their neighbours, ties at the last
    // place and doubles of singles: what the digits of few places decide.
    const T few = static_cast<T>(k / std::pow(10.0, int((r >> 8) % 9)));
    for (const T x :
         {few, std::nextafter(few, T(0)), std::nextafter(few, std::numeric_limits<T>::max()),
          static_cast<T>((k + 0.5) / std::pow(10.0, int((r >> 12) % 8))),
          static_cast<T>(static_cast<double>(static_cast<float>(k / 100))),
          static_cast<T>(std::trunc(k / 1000) +
                         std::trunc(60 * std::fabs(k / 1000 - std::trunc(k / 1000)) + 0.5) / 100)})
      values.push_back(x);
    const T p10 = static_cast<T>(std::pow(10.0, int((r >> 40) % 70) - 40));
    const T p2 = std::ldexp(T(1), int((r >> 16) % 300) - 150);
    for (const T x : {p10, p2}) {
      values.push_back(x);
      values.push_back(std::nextafter(x, T(0)));
      values.push_back(std::nextafter(x, std::numeric_limits<T>::max()));
    }
  }
  for (const T v : values) {
    const std::string plain = PlainDigits(v);
    const std::string lead = v < 0 ? "-" : " ";
    ASSERT_EQ(StrForm(v), lead + plain) << "value " << std::bit_cast<Bits>(v) << " (" << v << ")";
    ASSERT_EQ(PlainForm(v), (v < 0 ? "-" : "") + plain) << "value " << std::bit_cast<Bits>(v);
    ASSERT_EQ(PrintForm(v), lead + plain + " ") << "value " << std::bit_cast<Bits>(v);
  }
}

TEST(NumText, DigitsAsFoundThePlainWay) {
  CompareWithPlainDigits<double, std::uint64_t>(1);
  CompareWithPlainDigits<float, std::uint32_t>(2);
}

TEST(NumText, NotFiniteValuesGiveText) {
  EXPECT_EQ(StrForm(std::numeric_limits<double>::quiet_NaN()), " NaN");
  EXPECT_EQ(PlainForm(-std::numeric_limits<double>::infinity()), "-Inf");
}

}  // namespace
}  // namespace xh
