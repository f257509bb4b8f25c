// Accuracy of the chart ephemeris against the reference positions: for each
// body the largest and the RMS error of the geocentric longitude and
// latitude, arc minutes, over each set of moments.
//
//   accuracy-check PLANET_DAT LABEL REF [LABEL REF ...]
//   accuracy-check --precise|--precise-tt LABEL REF [LABEL REF ...]
//
// The planets come from planet.dat through ComputePlanetsFrom, the Sun and
// the Moon from RefinePositions, exactly as a chart gets them. The planets
// and the Moon are compared with the apparent positions referred to the mean
// equinox of date; the Sun, whose series includes the nutation, with the
// true equinox. Fails when a planet's largest longitude error over the first
// set exceeds its limit.
//
// --precise checks the precise positions instead (the Swiss Ephemeris
// library, apparent positions of the true equinox of date, as 精密星曆 draws
// them at the reference's universal time, through the library's Delta T)
// against the same reference brought to the true equinox; the differences
// include those of the two Delta T models. --precise-tt compares at the
// reference's terrestrial time, the ephemerides alone, and fails when a
// body's largest longitude error over the first set exceeds kPreciseLimit.
//
// This tool links the Swiss Ephemeris library: AGPL-3.0-or-later.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/ephemeris/planets.h"
#include "core/ephemeris/refine.h"
#include "core/precise/library_ephemeris.h"
#include "tools/fit-planets/reference.h"

namespace {

using xh::fit::LonDiff;
using xh::fit::RefMoment;

const char* kNames[] = {"",
                        "太陽 Sun",
                        "太陰 Moon",
                        "水星 Mercury",
                        "金星 Venus",
                        "火星 Mars",
                        "木星 Jupiter",
                        "土星 Saturn",
                        "天王星 Uranus",
                        "海王星 Neptune",
                        "冥王星 Pluto"};

// Largest longitude error allowed over the first set, arc minutes.
const double kLimit[] = {0, 0, 0, 0.92, 1.41, 3.60, 0.59, 1.90, 0.25, 0.08, 0.09};

// Largest longitude error of the precise positions at the same terrestrial
// time over the first set, arc minutes (the reference's series are
// truncated; its Pluto is integrated apart).
const double kPreciseLimit[] = {0, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2};

struct Stats {
  double maxLon = 0, sumLon = 0, maxLat = 0, sumLat = 0;
  double worstJd = 0;
  int n = 0;
};

// numbers: planet.dat's; none: the library's at the reference's universal
// time (tt false) or at its terrestrial time (tt true).
std::vector<Stats> Measure(const xh::PlanetNumbers* numbers, const std::vector<RefMoment>& refs,
                           bool tt = false) {
  std::vector<Stats> s(11);
  for (const RefMoment& m : refs) {
    xh::PosArray lon{}, lat{};
    double sunMotion = 0;
    if (numbers) {
      xh::ComputePlanetsFrom(*numbers, m.T(), lon, lat);
      xh::RefinePositions(m.jdUt, lon, lat, sunMotion);
    } else {
      xh::EphemerisSource source{};
      const xh::EphemerisStatus st = tt ? xh::LibraryBodiesTt(m.jdTt, lon, lat, sunMotion, source)
                                        : xh::LibraryBodies(m.jdUt, lon, lat, sunMotion, source);
      if (!st.ok) continue;
    }
    for (std::size_t b = 1; b <= 10; ++b) {
      const double refLon = b == 1 || !numbers ? m.lon[b] + m.dpsi : m.lon[b];
      const double dLon = LonDiff(std::fabs(lon[b]), refLon) * 60 *
                          std::cos(m.lat[b] * 3.141592653589793 / 180);
      const double dLat = (lat[b] - m.lat[b]) * 60;
      Stats& st = s[b];
      if (std::fabs(dLon) > st.maxLon) {
        st.maxLon = std::fabs(dLon);
        st.worstJd = m.jdUt;
      }
      st.maxLat = std::max(st.maxLat, std::fabs(dLat));
      st.sumLon += dLon * dLon;
      st.sumLat += dLat * dLat;
      ++st.n;
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr,
                 "usage: accuracy-check PLANET_DAT|--precise|--precise-tt LABEL REF [LABEL REF ...]\n"
                 "licence: AGPL-3.0-or-later (links the Swiss Ephemeris library)\n");
    return 2;
  }
  const std::string mode = argv[1];
  const bool tt = mode == "--precise-tt";
  const bool precise = tt || mode == "--precise";
  xh::PlanetNumbers numbers{};
  if (!precise) {
    std::ifstream in(argv[1], std::ios::binary);
    const xh::EphemerisStatus s = xh::ParsePlanetDat(in, argv[1], numbers);
    if (!s.ok) {
      std::fprintf(stderr, "%s\n", s.message.c_str());
      return 1;
    }
  }
  std::vector<std::string> labels;
  std::vector<std::vector<Stats>> sets;
  std::vector<std::size_t> counts;
  for (int k = 2; k + 1 < argc; k += 2) {
    std::string error;
    const std::vector<RefMoment> refs = xh::fit::LoadReference(argv[k + 1], error);
    if (refs.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    labels.push_back(argv[k]);
    sets.push_back(Measure(precise ? nullptr : &numbers, refs, tt));
    counts.push_back(refs.size());
  }
  std::printf("Errors in arc minutes (max / RMS):");
  for (std::size_t k = 0; k < labels.size(); ++k)
    std::printf("  %s: %zu moments;", labels[k].c_str(), counts[k]);
  std::printf("\n\n| Body |");
  for (const std::string& l : labels) std::printf(" %s longitude | %s latitude |", l.c_str(), l.c_str());
  std::printf("\n|---|");
  for (std::size_t k = 0; k < labels.size(); ++k) std::printf("---|---|");
  std::printf("\n");
  bool ok = true;
  for (std::size_t b = 1; b <= 10; ++b) {
    std::printf("| %s |", kNames[b]);
    for (const std::vector<Stats>& set : sets) {
      const Stats& st = set[b];
      std::printf(" %.2f / %.2f | %.2f / %.2f |", st.maxLon, std::sqrt(st.sumLon / st.n), st.maxLat,
                  std::sqrt(st.sumLat / st.n));
    }
    std::printf("\n");
    const double limit = tt ? kPreciseLimit[b] : precise ? 0 : kLimit[b];
    if (limit > 0 && sets[0][b].maxLon > limit) {
      std::fprintf(stderr, "%s: largest longitude error %.3f' (JD %.4f) exceeds %.2f'\n", kNames[b],
                   sets[0][b].maxLon, sets[0][b].worstJd, limit);
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
