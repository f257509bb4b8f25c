// Options of the reading commands that xingheng-cli shares among them.
#pragma once

#include <optional>
#include <string_view>

#include "cli/common.h"

namespace xh::cli {

// The orb of option `name`, typed as degrees.minutes (1.30 is 1°30'), into
// deg (degrees) when given; left alone otherwise. An exit status when it is
// no such number, its minutes reach 60, or it lies outside 0..maxDeg
// (told on standard error).
std::optional<int> ReadOrbOption(const Args& args, std::string_view name, double maxDeg, double& deg);

}  // namespace xh::cli
