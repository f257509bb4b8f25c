// 恆星 on the wheel (WheelLook::fixedStars): a short tick outside the zodiac
// band's outer circle at the longitude of each fixed star, and beside the
// ticks of the stars within kStarMarkOrbDeg of a body or an angle their
// names, each placed where it overlaps no other name, the band or the
// page's header and option lines (moved along the rim as far as needed,
// joined to its tick by a thin line, or left out where no place is free).
#pragma once

#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "core/fixed_stars.h"
#include "wheel/main_view.h"

namespace xh {

// A star named on the wheel when a body or angle is within 1° of it.
inline constexpr double kStarMarkOrbDeg = 1.0;
// Radii of the marks, user units: the tick from the band's outer circle
// (270) to kStarTickRadius; the names from kStarNameRadius outwards.
inline constexpr double kStarTickRadius = 278;
inline constexpr double kStarNameRadius = 280;
// Font size of the names, points.
inline constexpr double kStarNamePoints = 7;

struct StarMark {
  double lonDeg = 0;   // degrees
  std::string name;    // "軒轅十四"
  bool named = false;  // its name is drawn
};

// The marks of stars: named those within kStarMarkOrbDeg in longitude of
// one of lon(1..10), asc or mc (degrees).
std::vector<StarMark> StarMarksOf(const std::vector<FixedStarPosition>& stars, const PosArray& lon,
                                  double asc, double mc);

// Draws marks on the wheel oriented on cusps(1) in view.look's colours
// (ticks, names and the lines joining them in the text colour); header and
// optionLines are the page's lines at its top and bottom (9 points), which
// no name overprints. Leaves draw width 1 and the font of the names.
void DrawStarMarks(MainView& view, const std::vector<StarMark>& marks, const PosArray& cusps,
                   const std::vector<std::string>& header, const std::vector<std::string>& optionLines);

}  // namespace xh
