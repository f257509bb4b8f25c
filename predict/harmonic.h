// Harmonic charts (數律圖): every natal longitude multiplied by a harmonic
// number, drawn against twelve equal houses from 0° 白羊. No chart state
// changes.
#pragma once

#include <optional>
#include <string>

#include "chart/chart_state.h"
#include "predict/status.h"
#include "wheel/main_view.h"

namespace xh {

// Checks the harmonic dialog's field (text of Harmonics).
std::optional<BirthDataProblem> CheckHarmonicField(const std::string& number);

// lon(1..11) = Norm360(NatalLon(i) * h), the product in double; cusps(1..12)
// = 0, 30, .., 330. A product too large for Norm360 to bring into [0, 360)
// is reduced exactly instead.
void HarmonicPositions(const ChartState& s, float h, PosArray& lon, PosArray& cusps);

// Clears the canvas and draws the harmonic chart: the wheel with the
// harmonic bodies, their texts (with the natal declinations of PointDecl)
// in List1 and the natal cusp texts in List2, the aspects among them in
// List3 and as chords. BadInput for a number that is not finite.
PredictStatus ComputeHarmonicChart(const ChartState& s, float h, MainView& view);

}  // namespace xh
