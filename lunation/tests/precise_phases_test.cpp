// The lunation table on the precise positions: each phase found to the
// second, against the moments the almanac publishes to the minute (U.S.
// Naval Observatory, phases of the Moon 2024, UT).
#include <gtest/gtest.h>

#include <cmath>

#include "core/calendar.h"
#include "core/precise/library_ephemeris.h"
#include "lunation/table.h"

namespace xh {
namespace {

struct Published {
  int month, day, hour, minute;
};

TEST(PrecisePhases, AgreeWithTheAlmanacToItsMinute) {
  if (!LibraryFilesFound())
    GTEST_SKIP() << "the Swiss Ephemeris files (swe-basic-data) are not installed";
  constexpr Published k2024[] = {{1, 11, 11, 57}, {1, 18, 3, 53}, {1, 25, 17, 54}, {2, 2, 23, 18},
                                 {2, 9, 22, 59},  {2, 16, 15, 1}, {2, 24, 12, 30}, {3, 3, 15, 23},
                                 {3, 10, 9, 0},   {3, 17, 4, 11}, {3, 25, 7, 0}};
  const LunationTable t = BuildLunationTable(15, 1, 2024, EphemerisChoice::Precise);
  ASSERT_EQ(t.jd.size(), 41u);
  for (std::size_t i = 0; i < std::size(k2024); ++i) {
    const Published& p = k2024[i];
    const double jd = JulianDay(2024, p.month, p.day, static_cast<float>(p.hour + p.minute / 60.0));
    // Within the half minute of the almanac's rounding (and a second).
    EXPECT_NEAR((t.jd[i] - jd) * 86400, 0, 31) << t.lune1[i];
  }
  EXPECT_EQ(t.lune1[0], "朔 2024/ 1/ 11  11: 57: 25");
  // The program's own table keeps its minutes.
  EXPECT_EQ(BuildLunationTable(15, 1, 2024).lune1[0], "朔 2024/ 1/ 11  11: 58");
}

}  // namespace
}  // namespace xh
