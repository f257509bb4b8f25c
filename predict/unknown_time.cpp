/*
 * Handles births whose clock time is not known. ComputeUnknownTimeDay samples the whole local day
 * and reports the Moon's range, the aspects in orb and the signs rising during it.
 * SetTimeUnknownMoment instead writes a substitute time, noon or the sunrise found by
 * SunriseMinutes, into the birth fields. Both searches count minutes from local midnight and use
 * AscendantAt, stepping by ten minutes and then halving the step that holds the event. Nothing is
 * kept between calls.
 */
#include "predict/unknown_time.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "chart/field_value.h"
#include "chart/houses.h"
#include "chart/listing_text.h"
#include "chart/tables.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/precise/chart_ephemeris.h"
#include "core/text.h"
#include "predict/time_lords.h"

namespace xh {

namespace {

// fmod keeps the sign of its argument, so a negative remainder is lifted by a full turn: -10
// becomes 350.
double Norm(double d) {
  d = std::fmod(d, 360.0);
  return d < 0 ? d + 360 : d;
}

int SignOf(double d) {
  // A tiny negative angle can round to exactly 360 in Norm, which would give sign 12; the cap
  // keeps the index within 0 to 11.
  const int s = static_cast<int>(Norm(d) / 30);
  return s > 11 ? 11 : s;
}

// A sign's name and a whole degree in it, in the installed language.
std::string SignText(int sign) { return XhTr("xh::Timeline", SignName(sign).c_str()); }
std::string DegreeText(double d) {
  // The degree is cut, not rounded, so it stays within its sign: 45.9 gives 15.
  const double n = Norm(d);
  return std::to_string(static_cast<int>(n - 30 * SignOf(n))) + XhTr("xh::Listing", "度");
}
std::string SignDegree(double d) { return SignText(SignOf(Norm(d))) + DegreeText(d); }

struct AspectDef {
  std::string name;
  double angle;
  double orb;
};

// The natal aspect table: its name, orb digit and angle.
std::vector<AspectDef> NatalAspects() {
  std::vector<AspectDef> out;
  for (std::size_t k = 1; k <= 9; ++k) {
    // The last four characters of a code are one orb digit and a three-character angle, so a tail
    // of 8120 reads as orb 8 and angle 120. A code shorter than four characters would make substr
    // throw.
    const std::string_view code = NatalAspectCode[k];
    const std::string_view tail = code.substr(code.size() - 4);
    // Translated, each kind its own name (半刑 is 45 and 135 degrees).
    const std::string name = TranslatingTexts() ? " " + ListAspectLabel(static_cast<int>(k)) + " "
                                                : std::string(AspectLabel[k]);
    out.push_back({name, std::stod(std::string(tail.substr(1))), static_cast<double>(tail[0] - '0')});
  }
  return out;
}

struct Frame {
  double jd;
  ChartOptions options;
  float lonDm, latDm;
};

double AscendantAt(const ChartOptions& o, double jd, float lonDm, float latDm) {
  // Julian days begin at noon; adding a half puts midnight at the whole number. A fraction of .25
  // thus becomes .75 of a day, or 18 hours UT.
  const double ut = (jd + 0.5 - std::floor(jd + 0.5)) * 24;
  const ChartFrame f = FrameAt(o.ephemeris, jd, CenturiesSince1900(jd), ut, lonDm);
  PosArray cusps{};
  ChartHouses h = ComputeChartHouses(o.houses, f.ramcRad, f.epsRad, LatitudeRad(o.ephemeris, latDm),
                                     cusps);
  ShiftHouses(o.houses, ZodiacShiftDeg(o, jd), cusps, h);
  // NAN marks a place or moment for which the houses fail, so callers test the result with
  // isfinite before taking a sign from it.
  return h.ok ? h.ascDeg : NAN;
}

std::string Clock(double minutes) {
  const int m = static_cast<int>(std::lround(minutes));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", m / 60, m % 60);
  return buf;
}

}  // namespace

EphemerisStatus ComputeUnknownTimeDay(const ChartOptions& options, int year, int month, int day,
                                      float zoneDm, float lonDm, float latDm, UnknownTimeDay& out) {
  // out is emptied first and filled only at the very end from d, so after a failure the caller
  // sees an empty result, not a partial one.
  out = {};
  const double start = ChartMomentJD(options.ephemeris, static_cast<float>(year),
                                     static_cast<float>(month), static_cast<float>(day), 0.0f, zoneDm);
  if (!std::isfinite(start)) return {false, XhTr("xh::Messages", "出生日期無法計算")};
  // The bodies at every hour of the day, 0 to 24.
  constexpr int kHours = 24;
  // Both midnights are included, which makes 25 samples; an aspect counts as lasting all day only
  // when it is in orb at all 25.
  std::array<PosArray, kHours + 1> lon{};
  for (int h = 0; h <= kHours; ++h) {
    PosArray signedLon{}, lat{};
    double sunDaily = 0;
    EphemerisSource source{};
    const EphemerisStatus st = BodiesAt(options.ephemeris, start + h / 24.0, signedLon, lat, sunDaily,
                                        source);
    if (!st.ok) return st;
    ToZodiac(signedLon, 1, 10, ZodiacShiftDeg(options, start + h / 24.0));
    // The sign on a longitude is dropped here, since the separations below need plain positions.
    for (std::size_t i = 1; i <= 10; ++i) lon[static_cast<std::size_t>(h)][i] = std::fabs(signedLon[i]);
  }
  UnknownTimeDay d;
  const double moonFirst = lon[0][2], moonLast = lon[kHours][2];
  d.moonRange = ListPointName(2) + " " + SignDegree(moonFirst) + "–";
  // The sign is named a second time only if the Moon changes it: 40.2 to 52.9 degrees ends in
  // plain 22度.
  d.moonRange += SignOf(moonFirst) == SignOf(moonLast) ? DegreeText(moonLast) : SignDegree(moonLast);

  std::vector<std::string> allDay, during;
  const std::vector<AspectDef> aspects = NatalAspects();
  for (std::size_t p = 1; p <= 10; ++p)
    for (std::size_t q = p + 1; q <= 10; ++q)
      for (const AspectDef& a : aspects) {
        int inOrb = 0;
        for (int h = 0; h <= kHours; ++h) {
          // Folds the difference to the shorter arc, so 350 and 10 degrees are 20 apart, not 340.
          double sep = Norm(lon[static_cast<std::size_t>(h)][p] - lon[static_cast<std::size_t>(h)][q]);
          if (sep > 180) sep = 360 - sep;
          if (std::fabs(sep - a.angle) <= a.orb) ++inOrb;
        }
        if (inOrb == 0) continue;
        const std::string line =
            ListPointName(static_cast<int>(p)) + a.name + ListPointName(static_cast<int>(q)) +
            (inOrb == kHours + 1 ? XhTr("xh::Listing", " 全日") : XhTr("xh::Listing", " 日內"));
        (inOrb == kHours + 1 ? allDay : during).push_back(line);
      }
  d.aspects = allDay;
  d.aspects.insert(d.aspects.end(), during.begin(), during.end());

  // The Ascendant every ten minutes; each change of sign found to the minute.
  double prev = AscendantAt(options, start, lonDm, latDm);
  if (!std::isfinite(prev)) return {false, XhTr("xh::Messages", "出生地無法計算上升點")};
  d.ascendant.push_back(FillArgs(XhTr("xh::Listing", "00:00 東昇在 %1"), {SignText(SignOf(prev))}));
  for (int m = 10; m <= 1440; m += 10) {
    const double now = AscendantAt(options, start + m / 1440.0, lonDm, latDm);
    if (!std::isfinite(now)) return {false, XhTr("xh::Messages", "出生地無法計算上升點")};
    if (SignOf(now) != SignOf(prev)) {
      double lo = m - 10, hi = m;
      const int before = SignOf(prev);
      // lo stays in the old sign and hi in a later one. Six halvings take the ten-minute step to
      // about 0.16 minutes, below the limit.
      while (hi - lo > 0.25) {
        const double mid = (lo + hi) / 2;
        if (SignOf(AscendantAt(options, start + mid / 1440.0, lonDm, latDm)) == before) lo = mid;
        else hi = mid;
      }
      // If hi never moved from 1440, the change falls at the closing midnight and is left out of
      // this day.
      if (hi < 1440)
        d.ascendant.push_back(FillArgs(
            XhTr("xh::Listing", "%1 東昇入 %2"),
            {Clock(hi), SignText(SignOf(AscendantAt(options, start + hi / 1440.0, lonDm, latDm)))}));
    }
    prev = now;
  }
  out = std::move(d);
  return {};
}

double SunriseMinutes(const ChartOptions& options, int year, int month, int day, float zoneDm,
                      float lonDm, float latDm) {
  const double start = ChartMomentJD(options.ephemeris, static_cast<float>(year),
                                     static_cast<float>(month), static_cast<float>(day), 0.0f, zoneDm);
  if (!std::isfinite(start)) return NAN;
  // Ascendant minus the Sun, in (-180, 180]: rising through zero at sunrise.
  const auto gap = [&](double minutes) -> double {
    const double jd = start + minutes / 1440.0;
    PosArray lon{}, lat{};
    double sunDaily = 0;
    EphemerisSource source{};
    if (!BodiesAt(options.ephemeris, jd, lon, lat, sunDaily, source).ok) return NAN;
    ToZodiac(lon, 1, 1, ZodiacShiftDeg(options, jd));  // the Ascendant's zodiac
    // Without the fold a gap of -2 degrees would read as 358, and the sign change at sunrise could
    // not be seen.
    double g = Norm(AscendantAt(options, jd, lonDm, latDm) - std::fabs(lon[1]));
    return g > 180 ? g - 360 : g;
  };
  double prev = gap(0);
  for (int m = 10; m <= 1440; m += 10) {
    const double now = gap(m);
    if (!std::isfinite(now) || !std::isfinite(prev)) return NAN;
    // The limit of 90 tells a real crossing from the jump where the fold wraps: -2 to 1 is a rise
    // of 3, while -179 to 179 is 358 and is passed over.
    if (prev < 0 && now >= 0 && now - prev < 90) {
      double lo = m - 10, hi = m;
      while (hi - lo > 0.25) {
        const double mid = (lo + hi) / 2;
        (gap(mid) < 0 ? lo : hi) = mid;
      }
      // hi is on the risen side of the crossing. Rounding can give 1440, which
      // SetTimeUnknownMoment refuses.
      return std::round(hi);
    }
    prev = now;
  }
  // No crossing during the day, as can happen at high latitudes where the Sun does not rise.
  return NAN;
}

bool SetTimeUnknownMoment(ChartState& s) {
  if (s.BirthTimeUnknown == TimeUnknown::Known) return true;
  // Noon serves every unknown-time setting except Sunrise, which replaces it below.
  int hour = 12, minute = 0;
  if (s.BirthTimeUnknown == TimeUnknown::Sunrise) {
    const double m = SunriseMinutes(s.Options, static_cast<int>(ValSingle(s.BirthYear)),
                                    static_cast<int>(ValSingle(s.BirthMonth)),
                                    static_cast<int>(ValSingle(s.BirthDay)), s.BirthZone,
                                    ValSingle(s.BirthLong), ValSingle(s.BirthLat));
    // Returns before any birth field is written, so a failed sunrise search leaves the stored time
    // as it was.
    if (!std::isfinite(m) || m < 0 || m >= 1440) return false;
    // Splits minutes of the day into clock time: 372 gives 6 and 12.
    hour = static_cast<int>(m) / 60;
    minute = static_cast<int>(m) % 60;
  }
  s.BirthHour = FieldValue::Text(std::to_string(hour));
  s.BirthMinute = FieldValue::Text(std::to_string(minute));
  // Seconds left from an earlier entry would otherwise be added to the substitute time.
  s.BirthSecond = FieldValue();
  return true;
}

}  // namespace xh
