// A fixed table of different births for the benchmarks: the same charts in
// every run and every build (a seeded generator, each number picked in a
// statement of its own so that every compiler draws them in one order),
// so that a measurement taken over them is not flattered by one chart's
// branches and memory staying warm. Years 1900-2099, any day and minute,
// longitudes all round the globe with the zone of their meridian,
// latitudes up to the polar circles (the house systems have cusps there).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "chart/birth_input.h"
#include "chart/chart_state.h"
#include "chart/field_value.h"

namespace xh::testing {

// The table's usual size.
inline constexpr std::size_t kVariedBirthCount = 4096;

struct VariedBirth {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  int zone = 0;                // hours east
  int lonDeg = 0, lonMin = 0;  // east positive; the minutes carry the sign of the degrees
  int latDeg = 0, latMin = 0;  // north positive

  // ddd.mm and dd.mm as typed into the birth fields.
  std::string LongitudeText() const { return DmText(lonDeg, lonMin); }
  std::string LatitudeText() const { return DmText(latDeg, latMin); }
  // Signed degrees.
  double LongitudeDeg() const { return Degrees(lonDeg, lonMin); }
  double LatitudeDeg() const { return Degrees(latDeg, latMin); }

 private:
  static std::string DmText(int deg, int min) {
    const int d = deg < 0 ? -deg : deg;
    return std::string(deg < 0 ? "-" : "") + std::to_string(d) + (min < 10 ? ".0" : ".") +
           std::to_string(min);
  }
  static double Degrees(int deg, int min) {
    const double v = (deg < 0 ? -deg : deg) + min / 60.0;
    return deg < 0 ? -v : v;
  }
};

inline std::vector<VariedBirth> VariedBirths(std::size_t count = kVariedBirthCount,
                                             std::uint32_t seed = 20270104) {
  std::mt19937 gen(seed);
  const auto pick = [&gen](int lo, int hi) {
    return lo + static_cast<int>(gen() % static_cast<unsigned>(hi - lo + 1));
  };
  std::vector<VariedBirth> table;
  table.reserve(count);
  for (std::size_t n = 0; n < count; ++n) {
    VariedBirth b;
    b.year = pick(1900, 2099);
    b.month = pick(1, 12);
    b.day = pick(1, 28);
    b.hour = pick(0, 23);
    b.minute = pick(0, 59);
    b.lonDeg = pick(-179, 179);
    b.lonMin = pick(0, 59);
    b.latDeg = pick(-65, 65);
    b.latMin = pick(0, 59);
    // The zone of the meridian (Greenwich's for 7°30' either side).
    b.zone = (b.lonDeg + (b.lonDeg < 0 ? -7 : 7)) / 15;
    table.push_back(b);
  }
  return table;
}

// The birth fields as the birth data dialog gives them.
inline BirthFields FieldsOf(const VariedBirth& b, const char* name = "測試") {
  return {name,
          "Place",
          std::to_string(b.year),
          std::to_string(b.month),
          std::to_string(b.day),
          std::to_string(b.hour),
          std::to_string(b.minute),
          std::to_string(b.zone),
          b.LongitudeText(),
          b.LatitudeText()};
}

// The chart state as the main window holds it before the computation.
inline ChartState ChartOf(const VariedBirth& b, const char* name = "測試") {
  ChartState s;
  s.BirthYear = FieldValue::Text(std::to_string(b.year));
  s.BirthMonth = FieldValue::Text(std::to_string(b.month));
  s.BirthDay = FieldValue::Text(std::to_string(b.day));
  s.BirthHour = FieldValue::Text(std::to_string(b.hour));
  s.BirthMinute = FieldValue::Text(std::to_string(b.minute));
  s.BirthZone = static_cast<float>(b.zone);
  s.BirthLong = FieldValue::Text(b.LongitudeText());
  s.BirthLat = FieldValue::Text(b.LatitudeText());
  s.BirthPlace = FieldValue::Text("Place");
  s.PersonName = name;
  return s;
}

inline std::vector<ChartState> VariedCharts(std::size_t count = kVariedBirthCount) {
  std::vector<ChartState> charts;
  charts.reserve(count);
  for (const VariedBirth& b : VariedBirths(count)) charts.push_back(ChartOf(b));
  return charts;
}

}  // namespace xh::testing
