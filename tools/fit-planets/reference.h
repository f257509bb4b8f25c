// Reference positions written by reference.mjs: the independent ephemeris
// the fit and the accuracy check compare planet.dat against.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace xh::fit {

struct Xyz {
  double x = 0, y = 0, z = 0;
};

struct RefMoment {
  double jdUt = 0;
  double jdTt = 0;
  double dpsi = 0;               // nutation in longitude, degrees
  std::array<Xyz, 11> helio{};   // 1 Earth, 3..10 Mercury .. Pluto: heliocentric, AU
  std::array<double, 11> lon{};  // 1 Sun, 2 Moon, 3..10: apparent geocentric, degrees
  std::array<double, 11> lat{};
  double T() const { return (jdUt - 2415020) / 36525; }
};

// Reads the file; on failure returns an empty list and sets `error`.
std::vector<RefMoment> LoadReference(const std::string& path, std::string& error);

// Difference of two longitudes in degrees, in (-180, 180].
double LonDiff(double a, double b);

}  // namespace xh::fit
