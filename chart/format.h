// Text form of positions: sign and branch, degrees, minutes, retrograde
// mark; the body list and the house list lines.
#pragma once

#include <string>

#include "core/arrays.h"

namespace xh {

struct PositionText {
  std::string full;   // name(2) + "   " + sign(3) + DD度MM分 + " 逆 " or 4 spaces
  std::string tail;   // last 16 characters of full
  std::string short_; // "+DD MM" / "-DD MM"
};

// index: body 1..12 (12 has no name); value: signed degrees. A value that is
// not finite gives a placeholder text of the same width.
PositionText FormatPosition(int index, double value);

// Texts(1..11): full text of each body followed by the short text of its
// declination.
TextArray FormatPlanetList(const PosArray& signedLon, const PosArray& decl);

// Texts(1..12): "第 n宮 " + tail of the cusp + short text of its declination.
TextArray ListCusps(const PosArray& cusps, const PosArray& cuspDecl);

}  // namespace xh
