// 相位表, the aspect grid: every pair of a chart's bodies (Sun to Pluto)
// and switched-on added points in a triangle, or every outer body of a
// bi-wheel (transit, progression, synastry, return) against the twelve
// natal points in a square. A cell holds the aspect of its pair, its orb
// and whether the aspect is applying (入, the orb shrinking) or separating
// (出) by the bodies' speeds.
//
// The grid finds exactly what the lists find: the triangle the aspects of
// the chart's aspect list (ListAspects, ListPointAspects: the natal codes,
// strict orbs, the error in degrees and minutes as the list rounds it), the
// square the aspect rows of the contact table (the transit orbs, inclusive,
// the orb in whole minutes truncated, no outer body against its own natal
// body).
#pragma once

#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "chart/orbs.h"
#include "core/ephemeris/planets.h"

namespace xh {

// One body or point along a side of the grid.
struct GridBody {
  std::string name;       // as the lists name it (太陽, 凱龍星, 中天)
  double lonDeg = 0;      // longitude, degrees [0, 360) (sign ignored)
  double speedDegPerDay;  // degrees per day; NaN when not known; 0 standing still
};

enum class AspectMotion { None, Applying, Separating };

struct GridCell {
  int row = 0, col = 0;    // indexes into AspectGrid::rows and cols
  int k = 0;               // aspect 1..9 of the code table the grid uses
  double angleDeg = 0;     // exact angle of the aspect
  double orbDeg = 0;       // |separation - angle|
  int orbD = 0, orbM = 0;  // the orb as the list shows it, degrees and minutes
  AspectMotion motion = AspectMotion::None;
};

struct AspectGrid {
  // false: one chart, rows and cols the same bodies, cells below the
  // diagonal (row > col); true: outer bodies down, natal points across.
  bool square = false;
  std::vector<GridBody> rows, cols;
  std::vector<GridCell> cells;  // row by row, then column, left to right
  // The cell of a pair, or nullptr when it has no aspect.
  const GridCell* At(int row, int col) const;
};

// The label of aspect k (1..9) without its padding: 會 沖 拱 刑 半刑 半合 四合.
std::string GridAspectLabel(int k);
// 入, 出 or "".
std::string MotionText(AspectMotion m);
// The orb as the grid writes it: D°MM'.
std::string GridOrbText(const GridCell& c);

// Applying or separating: whether the orb of an aspect of exact angle
// angleDeg between longitudes a and b (degrees) shrinks or grows with
// speeds va and vb (degrees per day). None when exact, or when a speed is
// not known or both are equal.
AspectMotion MotionOf(double aDeg, double va, double bDeg, double vb, double angleDeg);

// The triangle of one chart: bodies 0..9 are Sun to Pluto, any after them
// the added points. Pairs within the natal codes' orbs (strict), the error
// rounded as the aspect list rounds it. orbs: the orbs within one chart of
// the chart's profile (the added points of class Point).
AspectGrid ChartAspectGrid(const std::vector<GridBody>& bodies,
                           const OrbTable& orbs = DefaultOrbProfile().chart);

// The square of a bi-wheel: outer(0..9) Sun to Pluto of the outer chart,
// natal(0..11) the natal points (bodies, 中天, 東昇). Pairs within the
// transit orbs (inclusive), outer body i never against natal point i; the
// orb in whole minutes, truncated. orbs: the orbs between two charts of
// the profile (中天 and 東昇 of class Point).
AspectGrid PairAspectGrid(const std::vector<GridBody>& outer, const std::vector<GridBody>& natal,
                          const OrbTable& orbs = DefaultOrbProfile().pair);

// Speeds of bodies 1..10 and the mean node 11 at jd (Julian day UT) with the ephemeris of
// s.Options, degrees per day, from the positions half a day before and
// after (the longitudes' difference folded into -180..180); the state is
// not changed. A planet.dat that cannot be read: its status.
EphemerisStatus BodySpeedsAt(const ChartState& s, double jd, PosArray& speedDegPerDay);

// The sides of the grids of a state: the natal chart's bodies 1..10 (saved
// natal longitudes) with speeds, and its switched-on added points that have
// a place (the Part of Fortune without a speed: it follows the
// Ascendant); speeds from BodySpeedsAt at NatalJD.
EphemerisStatus NatalGridBodies(const ChartState& s, std::vector<GridBody>& out);
// How the outer chart's bodies move as the years of life go on, which
// decides 入 and 出 against the natal points: as in the ephemeris at the
// outer moment (transits, returns, synastry, direct progressions); against
// it (converse progressions: the progressed moment goes back as life goes
// on); or all together with a solar arc, which grows (direct) or shrinks
// (converse).
enum class OuterMotion { Ephemeris, Reversed, ArcGrowing, ArcShrinking };

// The outer bodies of the chart computed last (PlanetLon at ChartJD), with
// their speeds as motion says, and the twelve natal points standing still
// (the natal chart does not move under its transits; ten, without the
// Midheaven and Ascendant, for a natal chart without its birth time). The ephemeris is read
// only for Ephemeris and Reversed.
EphemerisStatus PairGridSides(const ChartState& s, std::vector<GridBody>& outer,
                              std::vector<GridBody>& natal, OuterMotion motion = OuterMotion::Ephemeris);

}  // namespace xh
