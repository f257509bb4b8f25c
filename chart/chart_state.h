// The chart state: birth data of the current chart, the time values of the
// chart being computed, the current position arrays, the saved natal
// arrays and the values entered in the predictive dialogs. One instance is
// owned by the program; the computations take it by reference.
//
// Arrays are 1-based as the chart procedures index them: element 0 is
// unused. Body index 1 Sun .. 10 Pluto, 11 mean node, 12 south node; point
// arrays use 11 for the Midheaven and 12 for the Ascendant.
#pragma once

#include <array>
#include <string>

#include "chart/field_value.h"
#include "core/arrays.h"

namespace xh {

struct ChartState {
  // Birth data of the current chart.
  FieldValue BirthYear, BirthMonth, BirthDay, BirthHour;
  FieldValue BirthMinute;  // empty: no chart has been entered
  FieldValue BirthLong;    // ddd.mm east positive; a single after a natal computation
  FieldValue BirthLat;     // dd.mm north positive; a single after a natal computation
  float BirthZone = 0;     // hours east of Greenwich, h.mm
  FieldValue BirthPlace;
  std::string PersonName;

  // Time values (double).
  double ChartJD = 0;             // Julian day (UT) of the chart being computed
  double NatalJD = 0;             // ChartJD at the end of the last natal computation
  double ChartT = 0;              // centuries since JD 2415020 of the moment computed
  double AuxT = 0;                // second time argument (return search)
  double EpochDays = 0;           // days since JD 2415020 (lunation day numbers)
  double SelectedLunationJD = 0;  // last line selected in a lunation list; 0: none yet
  double SunDailyMotion = 0;      // degrees per day, left by the last refinement
  double NatalPrecession = 0;     // PrecessionValue at the natal moment
  double PrecessionValue = 0;     // last Precession result, degrees

  // Values entered in the predictive dialogs (single).
  float ReturnYear = 0, ReturnMonth = 0, ReturnDay = 0, ReturnLong = 0, ReturnLat = 0;
  float LunationLong = 0, LunationLat = 0;

  // Current positions of the last computation.
  PosArray PlanetLon{};        // |PlanetLonSigned|; 12 = south node from the wheel
  PosArray PlanetLonSigned{};  // negative = retrograde
  PosArray PlanetLat{};        // single-precision values
  PosArray HouseCusp{};
  PosArray PlanetRA{};
  PosArray PlanetDecl{};

  // Saved natal arrays.
  PosArray PointDecl{};       // 1..12
  PosArray PointAntiscion{};  // 1..12: Norm360(540 - PointLon)
  PosArray NatalLon{};        // 1..11
  PosArray NatalCuspLat{};    // zeros
  PosArray NatalCusp{};       // 1..12
  PosArray PointLon{};        // 1..10 bodies, 11 Midheaven, 12 Ascendant
  PosArray NatalCuspDecl{};   // 1..12

  // Return and lunation chart cusps.
  PosArray ChartCuspLat{};
  PosArray ChartCuspDecl{};

  // List texts.
  TextArray ChartPlanetText{};
  TextArray ChartCuspText{};
  TextArray NatalPlanetText{};
  TextArray NatalCuspText{};
};

}  // namespace xh
