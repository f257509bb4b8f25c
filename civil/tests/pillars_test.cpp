// The four pillars at the edges that matter: just before and after 立春 and
// a 節, 23:30 under both day rules, a year with a leap month, the turn of
// the Gregorian year. Expected pillars from an independent converter
// (lunar-javascript; tools/calendar-check compares 12,000 moments of
// 1901-2100).
#include "civil/pillars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "civil/solar_term.h"

namespace xh {
namespace {

struct PillarCase {
  const char* what;
  int year, month, day, hour, minute;  // clock time at UTC+8
  ZiRule rule;
  const char* pillars;
};

TEST(FourPillars, AtTermsDayChangesAndLeapMonths) {
  // 2024: 立春 at 16:27 (UTC+8), 驚蟄 on March 5 at 10:23.
  const PillarCase cases[] = {
      {"3 minutes before 立春", 2024, 2, 4, 16, 25, ZiRule::kAt23, "癸卯 乙丑 戊戌 庚申"},
      {"2 minutes after 立春", 2024, 2, 4, 16, 29, ZiRule::kAt23, "甲辰 丙寅 戊戌 庚申"},
      {"before 驚蟄", 2024, 3, 5, 10, 20, ZiRule::kAt23, "甲辰 丙寅 戊辰 丁巳"},
      {"after 驚蟄", 2024, 3, 5, 10, 25, ZiRule::kAt23, "甲辰 丁卯 戊辰 丁巳"},
      {"22:59 is still 亥", 2024, 2, 10, 22, 59, ZiRule::kAt23, "甲辰 丙寅 甲辰 乙亥"},
      {"23:30, 子初換日", 2024, 2, 10, 23, 30, ZiRule::kAt23, "甲辰 丙寅 乙巳 丙子"},
      {"23:30, day at midnight", 2024, 2, 10, 23, 30, ZiRule::kMidnight, "甲辰 丙寅 甲辰 丙子"},
      {"00:10 after it", 2024, 2, 11, 0, 10, ZiRule::kMidnight, "甲辰 丙寅 乙巳 丙子"},
      {"23:30 on the day of 立春, 子初換日", 1984, 2, 4, 23, 30, ZiRule::kAt23, "甲子 丙寅 己巳 甲子"},
      {"23:30 on the day of 立春, midnight", 1984, 2, 4, 23, 30, ZiRule::kMidnight,
       "甲子 丙寅 戊辰 甲子"},
      // 2023 has 閏二月 (March 22 to April 19): the month pillar goes by the
      // 節, 清明 on April 5, not by the lunar month.
      {"in 閏二月", 2023, 4, 10, 12, 0, ZiRule::kAt23, "癸卯 丙辰 戊戌 戊午"},
      {"new Gregorian year before 立春", 2024, 1, 1, 0, 30, ZiRule::kAt23, "癸卯 甲子 甲子 甲子"},
      {"1961-09-30 7:09", 1961, 9, 30, 7, 9, ZiRule::kAt23, "辛丑 丁酉 丙寅 壬辰"},
      // 小寒 2003 at 02:27:43 (UTC+8): the minute listed is 02:27, and the
      // month of 丑 has begun by 02:28.
      {"02:27, before 小寒", 2003, 1, 6, 2, 27, ZiRule::kAt23, "壬午 壬子 己卯 乙丑"},
      {"02:28, after 小寒", 2003, 1, 6, 2, 28, ZiRule::kAt23, "壬午 癸丑 己卯 乙丑"},
  };
  for (const PillarCase& c : cases) {
    FourPillars p;
    ASSERT_EQ(FourPillarsAt(c.year, c.month, c.day, c.hour + c.minute / 60.0, 8, c.rule, p),
              PillarStatus::kOk)
        << c.what;
    EXPECT_EQ(PillarsText(p), c.pillars) << c.what;
  }
}

TEST(FourPillars, TheMonthChangesAtTheListedMomentOfTheTerm) {
  std::vector<TermMoment> terms;
  ASSERT_EQ(SolarTermsOfYear(2024, terms), SolarTermStatus::kOk);
  const TermMoment& lichun = terms[2];
  ASSERT_EQ(lichun.name, "立春");
  // Read at UT (offset 0), a second either side of the listed moment.
  const double midnight = std::floor(lichun.jdUT - 0.5) + 0.5;
  const double hours = (lichun.jdUT - midnight) * 24;
  FourPillars before, after;
  ASSERT_EQ(FourPillarsAt(2024, 2, 4, hours - 1.0 / 3600, 0, ZiRule::kAt23, before), PillarStatus::kOk);
  ASSERT_EQ(FourPillarsAt(2024, 2, 4, hours + 1.0 / 3600, 0, ZiRule::kAt23, after), PillarStatus::kOk);
  EXPECT_EQ(GanzhiText(before.year) + GanzhiText(before.month), "癸卯乙丑");
  EXPECT_EQ(GanzhiText(after.year) + GanzhiText(after.month), "甲辰丙寅");
}

TEST(FourPillars, FromTheBirthDataWithTheClockAsItsZone) {
  ChartState s;
  s.BirthYear = FieldValue::Text("2024");
  s.BirthMonth = FieldValue::Text("2");
  s.BirthDay = FieldValue::Text("10");
  s.BirthHour = FieldValue::Text("23");
  s.BirthMinute = FieldValue::Text("30");
  s.BirthZone = 8;
  FourPillars p;
  ASSERT_EQ(BirthPillars(s, ZiRule::kAt23, p), PillarStatus::kOk);
  EXPECT_EQ(PillarsText(p), "甲辰 丙寅 乙巳 丙子");
  // 00:00 of the 11th: a clock time that has passed midnight by the hour.
  s.BirthDay = FieldValue::Double(11);
  s.BirthHour = FieldValue::Double(0);
  s.BirthMinute = FieldValue::Text("00");
  ASSERT_EQ(BirthPillars(s, ZiRule::kMidnight, p), PillarStatus::kOk);
  EXPECT_EQ(PillarsText(p), "甲辰 丙寅 乙巳 丙子");
  // The zone (here one of local mean time, 8 h 06 min) moves only the
  // moment: 16:30 by a clock 6 minutes ahead of UTC+8 is 16:24 at UTC+8,
  // before 立春.
  s.BirthDay = FieldValue::Text("4");
  s.BirthHour = FieldValue::Text("16");
  s.BirthMinute = FieldValue::Text("30");
  s.BirthZone = 8.06f;
  ASSERT_EQ(BirthPillars(s, ZiRule::kAt23, p), PillarStatus::kOk);
  EXPECT_EQ(PillarsText(p), "癸卯 乙丑 戊戌 庚申");
}

TEST(FourPillars, RefusesWhatIsNotAMomentOfTheCheckedYears) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  FourPillars p;
  p.year = {9, 9};
  EXPECT_EQ(FourPillarsAt(nan, 1, 1, 0, 8, ZiRule::kAt23, p), PillarStatus::kBadInput);
  EXPECT_EQ(FourPillarsAt(2024, 1, 1, 0, nan, ZiRule::kAt23, p), PillarStatus::kBadInput);
  EXPECT_EQ(FourPillarsAt(1599, 6, 1, 0, 8, ZiRule::kAt23, p), PillarStatus::kOutOfRange);
  EXPECT_EQ(FourPillarsAt(2401, 6, 1, 0, 8, ZiRule::kAt23, p), PillarStatus::kOutOfRange);
  EXPECT_EQ(p.year, (Ganzhi{9, 9}));
  EXPECT_FALSE(PillarStatusText(PillarStatus::kOutOfRange).empty());
  EXPECT_EQ(GanzhiText({10, 0}), "");
}

}  // namespace
}  // namespace xh
