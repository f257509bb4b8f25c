// The lunar months the conversion reads from its table are those of ICU's
// Chinese calendar with the published calendar's eleven exceptions, month
// by month, 正月 1901 to 正月 2100.
#include <gtest/gtest.h>

#include <vector>

#include "civil/lunar_calendar.h"
#include "civil/lunar_months.h"
#include "tools/lunar-table/lunar_months_icu.h"

namespace xh {
namespace {

TEST(LunarTable, EveryMonthAsIcuWithTheExceptions) {
  const std::vector<LunarMonthStart> icu = LunarMonthsFromIcu();
  const std::vector<LunarMonthStart>& table = LunarMonths();
  ASSERT_FALSE(icu.empty());
  ASSERT_EQ(table.size(), icu.size()) << "remake it: build/tools/lunar-table > civil/lunar_table.inc";
  for (std::size_t i = 0; i < icu.size(); ++i) {
    const LunarMonthStart& a = table[i];
    const LunarMonthStart& b = icu[i];
    ASSERT_TRUE(a == b) << "month " << i << ": table " << a.year << "/" << a.month
                        << (a.leap ? " leap" : "") << " from " << a.start << ", ICU " << b.year << "/"
                        << b.month << (b.leap ? " leap" : "") << " from " << b.start;
  }
  EXPECT_EQ(table.front().year, kLunarFirstYear);
  EXPECT_EQ(table.back().year, kLunarLastYear + 1);
}

TEST(LunarTable, TheExceptionsAreInIt) {
  // A leap month moved to the month before (1917, 1922, 1987) and a month
  // start moved across midnight (1954 正月, 2018 十月, 2070 二月).
  const struct {
    LunarDate lunar;
    GregorianDate date;
  } cases[] = {
      {{1917, 2, true, 1}, {1917, 3, 23}},   {{1922, 5, true, 1}, {1922, 6, 25}},
      {{1987, 6, true, 1}, {1987, 7, 26}},   {{1954, 1, false, 1}, {1954, 2, 3}},
      {{2018, 10, false, 1}, {2018, 11, 8}}, {{2070, 2, false, 1}, {2070, 3, 12}},
  };
  for (const auto& c : cases) {
    GregorianDate g;
    ASSERT_EQ(LunarToGregorian(c.lunar, g), LunarStatus::kOk) << c.lunar.year;
    EXPECT_EQ(GregorianJdn(g.year, g.month, g.day), GregorianJdn(c.date.year, c.date.month, c.date.day))
        << c.lunar.year << " " << LunarMonthName(c.lunar.month, c.lunar.leap) << ": " << g.year << "-"
        << g.month << "-" << g.day;
  }
}

}  // namespace
}  // namespace xh
