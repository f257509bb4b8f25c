// Small geometry helpers of the wheel drawing (internal to the wheel layer).
#pragma once

#include <cmath>
#include <cstddef>

#include "core/angle.h"
#include "chart/chart_state.h"
#include "wheel/main_view.h"
#include "wheel/wheel.h"

namespace xh::wheel_detail {

struct Point {
  double x, y;
};

// The point of radius r at wheel angle thetaDeg (degrees):
// (280 - r*cos theta, 290 + r*sin theta).
inline Point WheelPoint(double r, double thetaDeg) {
  return {kWheelX - r * std::cos(kDegToRad * thetaDeg), kWheelY + r * std::sin(kDegToRad * thetaDeg)};
}

// True when every value is a finite number: drawing calls with anything else
// are skipped.
template <class... T>
bool AllFinite(T... v) {
  return (std::isfinite(static_cast<double>(v)) && ...);
}

inline bool Finite(Point p) { return AllFinite(p.x, p.y); }

// Line between two points, skipped when either is not finite.
inline void SafeLine(Canvas& c, Point a, Point b, int qb) {
  if (Finite(a) && Finite(b)) c.Line(a.x, a.y, b.x, b.y, qb);
}

// Prints text with its top left at p (ending the line), skipped when p is
// not finite.
inline void SafePrintAt(Canvas& c, Point p, const char* text) {
  if (Finite(p)) c.PrintAt(p.x, p.y, text);
}

// Whether a box overlaps any of count boxes already placed.
inline bool OverlapsAny(const CharacterBox& box, const CharacterBox* placed, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (box.Overlaps(placed[i])) return true;
  return false;
}

// A thin line from the edge of the marker at m towards the middle of a
// character's box, ending where it enters the box; nothing when the marker
// touches the box. For the characters moved away from their markers.
// markerRadius: the marker's radius, where the line starts.
void DrawLeader(Canvas& canvas, Point m, const CharacterBox& b, int qb, double markerRadius = 3);

// The classic wheel (DrawChartWheel of the classic style) and the modern one.
void DrawClassicWheel(MainView& view, PosArray& lon, const PosArray& cusps);
void DrawModernWheel(MainView& view, const PosArray& lon, const PosArray& cusps,
                     const TextArray& bodyTexts);
void DrawModernInnerRing(MainView& view, const PosArray& lon, const PosArray& cusps,
                         const TextArray& bodyTexts);
void DrawModernChords(MainView& view, const PosArray& lon, const PosArray& cusps);
void DrawModernPoints(MainView& view, const std::vector<PointPosition>& points, const PosArray& cusps,
                      int ring);
// Where the modern style names the true angles (radius, user units).
inline constexpr double kModernAngleNameRadius = 36;
inline constexpr double kModernBiAngleNameRadius = 10;
// Records a point's marker and character box as a target of map.
void AddPointTarget(WheelMap& map, int ring, const PointPosition& p, Point marker,
                    const CharacterBox& box);
// Records a cusp line from inner to outer as a target of map.
void AddCuspTarget(WheelMap& map, int cusp, double lonDeg, Point outer, Point inner);

}  // namespace xh::wheel_detail
