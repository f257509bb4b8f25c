#include "chart/natal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "chart/aspects.h"
#include "chart/equatorial.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/ephemeris/planets.h"
#include "core/precise/chart_ephemeris.h"

namespace xh {
namespace {

// The birth data as typed into the dialog: 1961-09-30 at the given clock
// time, zone 8, Taipei.
ChartState Typed(const char* hour, const char* minute) {
  ChartState s;
  s.BirthYear = FieldValue::Text("1961");
  s.BirthMonth = FieldValue::Text("9");
  s.BirthDay = FieldValue::Text("30");
  s.BirthHour = FieldValue::Text(hour);
  s.BirthMinute = FieldValue::Text(minute);
  s.BirthZone = 8;
  s.BirthLong = FieldValue::Text("121.31");
  s.BirthLat = FieldValue::Text("25.03");
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "測試";
  return s;
}

ChartState Computed(ChartState s, NatalTexts* texts = nullptr) {
  NatalTexts t;
  const EphemerisStatus st = ComputeNatalChart(s, t);
  EXPECT_TRUE(st.ok) << st.message;
  if (texts) *texts = t;
  return s;
}

bool SameBits(const PosArray& a, const PosArray& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
  return true;
}

TEST(NatalChart, HeaderCuspsAndSunOf1961) {
  NatalTexts t;
  const ChartState s = Computed(Typed("7", "09"), &t);
  ASSERT_EQ(t.header.size(), 3u);
  EXPECT_EQ(t.header[0], " 1961 / 9 / 30   7.09 <-8 >");
  EXPECT_EQ(t.header[1], " 121.31   25.03 ");
  EXPECT_EQ(t.header[2], "測試  Taipei");

  // 7:09 at zone 8 is 23:09 UT of the day before.
  EXPECT_NEAR(s.ChartJD, 2437572.0 + 0.5 - 0.85 / 24, 1e-6);
  EXPECT_EQ(s.NatalJD, s.ChartJD);
  EXPECT_EQ(s.ChartT, (s.ChartJD - 2415020) / 36525);
  EXPECT_EQ(s.BirthLong.kind, FieldValue::Kind::Single);
  EXPECT_EQ(static_cast<float>(s.BirthLong.number), 121.31f);
  EXPECT_EQ(static_cast<float>(s.BirthLat.number), 25.03f);

  // Cusps and their declinations from a separate computation of the same
  // steps; the Sun interpolated from independent values of the refinement.
  const char* cusps[] = {"",
                         "第 1宮    天秤辰24度33分    -09 31",
                         "第 2宮    天蠍卯23度35分    -18 40",
                         "第 3宮    射手寅23度56分    -23 18",
                         "第 4宮    摩羯丑25度17分    -21 05",
                         "第 5宮    水瓶子27度00分    -12 31",
                         "第 6宮    雙魚亥27度21分    -01 03",
                         "第 7宮    白羊戌24度33分    +09 31",
                         "第 8宮    金牛酉23度35分    +18 40",
                         "第 9宮    雙子申23度56分    +23 18",
                         "第 10宮    巨蟹未25度17分    +21 05",
                         "第 11宮    獅子午27度00分    +12 31",
                         "第 12宮    處女巳27度21分    +01 03"};
  for (std::size_t i = 1; i <= 12; ++i) EXPECT_EQ(s.NatalCuspText[i], cusps[i]) << "cusp " << i;
  EXPECT_EQ(s.NatalPlanetText[1], "太陽   天秤辰06度33分    -02 36");

  // The points: bodies 1..10, Midheaven, Ascendant, and their antiscia.
  for (std::size_t i = 1; i <= 10; ++i) EXPECT_EQ(s.PointLon[i], s.PlanetLon[i]);
  EXPECT_EQ(s.PointLon[11], s.HouseCusp[10]);
  EXPECT_EQ(s.PointLon[12], s.HouseCusp[1]);
  for (std::size_t i = 1; i <= 12; ++i) EXPECT_EQ(s.PointAntiscion[i], Norm360(540 - s.PointLon[i]));
  for (std::size_t i = 1; i <= 11; ++i) {
    EXPECT_EQ(s.NatalLon[i], std::fabs(s.PlanetLonSigned[i]));
    EXPECT_EQ(s.NatalPlanetText[i].empty(), false);
  }
  EXPECT_TRUE(SameBits(s.NatalCusp, s.HouseCusp));
  EXPECT_EQ(s.PlanetDecl[12], s.PointDecl[12]);  // left holding the points
  EXPECT_EQ(s.NatalPrecession, s.PrecessionValue);
  EXPECT_EQ(t.aspects, ListAspects(s.PlanetLon));
  EXPECT_EQ(t.antiscia, ListAntiscia(s.PointLon, s.PointAntiscion));
  EXPECT_EQ(t.parallels, ListParallels(s.PointDecl));
}

TEST(NatalChart, SunAndMoonOfTheEveningAgreeWithIndependentValues) {
  // 19:09 at zone 8 is JD 2437572.96458333 of the independent values.
  const ChartState s = Computed(Typed("19", "09"));
  EXPECT_NEAR(s.ChartJD, 2437572.96458333, 1e-6);
  EXPECT_EQ(s.NatalPlanetText[1], "太陽   天秤辰07度03分    -02 48");
  EXPECT_EQ(s.NatalPlanetText[2], "太陰   雙子申24度10分    +18 45");
}

TEST(NatalChart, RepeatableTypedFormsAndHalfHourZones) {
  const ChartState a = Computed(Typed("7", "09"));
  const ChartState b = Computed(a);  // confirming again without changes
  const ChartState c = Computed(Typed("7", "9"));
  for (const ChartState* x : {&b, &c}) {
    EXPECT_EQ(x->ChartJD, a.ChartJD);
    EXPECT_TRUE(SameBits(x->HouseCusp, a.HouseCusp));
    EXPECT_TRUE(SameBits(x->PlanetLonSigned, a.PlanetLonSigned));
    EXPECT_TRUE(SameBits(x->PointDecl, a.PointDecl));
    EXPECT_EQ(x->NatalPlanetText, a.NatalPlanetText);
    EXPECT_EQ(x->NatalCuspText, a.NatalCuspText);
  }
  // Zone 5.30 is 5 h 30 min: 12:30 there is 7:00 UT, as 15:00 at zone 8.
  ChartState half = Typed("12", "30");
  half.BirthZone = 5.30f;
  EXPECT_NEAR(Computed(half).ChartJD, Computed(Typed("15", "00")).ChartJD, 1e-6);
}

// The lists are written over the last chart's texts: a chart computed in
// the state of another (retrograde bodies, other signs and more aspects
// there) gives the texts of a fresh state.
TEST(NatalChart, OverAnotherChartTheSameAsFresh) {
  ChartState other = Typed("23", "50");
  other.BirthYear = FieldValue::Text("1988");
  other.BirthLat = FieldValue::Text("-33.52");
  NatalTexts otherTexts;
  ChartState over = Computed(other, &otherTexts);
  over.BirthYear = FieldValue::Text("1961");
  over.BirthHour = FieldValue::Text("7");
  over.BirthMinute = FieldValue::Text("09");
  over.BirthLat = FieldValue::Text("25.03");
  NatalTexts overTexts, freshTexts;
  over = Computed(over, &overTexts);
  const ChartState fresh = Computed(Typed("7", "09"), &freshTexts);
  ASSERT_NE(otherTexts.aspects, freshTexts.aspects);
  EXPECT_EQ(over.NatalPlanetText, fresh.NatalPlanetText);
  EXPECT_EQ(over.NatalCuspText, fresh.NatalCuspText);
  EXPECT_TRUE(SameBits(over.PlanetRA, fresh.PlanetRA));
  EXPECT_TRUE(SameBits(over.PlanetDecl, fresh.PlanetDecl));
  EXPECT_TRUE(SameBits(over.PointDecl, fresh.PointDecl));
  EXPECT_EQ(overTexts.aspects, freshTexts.aspects);
  EXPECT_EQ(overTexts.parallels, freshTexts.parallels);
  EXPECT_EQ(overTexts.antiscia, freshTexts.antiscia);
}

// Both ephemerides: the points' declinations are the conversions of their
// longitudes (latitude zero for the Midheaven and the Ascendant, the bodies'
// own for the rest), and the cusps' of theirs.
TEST(NatalChart, PointDeclinationsAreTheirLongitudesConverted) {
  for (const EphemerisChoice e : {EphemerisChoice::Own, EphemerisChoice::Precise}) {
    ChartState typed = Typed("7", "09");
    typed.Options.ephemeris = e;
    const ChartState s = Computed(typed);
    const double eps = ObliquityAt(e, s.ChartJD, s.ChartT);
    PosArray lat = s.PlanetLat;
    lat[11] = lat[12] = 0;
    PosArray ra{}, decl{};
    EquatorialFor(e, eps, s.PointLon, lat, ra, decl);
    PosArray cuspRa{}, cuspDecl{};
    EquatorialFor(e, eps, s.NatalCusp, s.NatalCuspLat, cuspRa, cuspDecl);
    for (std::size_t i = 1; i <= 12; ++i) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(s.PointDecl[i]), std::bit_cast<std::uint64_t>(decl[i]))
          << i;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(s.PlanetRA[i]), std::bit_cast<std::uint64_t>(ra[i])) << i;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(s.NatalCuspDecl[i]),
                std::bit_cast<std::uint64_t>(cuspDecl[i]))
          << i;
    }
  }
}

