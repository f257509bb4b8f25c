// The added points on the wheel (展示 > 附加點): each point's marker on the
// body ring and its character (凱 莉 真 福) in a free slot of the character
// circle, placed after the bodies by the same rule (the first slot from
// its home slot on counterclockwise that is free and where its character
// overlaps no character already placed), so no character overprints another.
#pragma once

#include <vector>

#include "chart/chart_state.h"
#include "wheel/main_view.h"

namespace xh {

// Palette colour of a point's character (the program's own look).
int PointColour(AddedPoint p);

// Draws the points that have a place (ok) on the main ring of the wheel
// last drawn into view (its slots in view.Wheel, oriented on cusps(1)),
// and appends every point's line to view.List1 after the eleven bodies'
// (lines beyond them, of the points of the chart before, go first).
void DrawAddedPoints(MainView& view, const std::vector<PointPosition>& points, const PosArray& cusps);

// The natal points (those that have a place) on the inner ring of a
// bi-wheel drawn for natalLon against cusps: a marker on the ring and the
// character at its marker less 10 units up and left, or, where it would
// touch a character of the ring or a point placed before, at the nearest
// place along the ring (in steps of 1 degree, counterclockwise first) where
// it touches none, joined to its marker by a thin line. Draw width and font as the ring's.
void DrawInnerPoints(Canvas& canvas, const std::vector<PointPosition>& points, const PosArray& natalLon,
                     const PosArray& cusps, const WheelColours& colours = ColoursOf({}),
                     WheelMap* map = nullptr);
// The same in view.look, recorded in view.map (the modern style: the
// points' labels in the inner band).
void DrawInnerPoints(MainView& view, const std::vector<PointPosition>& points, const PosArray& natalLon,
                     const PosArray& cusps);

// The true Ascendant and Midheaven where the wheel's cusps 1 and 10 are not
// them (Whole Sign turns the wheel on the start of the Ascendant's sign,
// Equal and Whole Sign put cusp 10 elsewhere): for each angle that differs
// from its cusp by more than 1e-9 degrees, a red line (palette 4, draw width
// 1) from the centre to radius 300 at its wheel angle against cusps(1), and
// its name (東昇, 中天) in 9 points, red, centred on the line at radius 60,
// inside every ring of characters (the body ring's and a bi-wheel's inner
// ring's), so it overprints none. Draws nothing for the program's
// own houses (or any system whose angles are its cusps 1 and 10), nor for
// an angle that is not finite. Leaves draw width 2 and font size 12.
void DrawTrueAngles(Canvas& canvas, const PosArray& cusps, double ascDeg, double mcDeg,
                    const WheelColours& colours = ColoursOf({}), double nameRadius = 60);
// The same in view.look (the modern style names them nearer the centre,
// inside its house numbers).
void DrawTrueAngles(MainView& view, const PosArray& cusps, double ascDeg, double mcDeg);

// Appends the angle lines (AngleLines) to view.List2 after the twelve
// cusps (lines beyond them, of the chart before, go first).
void AppendAngleLines(MainView& view, const std::vector<std::string>& lines);

}  // namespace xh
