// Planet positions from the orbital-elements file planet.dat.
#pragma once

#include <string>

#include "core/arrays.h"

namespace xh {

// Outcome of a computation that reads planet.dat: ok, or a message naming
// the file and what is wrong with it (missing, short, which number).
struct EphemerisStatus {
  bool ok = true;
  std::string message;
};

// Geocentric ecliptic longitude and latitude of Mercury to Pluto (3..10),
// a provisional Sun (1) and the mean node (11) at t, Julian centuries since
// JD 2415020. Reads planet.dat on every call. lon: degrees, negative marks a
// retrograde body; elements 2 and 12 untouched. lat: degrees (single
// values), elements 1 and 3..10 written. On failure nothing is written.
EphemerisStatus ComputePlanets(double t, PosArray& lon, PosArray& lat);

}  // namespace xh
