// New and full moon finder: the moment of a phase from its lunation number.
//
// Lunation number k: the integer part counts new moons from the new moon of
// 1900 January 1 (k = 0), the fraction picks the phase (.0 new moon, .25
// first quarter, .5 full moon, .75 last quarter); negative k is before 1900.
// The moment is a Julian day JD = 2415020 + W + F, taken as Greenwich time.
// The new- and full-moon corrections serve every phase, so for a quarter the
// result is only a first estimate (see ClassifyLunation).
#pragma once

namespace xh {

// x - m * IntFloor(x / m), the quotient held as single before the floor:
// x reduced into [0, m), give or take the single rounding of the quotient
// (near a multiple of m the result may be a hair below 0 or equal to m).
double FloorMod(double x, float m);

// T: Julian centuries since JD 2415020 (callers pass k / 1236.85).
// W: whole days since JD 2415020 (an integral value, negative before 1900);
// F: day fraction in [0, 1). Every angle passes through single precision on
// its way to radians (DegToRadShort).
void FindLunation(double T, double k, double& W, double& F);

}  // namespace xh