TEST(NatalChart, RedisplayShowsFieldsAsHeld) {
  ChartState s = Computed(Typed("7", "09"));
  const TextArray cuspTexts = s.NatalCuspText;
  NatalTexts first;
  ComputeNatalChart(s, first);
  NatalTexts t;
  NatalRedisplay(s, t);
  ASSERT_EQ(t.header.size(), 3u);
  EXPECT_EQ(t.header[0], "1961/9/30 7:09< 8 >");
  EXPECT_EQ(t.header[1], " 121.31   25.03 ");
  EXPECT_EQ(t.header[2], "測試  Taipei");
  EXPECT_EQ(t.aspects, first.aspects);
  EXPECT_EQ(t.parallels, first.parallels);
  EXPECT_TRUE(t.antiscia.empty());
  EXPECT_EQ(s.NatalCuspText, cuspTexts);
}

struct CheckCase {
  const char* what;
  void (*change)(ChartState&);
  const char* field;  // nullptr: passes
};

TEST(CheckBirthData, RefusesWhatCannotBeComputed) {
  const CheckCase cases[] = {
      {"typed chart", [](ChartState&) {}, nullptr},
      {"empty year", [](ChartState& s) { s.BirthYear = FieldValue::Text(""); }, "出生年(2001):"},
      {"year with letters", [](ChartState& s) { s.BirthYear = FieldValue::Text("19b1"); },
       "出生年(2001):"},
      {"year 19611, a slip for 1961", [](ChartState& s) { s.BirthYear = FieldValue::Text("19611"); },
       "出生年(2001):"},
      {"year 1e30", [](ChartState& s) { s.BirthYear = FieldValue::Text("1e30"); }, "出生年(2001):"},
      {"year -2786", [](ChartState& s) { s.BirthYear = FieldValue::Text("-2786"); }, nullptr},
      {"year 6749", [](ChartState& s) { s.BirthYear = FieldValue::Text("6749"); }, nullptr},
      {"year -2787", [](ChartState& s) { s.BirthYear = FieldValue::Text("-2787"); }, "出生年(2001):"},
      {"year 6750", [](ChartState& s) { s.BirthYear = FieldValue::Text("6750"); }, "出生年(2001):"},
      {"month unset", [](ChartState& s) { s.BirthMonth = FieldValue{}; }, "出生月份 :"},
      {"day", [](ChartState& s) { s.BirthDay = FieldValue::Text("三十"); }, "出生日期 :"},
      {"hour", [](ChartState& s) { s.BirthHour = FieldValue::Text("7:09"); }, "時間(24小時單位)"},
      {"empty minute", [](ChartState& s) { s.BirthMinute = FieldValue::Text(""); }, "分"},
      {"zone not a number", [](ChartState& s) { s.BirthZone = std::nanf(""); }, "  時區  :"},
      {"longitude with comma", [](ChartState& s) { s.BirthLong = FieldValue::Text("121,31"); },
       "  經度  :"},
      {"latitude 90", [](ChartState& s) { s.BirthLat = FieldValue::Text("90"); }, "  緯度  :"},
      {"latitude 89.60 is 90 degrees", [](ChartState& s) { s.BirthLat = FieldValue::Text("-89.60"); },
       "  緯度  :"},
      {"latitude 89.59", [](ChartState& s) { s.BirthLat = FieldValue::Text("-89.59"); }, nullptr},
      {"minute 0", [](ChartState& s) { s.BirthMinute = FieldValue::Text("0"); }, nullptr},
      {"zone 99", [](ChartState& s) { s.BirthZone = 99; }, "  時區  :"},
      {"zone -13", [](ChartState& s) { s.BirthZone = -13; }, "  時區  :"},
      {"zone 14, Kiribati", [](ChartState& s) { s.BirthZone = 14; }, nullptr},
      {"zone -12", [](ChartState& s) { s.BirthZone = -12; }, nullptr},
      {"zone 5.30, India", [](ChartState& s) { s.BirthZone = 5.3f; }, nullptr},
      {"longitude 1213.1, a slip for 121.31",
       [](ChartState& s) { s.BirthLong = FieldValue::Text("1213.1"); }, "  經度  :"},
      {"longitude -180", [](ChartState& s) { s.BirthLong = FieldValue::Text("-180"); }, nullptr},
      {"longitude 180.01", [](ChartState& s) { s.BirthLong = FieldValue::Text("180.01"); }, "  經度  :"},
      {"month 13", [](ChartState& s) { s.BirthMonth = FieldValue::Text("13"); }, "出生月份 :"},
      {"month 0", [](ChartState& s) { s.BirthMonth = FieldValue::Text("0"); }, "出生月份 :"},
      {"month 12", [](ChartState& s) { s.BirthMonth = FieldValue::Text("12"); }, nullptr},
      {"day 31 of September", [](ChartState& s) { s.BirthDay = FieldValue::Text("31"); }, "出生日期 :"},
      {"day 2.5", [](ChartState& s) { s.BirthDay = FieldValue::Text("2.5"); }, "出生日期 :"},
      {"day 0", [](ChartState& s) { s.BirthDay = FieldValue::Text("0"); }, "出生日期 :"},
      {"29 February 1900, not a leap year",
       [](ChartState& s) {
         s.BirthYear = FieldValue::Text("1900");
         s.BirthMonth = FieldValue::Text("2");
         s.BirthDay = FieldValue::Text("29");
       },
       "出生日期 :"},
      {"29 February 2000",
       [](ChartState& s) {
         s.BirthYear = FieldValue::Text("2000");
         s.BirthMonth = FieldValue::Text("2");
         s.BirthDay = FieldValue::Text("29");
       },
       nullptr},
      // The Gregorian calendar of the Julian day, before 1582 as after: 1500
      // has no 29 February (it would be drawn as 1 March), 1600 has one.
      {"29 February 1500",
       [](ChartState& s) {
         s.BirthYear = FieldValue::Text("1500");
         s.BirthMonth = FieldValue::Text("2");
         s.BirthDay = FieldValue::Text("29");
       },
       "出生日期 :"},
      {"29 February 1600",
       [](ChartState& s) {
         s.BirthYear = FieldValue::Text("1600");
         s.BirthMonth = FieldValue::Text("2");
         s.BirthDay = FieldValue::Text("29");
       },
       nullptr},
      {"hour 24", [](ChartState& s) { s.BirthHour = FieldValue::Text("24"); }, "時間(24小時單位)"},
      {"hour 23", [](ChartState& s) { s.BirthHour = FieldValue::Text("23"); }, nullptr},
      {"hour 7.5", [](ChartState& s) { s.BirthHour = FieldValue::Text("7.5"); }, "時間(24小時單位)"},
      {"minute 60", [](ChartState& s) { s.BirthMinute = FieldValue::Text("60"); }, "分"},
      {"minute -1", [](ChartState& s) { s.BirthMinute = FieldValue::Text("-1"); }, "分"},
      {"name and place empty",
       [](ChartState& s) {
         s.PersonName.clear();
         s.BirthPlace = FieldValue{};
       },
       nullptr},
      // Not whole, or minutes of 60 and more: no such date, time or place.
      {"year 1961.5", [](ChartState& s) { s.BirthYear = FieldValue::Text("1961.5"); }, "出生年(2001):"},
      {"year 1961.0", [](ChartState& s) { s.BirthYear = FieldValue::Text("1961.0"); }, nullptr},
      {"month 9.5", [](ChartState& s) { s.BirthMonth = FieldValue::Text("9.5"); }, "出生月份 :"},
      {"minute 9.5", [](ChartState& s) { s.BirthMinute = FieldValue::Text("9.5"); }, "分"},
      {"latitude 25.75", [](ChartState& s) { s.BirthLat = FieldValue::Text("25.75"); }, "  緯度  :"},
      {"latitude -25.60", [](ChartState& s) { s.BirthLat = FieldValue::Text("-25.60"); }, "  緯度  :"},
      {"latitude 25.59", [](ChartState& s) { s.BirthLat = FieldValue::Text("25.59"); }, nullptr},
      {"latitude 25.595", [](ChartState& s) { s.BirthLat = FieldValue::Text("25.595"); }, nullptr},
      {"longitude 121.75", [](ChartState& s) { s.BirthLong = FieldValue::Text("121.75"); }, "  經度  :"},
      {"longitude -118.60", [](ChartState& s) { s.BirthLong = FieldValue::Text("-118.60"); },
       "  經度  :"},
      {"longitude read back as a single",
       [](ChartState& s) { s.BirthLong = FieldValue::Single(121.59f); }, nullptr},
      {"zone 8.75", [](ChartState& s) { s.BirthZone = 8.75f; }, "  時區  :"},
      {"zone -3.60", [](ChartState& s) { s.BirthZone = -3.6f; }, "  時區  :"},
      {"zone -3.30, Newfoundland", [](ChartState& s) { s.BirthZone = -3.3f; }, nullptr},
      {"zone 5.6, a hair below 5.60 as a single", [](ChartState& s) { s.BirthZone = 5.6f; },
       "  時區  :"},
      {"zone 8.599999, a clock's 59.9999 minutes", [](ChartState& s) { s.BirthZone = 8.599999f; },
       nullptr},
      {"longitude 179.6 as a single", [](ChartState& s) { s.BirthLong = FieldValue::Single(179.6f); },
       "  經度  :"},
  };
  for (const auto& c : cases) {
    ChartState s = Typed("7", "09");
    c.change(s);
    const auto problem = CheckBirthData(s);
    if (!c.field) {
      EXPECT_FALSE(problem.has_value()) << c.what << ": " << problem->field;
      continue;
    }
    ASSERT_TRUE(problem.has_value()) << c.what;
    EXPECT_EQ(problem->field, c.field) << c.what;
    EXPECT_FALSE(problem->expected.empty()) << c.what;
    // The computation refuses the same data and changes nothing.
    const ChartState before = s;
    NatalTexts t;
    t.header = {"kept"};
    EXPECT_FALSE(ComputeNatalChart(s, t).ok) << c.what;
    EXPECT_EQ(s.BirthLong.kind, before.BirthLong.kind) << c.what;
    EXPECT_EQ(s.ChartJD, 0) << c.what;
    EXPECT_EQ(t.header, std::vector<std::string>{"kept"}) << c.what;
  }
}

