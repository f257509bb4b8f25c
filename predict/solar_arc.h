// Solar arc directions (太陽弧, with 逆向 converse): every natal body and
// point moved by the arc the progressed Sun has travelled, on the time rate
// of the secondary progression (one day after birth for each 366.2423 days
// of life). Direct: the arc is the progressed Sun's longitude less the
// natal Sun's and is added to every natal longitude; converse: the Sun as
// far before birth, the arc the natal Sun's longitude less that Sun's, taken
// off every natal longitude. The directed chart is drawn around the natal
// one with the contact table, as the progression is; the list of the years
// gives the moments at which a directed body makes an exact aspect to a
// natal point.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "predict/contacts.h"
#include "predict/status.h"
#include "predict/transit.h"
#include "wheel/main_view.h"

namespace xh {

// The directed chart of one moment.
struct SolarArc {
  // Degrees added to every natal longitude: the progressed Sun's travel
  // since birth, negative for the converse direction (and for a moment
  // before birth).
  double arcDeg = 0;
  // The progressed moment whose Sun gives the arc (UT): NatalJD plus (or,
  // converse, minus) the days of life over 366.2423.
  double progressedJD = 0;
  // The directed Midheaven and Ascendant (degrees [0, 360)) and their
  // declinations (degrees, on the ecliptic).
  double mcDeg = 0, ascDeg = 0;
  double mcDecl = 0, ascDecl = 0;
};

// The arc at the moment jd of life (UT), degrees, signed as
// SolarArc::arcDeg, from the Sun of the chart options' ephemeris at the
// progressed moment and the natal Sun (NatalLon(1)). progressedJD receives
// that moment. Reads NatalJD, NatalLon and Options.
PredictStatus SolarArcAt(const ChartState& s, double jd, bool converse, double& arcDeg,
                         double& progressedJD);

// The directed positions for the request's moment (the date dialog's
// fields: year..minute in the zone; reverse 1 for 逆向; technique is not
// read). Writes ChartJD (the progressed moment), ChartT, PlanetLonSigned,
// PlanetLon (the natal bodies 1..11 moved by the arc, never retrograde),
// PlanetLat (zero), PlanetRA, PlanetDecl (of the directed longitudes on the
// ecliptic, with the progressed moment's obliquity), ChartPlanetText and
// ChartPoints (the natal added points moved by the arc). The request stays
// as typed. On failure nothing is written.
PredictStatus ComputeSolarArcPositions(ChartState& s, const TransitRequest& req, SolarArc& arc);

// "65度12分", "-3度05分": an arc in degrees and whole minutes (rounded).
std::string ArcText(double arcDeg);

// The four header lines: the date and the clock time with the zone as
// typed, "太陽弧 65度12分" (or "太陽弧 逆向 -65度12分"), "內圈本命星".
std::vector<std::string> SolarArcHeader(const TransitRequest& req, const SolarArc& arc);

// The whole chart: positions as above; the header and the bi-wheel
// (directed bodies on the outer ring against the natal houses, natal
// bodies inside); List1 the directed bodies, then the directed 中天 and
// 東昇; List2 the natal cusps; List3 the directed bodies' aspects,
// antiscia and parallels; contacts the rows of the contact table (directed
// bodies 1..10 against the natal points). On failure nothing is drawn.
PredictStatus ComputeSolarArcChart(ChartState& s, const TransitRequest& req, MainView& view,
                                   std::vector<ContactRow>& contacts, SolarArc& arc);

// The span of ages the list of the years takes, in years of life.
inline constexpr double kSolarArcMinAge = 0;
inline constexpr double kSolarArcMaxAge = 120;

// One exact aspect of a directed body or angle to a natal point.
struct SolarArcContact {
  double jd = 0;        // the moment of life (UT) at which it is exact
  double ageYears = 0;  // (jd - NatalJD) / 365.2422
  int p = 0;            // directed: 1..10 the bodies, 11 中天, 12 東昇
  int q = 0;            // natal point 1..12 (PointLon)
  int k = 0;  // aspect 1..9 of the contact table (會 沖 拱 刑 半刑 半刑 半合 四合 四合)
  double arcDeg = 0;  // the arc then, signed as SolarArc::arcDeg
};

// Every exact aspect (the nine of the contact table) of the twelve directed
// points to the twelve natal points while the age runs from fromAge to
// toAge (years, kSolarArcMinAge <= fromAge <= toAge <= kSolarArcMaxAge),
// sorted by moment. The arc is taken from the progressed Sun once for each
// day of progression (366.2423 days of life) and interpolated in between
// (its curvature moves a moment by minutes, far below the month the list
// shows). A directed point on its own natal place at birth is not listed.
// Bad ages (not numbers, out of the span, from after to): BadInput and
// nothing listed.
PredictStatus ListSolarArcContacts(const ChartState& s, bool converse, double fromAge, double toAge,
                                   std::vector<SolarArcContact>& out);

// The cells of a row of the list: the month of life in the natal zone
// ("1985/3"), the age in years and months ("23歲6月"), the directed point,
// the aspect, the natal point and the arc ("23度32分").
struct SolarArcCells {
  std::string date, age, directed, aspect, natal, arc;
};
SolarArcCells SolarArcContactCells(const ChartState& s, const SolarArcContact& c);
// The same as one line, the cells separated by two spaces.
std::string SolarArcContactLine(const ChartState& s, const SolarArcContact& c);

// Checks the typed ages of the list (the texts of the dialog or the
// command line): two numbers within the span, from not after to.
std::optional<BirthDataProblem> CheckSolarArcAges(const std::string& fromAge, const std::string& toAge);

}  // namespace xh
