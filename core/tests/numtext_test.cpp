// The three number-to-text forms: print form, Str form and plain form.
#include "core/numtext.h"

#include <gtest/gtest.h>

#include <limits>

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

TEST(NumText, NotFiniteValuesGiveText) {
  EXPECT_EQ(StrForm(std::numeric_limits<double>::quiet_NaN()), " NaN");
  EXPECT_EQ(PlainForm(-std::numeric_limits<double>::infinity()), "-Inf");
}

}  // namespace
}  // namespace xh
