/*
 * Adds the added points to a wheel that is already drawn, marks the true Ascendant and Midheaven,
 * and extends the view's text lists to match. In the classic style a point's marker stays at its
 * own angle while its character takes the nearest place clear of the boxes collected so far. Each
 * placed character adds its box, so earlier points get first choice. The main ring searches the
 * wheel's slot table, the inner ring whole degrees. The modern style hands the points to
 * DrawModernPoints, with 0 for the main ring and 1 for the inner.
 */
#include "wheel/added_points.h"

#include <algorithm>
#include <cmath>

#include "core/angle.h"
#include "wheel/geometry.h"
#include "wheel/wheel.h"

namespace xh {

using wheel_detail::AddPointTarget;
using wheel_detail::DrawLeader;
using wheel_detail::Finite;
using wheel_detail::OverlapsAny;
using wheel_detail::Point;
using wheel_detail::WheelPoint;

namespace {

constexpr int kSlots = 122;

}  // namespace

namespace wheel_detail {

// Records a drawn point as a target with its marker position and one character box. index holds
// the AddedPoint's number, so it must be read together with kind; lonSigned keeps its sign,
// although the drawing uses the magnitude.
void AddPointTarget(WheelMap& map, int ring, const PointPosition& p, Point marker,
                    const CharacterBox& box) {
  WheelTarget t;
  t.kind = WheelTarget::Kind::Point;
  t.ring = ring;
  t.index = static_cast<int>(p.point);
  t.lonSigned = p.lonSigned;
  t.markerX = marker.x;
  t.markerY = marker.y;
  t.boxes.push_back(box);
  map.targets.push_back(std::move(t));
}

}  // namespace wheel_detail

namespace {}  // namespace

int PointColour(AddedPoint p) {
  switch (p) {
    case AddedPoint::Chiron: return 2;
    case AddedPoint::Lilith: return 5;
    case AddedPoint::TrueNode: return 1;
    case AddedPoint::Fortune: return 6;
  }
  return 0;
}

void DrawAddedPoints(MainView& view, const std::vector<PointPosition>& points, const PosArray& cusps) {
  // The lines of the points of the chart before go (the body list of the
  // wheel holds the eleven bodies, then the points).
  if (view.List1.size() > 11) view.List1.resize(11);
  // Returning only after the trim lets a call with no points still clear the previous chart's
  // lines.
  if (points.empty()) return;
  if (view.look.style == WheelStyle::Modern) {
    for (const PointPosition& p : points) view.List1.push_back(p.line);
    wheel_detail::DrawModernPoints(view, points, cusps, 0);
    return;
  }
  const WheelColours& colours = ColoursOf(view.look);
  Canvas& c = view.canvas;
  c.SetFontSize(12);
  c.SetDrawWidth(2);
  // A reference, so the taken flags set below stay in view.Wheel and later points find those slots
  // occupied.
  auto& slots = view.Wheel.WheelSlotTable;

  // The characters already on the ring: the bodies' boxes as the spreading
  // measured them.
  std::vector<CharacterBox> placed;
  for (std::size_t j = 1; j <= 12; ++j) {
    const WheelBodyColumn& col = view.Wheel.WheelBodyTable[j];
    if (col.placed) placed.push_back({col.x, col.y, col.width, col.height});
  }

  for (const PointPosition& p : points) {
    view.List1.push_back(p.line);
    // The text line is already added, so a point without a place is listed but not drawn.
    if (!p.ok) continue;
    const float theta = WheelAngle(std::fabs(p.lonSigned), cusps[1]);
    if (!std::isfinite(theta)) continue;
    const Point m = WheelPoint(kBodyRingRadius, theta);
    if (!Finite(m)) continue;
    DrawBodyMarker(c, m.x, m.y, colours.marker);
    const char* ch = NameOf(p.point).mark;
    const double w = c.TextWidth(ch), h = c.TextHeight(ch);
    // One slot per 3 degrees, counted from 1: theta 100 gives floor(33.3) + 1 = 34.
    const double home = std::floor(static_cast<double>(theta) / 3) + 1;
    // The range is tested while home is still a double, because converting an out-of-range double
    // to int is undefined; such a value starts at slot 1.
    const int first = home >= 1 && home <= kSlots ? static_cast<int>(home) : 1;
    // The nearest clear slot to the home slot, counterclockwise first at
    // each distance.
    int chosen = 0;
    // Going 61 slots each way covers all 122.
    for (int n = 0; n <= kSlots / 2 && chosen == 0; ++n) {
      for (int k : {first + n, first - n}) {
        // Wraps into 1 to 122: 0 becomes 122 and 123 becomes 1. Adding kSlots is needed because %
        // keeps the sign of a negative left side.
        k = ((k - 1) % kSlots + kSlots) % kSlots + 1;
        const WheelSlot& slot = slots[static_cast<std::size_t>(k)];
        if (slot.taken) continue;
        const CharacterBox b{slot.x, slot.y, w, h};
        if (!OverlapsAny(b, placed.data(), placed.size())) {
          chosen = k;
          break;
        }
      }
    }
    if (chosen == 0) continue;  // no clear place on the ring: the marker alone
    WheelSlot& slot = slots[static_cast<std::size_t>(chosen)];
    slot.taken = true;
    const CharacterBox b{slot.x, slot.y, w, h};
    placed.push_back(b);
    c.SetCurrentX(slot.x);
    c.SetCurrentY(slot.y);
    c.SetTextColour(colours.point[static_cast<std::size_t>(p.point)]);
    c.Print(ch, true);
    AddPointTarget(view.map, 0, p, m, b);
    if (chosen != first) {
      // Away from its home slot: a thin line from the marker to the edge of
      // the character's box.
      c.SetDrawWidth(1);
      DrawLeader(c, m, b, colours.point[static_cast<std::size_t>(p.point)]);
      c.SetDrawWidth(2);
    }
  }
}

void DrawInnerPoints(Canvas& canvas, const std::vector<PointPosition>& points, const PosArray& natalLon,
                     const PosArray& cusps, const WheelColours& colours, WheelMap* map) {
  bool any = false;
  for (const PointPosition& p : points) any = any || p.ok;
  if (!any) return;
  canvas.SetDrawWidth(1);
  canvas.SetFontSize(12);
  // Taken after the font size is set, since the canvas measures in its current font. Characters
  // placed below are appended, so later points avoid them too.
  std::vector<CharacterBox> placed = InnerRingBoxes(natalLon, cusps, canvas);
  constexpr double kOffset = 10;
  for (const PointPosition& p : points) {
    if (!p.ok) continue;
    const float theta = WheelAngle(std::fabs(p.lonSigned), cusps[1]);
    const Point m = WheelPoint(kInnerRingRadius, theta);
    if (!Finite(m)) continue;
    DrawBodyMarker(canvas, m.x, m.y, colours.marker);
    const char* ch = NameOf(p.point).mark;
    const double w = canvas.TextWidth(ch), h = canvas.TextHeight(ch);
    // The nearest clear place, counterclockwise first at each distance.
    bool done = false;
    // Tries whole degrees outward from theta: for theta 90 and n 2, first 92, then 88. At n 180
    // the circle is complete; if nothing was clear, the point has its marker but no character or
    // target.
    for (int n = 0; n <= 180 && !done; ++n) {
      for (int step : {n, -n}) {
        const Point q = WheelPoint(kInnerRingRadius, static_cast<double>(theta) + step);
        const CharacterBox b{q.x - kOffset, q.y - kOffset, w, h};
        if (OverlapsAny(b, placed.data(), placed.size())) continue;
        placed.push_back(b);
        if (n > 0) DrawLeader(canvas, m, b, colours.point[static_cast<std::size_t>(p.point)]);
        canvas.SetCurrentX(b.x);
        canvas.SetCurrentY(b.y);
        canvas.SetTextColour(colours.point[static_cast<std::size_t>(p.point)]);
        canvas.Print(ch, true);
        if (map != nullptr) AddPointTarget(*map, 1, p, m, b);
        done = true;
        break;
      }
    }
  }
}

void DrawInnerPoints(MainView& view, const std::vector<PointPosition>& points, const PosArray& natalLon,
                     const PosArray& cusps) {
  if (view.look.style == WheelStyle::Modern) {
    wheel_detail::DrawModernPoints(view, points, cusps, 1);
    return;
  }
  DrawInnerPoints(view.canvas, points, natalLon, cusps, ColoursOf(view.look), &view.map);
}

void DrawTrueAngles(MainView& view, const PosArray& cusps, double ascDeg, double mcDeg) {
  // In the modern style the name radius depends on view.map.biWheel, so that flag must be set
  // before this call.
  DrawTrueAngles(view.canvas, cusps, ascDeg, mcDeg, ColoursOf(view.look),
                 view.look.style != WheelStyle::Modern ? 60
                 : view.map.biWheel                    ? wheel_detail::kModernBiAngleNameRadius
                                                       : wheel_detail::kModernAngleNameRadius);
}

void DrawTrueAngles(Canvas& canvas, const PosArray& cusps, double ascDeg, double mcDeg,
                    const WheelColours& colours, double nameRadius) {
  const struct {
    double lonDeg, cuspDeg;
    const char* name;
  } angles[] = {{ascDeg, cusps[1], "東昇"}, {mcDeg, cusps[10], "中天"}};
  bool drawn = false;
  for (const auto& a : angles) {
    // Negated so that NaN, for which > is false, is skipped too. An Ascendant of 15.5 against a
    // cusp of 0 passes and is drawn.
    if (!(std::fabs(a.lonDeg - a.cuspDeg) > 1e-9)) continue;
    const float theta = WheelAngle(a.lonDeg, cusps[1]);
    if (!std::isfinite(theta)) continue;
    const int kAngleColour = colours.trueAngle;
    canvas.SetDrawWidth(1);
    canvas.Line(kWheelX, kWheelY, WheelPoint(300, theta).x, WheelPoint(300, theta).y, kAngleColour);
    canvas.SetFontSize(9);
    canvas.SetTextColour(kAngleColour);
    // Inside the inner ring's characters (a bi-wheel's natal bodies), where
    // only the aspect chords run.
    const Point mid = WheelPoint(nameRadius, theta);
    // PrintAt takes the top left corner, hence half the text's size is subtracted, measured in the
    // 9 point font set above.
    canvas.PrintAt(mid.x - canvas.TextWidth(a.name) / 2, mid.y - canvas.TextHeight(a.name) / 2, a.name);
    drawn = true;
  }
  // Width and font change only when an angle is drawn; otherwise the canvas keeps the caller's
  // settings.
  if (!drawn) return;
  canvas.SetDrawWidth(2);
  canvas.SetFontSize(12);
}

void AppendAngleLines(MainView& view, const std::vector<std::string>& lines) {
  // Cutting back to twelve first makes a repeated call replace the angle lines instead of piling
  // them up.
  if (view.List2.size() > 12) view.List2.resize(12);
  view.List2.insert(view.List2.end(), lines.begin(), lines.end());
}

}  // namespace xh
