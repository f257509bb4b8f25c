// The square root as the computations take it: std::pow(x, 0.5), bit for
// bit, at nearly the cost of std::sqrt.
#pragma once

namespace xh {

// Exactly std::pow(x, 0.5) for every x. The two differ now and then: sqrt
// is correctly rounded, pow is within 0.52 of a unit in the last place and
// so may round the other way when the exact root lies very near the middle
// between two doubles (about one input in a thousand). The root is taken by
// std::sqrt; where the exact root lies within 0.05 units of such a middle
// (measured exactly from the remainder x - s*s), and for zero, the
// infinities, NaN and numbers near the ends of the range, by std::pow.
double PowHalf(double x);

}  // namespace xh
