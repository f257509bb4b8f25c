#include "reading/midpoints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/format.h"
#include "chart/tables.h"
#include "core/text.h"
#include "reading/dignities.h"

namespace xh::reading {

namespace {

constexpr std::string_view kKeys[] = {"",      "sun",     "moon",   "mercury", "venus",
                                      "mars",  "jupiter", "saturn", "uranus",  "neptune",
                                      "pluto", "asc",     "mc"};

// Whole minutes of deg, rounded half up; minutes of a whole circle of
// `wrap` degrees fold back to 0.
long RoundedMinutes(double deg, double wrap) {
  if (!std::isfinite(deg) || std::fabs(deg) > 1e6) return 0;
  long m = std::lround(std::floor(deg * 60.0 + 0.5));
  const long whole = std::lround(wrap * 60.0);
  if (whole > 0 && m >= whole) m -= whole;
  return m;
}

}  // namespace

std::string_view MidPointName(int p) {
  if (p == kMidAscendant) return XhTr("xh::Reading", "上升");
  if (p == kMidMidheaven) return XhTr("xh::Reading", "中天");
  return BodyName(p);
}

namespace {

// The point's name in the source language (what MidPointByName also takes
// in any language).
std::string_view SourcePointName(int p) {
  if (p == kMidAscendant) return "上升";
  if (p == kMidMidheaven) return "中天";
  if (p < 1 || p > kBodies) return {};
  return PlanetName[static_cast<std::size_t>(p)];
}

}  // namespace

std::string_view MidPointKey(int p) {
  if (p < 1 || p > kMidPoints) return {};
  return kKeys[p];
}

int MidPointByName(std::string_view name) {
  for (int p = 1; p <= kMidPoints; ++p)
    if (name == MidPointName(p) || name == SourcePointName(p) || name == MidPointKey(p)) return p;
  return 0;
}

double MidPointLon(const ReadingChart& c, int p) {
  if (p == kMidAscendant) return Fold360(c.asc);
  if (p == kMidMidheaven) return Fold360(c.mc);
  if (p < 1 || p > kBodies) return 0;
  return Fold360(c.lon[static_cast<std::size_t>(p)]);
}

double DialPosition(double lon) {
  double r = std::fmod(Fold360(lon), 90.0);
  if (r >= 90.0) r = 0;
  return r;
}

double DialDistance(double lonA, double lonB) {
  const double d = DialPosition(lonA - lonB);
  return std::min(d, 90.0 - d);
}

double MidpointLon(double lonA, double lonB) {
  const double diff = Fold360(lonB - lonA);  // b ahead of a by diff
  // The shorter arc: forward when it is no more than half the circle.
  return Fold360(diff <= 180.0 ? lonA + diff / 2 : lonA + (diff - 360.0) / 2);
}

std::vector<Midpoint> Midpoints(const ReadingChart& c) {
  std::vector<Midpoint> out;
  out.reserve(66);
  for (int a = 1; a <= kMidPoints; ++a)
    for (int b = a + 1; b <= kMidPoints; ++b) {
      Midpoint m;
      m.a = a;
      m.b = b;
      m.lon = MidpointLon(MidPointLon(c, a), MidPointLon(c, b));
      m.dial = DialPosition(m.lon);
      out.push_back(m);
    }
  std::stable_sort(out.begin(), out.end(),
                   [](const Midpoint& x, const Midpoint& y) { return x.dial < y.dial; });
  return out;
}

namespace {

// The tree of point p among the midpoints mids of c.
void AppendTree(const ReadingChart& c, const std::vector<Midpoint>& mids, int p, double orbDeg,
                std::vector<MidpointContact>& out) {
  const std::size_t first = out.size();
  const double lon = MidPointLon(c, p);
  for (const Midpoint& m : mids) {
    if (m.a == p || m.b == p) continue;  // its own midpoints say nothing of it
    const double orb = DialDistance(lon, m.lon);
    if (orb <= orbDeg) out.push_back({p, m, orb});
  }
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                   [](const MidpointContact& x, const MidpointContact& y) { return x.orb < y.orb; });
}

}  // namespace

std::vector<MidpointContact> MidpointTree(const ReadingChart& c, int p, double orbDeg) {
  std::vector<MidpointContact> out;
  if (p < 1 || p > kMidPoints || !(orbDeg >= 0)) return out;
  AppendTree(c, Midpoints(c), p, orbDeg, out);
  return out;
}

std::vector<MidpointContact> MidpointContacts(const ReadingChart& c, double orbDeg) {
  std::vector<MidpointContact> out;
  if (!(orbDeg >= 0)) return out;
  const std::vector<Midpoint> mids = Midpoints(c);
  for (int p = 1; p <= kMidPoints; ++p) AppendTree(c, mids, p, orbDeg, out);
  return out;
}

std::string MidpointName(const Midpoint& m) {
  return std::string(MidPointName(m.a)) + "/" + std::string(MidPointName(m.b));
}

std::string DialText(double deg) {
  // The degrees and minutes the body list would show at this longitude, so
  // that a midpoint's place and its place on the dial agree to the minute.
  const PositionParts p = SplitPositionParts(DialPosition(deg));
  if (!p.finite) return "--°--'";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d°%02d'", (p.sign - 1) * 30 + p.deg, p.min);
  return buf;
}

std::string OrbText(double deg) {
  const long m = RoundedMinutes(deg, 0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%ld°%02ld'", m / 60, m % 60);
  return buf;
}

std::vector<std::string> MidpointLines(const std::vector<Midpoint>& mids) {
  std::vector<std::string> out;
  out.reserve(mids.size());
  for (const Midpoint& m : mids)
    out.push_back(MidpointName(m) + "  " + SignDegreeText(m.lon) + "  " + XhTr("xh::Reading", "90°盤") +
                  " " + DialText(m.dial));
  return out;
}

std::vector<std::string> MidpointContactLines(const std::vector<MidpointContact>& contacts) {
  std::vector<std::string> out;
  out.reserve(contacts.size());
  for (const MidpointContact& k : contacts)
    out.push_back(std::string(MidPointName(k.point)) + " = " + MidpointName(k.mid) + "  " +
                  OrbText(k.orb));
  return out;
}

}  // namespace xh::reading
