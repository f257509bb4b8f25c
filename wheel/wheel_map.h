// What a wheel shows where: each body's, point's and cusp's place on the
// drawing and the chords between bodies, kept by the drawing so the window
// can tell what lies under the mouse and draw a chosen body's chords over
// the picture. User units of the canvas (wheel/canvas.h).
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "core/arrays.h"
#include "wheel/placement.h"

namespace xh {

struct WheelTarget {
  enum class Kind { Body, Point, Cusp };
  Kind kind = Kind::Body;
  int ring = 0;                     // 0 the main ring (the chart), 1 a bi-wheel's inner ring (natal)
  int index = 0;                    // body 1..12, AddedPoint as a number, cusp 1..12
  double lonSigned = 0;             // degrees; negative: retrograde
  double markerX = 0, markerY = 0;  // the exact place (a cusp: the line's outer end)
  double innerX = 0, innerY = 0;    // a cusp: the line's inner end
  std::vector<CharacterBox> boxes;  // its character or label (and the house number)
};

struct WheelChord {
  int ring = 0;
  int p = 0, q = 0, k = 0;  // bodies p, q (1..10) in aspect kind k (1..9)
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct WheelMap {
  std::vector<WheelTarget> targets;
  std::vector<WheelChord> chords;
  bool biWheel = false;  // an inner ring is drawn (set by the bi-wheels before drawing)
  PosArray cusps{};      // the houses the wheel is drawn in, 1..12
  // False for a chart without its birth time (時辰不詳): the wheel is drawn
  // in TimeUnknownCusps (wheel/wheel.h), without house lines, house
  // numbers or angles. Set by the chart's drawing before its wheel.
  bool houses = true;
  PosArray ringLon[2]{};  // the bodies of each ring as drawn, 1..12
  bool drawn[2]{};        // which rings have bodies
  // The moment each ring's bodies were computed for (Julian day, UT; NaN:
  // not told) and the factor of their motion (a harmonic chart's number),
  // for the bodies' speeds.
  double ringJD[2] = {NAN, NAN};
  double speedFactor[2] = {1, 1};
  // The boxes of the page's header and option lines as printed (set by
  // StartChartPage of a MainView): what the marks past the outer ring keep
  // clear of.
  std::vector<CharacterBox> pageTexts;
  void Clear() { *this = WheelMap(); }

  // The target nearest to (x, y) within reach user units (its marker,
  // its boxes, a cusp's line); nullptr when none is that near.
  const WheelTarget* Near(double x, double y, double reach) const;
};

// Draws the chosen target's place and its chords over the wheel in the
// look's highlight colour: a ring about its marker and its chords (of its
// ring) three wide.
class Canvas;
struct WheelColours;
void DrawHighlight(Canvas& canvas, const WheelMap& map, const WheelTarget& target,
                   const WheelColours& colours);

// Draws a figure of bodies over the wheel in the highlight colour: a ring
// about each body's marker (bodies 1..10 of the ring) and a line between
// the markers of each pair of lines. Bodies the wheel does not show are
// left out.
void DrawFigure(Canvas& canvas, const WheelMap& map, int ring, const std::vector<int>& bodies,
                const std::vector<std::pair<int, int>>& lines, const WheelColours& colours);

// House (1..12) of a longitude in the wheel's houses; 0 when not finite.
int HouseOf(const PosArray& cusps, double lonDeg);

}  // namespace xh
