// Solar terms from the library's Sun: the term a moment falls in, the moment
// it began and the days since, the list of a year's terms to the minute in
// which each moment falls.
#include "civil/solar_term.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <string>
#include <vector>
#include <cstdio>

#include "core/calendar.h"

namespace xh {
namespace {

double SunLon(double jd) {
  double lon = 0, motion = 0;
  EXPECT_TRUE(LibrarySunAt(jd, lon, motion)) << jd;
  return lon;
}

struct TermCase {
  double lonDeg;
  const char* name;
  double startJD;  // UT, from a precise ephemeris (astronomy-engine)
};

// The two ephemerides agree to seconds; their Delta T, predicted, differ by
// about a minute and a half in 2100.
constexpr double kStartTolSeconds = 120;

TEST(SolarTerm, FindsTheStartOfTheTermFromTheLibrarysSun) {
  const TermCase cases[] = {
      {0, "春分", 2460389.629445},   {45, "立夏", 2460435.507042},  {90, "夏至", 2460482.368731},
      {135, "立秋", 2460529.506599}, {180, "秋分", 2460576.030503}, {225, "立冬", 2460621.430504},
      {270, "冬至", 2460665.889105}, {315, "立春", 2460344.851963}, {345, "驚蟄", 2460374.598945},
      {270, "冬至", 2415375.778850}, {180, "秋分", 2323975.503603}, {270, "冬至", 2488424.326969},
  };
  for (const TermCase& c : cases) {
    // Several days into the term, where a chart would be.
    const double jd = c.startJD + 6.25;
    SolarTerm t;
    ASSERT_EQ(SolarTermAt(jd, t), SolarTermStatus::kOk) << c.name;
    EXPECT_EQ(t.name, c.name);
    EXPECT_EQ(t.index * 15.0, c.lonDeg);
    EXPECT_NEAR((t.startJD - c.startJD) * 86400, 0, kStartTolSeconds)
        << c.name << " started " << std::setprecision(15) << c.startJD;
    // The start is where the library's Sun reaches the term.
    EXPECT_NEAR(std::remainder(SunLon(t.startJD) - c.lonDeg, 360.0), 0, 1e-6) << c.name;
    EXPECT_NEAR(t.days, jd - t.startJD, 1e-9);
    EXPECT_NEAR(t.days, 6.25, kStartTolSeconds / 86400);
  }
}

// The terms of a year at UTC+8 (小寒 .. 冬至), "YYYY-MM-DD HH:MM".
struct YearTable {
  int year;
  const char* moments[24];
};

// The Hong Kong Observatory's table of the 24 solar terms of 2013, Hong Kong
// Time (UTC+8), as published. Its minutes are rounded, not truncated: the
// library's moments rounded give 23 of them (小滿 is 2 seconds past the half
// minute); the list gives the minute in which the moment falls, the table's
// or the one before.
// clang-format off
const YearTable kHongKong2013 = {
    2013, {"2013-01-05 12:34", "2013-01-20 05:52", "2013-02-04 00:13", "2013-02-18 20:02",
           "2013-03-05 18:15", "2013-03-20 19:02", "2013-04-04 23:02", "2013-04-20 06:03",
           "2013-05-05 16:18", "2013-05-21 05:09", "2013-06-05 20:23", "2013-06-21 13:04",
           "2013-07-07 06:35", "2013-07-22 23:56", "2013-08-07 16:20", "2013-08-23 07:02",
           "2013-09-07 19:16", "2013-09-23 04:44", "2013-10-08 10:58", "2013-10-23 14:10",
           "2013-11-07 14:14", "2013-11-22 11:48", "2013-12-07 07:09", "2013-12-22 01:11"}};

// The Observatory's tables of 2015 and 2016 (Hong Kong Time), as published.
const YearTable kHongKongLater[] = {
    {2015, {"2015-01-06 00:21", "2015-01-20 17:43", "2015-02-04 11:58", "2015-02-19 07:50",
            "2015-03-06 05:56", "2015-03-21 06:45", "2015-04-05 10:39", "2015-04-20 17:42",
            "2015-05-06 03:53", "2015-05-21 16:45", "2015-06-06 07:58", "2015-06-22 00:38",
            "2015-07-07 18:12", "2015-07-23 11:30", "2015-08-08 04:01", "2015-08-23 18:37",
            "2015-09-08 07:00", "2015-09-23 16:21", "2015-10-08 22:43", "2015-10-24 01:47",
            "2015-11-08 01:59", "2015-11-22 23:25", "2015-12-07 18:53", "2015-12-22 12:48"}},
    {2016, {"2016-01-06 06:08", "2016-01-20 23:27", "2016-02-04 17:46", "2016-02-19 13:34",
            "2016-03-05 11:44", "2016-03-20 12:30", "2016-04-04 16:28", "2016-04-19 23:29",
            "2016-05-05 09:42", "2016-05-20 22:36", "2016-06-05 13:49", "2016-06-21 06:34",
            "2016-07-07 00:03", "2016-07-22 17:30", "2016-08-07 09:53", "2016-08-23 00:38",
            "2016-09-07 12:51", "2016-09-22 22:21", "2016-10-08 04:33", "2016-10-23 07:46",
            "2016-11-07 07:48", "2016-11-22 05:22", "2016-12-07 00:41", "2016-12-21 18:44"}},
};

// No published table: the moments of astronomy-engine 2.1.19 (its own Sun,
// Delta T from the same Espenak-Meeus polynomials as ours), rounded to the
// nearest minute.
const YearTable kEphemerisTables[] = {
    {1990, {"1990-01-05 22:33", "1990-01-20 16:02", "1990-02-04 10:14", "1990-02-19 06:14",
            "1990-03-06 04:19", "1990-03-21 05:19", "1990-04-05 09:13", "1990-04-20 16:27",
            "1990-05-06 02:36", "1990-05-21 15:37", "1990-06-06 06:46", "1990-06-21 23:33",
            "1990-07-07 17:00", "1990-07-23 10:22", "1990-08-08 02:45", "1990-08-23 17:21",
            "1990-09-08 05:37", "1990-09-23 14:56", "1990-10-08 21:14", "1990-10-24 00:14",
            "1990-11-08 00:24", "1990-11-22 21:47", "1990-12-07 17:14", "1990-12-22 11:07"}},
    {2024, {"2024-01-06 04:49", "2024-01-20 22:07", "2024-02-04 16:27", "2024-02-19 12:13",
            "2024-03-05 10:22", "2024-03-20 11:06", "2024-04-04 15:02", "2024-04-19 22:00",
            "2024-05-05 08:10", "2024-05-20 21:00", "2024-06-05 12:10", "2024-06-21 04:51",
            "2024-07-06 22:20", "2024-07-22 15:44", "2024-08-07 08:10", "2024-08-22 22:55",
            "2024-09-07 11:12", "2024-09-22 20:44", "2024-10-08 03:00", "2024-10-23 06:15",
            "2024-11-07 06:20", "2024-11-22 03:56", "2024-12-06 23:17", "2024-12-21 17:20"}},
    {2035, {"2035-01-05 20:56", "2035-01-20 14:15", "2035-02-04 08:32", "2035-02-19 04:17",
            "2035-03-06 02:22", "2035-03-21 03:03", "2035-04-05 06:54", "2035-04-20 13:49",
            "2035-05-05 23:55", "2035-05-21 12:43", "2035-06-06 03:51", "2035-06-21 20:33",
            "2035-07-07 14:01", "2035-07-23 07:29", "2035-08-07 23:54", "2035-08-23 14:44",
            "2035-09-08 03:03", "2035-09-23 12:39", "2035-10-08 18:58", "2035-10-23 22:16",
            "2035-11-07 22:24", "2035-11-22 20:03", "2035-12-07 15:26", "2035-12-22 09:31"}},
};
// clang-format on

// Minutes since a midnight of a "YYYY-MM-DD HH:MM" text.
double LocalMinutes(const std::string& text) {
  int y = 0, m = 0, d = 0, h = 0, mi = 0;
  EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &y, &m, &d, &h, &mi), 5) << text;
  return (JulianDay(y, m, d, 0.0f) + 0.5) * 1440 + h * 60 + mi;
}

