// The charts drawn in the main window: the transit at the natal moment,
// the return bi-wheel, the harmonic chart with numbers at the edges.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/angle.h"
#include "core/calendar.h"
#include "predict/contacts.h"
#include "predict/harmonic.h"
#include "predict/return.h"
#include "predict/tests/natal_fixture.h"
#include "predict/transit.h"
#include "wheel/recording_canvas.h"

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

double LonDiff(double a, double b) {
  double d = Norm360(a - b);
  return d > 180 ? d - 360 : d;
}

void SetDate(ChartState& s, float y, float m, float d) {
  s.ReturnYear = y;
  s.ReturnMonth = m;
  s.ReturnDay = d;
  s.ReturnLong = 121.31f;
  s.ReturnLat = 25.03f;
}

struct ReturnCase {
  int solar;
  bool sidereal;
  float year, month, day;
  double expectedYear;
};

TEST(Transit, AtTheNatalMomentEveryBodyIsOnItsNatalPlace) {
  ChartState s = testing::Natal1961();
  const ChartState natal = s;
  TransitRequest req = DialogRequest("1961", "9", "30", "7", "9", 8, 0, 0);
  RecordingCanvas canvas;
  MainView view(canvas);
  std::vector<ContactRow> rows;
  ASSERT_TRUE(ComputeTransitChart(s, req, view, rows).ok());
  EXPECT_EQ(s.ChartJD, natal.NatalJD);
  for (std::size_t i = 1; i <= 11; ++i)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(s.PlanetLon[i]),
              std::bit_cast<std::uint64_t>(natal.NatalLon[i]))
        << "body " << i;
  // Natal arrays untouched; the wheel lists the outer texts and natal cusps.
  EXPECT_EQ(s.NatalLon, natal.NatalLon);
  EXPECT_EQ(s.PointLon, natal.PointLon);
  ASSERT_GE(view.List2.size(), 12u);
  EXPECT_EQ(view.List2.at(0), natal.NatalCuspText[1]);
  // Each outer body sits on its own natal place, a pair never listed.
  for (const ContactRow& r : rows) EXPECT_NE(r.p, r.q);
  EXPECT_FALSE(rows.empty());
  // The header is printed from the top left in the transit's font size.
  EXPECT_NE(canvas.Text().find("font 10.000"), std::string::npos);
}

TEST(PeriodTransits, PositionsOfTheMomentAgainstTheNatalChart) {
  ChartState s = testing::Natal1961();
  const ChartState natal = s;
  std::vector<ContactRow> rows;
  ASSERT_TRUE(ShowPeriodTransits(s, natal.NatalJD + 10000, rows).ok);
  EXPECT_FALSE(rows.empty());
  EXPECT_EQ(s.ChartT, (natal.NatalJD + 10000 - 2415020) / 36525);
  EXPECT_NE(s.PlanetLon, natal.PlanetLon);
  EXPECT_EQ(s.PointLon, natal.PointLon);
  EXPECT_EQ(s.PointDecl, natal.PointDecl);
  EXPECT_EQ(s.NatalLon, natal.NatalLon);
  // A moment that is not a number computes nothing.
  const ChartState before = s;
  EXPECT_FALSE(ShowPeriodTransits(s, std::numeric_limits<double>::quiet_NaN(), rows).ok);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(s.ChartT, before.ChartT);
  EXPECT_EQ(s.PlanetLon, before.PlanetLon);
}

TEST(ReturnChart, BiWheelAtTheReturnMoment) {
  const ReturnCase cases[] = {{1, false, 2003, 10, 5, 2003}, {0, true, 2003, 10, 5, 2003}};
  for (const ReturnCase& c : cases) {
    ChartState s = testing::Natal1961();
    SetDate(s, c.year, c.month, c.day);
    RecordingCanvas canvas;
    MainView view(canvas);
    std::vector<ContactRow> rows;
    ReturnSearch info;
    const PredictStatus st = ComputeReturnChart(s, c.solar, c.sidereal, view, rows, &info);
    ASSERT_TRUE(st.ok()) << st.message;
    const std::size_t b = c.solar == 1 ? 1 : 2;
    const double shift = c.sidereal ? std::fabs(s.PrecessionValue - s.NatalPrecession) : 0;
    EXPECT_LE(std::fabs(LonDiff(s.PlanetLon[b], s.NatalLon[b] + shift)), 0.001)
        << "solar " << c.solar << " date " << c.year << "-" << c.month << "-" << c.day;
    const double chosenNoon = JulianDay(c.year, c.month, c.day, 12);
    EXPECT_LT(s.ChartJD, chosenNoon + 1);
    EXPECT_GT(s.ChartJD, chosenNoon - (c.solar == 1 ? 367 : 29));
    EXPECT_EQ(CalendarDate(s.ChartJD).year, c.expectedYear);
    EXPECT_LE(info.passes, c.solar == 1 ? 6 : 20);
    const auto header = ReturnHeader(s, c.solar);
    EXPECT_EQ(header.at(0).substr(header.at(0).size() - 3), "GMT");
    EXPECT_EQ(header.at(1), " 121.31   25.03 ");
    EXPECT_EQ(header.at(2), c.solar == 1 ? "太陽返照" : "太陰返照");
    // The return's own houses for the entered place, in the cusp list.
    EXPECT_EQ(view.List2.at(0), s.ChartCuspText[1]);
    EXPECT_NE(s.HouseCusp, s.NatalCusp);
    EXPECT_NE(canvas.Text().find("font 9.000"), std::string::npos);
  }
}

TEST(HarmonicChart, ZeroAndHugeNumbersDrawAndNonFiniteIsRefused) {
  for (const float h : {0.0f, 1e30f}) {
    const ChartState s = testing::Natal1961();
    RecordingCanvas canvas;
    MainView view(canvas);
    EXPECT_TRUE(ComputeHarmonicChart(s, h, view).ok());
    EXPECT_EQ(view.List1.size(), 11u);
  }
  RecordingCanvas canvas;
  MainView view(canvas);
  EXPECT_EQ(
      ComputeHarmonicChart(testing::Natal1961(), std::numeric_limits<float>::infinity(), view).code,
      PredictStatus::Code::BadInput);
  EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
}  // namespace xh
