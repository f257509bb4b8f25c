#include "lunation/eclipses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/calendar.h"

namespace xh {
namespace {

// Every eclipse of 2019 to 2025 as the NASA Five Millennium Canon of Solar
// Eclipses and of Lunar Eclipses (F. Espenak and J. Meeus) lists them: the
// date and kind of each, and for the rows whose published moment of greatest
// eclipse (dynamical time) we are sure of, that moment. The catalogue gives
// TD; UT is TD minus Delta T (about 69 to 70 s in these years).
struct CanonRow {
  int year, month, day;
  EclipseKind kind;
  int tdHour = -1, tdMinute = 0, tdSecond = 0;  // -1: moment not checked
};
constexpr CanonRow kCanon2019To2025[] = {
    {2019, 1, 6, EclipseKind::SolarPartial},
    {2019, 1, 21, EclipseKind::LunarTotal},
    {2019, 7, 2, EclipseKind::SolarTotal, 19, 24, 7},
    {2019, 7, 16, EclipseKind::LunarPartial},
    {2019, 12, 26, EclipseKind::SolarAnnular, 5, 18, 53},
    {2020, 1, 10, EclipseKind::LunarPenumbral},
    {2020, 6, 5, EclipseKind::LunarPenumbral},
    {2020, 6, 21, EclipseKind::SolarAnnular, 6, 41, 15},
    {2020, 7, 5, EclipseKind::LunarPenumbral},
    {2020, 11, 30, EclipseKind::LunarPenumbral},
    {2020, 12, 14, EclipseKind::SolarTotal, 16, 14, 39},
    {2021, 5, 26, EclipseKind::LunarTotal, 11, 19, 53},
    {2021, 6, 10, EclipseKind::SolarAnnular, 10, 43, 7},
    {2021, 11, 19, EclipseKind::LunarPartial, 9, 4, 6},
    {2021, 12, 4, EclipseKind::SolarTotal, 7, 34, 38},
    {2022, 4, 30, EclipseKind::SolarPartial},
    {2022, 5, 16, EclipseKind::LunarTotal},
    {2022, 10, 25, EclipseKind::SolarPartial},
    {2022, 11, 8, EclipseKind::LunarTotal, 11, 0, 22},
    {2023, 4, 20, EclipseKind::SolarHybrid, 4, 17, 56},
    {2023, 5, 5, EclipseKind::LunarPenumbral},
    {2023, 10, 14, EclipseKind::SolarAnnular, 18, 0, 41},
    {2023, 10, 28, EclipseKind::LunarPartial},
    {2024, 3, 25, EclipseKind::LunarPenumbral},
    {2024, 4, 8, EclipseKind::SolarTotal, 18, 18, 29},
    {2024, 9, 18, EclipseKind::LunarPartial},
    {2024, 10, 2, EclipseKind::SolarAnnular, 18, 46, 13},
    {2025, 3, 14, EclipseKind::LunarTotal, 6, 59, 56},
    {2025, 3, 29, EclipseKind::SolarPartial},
    {2025, 9, 7, EclipseKind::LunarTotal},
    {2025, 9, 21, EclipseKind::SolarPartial},
};

TEST(Eclipses, EverySevenYearsOfTheCanonWithKindsAndMoments) {
  std::vector<EclipseEntry> list;
  ASSERT_TRUE(ListEclipseYears(2019, 2025, list).ok);
  ASSERT_EQ(list.size(), std::size(kCanon2019To2025));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const CanonRow& r = kCanon2019To2025[i];
    SCOPED_TRACE(std::to_string(r.year) + "/" + std::to_string(r.month) + "/" + std::to_string(r.day));
    const CivilDate c = CalendarDate(list[i].eclipse.jdUt);
    EXPECT_EQ(c.year, r.year);
    EXPECT_EQ(c.month, r.month);
    EXPECT_EQ(c.day, r.day);
    EXPECT_EQ(list[i].eclipse.kind, r.kind);
    EXPECT_EQ(list[i].line.rfind(EclipseKindName(r.kind), 0), 0u);
    if (r.tdHour < 0) continue;
    const double td = JulianDay(r.year, r.month, r.day, 0) +
                      (r.tdHour * 3600.0 + r.tdMinute * 60.0 + r.tdSecond) / 86400.0;
    const double utFromCanon = td - 69.5 / 86400.0;
    // Within a minute: the canon's moments and the library's agree to
    // seconds; a wrong eclipse or a TD/UT mix-up is off by far more.
    EXPECT_NEAR(list[i].eclipse.jdUt, utFromCanon, 60.0 / 86400.0);
  }
}

// Further rows of the same canon from 2000 to 2017 (greatest eclipse, TD),
// the earlier decades of the check: each found as the eclipse of its kind
// nearest its date.
TEST(Eclipses, EarlierDecadesOfTheCanon) {
  const CanonRow rows[] = {
      {2000, 7, 16, EclipseKind::LunarTotal, 13, 56, 40},
      {2001, 6, 21, EclipseKind::SolarTotal, 12, 4, 46},
      {2006, 3, 29, EclipseKind::SolarTotal, 10, 12, 23},
      {2008, 8, 1, EclipseKind::SolarTotal, 10, 22, 12},
      {2009, 7, 22, EclipseKind::SolarTotal, 2, 36, 25},
      {2010, 12, 21, EclipseKind::LunarTotal, 8, 17, 46},
      {2012, 5, 20, EclipseKind::SolarAnnular, 23, 53, 54},
      {2013, 11, 3, EclipseKind::SolarHybrid, 12, 47, 36},
      {2015, 3, 20, EclipseKind::SolarTotal, 9, 46, 47},
      {2016, 3, 9, EclipseKind::SolarTotal, 1, 58, 19},
      {2017, 8, 21, EclipseKind::SolarTotal, 18, 26, 40},
  };
  for (const CanonRow& r : rows) {
    SCOPED_TRACE(std::to_string(r.year) + "/" + std::to_string(r.month) + "/" + std::to_string(r.day));
    const double day = JulianDay(r.year, r.month, r.day, 0);
    std::vector<EclipseEntry> list;
    ASSERT_TRUE(ListEclipses(day - 1, day + 2, list).ok);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].eclipse.kind, r.kind);
    // Delta T was 64 s in 1999 and 69 s in 2018 (taken as linear between).
    const double deltaT = 64.0 + (r.year - 1999) * 5.0 / 19.0;
    const double ut = day + (r.tdHour * 3600.0 + r.tdMinute * 60.0 + r.tdSecond - deltaT) / 86400.0;
    EXPECT_NEAR(list[0].eclipse.jdUt, ut, 60.0 / 86400.0);
  }
}

