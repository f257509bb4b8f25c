/*
 * Finds the aspects between the bodies along two sides of a grid and tells whether each is closing
 * or opening. NatalGridBodies or PairGridSides first fills the sides with longitudes and speeds;
 * ChartAspectGrid or PairAspectGrid then tests the pairs against the nine aspect codes and stores
 * a cell for each hit. A body's index in its side decides its orb class, so the order of the sides
 * must be kept. Speeds matter only to MotionOf, which marks the cells, and an unknown speed leaves
 * the aspect in place without a mark.
 */
#include "chart/aspect_grid.h"

#include <cmath>
#include <limits>

#include "chart/added_points.h"
#include "chart/aspects.h"
#include "chart/chart_positions.h"
#include "chart/listing_text.h"
#include "chart/tables.h"
#include "core/angle.h"
#include "core/text.h"
#include "core/utf8.h"

namespace xh {

namespace {

// Not 0, which would mean a body standing still and still give a motion; MotionOf answers None for
// a speed that is not finite.
constexpr double kNoSpeed = std::numeric_limits<double>::quiet_NaN();
// The positions a speed is taken between: half a day either side.
constexpr double kSpeedHalfSpanDays = 0.5;

// a - b folded into (-180, 180], degrees.
double SignedDifference(double a, double b) {
  // Keeps a step across 0 degrees small: 0.4 - 359.6 gives 0.8, not -359.2, and 359.6 - 0.4 gives
  // -0.8.
  double d = Norm360(a - b);
  if (d > 180) d -= 360;
  return d;
}

// Angle of the transit aspect code k: its last three characters.
double TransitCodeAngle(int k) {
  // The code must end in three digits: an ending of 090 gives 0 + 90 + 0 = 90.
  const std::string_view code = TransitAspectCode[static_cast<std::size_t>(k)];
  const std::string_view digits = code.substr(code.size() - 3);
  return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

}  // namespace

// Nothing stops a pair from having several cells if orbs are wide enough to overlap; the first
// stored, with the lowest k, is returned. The pointer holds only while cells is unchanged.
const GridCell* AspectGrid::At(int row, int col) const {
  for (const GridCell& c : cells)
    if (c.row == row && c.col == col) return &c;
  return nullptr;
}

std::string GridAspectLabel(int k) {
  if (k < 1 || k > 9) return {};
  // Translated, each kind its own name (半刑 is 45 and 135 degrees).
  const std::string_view label = TranslatingTexts() ? std::string_view(ListAspectLabel(k))
                                                    : AspectLabel[static_cast<std::size_t>(k)];
  const std::size_t a = label.find_first_not_of(' ');
  // A label of spaces alone ends here; substr would throw if given npos as its start.
  if (a == std::string_view::npos) return {};
  return std::string(label.substr(a, label.find_last_not_of(' ') - a + 1));
}

std::string MotionText(AspectMotion m) {
  switch (m) {
    case AspectMotion::Applying: return XhTr("xh::Grid", "入");
    case AspectMotion::Separating: return XhTr("xh::Grid", "出");
    case AspectMotion::None: break;
  }
  return {};
}

std::string GridOrbText(const GridCell& c) {
  std::string out = std::to_string(c.orbD) + "°";
  // Pads the minutes to two digits, so 3 and 7 give 3°07'.
  if (c.orbM < 10) out += '0';
  out += std::to_string(c.orbM) + "'";
  return out;
}

// Works out the rate of change of the separation, then that of the orb. With a at 10 moving 1 a
// day, b at 102 standing still and an angle of 90, delta is -92 and the separation shrinks by 1 a
// day; as it is above 90 the orb shrinks too, so the aspect is applying.
AspectMotion MotionOf(double aDeg, double va, double bDeg, double vb, double angleDeg) {
  if (!std::isfinite(va) || !std::isfinite(vb)) return AspectMotion::None;
  const double delta = SignedDifference(std::fabs(aDeg), std::fabs(bDeg));
  const double sep = std::fabs(delta);
  const double rel = va - vb;
  // How the separation changes: at 0 and 180 it can only grow or shrink.
  double dSep;
  if (delta == 0) {
    dSep = std::fabs(rel);
  } else if (delta == 180) {
    dSep = -std::fabs(rel);
  } else {
    dSep = delta > 0 ? rel : -rel;
  }
  // Finite speeds can still overflow to infinity when subtracted, so the rate is tested again.
  if (sep == angleDeg || dSep == 0 || !std::isfinite(dSep)) return AspectMotion::None;
  // Below the exact angle the orb is the angle less the separation, so the signs turn round: at 88
  // for an angle of 90, a growing separation means applying.
  const double dOrb = sep > angleDeg ? dSep : -dSep;
  return dOrb < 0 ? AspectMotion::Applying : AspectMotion::Separating;
}

AspectGrid ChartAspectGrid(const std::vector<GridBody>& bodies, const OrbTable& orbs) {
  AspectGrid g;
  g.square = false;
  g.rows = bodies;
  g.cols = bodies;
  const int n = static_cast<int>(bodies.size());
  // Row 0 has nothing below the diagonal. Keeping c below r takes each pair once and stores the
  // cells in row order.
  for (int r = 1; r < n; ++r) {
    for (int c = 0; c < r; ++c) {
      const GridBody& a = bodies[static_cast<std::size_t>(c)];
      const GridBody& b = bodies[static_cast<std::size_t>(r)];
      // As the aspect list: the separation of the two longitudes (without
      // their retrograde marks), each code with its strict orb.
      const double s = Separation(std::fabs(a.lonDeg), std::fabs(b.lonDeg));
      if (!std::isfinite(s)) continue;
      // Sides 0..9 are the bodies 1..10; the added points after them.
      const BodyClass ca = ClassOfBody(c < 10 ? c + 1 : 0), cb = ClassOfBody(r < 10 ? r + 1 : 0);
      for (int k = 1; k <= 9; ++k) {
        const double e = std::fabs(s - AspectAngle(k));
        // Being strict, an orb of 0 admits nothing, not even an exact aspect.
        if (!(e < orbs.Of(k, ca, cb))) continue;
        // Rounds to the nearest minute, unlike the square grid: an error of 2.51 degrees is 2°31'
        // here and 2°30' there.
        const AspectDegMin dm = SplitAspectDegMin(e);
        GridCell cell;
        cell.row = r;
        cell.col = c;
        cell.k = k;
        cell.angleDeg = AspectAngle(k);
        cell.orbDeg = e;
        cell.orbD = static_cast<int>(dm.deg);
        cell.orbM = static_cast<int>(dm.min);
        cell.motion = MotionOf(a.lonDeg, a.speedDegPerDay, b.lonDeg, b.speedDegPerDay, cell.angleDeg);
        g.cells.push_back(cell);
      }
    }
  }
  return g;
}

AspectGrid PairAspectGrid(const std::vector<GridBody>& outer, const std::vector<GridBody>& natal,
                          const OrbTable& orbs) {
  AspectGrid g;
  g.square = true;
  g.rows = outer;
  g.cols = natal;
  for (std::size_t p = 0; p < outer.size(); ++p) {
    for (std::size_t q = 0; q < natal.size(); ++q) {
      if (q == p) continue;  // an outer body is never set against its own natal place
      // As the contact table: Norm360(|outer - |natal||) folded at 180,
      // each transit code with its orb, inclusive.
      const double o = std::fabs(outer[p].lonDeg);
      // Folds to the shorter way round: 350 against 10 differs by 340, which becomes 20.
      double sep = Norm360(std::fabs(o - std::fabs(natal[q].lonDeg)));
      if (sep > 180) sep = 360 - sep;
      const BodyClass cp = ClassOfBody(static_cast<int>(p) + 1),
                      cq = ClassOfBody(static_cast<int>(q) + 1);
      for (int k = 1; k <= 9; ++k) {
        const double e = std::fabs(sep - TransitCodeAngle(k));
        // k numbers the transit codes here, while the orb table is read by kind, so the kind is
        // found from the angle.
        const int kind = OrbKindOfAngle(static_cast<int>(TransitCodeAngle(k)));
        // The limit itself counts, and an error that is not a number fails the test and gives no
        // cell.
        if (!(e <= orbs.Of(kind, cp, cq))) continue;
        const double minutes = Int(60 * e);
        GridCell cell;
        cell.row = static_cast<int>(p);
        cell.col = static_cast<int>(q);
        cell.k = k;
        cell.angleDeg = TransitCodeAngle(k);
        cell.orbDeg = e;
        cell.orbD = static_cast<int>(minutes) / 60;
        cell.orbM = static_cast<int>(minutes) % 60;
        cell.motion = MotionOf(o, outer[p].speedDegPerDay, natal[q].lonDeg, natal[q].speedDegPerDay,
                               cell.angleDeg);
        g.cells.push_back(cell);
      }
    }
  }
  return g;
}

// Each moment is computed in its own copy, so s keeps its positions. The speeds are cleared first
// and stay zero if either computation fails.
EphemerisStatus BodySpeedsAt(const ChartState& s, double jd, PosArray& speedDegPerDay) {
  speedDegPerDay = PosArray{};
  ChartState before = s, after = s;
  const EphemerisStatus a = ComputeBodiesAt(before, jd - kSpeedHalfSpanDays);
  if (!a.ok) return a;
  const EphemerisStatus b = ComputeBodiesAt(after, jd + kSpeedHalfSpanDays);
  if (!b.ok) return b;
  for (std::size_t i = 1; i <= 11; ++i)
    speedDegPerDay[i] = SignedDifference(after.PlanetLon[i], before.PlanetLon[i]) /
                        (2 * kSpeedHalfSpanDays);
  return b;
}

EphemerisStatus NatalGridBodies(const ChartState& s, std::vector<GridBody>& out) {
  out.clear();
  PosArray speed{};
  const EphemerisStatus st = BodySpeedsAt(s, s.NatalJD, speed);
  if (!st.ok) return st;
  // The ten bodies must come first, because ChartAspectGrid takes indexes 0 to 9 as bodies 1 to 10
  // and treats later ones as points.
  for (std::size_t i = 1; i <= 10; ++i)
    out.push_back({ListPointName(static_cast<int>(i)), s.NatalLon[i], speed[i]});
  // The points' speeds from their places half a day either side (the Part
  // of Fortune has none: without the chart's horizon it is not computed).
  std::vector<PointPosition> before, after;
  if (!s.NatalPoints.empty()) {
    // Only the longitudes of these records are read, so the zeros for obliquity, Sun and Moon do
    // no harm; they would spoil only the declinations and the Part of Fortune, which is left out
    // without a horizon.
    before = ComputeAddedPoints(s.Options, s.NatalJD - kSpeedHalfSpanDays, 0, std::nullopt, 0, 0, 0);
    after = ComputeAddedPoints(s.Options, s.NatalJD + kSpeedHalfSpanDays, 0, std::nullopt, 0, 0, 0);
  }
  // Searches by point because the two lists can lack entries that NatalPoints has; a failed entry
  // counts as absent.
  const auto find = [](const std::vector<PointPosition>& v, AddedPoint p) -> const PointPosition* {
    for (const PointPosition& x : v)
      if (x.point == p && x.ok) return &x;
    return nullptr;
  };
  for (const PointPosition& p : s.NatalPoints) {
    if (!p.ok) continue;
    double v = kNoSpeed;
    const PointPosition* a = find(before, p.point);
    const PointPosition* b = find(after, p.point);
    if (a != nullptr && b != nullptr)
      v = SignedDifference(std::fabs(b->lonSigned), std::fabs(a->lonSigned)) / (2 * kSpeedHalfSpanDays);
    out.push_back({XhTr("xh::Terms", NameOf(p.point).zh), std::fabs(p.lonSigned), v});
  }
  return st;
}

EphemerisStatus PairGridSides(const ChartState& s, std::vector<GridBody>& outer,
                              std::vector<GridBody>& natal, OuterMotion motion) {
  outer.clear();
  natal.clear();
  PosArray speed{};
  EphemerisStatus st;
  switch (motion) {
    case OuterMotion::Ephemeris:
    case OuterMotion::Reversed:
      st = BodySpeedsAt(s, s.ChartJD, speed);
      if (!st.ok) return st;
      // The natal side stands still, so negating the outer speed swaps applying and separating,
      // except at a separation of exactly 0 or 180, where MotionOf uses only its size.
      if (motion == OuterMotion::Reversed)
        for (std::size_t i = 1; i <= 10; ++i) speed[i] = -speed[i];
      break;
    case OuterMotion::ArcGrowing:
    case OuterMotion::ArcShrinking:
      // Every directed body moves by the arc; only the direction counts.
      for (std::size_t i = 1; i <= 10; ++i) speed[i] = motion == OuterMotion::ArcGrowing ? 1 : -1;
      break;
  }
  for (std::size_t i = 1; i <= 10; ++i)
    outer.push_back({ListPointName(static_cast<int>(i)), s.PlanetLon[i], speed[i]});
  // Without a birth time (時辰不詳) no Midheaven or Ascendant.
  const std::size_t points = s.BirthTimeUnknown == TimeUnknown::Known ? 12 : 10;
  // Natal point q must sit at index q - 1, since PairAspectGrid skips equal indexes to keep a body
  // from its own natal place. Leaving out the last two points does not move the others.
  for (std::size_t q = 1; q <= points; ++q)
    natal.push_back({ListPointName(static_cast<int>(q)), s.PointLon[q], 0.0});
  return st;
}

}  // namespace xh