// Each line of the year at UTC+8 from lowMinutes to highMinutes after the
// table's.
void ExpectWithin(const YearTable& t, double lowMinutes, double highMinutes) {
  std::vector<TermMoment> terms;
  ASSERT_EQ(SolarTermsOfYear(t.year, terms), SolarTermStatus::kOk) << t.year;
  ASSERT_EQ(terms.size(), 24u);
  for (std::size_t k = 0; k < 24; ++k) {
    EXPECT_EQ(terms[k].index, static_cast<int>((19 + k) % 24));
    const std::string line = TermLine(terms[k], 8);
    ASSERT_EQ(line.rfind(terms[k].name + " ", 0), 0u) << line;
    const std::string when = line.substr(terms[k].name.size() + 1);
    const double late = LocalMinutes(when) - LocalMinutes(t.moments[k]);
    EXPECT_TRUE(late >= lowMinutes && late <= highMinutes)
        << t.year << " " << terms[k].name << ": " << when << ", table " << t.moments[k];
  }
}

TEST(SolarTermsOfAYear, TheMinuteOfThePublishedTableOrTheOneBefore) {
  ExpectWithin(kHongKong2013, -1, 0);
  for (const YearTable& t : kHongKongLater) ExpectWithin(t, -1, 0);
}

TEST(SolarTermsOfAYear, WithinTwoMinutesOfAnotherPreciseEphemeris) {
  for (const YearTable& t : kEphemerisTables) ExpectWithin(t, -2, 2);
}

