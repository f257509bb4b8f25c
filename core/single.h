// The one narrowing from double to single precision.
//
// Every place where the chart arithmetic holds a value as an IEEE binary32
// number calls Sng, so a reader sees each precision drop and the build
// (-Wfloat-conversion) rejects any unmarked one.
#pragma once

namespace xh {

// x rounded to single precision (round to nearest, ties to even).
constexpr float Sng(double x) { return static_cast<float>(x); }

}  // namespace xh
