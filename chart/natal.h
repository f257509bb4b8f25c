// The natal chart: birth data to the saved natal arrays and the texts the
// main window shows. Drawing is done by the wheel (see wheel/pages.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "core/ephemeris/planets.h"

namespace xh {

// What the natal computation gives the main window besides the state.
struct NatalTexts {
  std::vector<std::string> header;  // three lines
  std::vector<std::string> aspects;     // ListAspects of PlanetLon
  std::vector<std::string> antiscia;    // ListAntiscia of PointLon/PointAntiscion
  std::vector<std::string> parallels;   // ListParallels of PointDecl
};

// Why a birth field cannot be used; empty when all are numbers.
struct BirthDataProblem {
  std::string field;  // the field's label as the dialog shows it
  std::string expected;  // its expected form, from the help text
};

// Checks the birth fields as the computation will read them: year, month,
// day, hour, minute, longitude, latitude must be numbers, |latitude| < 90.
std::optional<BirthDataProblem> CheckBirthData(const ChartState& s);

// Sets the start-up chart (present local moment, Taipei) when no chart has
// been entered (BirthMinute empty). year..minute: the present local time.
void SetStartupChart(ChartState& s, int year, int month, int day, int hour, int minute);

// Computes the natal chart from the birth data (fields must pass
// CheckBirthData). Writes ChartJD, ChartT, NatalJD, precession values,
// HouseCusp, current positions and every natal array; BirthLong and BirthLat
// become singles. Fails only when planet.dat cannot be read, leaving the
// state as it was.
EphemerisStatus ComputeNatalChart(ChartState& s, NatalTexts& out);

// Header of the natal redisplay, first line from the fields as held.
std::vector<std::string> NatalRedisplayHeader(const ChartState& s);

}  // namespace xh
