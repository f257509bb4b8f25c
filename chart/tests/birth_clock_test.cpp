// The clock a birth time is read in: local mean time of an 1890 Taipei
// birth, true solar time where the equation of time is near its extremes,
// the zone texts, and fields that cannot be used.
#include "chart/birth_clock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/angle.h"
#include "core/calendar.h"
#include "core/single.h"

namespace xh {
namespace {

BirthFields Taipei(const char* year, const char* month, const char* day, const char* hour,
                   const char* minute) {
  return {"測試", "台北", year, month, day, hour, minute, "8", "121.31", "25.03"};
}

TEST(BirthClock, LocalMeanTimeOfAnOldTaipeiBirth) {
  // Taiwan kept no standard time before 1896: 1890-05-10 9:00 by the local
  // clock at 121°31'E, which runs 8 h 06 min 04 s ahead of Greenwich.
  BirthFields f = Taipei("1890", "5", "10", "9", "00");
  ClockReading r;
  ASSERT_FALSE(ReadBirthClock(BirthClock::kLocalMean, f, r));
  // The longitude as the chart reads it, a single: within a millisecond.
  EXPECT_NEAR(r.offsetHours, (121 + 31.0 / 60) / 15, 1e-6);
  EXPECT_EQ(r.zone, "8.060667");
  EXPECT_EQ(r.line, "出生時間以地方平時讀入 (東經 121°31′), 相當於時區 +8時06分04秒");

  // The chart is that of 00:53:56 UT.
  f.zone = r.zone;
  ChartState s;
  ASSERT_FALSE(StoreBirthFields(s, f));
  NatalTexts t;
  const EphemerisStatus st = ComputeNatalChart(s, t);
  ASSERT_TRUE(st.ok) << st.message;
  const double ut = 9 - (121 + 31.0 / 60) / 15;
  EXPECT_NEAR((s.ChartJD - (JulianDay(1890, 5, 10, 0.0f) + ut / 24)) * 86400, 0, 0.5);
  EXPECT_EQ(t.header[0], " 1890 / 5 / 10   9 <-8.060667 >");

  // West of Greenwich the offset is negative.
  f.longitude = "-74.00";
  ASSERT_FALSE(ReadBirthClock(BirthClock::kLocalMean, f, r));
  EXPECT_EQ(r.zone, "-4.56");
}

struct EotCase {
  const char* what;
  double jd;          // UT
  double eotMinutes;  // apparent solar time at Greenwich less UT (astronomy-engine)
};

TEST(BirthClock, EquationOfTimeNearItsExtremes) {
  const EotCase cases[] = {
      {"2024-11-03 04:00 UT", 2460617.666667, 16.4432},
      {"2024-02-11 04:00 UT", 2460351.666667, -14.1994},
      {"1890-11-03 04:00 UT", 2411674.666667, 16.3414},
      {"2024-06-21 04:00 UT", 2460482.666667, -1.8583},
  };
  for (const EotCase& c : cases)
    EXPECT_NEAR(EquationOfTimeMinutes(c.jd) * 60, c.eotMinutes * 60, 2) << c.what;
}

TEST(BirthClock, TrueSolarTimeInNovemberAndFebruary) {
  // Noon by the Sun in Taipei: 11:43:33 local mean time on 2024-11-03,
  // 12:14:12 on 2024-02-11 (the equation of time at 04:00 UT, within the
  // second it changes by in the half hour from there).
  struct Row {
    BirthFields f;
    double eotMinutes;
  };
  const Row rows[] = {
      {Taipei("2024", "11", "3", "12", "00"), 16.4432},
      {Taipei("2024", "2", "11", "12", "00"), -14.1994},
  };
  for (const Row& row : rows) {
    ClockReading r;
    ASSERT_FALSE(ReadBirthClock(BirthClock::kTrueSolar, row.f, r));
    EXPECT_NEAR(r.eotMinutes * 60, row.eotMinutes * 60, 2) << row.f.month;
    EXPECT_NEAR(r.offsetHours, (121 + 31.0 / 60) / 15 + r.eotMinutes / 60, 1e-6);
    // The zone field holds the offset, as the chart reads it, to 0.01 s.
    EXPECT_NEAR(DmToDeg(Sng(std::stod(r.zone))), r.offsetHours, 3e-6) << r.zone;
    EXPECT_NE(r.line.find("真太陽時"), std::string::npos);
    EXPECT_NE(r.line.find("均時差"), std::string::npos);
  }
}

TEST(BirthClock, AtTheDateLine) {
  // Local mean time at 180° is 12 hours either side, a zone a chart takes;
  // true solar time at 180°W in February runs 14 minutes beyond -12 hours
  // and is refused on the longitude (the zone field is not typed), as the
  // chart would refuse the zone it wrote.
  struct Row {
    BirthClock clock;
    const char* month;
    const char* longitude;
    const char* zone;  // nullptr: refused
  };
  // clang-format off
  const Row rows[] = {
      {BirthClock::kLocalMean, "2", "180", "12"},
      {BirthClock::kLocalMean, "2", "-180", "-12"},
      {BirthClock::kTrueSolar, "11", "-180", "-11.44"},
      {BirthClock::kTrueSolar, "2", "180", "11.45"},
      {BirthClock::kTrueSolar, "2", "-180", nullptr},
  };
  // clang-format on
  for (const Row& row : rows) {
    BirthFields f = Taipei("2024", row.month, "14", "12", "00");
    f.longitude = row.longitude;
    ClockReading r;
    r.zone = "kept";
    const std::optional<BirthDataProblem> p = ReadBirthClock(row.clock, f, r);
    if (row.zone == nullptr) {
      ASSERT_TRUE(p) << row.longitude;
      EXPECT_EQ(p->field, "  經度  :");
      EXPECT_NE(p->expected.find("相當於時區 -12時14分"), std::string::npos) << p->expected;
      EXPECT_EQ(r.zone, "kept");
      continue;
    }
    ASSERT_FALSE(p) << row.month << " " << row.longitude << ": " << p->expected;
    EXPECT_EQ(r.zone.substr(0, std::string(row.zone).size()), row.zone);
    f.zone = r.zone;
    ChartState s;
    EXPECT_FALSE(StoreBirthFields(s, f)) << r.zone;
  }
}

TEST(BirthClock, TheZoneClockAndFieldsThatCannotBeUsed) {
  BirthFields f = Taipei("2024", "11", "3", "12", "00");
  f.zone = "5.30";
  ClockReading r;
  ASSERT_FALSE(ReadBirthClock(BirthClock::kZone, f, r));
  EXPECT_EQ(r.zone, "5.30");
  EXPECT_EQ(r.line, "");
  // The zone field is not read for the other clocks; the longitude is.
  f.zone = "";
  ASSERT_FALSE(ReadBirthClock(BirthClock::kLocalMean, f, r));
  f.longitude = "東經";
  r.zone = "kept";
  const std::optional<BirthDataProblem> p = ReadBirthClock(BirthClock::kTrueSolar, f, r);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->field, "  經度  :");
  EXPECT_EQ(r.zone, "kept");
  f = Taipei("2024", "13", "3", "12", "00");
  ASSERT_TRUE(ReadBirthClock(BirthClock::kLocalMean, f, r));

  EXPECT_EQ(ClockZoneText(8), "8");
  EXPECT_EQ(ClockZoneText(-4.5), "-4.3");
  EXPECT_EQ(ClockZoneText(5.5 + 1.0 / 60 / 10000 / 3), "5.3");
  EXPECT_EQ(BirthClockName(BirthClock::kTrueSolar), "真太陽時");
}

}  // namespace
}  // namespace xh
