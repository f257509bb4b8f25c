/*
 * Turns an orb typed as degrees.minutes into decimal degrees, writing the target only once the
 * whole text has passed, so a refused value leaves the caller's default in place.
 */
#include "cli/reading_options.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

#include "core/text.h"

namespace xh::cli {

std::optional<int> ReadOrbOption(const Args& args, std::string_view name, double maxDeg, double& deg) {
  if (!args.Has(name)) return std::nullopt;
  const std::string text = args.Get(name);
  double v = NAN;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  bool ok = ec == std::errc() && end == text.data() + text.size() && std::isfinite(v) && v >= 0 &&
            v <= maxDeg;
  double minutes = 0;
  if (ok) {
    // The digits after the point are minutes: 1.3 and 1.30 are both 1°30'.
    minutes = std::round((v - std::floor(v)) * 100 * 1e6) / 1e6;
    // The rounding above matters here: 8.60 minus 8 gives slightly under 60 minutes in binary and
    // would otherwise pass.
    ok = minutes < 60;
  }
  const double result = ok ? std::floor(v) + minutes / 60 : NAN;
  // The limit is tested again after conversion: with maxDeg 1.4, 1.30 passes as typed but means
  // 1.5 degrees.
  if (!ok || result > maxDeg) {
    std::ostringstream most;
    most << maxDeg;
    std::cerr << FillArgs(XhTr("xh::cli::Message",
                               "--%1 須為 0 至 %2 度的度.分 (如 1.30) / must be degrees.minutes from 0 "
                               "to %2 (such as 1.30): %3"),
                          {name, most.str(), text})
              << '\n';
    return kExitBadInput;
  }
  deg = result;
  return std::nullopt;
}

}  // namespace xh::cli
