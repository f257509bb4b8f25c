// 1-based position and text arrays of the chart procedures: element 0 is
// unused, elements 1 to 14 are the bodies or points (1 Sun .. 10 Pluto,
// 11 mean node or Midheaven, 12 south node or Ascendant).
#pragma once

#include <array>
#include <string>

namespace xh {

using PosArray = std::array<double, 15>;
using TextArray = std::array<std::string, 15>;

}  // namespace xh
