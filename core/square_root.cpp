#include "core/square_root.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace xh {

double PowHalf(double x) {
  // Away from the ends of the range, so that neither s*s nor the remainder
  // below leaves the normal numbers.
  if (!(x >= 0x1p-900 && x <= 0x1p900)) return std::pow(x, 0.5);
  const double s = std::sqrt(x);
  const auto bits = std::bit_cast<std::uint64_t>(s);
  constexpr std::uint64_t kExponent = 0x7ff0000000000000u;
  constexpr std::uint64_t kFraction = 0x000fffffffffffffu;
  // At a power of two the doubles below s lie twice as close: leave it to pow.
  if ((bits & kFraction) == 0) return std::pow(x, 0.5);
  // One unit in the last place of s: 2^-52 times the power of two of s.
  const double ulp = std::bit_cast<double>(bits & kExponent) * 0x1p-52;
  // The exact root is s + r / (sqrt(x) + s), r = x - s*s exactly (the
  // remainder of a correctly rounded root is a double, and fma rounds only
  // once): |r| / (2 s ulp) units of the last place away from s. pow's own
  // error before its rounding is at most 0.02 units, so with the exact root
  // nearer than 0.45 units to s pow rounds to s as well.
  const double r = std::fma(-s, s, x);
  if (std::fabs(r) < 0.9 * (s * ulp)) return s;
  return std::pow(x, 0.5);
}

}  // namespace xh
