// Planet positions from the orbital-elements file planet.dat.
#pragma once

#include <array>
#include <ctime>
#include <cstddef>
#include <istream>
#include <string>

#include "core/arrays.h"

namespace xh {

// Outcome of a computation that reads planet.dat: ok, or a message naming
// the file and what is wrong with it (missing, short, which number).
struct EphemerisStatus {
  bool ok = true;
  std::string message;
  // Set when planet.dat is sound but the moment lies beyond the reach of its
  // orbital elements: the input is to blame, not the file.
  bool momentOutOfReach = false;
};

// planet.dat holds exactly this many numbers; whatever follows is not read.
inline constexpr std::size_t kPlanetDatCount = 393;
inline constexpr const char* kPlanetDatName = "planet.dat";

// The numbers of planet.dat in file order: nine body records of sixteen
// numbers (Earth, Mercury .. Pluto), each of Jupiter .. Pluto followed by its
// block of coordinate corrections.
using PlanetNumbers = std::array<double, kPlanetDatCount>;

// Heliocentric ecliptic position, astronomical units.
struct HelioPoint {
  double x = 0;
  double y = 0;
  double z = 0;
};
// Index 1 the Earth, 3..10 Mercury .. Pluto, as in PosArray.
using HelioArray = std::array<HelioPoint, 15>;

// Reads the first 393 numbers from `in` and nothing after them. Numbers are
// separated by commas or line breaks; blanks around a number and blank
// lines are ignored. `fileName` only goes into the messages: a missing
// number (file too short), an empty item or an item that is not a number is
// reported with its count and line. Never throws; on failure `out` may be
// partly filled.
EphemerisStatus ParsePlanetDat(std::istream& in, const std::string& fileName, PlanetNumbers& out);

// Finds planet.dat (the current directory first, then beside the running
// program: its own folder, ../share/xingheng, ../data) and parses it.
EphemerisStatus ReadPlanetDat(PlanetNumbers& out);

// The wall clock ReadPlanetDat compares a file's last change with (a file
// changed within the last two seconds is read again every time, since a
// change just after the reading could keep its stamp). Tests set another
// clock; nullptr gives back the system's (CLOCK_REALTIME).
using WallClock = struct timespec (*)();
void SetPlanetDatClock(WallClock clock);

// While one stands, ComputePlanets on this thread takes these numbers (read
// once, for a run over many charts) instead of finding and reading
// planet.dat for every chart.
class PlanetDatScope {
 public:
  explicit PlanetDatScope(const PlanetNumbers& numbers);
  ~PlanetDatScope();
  PlanetDatScope(const PlanetDatScope&) = delete;
  PlanetDatScope& operator=(const PlanetDatScope&) = delete;

 private:
  const PlanetNumbers* previous_;
};

// The numbers of the PlanetDatScope standing on this thread, or nullptr.
const PlanetNumbers* PlanetDatInScope();

// The positions from numbers already read (what ComputePlanets does after
// reading the file). When `helio` is given it also receives each body's
// heliocentric position after the corrections. Writes non-finite values
// if the numbers are absurd; ComputePlanets checks for that.
void ComputePlanetsFrom(const PlanetNumbers& numbers, double t, PosArray& lon, PosArray& lat,
                        HelioArray* helio = nullptr);

// Geocentric ecliptic longitude and latitude of Mercury to Pluto (3..10),
// a provisional Sun (1) and the mean node (11) at t, Julian centuries since
// JD 2415020. Reads planet.dat on every call. lon: degrees, negative marks a
// retrograde body; elements 2 and 12 untouched. lat: degrees (single
// values), elements 1 and 3..10 written. On failure nothing is written.
EphemerisStatus ComputePlanets(double t, PosArray& lon, PosArray& lat);

// One of Mercury to Pluto (body 3..10) as ComputePlanets gives it, bit for
// bit: lon[body] and lat[body] written, nothing else; the Earth's record
// and the body's alone computed. Body 0: nothing written, only whether
// ComputePlanets would succeed at t (the Earth computed, every orbit's
// eccentricity checked). On failure the status ComputePlanets gives (and
// what it writes).
EphemerisStatus ComputePlanet(double t, int body, PosArray& lon, PosArray& lat);

}  // namespace xh
