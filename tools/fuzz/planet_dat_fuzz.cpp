// libFuzzer target: any bytes as planet.dat. The reader must neither crash
// nor read past the 393rd number, and numbers it accepts must not crash the
// computation.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "core/ephemeris/planets.h"

namespace {

bool Parse(const std::string& text, xh::PlanetNumbers& numbers, xh::EphemerisStatus& status) {
  std::istringstream in(text);
  status = xh::ParsePlanetDat(in, "planet.dat", numbers);
  return status.ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  xh::PlanetNumbers numbers{};
  xh::EphemerisStatus status;
  if (!Parse(text, numbers, status)) {
    if (status.message.empty()) __builtin_trap();
    return 0;
  }
  // Whatever follows the last number is never read: the same file with
  // garbage after it gives the same numbers.
  xh::PlanetNumbers again{};
  if (!Parse(text + "\n\x01garbage,x\n", again, status)) __builtin_trap();
  if (std::memcmp(numbers.data(), again.data(), sizeof numbers) != 0) __builtin_trap();
  xh::PosArray lon{}, lat{};
  for (double t : {-5.0, 0.0, 1.0, 3.0}) xh::ComputePlanetsFrom(numbers, t, lon, lat);
  return 0;
}
