// A natal chart computed from typed birth fields, for the predictive tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "chart/chart_state.h"
#include "chart/natal.h"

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

// The example birth of the predictive techniques: 1961-09-30 7:09, zone 8.
inline ChartState Natal1961() { return Natal({"1961", "9", "30", "7", "09", 8}); }

}  // namespace xh::testing
