#include "lunation/table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "lunation/finder.h"
#include "core/numtext.h"
#include "lunation/tests/reference_tables.h"

namespace xh {
namespace {

TEST(LunationTable, StartDate2024January15) {
  const LunationTable t = BuildLunationTable(15, 1, 2024);
  EXPECT_EQ(t.k0, 1534);
  ASSERT_EQ(t.lune1.size(), 41u);
  ASSERT_EQ(t.lune2.size(), 41u);
  EXPECT_EQ(t.lune1[0], "朔 2024/ 1/ 11  11: 58");
  EXPECT_EQ(t.lune1[1], "弦 2024/ 1/ 18  3: 57");
  EXPECT_EQ(t.lune1[2], "望 2024/ 1/ 25  17: 54");
  EXPECT_EQ(t.lune1[3], "弦 2024/ 2/ 2  23: 18");
  EXPECT_EQ(t.lune1[4], "朔 2024/ 2/ 9  23: 1");
  // Greenwich 11:58:44 plus the half minute of rounding.
  EXPECT_EQ(t.lune2[0].substr(0, 12), " 2460320.999");
  EXPECT_EQ(t.lune2[0], StrForm(t.jd[0]));
}

TEST(LunationTable, MatchesTheReferenceTablesLineByLine) {
  for (const testdata::ReferenceTable& ref : testdata::kReferenceTables) {
    const LunationTable t = BuildLunationTable(ref.day, ref.month, ref.year);
    ASSERT_EQ(t.lune1.size(), 41u);
    for (std::size_t i = 0; i < 41; ++i) {
      EXPECT_EQ(t.lune1[i], ref.lune1[i])
          << ref.year << "-" << ref.month << "-" << ref.day << " line " << i + 1;
      EXPECT_EQ(t.lune2[i], ref.lune2[i])
          << ref.year << "-" << ref.month << "-" << ref.day << " line " << i + 1;
    }
  }
}

TEST(LunationTable, PhaseInTheLastHalfMinuteOfADay) {
  // The new moon of k = 12 falls at 23:59:48 on 1900 December 21: with the
  // half minute added the hours reach 24 and the line shows 24:0 on that day;
  // the Julian day is the moment plus the half minute.
  const std::vector<LunationPhase> p = ListLunationPhases(12, 1);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].line, "朔 1900/ 12/ 21  24: 0");
  EXPECT_EQ(p[0].jdText, " 2415375.50020272");
}

TEST(LunationTable, NegativeLunationNumbers) {
  // The table of 1868 August starts at the new moon of the solar eclipse.
  const LunationTable t = BuildLunationTable(10, 8, 1868);
  EXPECT_EQ(t.k0, -388);
  EXPECT_TRUE(t.lune1[0].starts_with("朔 1868/ 8/ 18  5:")) << t.lune1[0];
  // Every label follows the quarter pattern.
  for (std::size_t i = 0; i < t.lune1.size(); ++i) {
    const std::string want = i % 4 == 0 ? "朔" : (i % 4 == 2 ? "望" : "弦");
    EXPECT_TRUE(t.lune1[i].starts_with(want)) << t.lune1[i];
  }
}

struct DayCountCase {
  double year, month, day;
  double count;  // days since JD 2415020 of 0h
};

TEST(DayCounts, CivilDatesBothWays) {
  const DayCountCase cases[] = {
      {1900, 1, 1, 0.5},         {1899, 12, 31, -0.5},
      {1582, 10, 15, -115859.5},  // the Gregorian reform, half a day above -115860
      {2024, 1, 15, 45304.5},    {2024, 1, 0, 45289.5},  // January 0 is the last day of the year before
  };
  for (const DayCountCase& c : cases) {
    double count = 0;
    DaysSince1900(c.year, c.month, c.day, count);
    EXPECT_EQ(count, c.count) << c.year << "-" << c.month << "-" << c.day;
  }
  // clang-format off
  const DayCountCase back[] = {
      {1900, 1, 1, 0.5},
      {1899, 12, 31, -0.5},
      {1582, 10, 15, -115859.5},
      {1582, 10, 4, -115860.5},  // one day lower: read in the Julian calendar
      {2024, 2, 29, 45349.5},
      {1, 1, 1, -693596.5},
      {-1, 12, 31, -693597.5},  // the day before: no year zero
  };
  // clang-format on
  for (const DayCountCase& c : back) {
    double y = 0, m = 0, d = 0;
    DateFromDaysSince1900(c.count, y, m, d);
    EXPECT_EQ(y, c.year) << c.count;
    EXPECT_EQ(m, c.month) << c.count;
    EXPECT_EQ(d, c.day) << c.count;
  }
}

