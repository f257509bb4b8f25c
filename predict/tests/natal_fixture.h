// A natal chart computed from typed birth fields, for the predictive tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "chart/chart_state.h"
#include "chart/natal.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/ephemeris/planets.h"
#include "core/ephemeris/refine.h"
#include "core/sidereal.h"

namespace xh::testing {

struct Birth {
  const char* year;
  const char* month;
  const char* day;
  const char* hour;
  const char* minute;
  float zone;
  const char* lon = "121.31";
  const char* lat = "25.03";
};

inline ChartState Natal(const Birth& b) {
  ChartState s;
  s.BirthYear = FieldValue::Text(b.year);
  s.BirthMonth = FieldValue::Text(b.month);
  s.BirthDay = FieldValue::Text(b.day);
  s.BirthHour = FieldValue::Text(b.hour);
  s.BirthMinute = FieldValue::Text(b.minute);
  s.BirthZone = b.zone;
  s.BirthLong = FieldValue::Text(b.lon);
  s.BirthLat = FieldValue::Text(b.lat);
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "測試";
  NatalTexts texts;
  const EphemerisStatus st = ComputeNatalChart(s, texts);
  EXPECT_TRUE(st.ok) << st.message;
  return s;
}

// Only the natal moment and the natal bodies, as the natal computation
// leaves them (NatalJD, NatalLon, NatalPrecession), for the computations
// that read nothing else.
inline ChartState NatalMoment(double year, double month, double day, float hhmm, float zone) {
  ChartState s;
  const double ut = static_cast<double>(DmToDeg(hhmm)) - static_cast<double>(DmToDeg(zone));
  s.NatalJD = JulianDay(year, month, day, Sng(ut));
  const double t = (s.NatalJD - 2415020) / 36525;
  PosArray lon{}, lat{};
  const EphemerisStatus st = ComputePlanets(t, lon, lat);
  EXPECT_TRUE(st.ok) << st.message;
  double sunDaily = 0;
  RefinePositions(s.NatalJD, lon, lat, sunDaily);
  for (std::size_t i = 1; i <= 11; ++i) s.NatalLon[i] = std::fabs(lon[i]);
  s.NatalPrecession = Precession(t);
  return s;
}

// The example birth of the predictive techniques: 1961-09-30 7:09, zone 8.
inline ChartState Natal1961() { return Natal({"1961", "9", "30", "7", "09", 8}); }

}  // namespace xh::testing
