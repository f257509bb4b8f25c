// Text form of positions: sign and branch, degrees, minutes, retrograde
// mark; the body list and the house list lines.
//
// Widths count characters (a Chinese character is one character and two
// display columns): FullText of a named body is 18 characters when direct
// (name 2, three spaces, sign and branch 3, DD, 度, MM, 分, four spaces) and
// 17 when retrograde (" 逆 " is 3 characters, 4 columns).
#pragma once

#include <string>

#include "core/arrays.h"

namespace xh {

struct PositionText {
  std::string full;    // name(2) + "   " + sign(3) + DD度MM分 + " 逆 " or 4 spaces
  std::string tail;    // last 16 characters of full
  std::string short_;  // "+DD MM" / "-DD MM", six characters: a declination's
                       // whole degrees (to 90), else the degrees in the sign
};

// index: body 1..12 (12, or any other index, has no name); value: signed
// degrees, negative marks a retrograde body or a southern declination. The
// magnitude is rounded to single; minutes are rounded half up and 60 shows
// as 59 of the same degree. A magnitude of 360 or more is read modulo 360
// for the sign. A value that is not finite gives a placeholder of the same
// width ("－－－--度--分", " -- --").
PositionText FormatPosition(int index, double value);

// Sign 1..12, degrees 0..29 and minutes 0..59 of a position as its text
// shows them (the magnitude of value, rounded as FormatPosition rounds it);
// finite false for a value that is not a number.
struct PositionParts {
  bool finite = false;
  int sign = 0, deg = 0, min = 0;
};
PositionParts SplitPositionParts(double value);

// Texts(1..11): full text of each body followed by the short text of its
// declination. signedLon: PlanetLonSigned; decl: PlanetDecl (degrees).
TextArray FormatPlanetList(const PosArray& signedLon, const PosArray& decl);
// The same texts written over texts(1..11), reusing their room; the other
// elements are left as they are.
void FormatPlanetListInto(const PosArray& signedLon, const PosArray& decl, TextArray& texts);
// One line of the body list for a point that is not one of the bodies (an
// added point): name (two characters), the position as the bodies' and the
// short text of its declination.
std::string FormatNamedPosition(const std::string& name, double signedLon, double decl);

// Texts(1..12): "第" + Str(n) + "宮 " + tail of the cusp + short text of its
// declination, e.g. "第 10宮    雙魚亥03度12分    -10 41".
TextArray ListCusps(const PosArray& cusps, const PosArray& cuspDecl);
// The same texts written over texts(1..12), reusing their room.
void ListCuspsInto(const PosArray& cusps, const PosArray& cuspDecl, TextArray& texts);

}  // namespace xh