TEST(Eclipses, LineShowsGreatestMomentToTheMinute) {
  std::vector<EclipseEntry> list;
  ASSERT_TRUE(ListEclipseYears(2024, 2024, list).ok);
  ASSERT_EQ(list.size(), 4u);
  // 2024 April 8, greatest eclipse 18:17:20 UT.
  EXPECT_EQ(list[1].line, "日全食 2024/ 4/ 8  18: 17");
  EXPECT_EQ(list[3].line.rfind("日環食 2024/ 10/ 2  18: 4", 0), 0u);
}

TEST(Eclipses, SpanProblems) {
  struct Case {
    double from, to;
    bool ok;
  };
  const Case cases[] = {{2024, 2024, true},  {-2999, -2500, true},  {2500, 2999, true},
                        {2025, 2024, false}, {-3000, -2990, false}, {2990, 3000, false},
                        {1900, 2400, false}, {2024.5, 2025, false}, {NAN, 2025, false}};
  for (const Case& c : cases)
    EXPECT_EQ(EclipseYearsProblem(c.from, c.to).empty(), c.ok) << c.from << ".." << c.to;
  std::vector<EclipseEntry> list{EclipseEntry{}};
  const EphemerisStatus st = ListEclipseYears(2025, 2024, list);
  EXPECT_FALSE(st.ok);
  EXPECT_TRUE(list.empty());
}

TEST(Eclipses, TableMarksOnlyTheEclipsedNewAndFullMoons) {
  const LunationTable t = BuildLunationTable(1, 3, 2024);
  std::vector<std::string> marks;
  ASSERT_TRUE(EclipseMarks(t, marks).ok);
  ASSERT_EQ(marks.size(), t.lune1.size());
  int marked = 0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i].empty()) continue;
    ++marked;
    const bool solar = marks[i].find("日") != std::string::npos;
    EXPECT_EQ(t.lune1[i].rfind(solar ? "朔" : "望", 0), 0u) << t.lune1[i] << marks[i];
  }
  // March 2024 to the end of the forty-one phases (January 2025): the
  // penumbral of March 25, the total of April 8, the partial of September 18
  // and the annular of October 2.
  EXPECT_EQ(marked, 4);
  bool sawApril = false;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (t.lune1[i].rfind("朔 2024/ 4/ 8", 0) == 0) {
      EXPECT_EQ(marks[i], "  日全食 食甚 2024/ 4/ 8  18: 17");
      sawApril = true;
    }
  EXPECT_TRUE(sawApril);
}

}  // namespace
}  // namespace xh
