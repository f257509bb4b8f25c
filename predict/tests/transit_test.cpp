// Transits, progressions and synastry: the progressed moment written back,
// the converse flag, the transit at the natal moment, bad fields.
#include "predict/transit.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "predict/tests/natal_fixture.h"

namespace xh {
namespace {

TransitRequest DialogRequest(const char* y, const char* mo, const char* d, const char* h, const char* mi,
                             float zone, int technique, int reverse) {
  return {FieldValue::Text(y),
          FieldValue::Text(mo),
          FieldValue::Text(d),
          FieldValue::Text(h),
          FieldValue::Text(mi),
          zone,
          technique,
          reverse};
}

TEST(Progression, ProgressedMomentWrittenBackAndShownInTheHeader) {
  struct Case {
    int reverse;
    const char* date;
    const char* time;
  };
  const Case cases[] = {{0, "1961/10/29", "21:9 < 8 >"}, {1, "1961/8/31", "1:8 < 8 >"}};
  for (const Case& c : cases) {
    ChartState s = testing::NatalMoment(1961, 9, 30, 7.09f, 8);
    // As the dialog passes them: "09" becomes "9".
    TransitRequest req = TransitDialogRequest("1991", "09", "30", "07", "09", "8", true, c.reverse == 1);
    const PredictStatus st = ComputeTransitPositions(s, req);
    ASSERT_TRUE(st.ok()) << st.message;
    const auto header = TransitHeader(req);
    EXPECT_EQ(header.at(0), c.date) << "reverse " << c.reverse;
    EXPECT_EQ(header.at(1), c.time) << "reverse " << c.reverse;
    EXPECT_EQ(header.at(2), "次限法");
    // Texts stay texts: the dialog's boxes receive the plain digits.
    EXPECT_EQ(req.minute.kind, FieldValue::Kind::Text);
  }
}

// 三限法: one day after birth for each 27.321582 days of life; 1991-09-30
// is 10957 days after the birth, 401.03 days of progression.
TEST(Progression, TertiaryMovesADayForEachMonthOfLife) {
  struct Case {
    bool converse;
    const char* date;
    const char* time;
  };
  const Case cases[] = {{false, "1962/11/5", "0:4 < 8 >"}, {true, "1960/8/24", "22:13 < 8 >"}};
  for (const Case& c : cases) {
    ChartState s = testing::NatalMoment(1961, 9, 30, 7.09f, 8);
    TransitRequest req = TransitDialogRequest("1991", "9", "30", "7", "9", "8", kTechniqueTertiary,
                                              c.converse);
    ASSERT_TRUE(ComputeTransitPositions(s, req).ok());
    EXPECT_NEAR(std::fabs(s.ChartJD - s.NatalJD), 10957 / kTertiaryDaysPerDay, 1e-4);
    const auto header = TransitHeader(req);
    EXPECT_EQ(header.at(0), c.date);
    EXPECT_EQ(header.at(1), c.time);
    EXPECT_EQ(header.at(2), "三限法");
  }
}

TEST(Progression, ConverseWithoutProgressionChangesNothing) {
  ChartState a = testing::NatalMoment(1961, 9, 30, 7.09f, 8), b = a;
  TransitRequest ra = DialogRequest("2003", "6", "14", "3", "25", 0, 0, 0);
  TransitRequest rb = TransitDialogRequest("2003", "06", "14", "3", "25", "0", false, true);
  ASSERT_TRUE(ComputeTransitPositions(a, ra).ok());
  ASSERT_TRUE(ComputeTransitPositions(b, rb).ok());
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.ChartJD), std::bit_cast<std::uint64_t>(b.ChartJD));
  for (std::size_t i = 1; i <= 11; ++i)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.PlanetLon[i]), std::bit_cast<std::uint64_t>(b.PlanetLon[i]))
        << "body " << i;
  EXPECT_EQ(TransitHeader(rb),
            (std::vector<std::string>{"2003/6/14", "3:25 < 0 >", "流年星法/合盤", "內圈本命星"}));
}

