#include "predict/unknown_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace xh {
namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) {
  for (const std::string& x : v)
    if (x == s) return true;
  return false;
}

// 1961-09-30 in Taipei (zone 8): the Moon moves from 雙子 about 14° to about
// 27° (17°49′ at 7:09), 天秤 rises shortly after sunrise, and the Sun-Moon
// trine (about 109° apart at 7:09 and widening) is no aspect all day.
TEST(UnknownTime, DayOf1961September30InTaipei) {
  UnknownTimeDay d;
  ASSERT_TRUE(ComputeUnknownTimeDay(ChartOptions{}, 1961, 9, 30, 8, 121.31f, 25.03f, d).ok);
  EXPECT_EQ(d.moonRange.rfind("太陰 雙子1", 0), 0u) << d.moonRange;
  EXPECT_NE(d.moonRange.find("–2"), std::string::npos) << d.moonRange;
  // Twelve signs rise in a day; the list opens with the sign at midnight.
  ASSERT_GE(d.ascendant.size(), 12u);
  EXPECT_EQ(d.ascendant[0], "00:00 東昇在 巨蟹");
  bool libraBeforeSeven = false;
  for (const std::string& a : d.ascendant)
    if (a.find("東昇入 天秤") != std::string::npos) libraBeforeSeven = a < "07:09";
  EXPECT_TRUE(libraBeforeSeven);
  // Slow bodies keep their aspects all day; the Moon's come and go or stay.
  EXPECT_TRUE(Has(d.aspects, "木星 會  土星 全日"));
  bool allDayFirst = true, seenDuring = false;
  for (const std::string& a : d.aspects) {
    const bool during = a.size() >= 6 && a.compare(a.size() - 6, 6, "日內") == 0;
    if (during) seenDuring = true;
    if (!during && seenDuring) allDayFirst = false;
  }
  EXPECT_TRUE(allDayFirst);
}

// Sunrise in Taipei on 1961-09-30 is near 5:50 local time (the Sun's degree
// rises a few minutes after the disc's upper limb would, without
// refraction); beyond the polar circle at midwinter the Sun does not rise.
TEST(UnknownTime, Sunrise) {
  const double m = SunriseMinutes(ChartOptions{}, 1961, 9, 30, 8, 121.31f, 25.03f);
  EXPECT_NEAR(m, 5 * 60 + 50, 8);
  EXPECT_FALSE(std::isfinite(SunriseMinutes(ChartOptions{}, 2024, 12, 21, 1, 18.57f, 78.13f)));
}

}  // namespace
}  // namespace xh
