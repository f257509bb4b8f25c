#include "predict/lunation_periods.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include <cmath>

#include "core/calendar.h"
#include "core/numtext.h"

namespace xh {
namespace {

// Birth fields as typed and the natal moment in Greenwich time.
ChartState Birth(const char* year, const char* month, const char* day, float utHours) {
  ChartState s;
  s.BirthYear = FieldValue::Text(year);
  s.BirthMonth = FieldValue::Text(month);
  s.BirthDay = FieldValue::Text(day);
  s.NatalJD = JulianDay(std::stod(year), std::stod(month), std::stod(day), utHours);
  return s;
}

TEST(ProgressedLunations, BirthAWeekBeforeANewMoon) {
  ChartState s = Birth("1990", "6", "15", 4);
  ProgressedLunations out;
  ASSERT_TRUE(ComputeProgressedLunations(s, out).ok());
  EXPECT_EQ(out.k0, 1119);
  ASSERT_EQ(out.List1.size(), 19u);
  ASSERT_EQ(out.List2.size(), 19u);
  ASSERT_EQ(out.List3.size(), 19u);
  EXPECT_EQ(out.List1[0], "朔 1990/ 6/ 22  18: 56");
  EXPECT_EQ(out.List2[0], "歲數: 7  1998/ 2/ 4");
  EXPECT_EQ(out.List1[2], "望 1990/ 7/ 8  1: 24");
  EXPECT_EQ(out.List2[2], "歲數: 22  2013/ 5/ 29");
  // ChartJD is left at the last phase.
  EXPECT_EQ(StrForm(s.ChartJD), out.List3[18]);

  // The command again appends nineteen more lines to each list.
  ASSERT_TRUE(ComputeProgressedLunations(s, out).ok());
  EXPECT_EQ(out.List1.size(), 38u);
  EXPECT_EQ(out.List1[19], out.List1[0]);
  EXPECT_EQ(out.List2[37], out.List2[18]);
}

TEST(ProgressedLunations, FirstPhaseBeforeTheBirth) {
  ChartState s = Birth("1990", "6", "28", 4);
  ProgressedLunations out;
  ASSERT_TRUE(ComputeProgressedLunations(s, out).ok());
  EXPECT_EQ(out.List1[0], "朔 1990/ 6/ 22  18: 56");
  // The floor of a negative number of days, printed with its minus sign.
  EXPECT_EQ(out.List2[0], "歲數:-6  1985/ 2/ 4");
}

TEST(ProgressedLunations, BirthFieldThatIsNotANumber) {
  ChartState s = Birth("1990", "6", "15", 4);
  s.BirthDay = FieldValue::Text("十五");
  const double jd = s.ChartJD;
  ProgressedLunations out;
  EXPECT_EQ(ComputeProgressedLunations(s, out).code, PredictStatus::Code::BadInput);
  EXPECT_TRUE(out.List1.empty());
  EXPECT_EQ(s.ChartJD, jd);
}

TEST(ProgressedLunations, BirthYearTooFarForThePhaseMoments) {
  ChartState s = Birth("1990", "6", "15", 4);
  s.BirthYear = FieldValue::Text("1e30");
  ProgressedLunations out;
  EXPECT_EQ(ComputeProgressedLunations(s, out).code, PredictStatus::Code::BadInput);
  EXPECT_TRUE(out.List1.empty());
}

TEST(LunationDialog, FieldsCheckedThenPlaceStoredWithTheTable) {
  const LunationFields good{"2024", "1", "15", "12", "0", "8", "121.31", "25.03"};
  EXPECT_FALSE(CheckLunationFields(good));
  LunationFields bad = good;
  bad.zone = "";
  EXPECT_EQ(CheckLunationFields(bad)->field, "時區");
  bad = good;
  bad.latitude = "90";
  EXPECT_EQ(CheckLunationFields(bad)->field, "緯度");

  ChartState s;
  LunationTable t;
  ASSERT_TRUE(StartLunationTable(s, good, t).ok());
  EXPECT_EQ(t.lune1.size(), 41u);
  EXPECT_EQ(t.lune1[0], "朔 2024/ 1/ 11  11: 58");
  EXPECT_EQ(s.LunationLong, 121.31f);
  EXPECT_EQ(s.LunationLat, 25.03f);

  // A month or day out of range shifts the start: 2023/13/15 and 2024/0/46
  // are 2024/1/15.
  for (const auto& [month, day, year] :
       {std::tuple{"13", "15", "2023"}, std::tuple{"0", "46", "2024"}}) {
    LunationFields shifted = good;
    shifted.year = year;
    shifted.month = month;
    shifted.day = day;
    EXPECT_FALSE(CheckLunationFields(shifted)) << year << "/" << month << "/" << day;
    LunationTable st;
    ASSERT_TRUE(StartLunationTable(s, shifted, st).ok());
    EXPECT_EQ(st.lune1[0], "朔 2024/ 1/ 11  11: 58") << year << "/" << month << "/" << day;
  }

  // A month or day so far out of range that the shifted start leaves the
  // accepted years (a month of 1e7 once listed the year -249191676054):
  // refused, blaming the field that shifts; one that keeps it inside passes.
  const struct {
    const char *year, *month, *day, *field;
  } shifts[] = {
      // clang-format off
      {"2024", "1e7", "1", "輸入 月"},    {"2024", "1", "1e9", "輸入 日"},
      {"2024", "99999", "1", "輸入 月"},  {"2024", "-99999", "1", "輸入 月"},
      {"6749", "13", "1", "輸入 月"},     {"6749", "12", "32", "輸入 日"},
      {"-2786", "0", "1", "輸入 月"},     {"2024", "1", "1e7", "輸入 日"},
      {"6749", "12", "31", nullptr},      {"-2786", "1", "1", nullptr},
      {"2024", "1", "100000", nullptr},
  };
  // clang-format on
  for (const auto& c : shifts) {
    LunationFields f = good;
    f.year = c.year;
    f.month = c.month;
    f.day = c.day;
    const auto p = CheckLunationFields(f);
    if (c.field == nullptr) {
      EXPECT_FALSE(p) << c.year << "/" << c.month << "/" << c.day << ": " << p->expected;
      continue;
    }
    ASSERT_TRUE(p) << c.year << "/" << c.month << "/" << c.day;
    EXPECT_EQ(p->field, c.field) << c.year << "/" << c.month << "/" << c.day;
  }

  // A year beyond -2786..6749 (a slip: 20244 for 2024) or one that puts the
  // moments beyond any range: refused, the place of the last table kept.
  LunationFields slip = good;
  slip.year = "20244";
  EXPECT_EQ(CheckLunationFields(slip)->field, "輸入 年");
  LunationFields far = good;
  far.year = "1e30";
  far.longitude = "10";
  ASSERT_TRUE(CheckLunationFields(far));
  EXPECT_EQ(StartLunationTable(s, far, t).code, PredictStatus::Code::BadInput);
  EXPECT_TRUE(t.lune1.empty());
  EXPECT_EQ(s.LunationLong, 121.31f);
}

// The lunation chart's fields are checked as the table's: lunation-chart
// --long 200 once drew a chart that lunations --long 200 refused.
TEST(LunationChartFields, CheckedAsTheTables) {
  EXPECT_FALSE(CheckLunationChartFields("2460320.99924", "121.31", "25.03"));
  const struct {
    const char *jd, *lon, *lat, *field;
  } cases[] = {
      {"2460320.99924", "200", "25.03", "經度"}, {"2460320.99924", "-180.01", "25.03", "經度"},
      {"2460320.99924", "121.31", "90", "緯度"}, {"x", "121.31", "25.03", "儒略日"},
      {"0", "121.31", "25.03", "儒略日"},        {"5000000", "121.31", "25.03", "儒略日"},
  };
  for (const auto& c : cases) {
    const auto p = CheckLunationChartFields(c.jd, c.lon, c.lat);
    ASSERT_TRUE(p) << c.jd << " " << c.lon << " " << c.lat;
    EXPECT_EQ(p->field, c.field) << c.jd << " " << c.lon << " " << c.lat;
  }
}

TEST(ProgressedLunations, SelectionAndContacts) {
  ChartState s = Birth("1990", "6", "15", 4);
  ProgressedLunations out;
  ASSERT_TRUE(ComputeProgressedLunations(s, out).ok());

  // No line chosen since start-up: a request to choose one, nothing computed.
  std::vector<ContactRow> rows;
  s.ChartT = 0.5;
  PredictStatus st = ShowSelectedPeriodTransits(s, rows);
  EXPECT_EQ(st.code, PredictStatus::Code::BadInput);
  EXPECT_EQ(st.message, kChooseLunationLineFirst);
  EXPECT_EQ(s.ChartT, 0.5);

  EXPECT_FALSE(SelectLunationLine(s, out.List3, 19));
  EXPECT_FALSE(SelectLunationLine(s, out.List3, -1));
  EXPECT_EQ(s.SelectedLunationJD, 0);

  // The full moon line: its Julian day is read back from the text.
  ASSERT_TRUE(SelectLunationLine(s, out.List3, 2));
  EXPECT_EQ(StrForm(s.SelectedLunationJD), out.List3[2]);
  st = ShowSelectedPeriodTransits(s, rows);
  ASSERT_TRUE(st.ok()) << st.message;
  EXPECT_EQ(s.ChartT, (s.SelectedLunationJD - 2415020) / 36525);
  // At a full moon the Sun and the Moon stand opposite.
  const double d = std::fabs(s.PlanetLon[1] - s.PlanetLon[2]);
  EXPECT_NEAR(d > 180 ? 360 - d : d, 180, 1.0);
}

}  // namespace
}  // namespace xh