// The accepted years are those where planet.dat gives finite positions at
// every moment: each hour of the first and the last year computes, and some
// moment of the year beyond either end does not. Charts outside 1600..2400
// compute but carry the note.
TEST(NatalChart, TheAcceptedYearsAreWhereTheEphemerisIsFinite) {
  const auto finite = [](double jd) {
    PosArray lon{}, lat{};
    return ComputePlanets((jd - 2415020) / 36525, lon, lat).ok;
  };
  const auto everyHour = [&](double year) {
    const double first = JulianDay(year, 1, 1, 0), last = JulianDay(year + 1, 1, 1, 0);
    for (double jd = first - 14 / 24.0; jd <= last + 12 / 24.0; jd += 1 / 24.0)
      if (!finite(jd)) return false;
    return true;
  };
  EXPECT_TRUE(everyHour(kEarliestYear));
  EXPECT_TRUE(everyHour(kLatestYear));
  EXPECT_FALSE(everyHour(kEarliestYear - 1));
  EXPECT_FALSE(everyHour(kLatestYear + 1));

  for (const char* year : {"-2786", "6749", "1599", "2401"}) {
    ChartState s = Typed("7", "09");
    s.BirthYear = FieldValue::Text(year);
    s = Computed(s);
    EXPECT_TRUE(OutsideCheckedYears(s.NatalJD)) << year;
  }
  for (const char* year : {"1600", "2400"}) {
    ChartState s = Typed("12", "00");
    s.BirthMonth = FieldValue::Text("6");
    s.BirthYear = FieldValue::Text(year);
    EXPECT_FALSE(OutsideCheckedYears(Computed(s).NatalJD)) << year;
  }
}

