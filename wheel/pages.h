// The natal chart in the main window: computation, header, chords, wheel
// and lists in the order the main window draws them.
#pragma once

#include "chart/chart_state.h"
#include "core/ephemeris/planets.h"
#include "wheel/main_view.h"

namespace xh {

// Clears the canvas, computes the natal chart and draws it; fills the three
// lists. On failure (planet.dat) nothing is drawn or changed.
EphemerisStatus ShowNatalChart(ChartState& s, MainView& view);

// Redisplays the saved natal chart (no astronomy).
void ShowNatalRedisplay(ChartState& s, MainView& view);

}  // namespace xh