// Every term of 1900-2100 against the library itself: the moment within 5
// s of where its Sun reaches the term, and the listed minute (UTC+8) the
// one in which the Sun crosses it: not yet at its first second, past it at
// its last.
TEST(SolarTermsOfAYear, EveryListedMinuteOf1900To2100HoldsTheMoment) {
  int wrongMinutes = 0, farMoments = 0;
  for (int year = 1900; year <= 2100; ++year) {
    std::vector<TermMoment> terms;
    ASSERT_EQ(SolarTermsOfYear(year, terms), SolarTermStatus::kOk) << year;
    for (const TermMoment& t : terms) {
      const double target = 15.0 * t.index;
      double lon = 0, motion = 0;
      ASSERT_TRUE(LibrarySunAt(t.jdUT, lon, motion));
      const double off = std::remainder(lon - target, 360.0) / motion * 86400;
      if (!(std::fabs(off) < 5) && ++farMoments < 5)
        ADD_FAILURE() << TermLine(t, 8) << ": " << off << " s from the library's moment";
      const std::string line = TermLine(t, 8);
      const double minuteUT = (LocalMinutes(line.substr(t.name.size() + 1)) - 8 * 60) / 1440 - 0.5;
      double atStart = 0, atEnd = 0;
      ASSERT_TRUE(LibrarySunAt(minuteUT, atStart, motion));
      ASSERT_TRUE(LibrarySunAt(minuteUT + 59.999 / 86400, atEnd, motion));
      const bool holds = std::remainder(atStart - target, 360.0) < 0 &&
                         std::remainder(atEnd - target, 360.0) >= 0;
      if (!holds && ++wrongMinutes < 5) ADD_FAILURE() << line << " does not hold the moment";
    }
  }
  EXPECT_EQ(wrongMinutes, 0);
  EXPECT_EQ(farMoments, 0);
}

TEST(SolarTermsOfAYear, TheStatusBarsStartIsTheListedMoment) {
  std::vector<TermMoment> terms;
  ASSERT_EQ(SolarTermsOfYear(2024, terms), SolarTermStatus::kOk);
  const TermMoment& spring = terms[5];
  ASSERT_EQ(spring.name, "春分");
  SolarTerm bar;
  ASSERT_EQ(SolarTermAt(spring.jdUT + 3, bar), SolarTermStatus::kOk);
  EXPECT_EQ(bar.name, "春分");
  EXPECT_NEAR((bar.startJD - spring.jdUT) * 86400, 0, 0.01);
}