TEST(NatalChart, MissingPlanetFileChangesNothing) {
  const ChartState first = Computed(Typed("7", "09"));
  ChartState s = first;
  s.BirthHour = FieldValue::Text("8");
  const auto here = std::filesystem::current_path();
  const auto empty = std::filesystem::temp_directory_path() / ("xh_natal_" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  std::filesystem::current_path(empty);
  NatalTexts t;
  const EphemerisStatus st = ComputeNatalChart(s, t);
  std::filesystem::current_path(here);
  std::filesystem::remove_all(empty);
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find("planet.dat"), std::string::npos) << st.message;
  EXPECT_EQ(s.ChartJD, first.ChartJD);
  EXPECT_EQ(s.BirthLong.kind, FieldValue::Kind::Single);
  EXPECT_TRUE(SameBits(s.HouseCusp, first.HouseCusp));
  EXPECT_EQ(s.NatalCuspText, first.NatalCuspText);
  EXPECT_TRUE(t.header.empty());
}

TEST(StartupChart, PresentMomentAtTaipeiOnlyWithoutAChart) {
  ChartState s;
  SetStartupChart(s, {2003, 6, 14, 3, 0});
  EXPECT_EQ(s.PersonName, "現在時間");
  EXPECT_EQ(FieldPrintText(s.BirthPlace), "Taipei");
  EXPECT_EQ(s.BirthZone, 8.0f);
  EXPECT_EQ(FieldPrintText(s.BirthYear), " 2003 ");
  EXPECT_EQ(FieldPrintText(s.BirthMinute), " 0 ");
  NatalTexts t;
  ASSERT_TRUE(ComputeNatalChart(s, t).ok);
  EXPECT_EQ(t.header[0], " 2003 / 6 / 14   3 <-8 >");
  EXPECT_EQ(t.header[1], " 121.31   25.03 ");
  EXPECT_EQ(t.header[2], "現在時間  Taipei");
  // 03:00 at zone 8 falls on the previous day in universal time.
  EXPECT_NEAR(s.ChartJD, 2452804.5 - 5.0 / 24, 1e-6);
  EXPECT_EQ(NatalRedisplayHeader(s)[0], " 2003 / 6 / 14   3 : 0 < 8 >");

  // A chart has been entered: the digit 0 counts, the empty text does not.
  ChartState entered = Typed("7", "0");
  SetStartupChart(entered, {2003, 6, 14, 3, 0});
  EXPECT_EQ(entered.PersonName, "測試");
  entered.BirthMinute = FieldValue::Text("");
  SetStartupChart(entered, {2003, 6, 14, 3, 0});
  EXPECT_EQ(entered.PersonName, "現在時間");
}

