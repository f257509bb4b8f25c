// The natal chart on the main window: computation or redisplay, header,
// aspect chords, wheel and lists, in the order the main window draws them.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_positions.h"
#include "chart/chart_state.h"
#include "chart/natal.h"
#include "core/ephemeris/planets.h"
#include "wheel/canvas.h"
#include "wheel/main_view.h"

namespace xh {

// Starts a chart page: clears the canvas (position back to the top left),
// text colour black, the given font size, then prints each header line,
// ending the line.
void StartChartPage(Canvas& canvas, double fontPoints, const std::vector<std::string>& header);
// The same, then the lines of OptionsHeaderLines in 9 points at the lower
// left corner of the page (x 0, the last line ending at y 600, below the
// wheel's rings), in the order of printing right after the header; the
// font size and the current position are those after the header again.
void StartChartPage(Canvas& canvas, double fontPoints, const std::vector<std::string>& header,
                    const std::vector<std::string>& optionLines);

// The same for a chart procedure's view: the page in the background and
// text colour of view.look, view.map emptied for the new wheel, and
// view.header the header lines followed by the option lines.
void StartChartPage(MainView& view, double fontPoints, const std::vector<std::string>& header,
                    const std::vector<std::string>& optionLines = {});

// Clears the page of a chart without a header (the harmonic chart): the
// background of view.look, view.map and view.header emptied, then Clear.
void ClearChartPage(MainView& view);

// AppendLines (chart/chart_positions.h) appends lines at the end of a list
// of the main window (List3 takes the aspects, then the antiscia, then the
// parallels).

// Computes the natal chart from the birth data and draws it: clear, the
// three header lines in 9 points, the aspect chords of PlanetLon, the wheel
// (PlanetLon, HouseCusp, the planet and cusp texts; PlanetLon(12) becomes
// the south node), and List3 = aspects, then antiscia, then parallels.
// When the computation fails (a birth field that is not a number,
// planet.dat) the status says why and nothing is drawn, listed or changed.
EphemerisStatus ShowNatalChart(ChartState& s, MainView& view);
// The drawing of ShowNatalChart for a chart just computed into s (its
// texts): header, chords, wheel, lists.
void DrawNatalChart(ChartState& s, const NatalTexts& texts, MainView& view);

// Redisplays the saved natal chart without astronomy: clear, the header of
// the fields as held, the wheel of NatalLon and NatalCusp (NatalCuspText
// rebuilt), then the aspect list and chords of NatalLon, List1 emptied and
// refilled with NatalPlanetText 1..11, and the parallels of PointDecl
// appended (no antiscia).
void ShowNatalRedisplay(ChartState& s, MainView& view);

}  // namespace xh
