/*
 * Matches fixed stars with the chart's points by longitude and writes the result either star by
 * star or point by point. StarReadings makes the rows, already sorted, and both line functions
 * keep that order. Points are numbered and named as in midpoints.h.
 */
#include "reading/stars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text.h"
#include "reading/dignities.h"
#include "reading/midpoints.h"

namespace xh::reading {

namespace {

double Separation(double a, double b) {
  // Takes the shorter way round: 1 and 359 give 2, not 358.
  const double d = Fold360(a - b);
  return std::min(d, 360.0 - d);
}

}  // namespace

std::string StarName(const FixedStarPosition& s) {
  // Its Chinese name with the Latin one; the Latin one alone in a language
  // that names the star so (English).
  const std::string local = XhTr("xh::Stars", s.name->zh);
  // Where the translation is the Latin name itself, it is written once. s.name must not be null
  // here; StarReadings drops such stars beforehand.
  if (local == s.name->latin) return local;
  return local + " (" + s.name->latin + ")";
}

std::vector<StarReading> StarReadings(const ReadingChart& c, const std::vector<FixedStarPosition>& stars,
                                      double orbDeg, bool withAngles) {
  // Without the angles the loop stops at 10, the last body, since the Ascendant and the Midheaven
  // are 11 and 12.
  const int lastPoint = withAngles ? kMidPoints : kMidAscendant - 1;
  std::vector<StarReading> out;
  out.reserve(stars.size());
  for (const FixedStarPosition& s : stars) {
    if (s.name == nullptr) continue;
    StarReading r{s, {}};
    // A negative orb leaves the contacts empty but still lists the star.
    if (orbDeg >= 0)
      for (int p = 1; p <= lastPoint; ++p) {
        const double orb = Separation(MidPointLon(c, p), s.lonDeg);
        if (orb <= orbDeg) r.contacts.push_back({p, orb});
      }
    out.push_back(std::move(r));
  }
  // Stable, so stars at equal longitudes keep the order they were given in.
  std::stable_sort(out.begin(), out.end(), [](const StarReading& a, const StarReading& b) {
    return a.star.lonDeg < b.star.lonDeg;
  });
  return out;
}

std::string MagnitudeText(double magnitude) {
  // The size limit also keeps the number short enough for the buffer.
  if (!std::isfinite(magnitude) || std::fabs(magnitude) > 100) return "--";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", magnitude);
  return buf;
}

std::vector<std::string> StarLines(const std::vector<StarReading>& rows) {
  std::vector<std::string> out;
  out.reserve(rows.size());
  for (const StarReading& r : rows) {
    std::string line = StarName(r.star) + "  " + SignDegreeText(r.star.lonDeg) + "  " +
                       FillArgs(XhTr("xh::Reading", "%1等"), {MagnitudeText(r.star.magnitude)});
    for (const StarContact& k : r.contacts)
      line += "  " + std::string(MidPointName(k.point)) + " " + OrbText(k.orb);
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> StarContactLines(const std::vector<StarReading>& rows) {
  std::vector<std::string> out;
  // Points lead and the rows are run through again for each. If star A touches points 1 and 5 and
  // star B point 1, the lines are 1 with A, 1 with B, 5 with A. Stars without contacts give none.
  for (int p = 1; p <= kMidPoints; ++p)
    for (const StarReading& r : rows)
      for (const StarContact& k : r.contacts)
        if (k.point == p)
          out.push_back(std::string(MidPointName(p)) + " " + XhTr("xh::Reading", "會") + " " +
                        StarName(r.star) + "  " + OrbText(k.orb));
  return out;
}

}  // namespace xh::reading
