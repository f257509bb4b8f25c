/*
 * Joins the daily speeds, computed afresh for the natal moment, with the declinations already in
 * the chart state, so the natal chart must have been computed first; MotionSuffix then turns one
 * body's result into text.
 */
#include "chart/motions.h"

#include <cmath>
#include <cstdio>

#include "chart/aspect_grid.h"
#include "chart/aspects.h"
#include "core/calendar.h"
#include "core/precise/chart_ephemeris.h"
#include "core/text.h"

namespace xh {

EphemerisStatus NatalMotions(const ChartState& s, std::array<BodyMotion, 12>& out,
                             double& obliquityDeg) {
  out = {};
  PosArray speed{};
  const EphemerisStatus st = BodySpeedsAt(s, s.NatalJD, speed);
  if (!st.ok) return st;
  obliquityDeg = ObliquityAt(s.Options.ephemeris, s.NatalJD, CenturiesSince1900(s.NatalJD)) *
                 (180 / 3.14159265358979323846);
  // PointDecl holds the Midheaven at 11, where the bodies have the node, so it is read for 1 to 10
  // only.
  for (std::size_t b = 1; b <= 11; ++b) {
    out[b].speedDegPerDay = speed[b];
    // The node lies on the ecliptic: never beyond the Sun.
    out[b].declDeg = b <= 10 ? s.PointDecl[b] : 0;
    out[b].outOfBounds = std::fabs(out[b].declDeg) > obliquityDeg;
  }
  return st;
}

std::string MotionSuffix(const BodyMotion& m) {
  if (!std::isfinite(m.speedDegPerDay) || std::fabs(m.speedDegPerDay) > 1000) return "  --°--'";
  const AspectDegMin dm = SplitAspectDegMin(std::fabs(m.speedDegPerDay));
  char buf[48];
  // The sign is written apart from the degrees, so -0.5 shows as -00°30' and keeps its minus.
  std::snprintf(buf, sizeof buf, "  %c%02d°%02d'", m.speedDegPerDay < 0 ? '-' : '+',
                static_cast<int>(dm.deg), static_cast<int>(dm.min));
  return std::string(buf) +
         (m.outOfBounds ? std::string("  ") + XhTr("xh::Motions", "界外") : std::string());
}

}  // namespace xh
