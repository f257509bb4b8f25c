// Aspects, antiscia and parallels of one chart: the lines of the aspect list.
#pragma once

#include <string>
#include <vector>

#include "core/arrays.h"

namespace xh {

// Aspect lines among bodies 1..10 (strict orbs of the natal aspect codes).
std::vector<std::string> ListAspects(const PosArray& lon);

// Antiscion lines among bodies 1..10 (within 3 degrees).
std::vector<std::string> ListAntiscia(const PosArray& lon, const PosArray& antiscia);

// Parallel lines among bodies 1..10 (within 60 whole minutes).
std::vector<std::string> ListParallels(const PosArray& decl);

// Aspect index k (1..6) of each drawn chord, for the wheel: the pairs
// (p, q) whose single-precision separation lies strictly within the orb of
// one of the aspects 會, 沖, 拱, 刑 and both 半刑.
struct AspectChord {
  int p, q, k;
};
std::vector<AspectChord> FindAspectChords(const PosArray& lon);

// Angle and orb read from a natal aspect code string (k = 1..9).
int AspectAngle(int k);
int AspectOrb(int k);

}  // namespace xh