TEST(SolarTermsOfAYear, ZoneAndRangeOfTheList) {
  std::vector<TermMoment> terms;
  ASSERT_EQ(SolarTermsOfYear(2024, terms), SolarTermStatus::kOk);
  // 冬至 2024 at 09:20 UT: the 20th at UTC-12, the 21st at UTC+14 (the
  // date and hour of each line; the minute is the moment's).
  const auto hourOf = [&](double zone) { return TermLine(terms[23], zone).substr(0, 20); };
  EXPECT_EQ(hourOf(0), "冬至 2024-12-21 09");
  EXPECT_EQ(hourOf(-12), "冬至 2024-12-20 21");
  EXPECT_EQ(hourOf(14), "冬至 2024-12-21 23");
  // 5.30 typed as a zone is 5.5 hours: the caller converts it.
  EXPECT_EQ(hourOf(5.5), "冬至 2024-12-21 14");
  std::vector<TermMoment> none{TermMoment{}};
  EXPECT_EQ(SolarTermsOfYear(kTermFirstYear - 1, none), SolarTermStatus::kBadInput);
  EXPECT_EQ(SolarTermsOfYear(kTermLastYear + 1, none), SolarTermStatus::kBadInput);
  EXPECT_EQ(none.size(), 1u);
  ASSERT_EQ(SolarTermsOfYear(kTermFirstYear, terms), SolarTermStatus::kOk);
  ASSERT_EQ(SolarTermsOfYear(kTermLastYear, terms), SolarTermStatus::kOk);
  EXPECT_EQ(TermLine(terms[0], 8).substr(0, 15), "小寒 2400-01-");
}

TEST(SolarTerm, AtTheVeryStartAndTheLastMinuteOfATerm) {
  SolarTerm t;
  ASSERT_EQ(SolarTermAt(2460389.70, t), SolarTermStatus::kOk);
  const double start = t.startJD;
  ASSERT_EQ(t.name, "春分");
  // A hair into the term: no negative days.
  const double hair = start + 1e-6;
  ASSERT_EQ(SolarTermAt(hair, t), SolarTermStatus::kOk);
  EXPECT_EQ(t.name, "春分");
  EXPECT_GE(t.days, 0);
  EXPECT_LT(t.days, 1e-4);
  // Just before it the Sun is still in 驚蟄, about 15 days in.
  const double before = start - 1.0 / 1440;
  ASSERT_EQ(SolarTermAt(before, t), SolarTermStatus::kOk);
  EXPECT_EQ(t.name, "驚蟄");
  EXPECT_GT(t.days, 14.5);
  EXPECT_LT(t.days, 16);
}

TEST(SolarTerm, IndexOfALongitude) {
  struct Row {
    double lon;
    int index;
  };
  const Row rows[] = {{0, 0},         {14.999999, 0}, {15, 1},    {314.9, 20}, {315, 21},
                      {359.9999, 23}, {360, 0},       {-0.5, 23}, {725, 0}};
  for (const Row& r : rows) EXPECT_EQ(SolarTermIndex(r.lon), r.index) << r.lon;
  EXPECT_EQ(SolarTermName(21), "立春");
  EXPECT_EQ(SolarTermName(24), "");
  EXPECT_EQ(SolarTermIndex(std::numeric_limits<double>::quiet_NaN()), -1);
}

TEST(SolarTerm, RefusesNumbersThatAreNotAMoment) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  SolarTerm t;
  t.index = 99;
  EXPECT_EQ(SolarTermAt(nan, t), SolarTermStatus::kBadInput);
  EXPECT_EQ(SolarTermAt(inf, t), SolarTermStatus::kBadInput);
  // Beyond the library's reach (AD 3000, AD 5400 with swe-standard-data):
  // no term, nothing written.
  EXPECT_EQ(SolarTermAt(4000000.5, t), SolarTermStatus::kNoStart);
  EXPECT_EQ(t.index, 99);
}

}  // namespace
}  // namespace xh
