// The example birth of the tests and measurements, typed as the birth data
// dialog stores it: 1961-09-30 7:09, zone 8, Taipei (121.31, 25.03); the
// fields texts, the zone a single.
#pragma once

#include "chart/chart_state.h"
#include "chart/field_value.h"

namespace xh::testing {

inline ChartState Birth1961(const char* name = "測試") {
  ChartState s;
  s.BirthYear = FieldValue::Text("1961");
  s.BirthMonth = FieldValue::Text("9");
  s.BirthDay = FieldValue::Text("30");
  s.BirthHour = FieldValue::Text("7");
  s.BirthMinute = FieldValue::Text("09");
  s.BirthZone = 8;
  s.BirthLong = FieldValue::Text("121.31");
  s.BirthLat = FieldValue::Text("25.03");
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = name;
  return s;
}

}  // namespace xh::testing
