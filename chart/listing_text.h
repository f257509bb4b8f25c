// The names and words of the listings in the installed language
// (core/text.h, context "xh::Listing"). Without a translator each is the
// tables' own text, so that every listing stays as it has always been; a
// translated name is padded with blanks to the display width of the widest
// of its kind, so that the columns after it still line up.
#pragma once

#include <string>

namespace xh {

// The words of the lines (度, 分, 誤差 …) are marked where they are used,
// XhTr("xh::Listing", "度").
inline constexpr const char* kListingContext = "xh::Listing";

// Bodies 1..12 as the lists name them: the first two characters of
// PlanetName (太陽 … 天王 … 羅喉); 12 and any other index nothing.
const std::string& ListBodyName(int body);
// Points 1..12 by their full names (PointName: 天王星 …, 中天, 東昇), not padded.
const std::string& ListPointName(int point);
// Sign 1..12 with its earthly branch (白羊戌 …).
const std::string& ListSignText(int sign);
// The aspect labels 1..9 of the aspect lines (the first four characters
// of AspectLabel: " 會  ", "半刑 " …); each kind has a name of its own in
// other languages (半刑 is 45 and 135 degrees).
const std::string& ListAspectLabel(int kind);
// The label of the aspect of angle degrees (0, 30, 45 … 180) without its
// blanks, as the tables of contacts show it (their kinds are numbered
// otherwise): 會, 半刑 …; "" for an angle that is no aspect.
std::string ListAspectOfAngle(int angle);

}  // namespace xh
