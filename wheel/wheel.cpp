/*
 * Draws the wheel and notes in view.map what landed where. DrawChartWheel stores the cusps, hands
 * over to the classic or modern drawing, then keeps the longitudes and refills the two list boxes.
 * The classic drawing goes from rings and cusp lines through the zodiac band to the bodies, and
 * appends a target for each cusp line and body it could place. Both paths write the south node
 * into the caller's lon(12).
 */
#include "wheel/wheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/angle.h"
#include "core/single.h"
#include "wheel/geometry.h"

namespace xh {

using wheel_detail::AddCuspTarget;
using wheel_detail::AllFinite;
using wheel_detail::DrawClassicWheel;
using wheel_detail::DrawModernWheel;
using wheel_detail::Finite;
using wheel_detail::Point;
using wheel_detail::SafeLine;
using wheel_detail::SafePrintAt;
using wheel_detail::WheelPoint;

// The difference is rounded to a single before the sign test, and again after 360 is added. With
// lon 10 and asc 350 it gives -340, then 20. A difference just below zero can round up to exactly
// 360, so callers must not assume a result under 360.
float WheelAngle(double lon, double asc) {
  float theta = Sng(lon - asc);
  if (theta < 0) theta = Sng(theta + 360.0);
  return theta;
}

PosArray TimeUnknownCusps() {
  PosArray c{};
  c.fill(NAN);
  c[1] = 0;
  return c;
}

namespace {

const Point kCentre{kWheelX, kWheelY};

// Removes at most maxRemove items from the front of a list box, then adds
// texts(1..count) at positions 0..count-1 (before whatever is left).
void RefillList(std::vector<std::string>& list, std::size_t maxRemove, const TextArray& texts,
                int count) {
  // Clamped to the list's size: erasing 11 items from a list of 5 would run past its end.
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(maxRemove, list.size())));
  for (int i = 1; i <= count; ++i) {
    // Inserting at i - 1 keeps the texts in order and pushes older leftovers behind them.
    list.insert(list.begin() + (i - 1), texts[static_cast<std::size_t>(i)]);
  }
}

}  // namespace

void DrawChartWheel(MainView& view, PosArray& lon, const PosArray& cusps, const TextArray& bodyTexts,
                    const TextArray& cuspTexts) {
  view.map.cusps = cusps;
  if (view.look.style == WheelStyle::Modern) {
    lon[12] = Norm360(lon[11] + 180);
    DrawModernWheel(view, lon, cusps, bodyTexts);
  } else {
    DrawClassicWheel(view, lon, cusps);
  }
  // Copied only after the drawing, because the classic path fills in lon(12) there; an earlier
  // copy would miss the south node.
  view.map.ringLon[0] = lon;
  view.map.drawn[0] = true;
  RefillList(view.List1, 11, bodyTexts, 11);
  // Without houses the count is 0, so up to 12 old lines still go but none are added.
  RefillList(view.List2, 12, cuspTexts, view.map.houses ? 12 : 0);
}