// The start-up clock is Taipei's whatever the computer's zone: the system
// clock (universal) read at zone 8.
TEST(StartupChart, TaipeiClockWhateverTheComputersZone) {
  // 2003-06-13 19:00:00 UTC is 2003-06-14 03:00 in Taipei.
  constexpr std::int64_t kUtc = 1055530800;
  const auto same = [](const LocalMoment& a, const LocalMoment& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute;
  };
  EXPECT_TRUE(same(MomentAtZone(kUtc, 8), {2003, 6, 14, 3, 0}));
  EXPECT_TRUE(same(MomentAtZone(kUtc, -5), {2003, 6, 13, 14, 0}));
  EXPECT_TRUE(same(MomentAtZone(kUtc, 5.3f), {2003, 6, 14, 0, 30}));  // h.mm: 5 h 30 min

  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  for (const char* zone : {"America/New_York", "Pacific/Auckland", "UTC"}) {
    setenv("TZ", zone, 1);
    tzset();
    const std::int64_t before = std::time(nullptr);
    const LocalMoment now = PresentStartupMoment();
    const std::int64_t after = std::time(nullptr);
    EXPECT_TRUE(same(now, MomentAtZone(before, 8)) || same(now, MomentAtZone(after, 8))) << zone;
  }
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace xh
