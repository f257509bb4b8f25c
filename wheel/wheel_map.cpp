/*
 * Finds the drawn target under a point, draws highlights over the finished wheel, and places a
 * longitude in a house. Hit testing and both drawing functions read the targets and chords already
 * recorded in a WheelMap and change nothing in it, so the map must be filled first. HouseOf needs
 * only the cusp array.
 */
#include "wheel/wheel_map.h"

#include <algorithm>
#include <cmath>

#include "core/angle.h"
#include "wheel/canvas.h"
#include "wheel/wheel_look.h"

namespace xh {

namespace {

// Distance from (x, y) to the segment from a to b.
double ToSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // t is the foot of the perpendicular as a fraction of the segment; clamping makes points past an
  // end measure to that end, and a zero-length segment counts as point a.
  double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// Zero anywhere inside the box or on its edge, so a click on a label beats a marker some way off.
double ToBox(double x, double y, const CharacterBox& b) {
  const double dx = std::max({b.x - x, 0.0, x - (b.x + b.width)});
  const double dy = std::max({b.y - y, 0.0, y - (b.y + b.height)});
  return std::hypot(dx, dy);
}

}  // namespace

const WheelTarget* WheelMap::Near(double x, double y, double reach) const {
  const WheelTarget* best = nullptr;
  double bestDistance = reach;
  for (const WheelTarget& t : targets) {
    double d;
    if (t.kind == WheelTarget::Kind::Cusp) {
      // A cusp answers a little less eagerly than a body on it.
      d = ToSegment(x, y, t.innerX, t.innerY, t.markerX, t.markerY) + reach / 4;
    } else {
      d = std::hypot(x - t.markerX, y - t.markerY);
      for (const CharacterBox& b : t.boxes) d = std::min(d, ToBox(x, y, b));
    }
    // A distance equal to reach still counts, and on a tie the later target wins.
    if (d <= bestDistance) {
      bestDistance = d;
      best = &t;
    }
  }
  return best;
}

void DrawHighlight(Canvas& canvas, const WheelMap& map, const WheelTarget& target,
                   const WheelColours& colours) {
  canvas.SetDrawWidth(3);
  if (target.kind == WheelTarget::Kind::Body) {
    for (const WheelChord& c : map.chords)
      if (c.ring == target.ring && (c.p == target.index || c.q == target.index))
        canvas.Line(c.x1, c.y1, c.x2, c.y2, colours.highlight);
  }
  canvas.SetDrawWidth(2);
  if (target.kind == WheelTarget::Kind::Cusp)
    canvas.Line(target.innerX, target.innerY, target.markerX, target.markerY, colours.highlight);
  else canvas.Circle(target.markerX, target.markerY, 7, colours.highlight);
}

void DrawFigure(Canvas& canvas, const WheelMap& map, int ring, const std::vector<int>& bodies,
                const std::vector<std::pair<int, int>>& lines, const WheelColours& colours) {
  const auto marker = [&](int body) -> const WheelTarget* {
    for (const WheelTarget& t : map.targets)
      if (t.kind == WheelTarget::Kind::Body && t.ring == ring && t.index == body) return &t;
    return nullptr;
  };
  canvas.SetDrawWidth(3);
  for (const auto& [p, q] : lines) {
    const WheelTarget* a = marker(p);
    const WheelTarget* b = marker(q);
    if (a != nullptr && b != nullptr)
      canvas.Line(a->markerX, a->markerY, b->markerX, b->markerY, colours.highlight);
  }
  canvas.SetDrawWidth(2);
  for (int body : bodies)
    if (const WheelTarget* t = marker(body)) canvas.Circle(t->markerX, t->markerY, 7, colours.highlight);
}

int HouseOf(const PosArray& cusps, double lonDeg) {
  if (!std::isfinite(lonDeg)) return 0;
  for (int h = 1; h <= 12; ++h) {
    const double a = cusps[static_cast<std::size_t>(h)];
    const double b = cusps[static_cast<std::size_t>(h == 12 ? 1 : h + 1)];
    if (!std::isfinite(a) || !std::isfinite(b)) return 0;
    // Adding whole turns keeps the differences positive across 0 degrees: cusps 350 and 20 span
    // 30, and longitude 5 lies 15 into that house. A longitude on a cusp belongs to the house it
    // opens.
    const double span = Norm360(b - a + 360);
    const double into = Norm360(Norm360(lonDeg) - a + 720);
    if (into < span) return h;
  }
  // Reached when no span holds the longitude, as when all cusps are equal.
  return 0;
}

}  // namespace xh