TEST(ClassifyLunation, QuarterOutsideTheBandsStaysUnstepped) {
  // Three and a half days after a new moon the elongation is some 45
  // degrees, outside every band: a quarter at the moment given.
  double W = 0, F = 0;
  FindLunation(1534 / 1236.85, 1534, W, F);
  W = W + 3;
  F = F + 0.5;
  const double f0 = F;
  std::string label;
  double dayCount = 0, hours = 0;
  ClassifyLunation(W, F, label, dayCount, hours);
  EXPECT_EQ(label, "弦");
  EXPECT_EQ(F, f0);
}

TEST(QuarterStepping, StopsAtTheTargetOrGivesUpUnstepped) {
  // Already within the window: no step.
  double e = 90.01, F = 0.25;
  EXPECT_TRUE(AdvanceToFirstQuarter(e, 100, F));
  EXPECT_EQ(F, 0.25);
  // A real first quarter, stepped from the estimate to 90 degrees.
  double W = 0;
  FindLunation(1534.25 / 1236.85, 1534.25, W, F);
  e = LunationElongation(W, F);
  ASSERT_TRUE(85 < e && e < 100) << e;
  EXPECT_TRUE(e < 90 ? AdvanceToFirstQuarter(e, W, F) : RetreatToFirstQuarter(e, W, F));
  EXPECT_LT(std::fabs(e - 90), 0.02);
  EXPECT_EQ(e, LunationElongation(W, F));
  // An elongation that never comes (no number): the loop gives up after its
  // bound and leaves the unstepped moment.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (auto step :
       {AdvanceToFirstQuarter, RetreatToFirstQuarter, AdvanceToLastQuarter, RetreatToLastQuarter}) {
    e = 265;
    F = 0.3;
    EXPECT_FALSE(step(e, nan, F));
    EXPECT_EQ(F, 0.3);
    EXPECT_EQ(e, 265);
  }
}

// The stepping passes over minutes that cannot reach the window; the moment
// it stops at must be the one of the plain minute-by-minute loop, bit for
// bit, for quarters all over the range of the rate bound.
TEST(QuarterStepping, SameMomentAsPlainMinuteSteps) {
  for (double k = -1200.25; k < 1800; k += 37.5) {
    double W = 0, F = 0;
    FindLunation(k / 1236.85, k, W, F);
    const double e0 = LunationElongation(W, F);
    const double target = e0 < 180 ? 90 : 270;
    const double step = e0 < target ? 1.0 / 1440 : -1.0 / 1440;
    double plainE = e0, plainF = F;
    for (int n = 0; n < kMaxQuarterSteps && std::fabs(plainE - target) >= 0.02; ++n) {
      plainF = plainF + step;
      plainE = LunationElongation(W, plainF);
    }
    double e = e0;
    const bool ok = target == 90
                        ? (step > 0 ? AdvanceToFirstQuarter(e, W, F) : RetreatToFirstQuarter(e, W, F))
                        : (step > 0 ? AdvanceToLastQuarter(e, W, F) : RetreatToLastQuarter(e, W, F));
    ASSERT_TRUE(ok) << "k = " << k;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(F), std::bit_cast<std::uint64_t>(plainF))
        << "k = " << k << ": " << F << " plain " << plainF;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(e), std::bit_cast<std::uint64_t>(plainE)) << "k = " << k;
  }
}

}  // namespace
}  // namespace xh
