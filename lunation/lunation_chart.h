// The chart of a lunation: the moment of a line chosen in the lunation table
// (or in the lunation periods) for the place entered in the lunation dialog,
// drawn in the main window as a natal chart is, with a Greenwich moment and
// a two-line header ending in "GMT".
#pragma once

#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "lunation/selection.h"
#include "core/ephemeris/planets.h"
#include "wheel/main_view.h"

namespace xh {

// The two header lines: year / month / day  h : m : s GMT (numbers in print
// form), then LunationLong and LunationLat as entered (ddd.mm, dd.mm).
std::vector<std::string> LunationChartHeader(const ChartState& s, double jd);

// jd: Julian day, Greenwich time. Computes houses for LunationLong and
// LunationLat, the bodies and their declinations into the chart state
// (ChartT, HouseCusp, PlanetLonSigned, PlanetLat, PlanetLon, PlanetRA,
// PlanetDecl, ChartCuspLat, ChartCuspDecl, ChartPlanetText, ChartCuspText,
// SunDailyMotion), then clears the canvas and draws the header, the aspect
// chords and the wheel, and fills List1..List3 (aspects, antiscia,
// parallels). The natal arrays are not touched. A jd that is not finite or
// a planet.dat that cannot be read: not ok, nothing drawn, the state as it
// was.
EphemerisStatus ComputeLunationChart(ChartState& s, double jd, MainView& view);

// 繪圖: the chart of SelectedLunationJD; when no line has been selected
// (zero) not ok with kChooseLunationLineFirst and nothing drawn.
EphemerisStatus DrawSelectedLunationChart(ChartState& s, MainView& view);

}  // namespace xh