TEST(Synastry, RequestFromTheSecondChartsBirthData) {
  ChartState s = testing::NatalMoment(1961, 9, 30, 7.09f, 8);
  s.BirthYear = FieldValue::Double(1961);
  s.BirthMonth = FieldValue::Double(9);
  s.BirthDay = FieldValue::Double(30);
  s.BirthHour = FieldValue::Double(7);
  s.BirthMinute = FieldValue::Double(9);
  s.BirthZone = 8;
  auto req = SynastryRequest(s);
  ASSERT_TRUE(req);
  ASSERT_TRUE(ComputeTransitPositions(s, *req).ok());
  const auto header = TransitHeader(*req);
  EXPECT_EQ(header.at(0), " 1961 / 9 / 30 ");
  EXPECT_EQ(header.at(1), " 7 : 9  < 8 >");
  s.BirthMinute = FieldValue::Text("x");
  EXPECT_FALSE(SynastryRequest(s));
}

TEST(Transit, BadFieldsComputeNothing) {
  EXPECT_FALSE(CheckTransitFields("2003", "6", "14", "3", "25", "0"));
  struct Case {
    const char* y;
    const char* mi;
    const char* zone;
    const char* label;
  };
  const Case cases[] = {{"", "25", "0", "輸入 年"},
                        {"2003", "2x", "0", "分"},
                        {"2003", "25", "", "時區"},
                        {"1e39", "25", "0", "輸入 年"},
                        {"20003", "25", "0", "輸入 年"}};
  for (const Case& c : cases) {
    const auto p = CheckTransitFields(c.y, "6", "14", "3", c.mi, c.zone);
    ASSERT_TRUE(p) << c.y << " " << c.mi << " " << c.zone;
    EXPECT_EQ(p->field, c.label);
  }
  // A month, day, hour or minute beyond its range, or not whole, is a slip.
  struct Moment {
    const char *mo, *d, *h, *mi, *label;  // label nullptr: accepted
  };
  const Moment moments[] = {{"13", "14", "3", "25", "輸入 月"},
                            {"0", "14", "3", "25", "輸入 月"},
                            {"6", "32", "3", "25", "輸入 日"},
                            {"6", "0", "3", "25", "輸入 日"},
                            {"6", "14", "24", "25", "輸入 時(24小時)"},
                            {"6", "14", "7.5", "25", "輸入 時(24小時)"},
                            {"6", "14", "3", "60", "分"},
                            {"6", "14", "3", "-1", "分"},
                            {"12", "31", "23", "59", nullptr},
                            {"1", "1", "0", "0", nullptr}};
  EXPECT_EQ(CheckTransitFields("2003", "6", "14", "3", "25", "99")->field, "時區");
  EXPECT_EQ(CheckTransitFields("2003", "6", "14", "3", "25", "-12.30")->field, "時區");
  EXPECT_FALSE(CheckTransitFields("2003", "6", "14", "3", "25", "-12"));
  EXPECT_FALSE(CheckTransitFields("2003", "6", "14", "3", "25", "5.30"));
  for (const Moment& m : moments) {
    const auto p = CheckTransitFields("2003", m.mo, m.d, m.h, m.mi, "8");
    const std::string what = std::string(m.mo) + "/" + m.d + " " + m.h + ":" + m.mi;
    if (!m.label) {
      EXPECT_FALSE(p) << what << ": " << p->field;
    } else {
      ASSERT_TRUE(p) << what;
      EXPECT_EQ(p->field, m.label) << what;
    }
  }
  ChartState s = testing::NatalMoment(1961, 9, 30, 7.09f, 8);
  const ChartState before = s;
  TransitRequest req = DialogRequest("2003", "", "14", "3", "25", 0, 1, 0);
  EXPECT_EQ(ComputeTransitPositions(s, req).code, PredictStatus::Code::BadInput);
  EXPECT_EQ(s.ChartJD, before.ChartJD);
  EXPECT_EQ(s.PlanetLon, before.PlanetLon);
  EXPECT_EQ(req.year.text, "2003");
}

}  // namespace
}  // namespace xh
