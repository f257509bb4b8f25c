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
#include <vector>

#include "chart/field_value.h"
#include "chart/orbs.h"
#include "core/arrays.h"
#include "core/chart_options.h"

namespace xh {

// An added point of a chart (ChartOptions::points): its place and its line
// in the body list. ok false: it has no place at this moment (Chiron
// outside the years of the library's files); line then says why.
struct PointPosition {
  AddedPoint point = AddedPoint::Chiron;
  bool ok = true;
  double lonSigned = 0;  // degrees [0, 360), negative: retrograde
  double lat = 0;        // degrees
  double ra = 0;         // right ascension, degrees
  double decl = 0;       // declination, degrees
  std::string line;      // the line of 各行星所在的位置
};

// 時辰不詳: whether the birth time of a chart is known, and when not, the
// moment of its day it is computed for (the birth hour and minute then
// hold that moment: 12:00, or the clock time the Sun's degree rises). Such
// a chart is shown without houses, Ascendant, Midheaven or the points that
// need them.
enum class TimeUnknown { Known, Noon, Sunrise };

struct ChartState {
  // The options the charts are computed with (built by the window or the
  // command line; the default is the program's own chart), and what the
  // last computation drew with: its ephemeris, and when the chosen house
  // system has no cusps at the chart's latitude, the message saying so
  // (the cusps are then Porphyry's).
  ChartOptions Options;
  // The orb profile the aspect list, the aspect grid, the configurations
  // and the timeline take (預設: the program's orbs), and whether the
  // contact table takes its orbs between two charts too (otherwise it keeps
  // its own).
  OrbProfile Orbs = DefaultOrbProfile();
  bool ContactsFollowOrbs = false;
  EphemerisSource Source = EphemerisSource::Own;
  std::string HouseNote;
  // The same of the last natal computation.
  EphemerisSource NatalSource = EphemerisSource::Own;
  std::string NatalHouseNote;
  // The Ascendant and the Midheaven of the last houses computed (natal,
  // return, lunation chart), degrees; cusps 1 and 10 unless the house
  // system is Whole Sign or Equal.
  double AscendantDeg = 0, MidheavenDeg = 0;
  // The added points switched on: of the last computation, and of the
  // natal chart.
  std::vector<PointPosition> ChartPoints, NatalPoints;

  // Birth data of the current chart.
  FieldValue BirthYear, BirthMonth, BirthDay, BirthHour;
  FieldValue BirthMinute;  // empty: no chart has been entered
  FieldValue BirthSecond;  // seconds of the birth time (an import's 08:37:30); empty: none, 0
  FieldValue BirthLong;    // ddd.mm east positive; a single after a natal computation
  FieldValue BirthLat;     // dd.mm north positive; a single after a natal computation
  float BirthZone = 0;     // hours east of Greenwich, h.mm
  TimeUnknown BirthTimeUnknown = TimeUnknown::Known;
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

  // The working values of the lunation classification (the Sun's and the
  // Moon's longitudes, the elongation and the values of the quarter
  // stepping test) are written before they are read within one command and
  // read by nothing else; they are locals of the lunation table
  // (lunation/table.h).

  // Values entered in the predictive dialogs (single).
  float ReturnYear = 0, ReturnMonth = 0, ReturnDay = 0, ReturnLong = 0, ReturnLat = 0;
  float LunationLong = 0, LunationLat = 0;

  // Current positions of the last computation.
  PosArray PlanetLon{};        // 1..12: |PlanetLonSigned|; 12 = south node from the wheel
  PosArray PlanetLonSigned{};  // 1..12: negative = retrograde
  PosArray PlanetLat{};        // 1..12: ecliptic latitudes (single-precision values)
  PosArray HouseCusp{};        // 1..12: cusp 1 Ascendant, cusp 10 Midheaven
  PosArray PlanetRA{};         // 1..12: right ascensions of the last conversion
  PosArray PlanetDecl{};       // 1..12: declinations of the last conversion

  // Saved natal arrays.
  PosArray PointDecl{};       // 1..12
  PosArray PointAntiscion{};  // 1..12: Norm360(540 - PointLon)
  PosArray NatalLon{};        // 1..14, bodies 1..11 written
  PosArray NatalCuspLat{};    // 1..13, zeros
  PosArray NatalCusp{};       // 1..12
  PosArray PointLon{};        // 1..14: 1..10 bodies, 11 Midheaven, 12 Ascendant
  PosArray NatalCuspDecl{};   // 1..12
  PosArray NatalLonSigned{};  // 1..11: the natal bodies' PlanetLonSigned (negative: retrograde)
  PosArray NatalBodyDecl{};  // 1..11: declinations of the natal bodies (PointDecl 11 is the Midheaven's)

  // Return and lunation chart cusps, 1..12.
  PosArray ChartCuspLat{};  // zeros
  PosArray ChartCuspDecl{};

  // The working tables of the wheel drawing, WheelBodyTable and
  // WheelSlotTable, are rebuilt on every wheel and read by nothing else;
  // they live with the drawing (wheel/placement.h).

  // List texts, 1..12.
  TextArray ChartPlanetText{};  // planet lines of the current derived chart
  TextArray ChartCuspText{};    // cusp lines of the current return or lunation chart
  TextArray NatalPlanetText{};
  TextArray NatalCuspText{};
};

}  // namespace xh
