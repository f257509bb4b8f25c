/*
 * Builds the plain chart that the readings work on and answers the basic questions about it: sign,
 * house, day or night, and Part of Fortune. NatalReadingChart copies the longitudes and cusps out
 * of the chart state and derives the day flag, which PartOfFortune later relies on. Angles go
 * through Fold360, so differences across 0° need no special cases.
 */
#include "reading/reading_chart.h"

#include <cmath>

#include "chart/tables.h"
#include "core/text.h"

namespace xh::reading {

namespace {

// The signs' and bodies' names of the readings, in the installed language
// (core/text.h); without a translator the tables' own texts.
constexpr const char* kSignNames[] = {
    XH_TR_NOOP("xh::Reading", "白羊"), XH_TR_NOOP("xh::Reading", "金牛"),
    XH_TR_NOOP("xh::Reading", "雙子"), XH_TR_NOOP("xh::Reading", "巨蟹"),
    XH_TR_NOOP("xh::Reading", "獅子"), XH_TR_NOOP("xh::Reading", "處女"),
    XH_TR_NOOP("xh::Reading", "天秤"), XH_TR_NOOP("xh::Reading", "天蠍"),
    XH_TR_NOOP("xh::Reading", "射手"), XH_TR_NOOP("xh::Reading", "摩羯"),
    XH_TR_NOOP("xh::Reading", "水瓶"), XH_TR_NOOP("xh::Reading", "雙魚")};
[[maybe_unused]] constexpr const char* kBodyNames[] = {
    XH_TR_NOOP("xh::Reading", "太陽"),   XH_TR_NOOP("xh::Reading", "太陰"),
    XH_TR_NOOP("xh::Reading", "水星"),   XH_TR_NOOP("xh::Reading", "金星"),
    XH_TR_NOOP("xh::Reading", "火星"),   XH_TR_NOOP("xh::Reading", "木星"),
    XH_TR_NOOP("xh::Reading", "土星"),   XH_TR_NOOP("xh::Reading", "天王星"),
    XH_TR_NOOP("xh::Reading", "海王星"), XH_TR_NOOP("xh::Reading", "冥王星")};

}  // namespace

double Fold360(double deg) {
  double r = std::fmod(deg, 360.0);
  // fmod keeps the sign, so -30 becomes 330 here. A tiny negative rest can round up to exactly 360
  // when 360 is added, and the next line turns that into 0 to keep the range half open.
  if (r < 0) r += 360.0;
  if (r >= 360.0) r = 0;
  return r;
}

int SignOf(double lon) {
  const int s = static_cast<int>(Fold360(lon) / 30.0);
  // The cap guarantees a valid index for the sign names.
  return s > 11 ? 11 : s;
}

std::string_view SignName(int sign) {
  if (sign < 0 || sign > 11) return {};
  // Three characters of three bytes each per sign: the name's two.
  if (!TranslatingTexts()) return SignBranchText.substr(static_cast<std::size_t>(sign) * 9, 6);
  return XhTr("xh::Reading", kSignNames[sign]);
}

std::string_view BodyName(int body) {
  if (body < 1 || body > kBodies) return {};
  return XhTr("xh::Reading", PlanetName[static_cast<std::size_t>(body)]);
}

int HouseOf(const ReadingChart& c, double lon) {
  // Everything is measured forward from cusp h, so a house across 0° works: from 350 to 20 the
  // span is 30, and longitude 5 lies 15 into it. A house whose two cusps coincide has span 0 and
  // is passed over. The first house that fits wins.
  const double x = Fold360(lon);
  for (int h = 1; h <= 12; ++h) {
    const double from = Fold360(c.cusp[static_cast<std::size_t>(h)]);
    const double to = Fold360(c.cusp[static_cast<std::size_t>(h % 12 + 1)]);
    const double span = Fold360(to - from);
    if (Fold360(x - from) < span) return h;
  }
  return 1;  // all cusps equal: nothing to tell houses apart
}

// Counted forward from the Ascendant, the first 180° lie below the horizon. With asc 100, a Sun at
// 90 gives 350, day; a Sun exactly on the Ascendant gives 0, night.
bool IsDayChart(double sunLon, double asc) { return Fold360(sunLon - asc) >= 180.0; }

double PartOfFortune(const ReadingChart& c) {
  // With asc 10, Sun 100 and Moon 40, day gives -50, folded to 310, and night gives 70.
  const double sun = c.lon[kSun], moon = c.lon[kMoon];
  return Fold360(c.day ? c.asc + moon - sun : c.asc + sun - moon);
}

ReadingChart NatalReadingChart(const ChartState& s) {
  ReadingChart c;
  // The absolute value comes before the fold: -10 is read as 10, where folding alone would make it
  // 350.
  for (std::size_t b = 1; b <= kBodies; ++b) c.lon[b] = Fold360(std::fabs(s.PointLon[b]));
  for (std::size_t h = 1; h <= 12; ++h) c.cusp[h] = Fold360(s.NatalCusp[h]);
  // PointLon has the Ascendant at 12 and the Midheaven at 11, the reverse of the point numbers in
  // midpoints.h.
  c.asc = Fold360(s.PointLon[12]);
  c.mc = Fold360(s.PointLon[11]);
  c.day = IsDayChart(c.lon[kSun], c.asc);
  return c;
}

}  // namespace xh::reading
