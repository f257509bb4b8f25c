// Aspects, antiscia and parallels of one chart: the lines of the aspect
// list (List3 of the main window: aspects first, then antiscia, then
// parallels). Only bodies 1 (Sun) to 10 (Pluto) take part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/orbs.h"
#include "core/arrays.h"

namespace xh {

// Angle and orb of an aspect code string (name, one orb digit, three angle
// digits), read from its right end: the angle is the number of the last
// three characters, the orb the number of the character before them. An
// empty code gives 0.
int AspectCodeAngle(std::string_view code);
int AspectCodeOrb(std::string_view code);

// Angle and orb (whole degrees) of NatalAspectCode(k), k = 1..9; 0 for any
// other k.
int AspectAngle(int k);
int AspectOrb(int k);

// Separation of two longitudes in degrees, folded into [0, 180] for
// longitudes in [0, 360).
double Separation(double a, double b);

// Whole degrees and minutes of a non-negative angle as the aspect list
// writes them: n = 100*x rounded (ties to even), D = n div 100, M = 60*(x -
// D) rounded (ties to even), 60 minutes carried into the degrees.
struct AspectDegMin {
  double deg;
  double min;
};
AspectDegMin SplitAspectDegMin(double x);

// Aspect lines: for each pair p < q of bodies 1..10 (separation in double)
// and each aspect k = 1..9 whose orb contains the separation strictly, one
// line "太陽 會  太陰 5度 12分  誤差 5度 12分". lon: degrees, elements 1..10.
// orbs: the orbs within one chart of an orb profile (預設: the orb digits
// of the codes).
std::vector<std::string> ListAspects(const PosArray& lon,
                                     const OrbTable& orbs = DefaultOrbProfile().chart);

// Antiscion lines: pairs p < q of bodies 1..10 with |lon p| within 3
// degrees of |antiscia q| (folded across 0 白羊); the line shows the two
// longitudes (not the antiscion) and the distance in whole minutes,
// truncated: "太陽 100 映 土星 79.3 誤    30分".
std::vector<std::string> ListAntiscia(const PosArray& lon, const PosArray& antiscia);
// The antiscion lines of bodies 1..10 against their own antiscia
// (Norm360(540 - lon)), as the transit, return and lunation charts list them.
std::vector<std::string> ListBodyAntiscia(const PosArray& lon);

// Parallel lines: pairs p < q of bodies 1..10 whose absolute declinations
// differ by at most 60 whole minutes (truncated): "太陽 5.18 緯照 火星-5.45
// 誤    27分". decl: signed degrees.
std::vector<std::string> ListParallels(const PosArray& decl);

// A point beside the bodies (an added point): the name its lines show and
// a value (a longitude or a declination, degrees; negative longitude:
// retrograde).
struct NamedValue {
  std::string name;
  double value;
};
// The lines of added points, in the forms above: each point against bodies
// 1..10 and against the points before it in the list. Aspects: "凱龍 會  太陽
// 3度 2分  誤差 3度 2分" (the point first); antiscia: the point's longitude
// within 3 degrees of a body's antiscion or a body's of the point's, then
// the points among themselves; parallels likewise of the declinations.
// The points are of the class Point of the orb profile.
std::vector<std::string> ListExtraAspects(const std::vector<NamedValue>& extra, const PosArray& lon,
                                          const OrbTable& orbs = DefaultOrbProfile().chart);
std::vector<std::string> ListExtraAntiscia(const std::vector<NamedValue>& extra, const PosArray& lon);
std::vector<std::string> ListExtraParallels(const std::vector<NamedValue>& extraDecl,
                                            const PosArray& decl);

// A chord of the wheel: bodies p < q (1..10) in aspect k (1..6: 會, 沖, 拱,
// 刑 and both 半刑) and its colour, a palette number (會 15, 沖 12, 拱 2,
// 刑 9, 半刑 10). The separation is rounded to single and must lie strictly
// within the orb; 半合 and 四合 get no chord.
struct AspectChord {
  int p, q, k;
  int colour;
};
// lastKind 9 takes 半合 and 四合 as well (the modern wheel's chords; their
// colour is 0).
std::vector<AspectChord> FindAspectChords(const PosArray& lon, int lastKind = 6);

// Colour of the chord of aspect k (1..6); 0 for any other k.
int AspectChordColour(int k);

}  // namespace xh