namespace wheel_detail {

void DrawClassicWheel(MainView& view, PosArray& lon, const PosArray& cusps) {
  Canvas& c = view.canvas;
  const WheelColours& col = ColoursOf(view.look);
  const double asc = cusps[1];

  // Rings and the horizon line (cusp 1) to the left edge.
  c.SetDrawWidth(1);
  c.Circle(kWheelX, kWheelY, kOuterRingRadius, col.bandRing);
  c.Circle(kWheelX, kWheelY, 230, col.bandRing);
  c.Circle(kWheelX, kWheelY, 210, col.bandRing);
  c.Circle(kWheelX, kWheelY, 190, col.houseRing);
  c.Circle(kWheelX, kWheelY, kBodyRingRadius, col.bodyRing);
  if (view.map.houses) {
    c.Line(kWheelX, kWheelY, 1, kWheelY, col.angularCusp);
    AddCuspTarget(view.map, 1, asc, {1, kWheelY}, kCentre);
  }

  // House numbers: "1" at a fixed place below the horizon line, the others
  // in the middle of their houses.
  c.SetTextColour(col.text);
  if (view.map.houses) c.PrintAt(kWheelX - 40 * CosDeg(10) - 160, kWheelY + 40 * SinDeg(10) + 30, "1");
  for (int h = 2; h <= 12 && view.map.houses; ++h) {
    const float theta = WheelAngle(cusps[static_cast<std::size_t>(h)], asc);
    const bool angular = h == 4 || h == 7 || h == 10;
    const Point end = WheelPoint(angular ? 300 : 210, theta);
    SafeLine(c, kCentre, end, angular ? col.angularCusp : col.otherCusp);
    AddCuspTarget(view.map, h, cusps[static_cast<std::size_t>(h)], end, kCentre);
    // House 12 ends at cusp 1, whose own angle is 0. Taking 360 keeps the middle inside the house:
    // from theta 330 it is 345, whereas 0 would give 165, across the wheel.
    const float next = h == 12 ? 360.0f : WheelAngle(cusps[static_cast<std::size_t>(h + 1)], asc);
    const double radius = h <= 7 ? 195 : (h <= 9 ? 205 : 210);
    const double mid = (static_cast<double>(theta) + next) / 2;
    SafePrintAt(c, WheelPoint(radius, mid), std::to_string(h).c_str());
  }

  // Zodiac band, turned by the whole degrees of the Ascendant.
  const double ascWhole = Int(asc);
  if (AllFinite(ascWhole)) {
    for (int s = 1; s <= 12; ++s) {
      // With the Ascendant at 95.7 the band turns by 95, so sign 4 starts at 90 - 95 = -5, wrapped
      // to 355, and its glyph sits 15 degrees on, at 10.
      double beta = 30.0 * (s - 1) - ascWhole;
      if (beta < 0) beta += 360;
      SafeLine(c, WheelPoint(270, beta), WheelPoint(210, beta), col.signBoundary);
      const Point anchor = WheelPoint(250, 30.0 * (s - 1) - ascWhole + 15);
      c.SetDrawWidth(2);
      DrawSignGlyph(c, s, anchor.x, anchor.y, col.element[static_cast<std::size_t>(SignElement(s))]);
      c.SetDrawWidth(1);
    }
    for (int d = 360; d >= 1; --d) {
      SafeLine(c, WheelPoint(210, d - ascWhole), WheelPoint(230, d - ascWhole),
               d % 5 == 0 ? col.tickMajor : col.tickMinor);
    }
  }

  // Bodies, with the south node opposite the node.
  lon[12] = Norm360(lon[11] + 180);
  // The characters are measured in their own font, which the first body
  // sets.
  for (int h = 1; h <= 12; ++h) {
    StartBody(c, col);
    // Spread once, after lon(12) is set; the later passes reuse the stored tables.
    if (h == 1) view.Wheel = SpreadBodies(lon, cusps, c);
    DrawPlacedBody(c, h, lon, cusps, view.Wheel, col);
  }
  for (std::size_t j = 1; j <= 12; ++j) {
    // Columns are sorted by wheel angle, so j is not the body number; b.body is.
    const WheelBodyColumn& b = view.Wheel.WheelBodyTable[j];
    const Point m = WheelPoint(kBodyRingRadius, WheelAngle(lon[static_cast<std::size_t>(b.body)], asc));
    WheelTarget t;
    t.kind = WheelTarget::Kind::Body;
    t.index = b.body;
    t.lonSigned = lon[static_cast<std::size_t>(b.body)];
    t.markerX = m.x;
    t.markerY = m.y;
    // A body without a place keeps its marker target but has no character box.
    if (b.placed) t.boxes.push_back({b.x, b.y, b.width, b.height});
    if (Finite(m)) view.map.targets.push_back(std::move(t));
  }
}

void AddCuspTarget(WheelMap& map, int cusp, double lonDeg, Point outer, Point inner) {
  if (!Finite(outer) || !Finite(inner)) return;
  WheelTarget t;
  t.kind = WheelTarget::Kind::Cusp;
  t.index = cusp;
  t.lonSigned = lonDeg;
  t.markerX = outer.x;
  t.markerY = outer.y;
  t.innerX = inner.x;
  t.innerY = inner.y;
  map.targets.push_back(std::move(t));
}

}  // namespace wheel_detail

}  // namespace xh
