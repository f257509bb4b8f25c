// The contact table (交角, window Form5): every contact between the ten
// bodies of an outer set of positions (transits, progressions, synastry,
// returns, lunation periods) and the twelve natal points -- aspects,
// antiscia (映) and parallels (緯照) -- each with its good/bad tag (吉凶) and
// a short interpretation (解釋) chosen by the pair of bodies.
//
// The computation returns the rows; the window (or the command-line
// program) shows them. Column positions are twips from the left edge of
// Form5's client area.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_state.h"
#include "core/arrays.h"
#include "core/ephemeris/planets.h"
#include "wheel/canvas.h"

namespace xh {

// Column positions of the table, twips.
inline constexpr int kContactColBody = 10;        // outer body and its position
inline constexpr int kContactColBodyDecl = 500;   // outer body's declination (parallels)
inline constexpr int kContactColAspect = 1800;    // aspect label, 映, 緯照
inline constexpr int kContactColPoint = 2300;     // natal point
inline constexpr int kContactColPointPos = 3000;  // natal longitude / antiscion / declination
inline constexpr int kContactColOrb = 3700;       // orb, whole minutes
inline constexpr int kContactColMinute = 4000;    // "分"
inline constexpr int kContactColTag = 4300;       // 吉凶, then 解釋 directly after it
inline constexpr int kContactColText = 4800;      // heading 解釋

// One printed item of a line: its text at x twips on the current line.
struct TableCell {
  int x;
  std::string text;
};

enum class ContactKind { Aspect, Antiscion, Parallel };

struct ContactRow {
  ContactKind kind;
  int p;                         // outer body 1..10
  int q;                         // natal point 1..12 (11 中天, 12 東昇)
  int k;                         // aspect 1..9 of the transit aspect table; 0 for 映 and 緯照
  int minutes;                   // orb in whole minutes, truncated
  std::vector<TableCell> cells;  // the items before the tag, in column order
  std::string tag;               // 吉凶 ("" when the pair has none)
  std::string text;              // 解釋, printed directly after the tag ("" when none)
};

// Tag and text of the pair (outer body p, natal point q); both empty for a
// pair without an entry, or indexes out of range.
struct Interpretation {
  std::string_view tag;
  std::string_view text;
};
Interpretation TransitInterpretation(int p, int q);

// The comparisons of the table, for a search that must agree with it.
// Angle of aspect k (1..9) of the table, degrees: the last three
// characters of its code.
double TransitAspectAngle(int k);
// Separation of an outer longitude from a natal point, degrees in [0, 180]:
// Norm360(|outer - |natal||), folded at 180.
double AspectSeparation(double outerLonDeg, double natalLonDeg);
// Distance of an outer longitude from a natal antiscion, degrees in
// [0, 180]: Norm360(outer - |antiscion|), folded at 180.
double AntiscionDistance(double outerLonDeg, double antiscionDeg);
// Distance of two declinations regardless of their sides, degrees.
double ParallelDistance(double outerDeclDeg, double natalDeclDeg);
// Whole minutes of an orb in degrees, truncated (0 for anything below one
// minute; an orb that is not a number gives a large value).
int OrbMinutes(double orbDeg);
// Whether the table lists the contact: aspect k with orb e = |sep - angle|
// (inclusive), an antiscion within 2.5 degrees (inclusive), a parallel of
// at most 50 whole minutes.
bool AspectListed(int k, double separationDeg);
// The same with the orb orbDeg (ContactAspectOrb).
bool AspectListed(int k, double separationDeg, double orbDeg);
// The orb of aspect k (1..9 of the table) between outer body p (1..10) and
// natal point q (1..12) in the orbs between two charts of a profile (預設:
// TransitOrb(k)).
double ContactAspectOrb(const OrbTable& orbs, int k, int p, int q);
// The orbs the contact table of s takes: those of its profile when the
// user chose that it follows it (s.ContactsFollowOrbs), else its own.
const OrbTable& ContactTableOrbs(const ChartState& s);
bool AntiscionListed(double distanceDeg);
bool ParallelListed(double distanceDeg);
// Parallels are listed below this distance, degrees (51 minutes).
inline constexpr double kParallelLimitDeg = 51.0 / 60.0;
inline constexpr double kAntiscionOrbDeg = 2.5;

// The contact rows in loop order: all aspect rows (p, then q, then k), then
// the antiscion rows, then the parallel rows. Orbs are inclusive. Reads
// s.PointAntiscion and s.PointDecl (natal) and s.PlanetDecl (declinations
// of the outer bodies, computed by the caller just before). outerLon(1..10)
// are replaced by their absolute values (a negative value marks a retrograde
// body; its text carries the mark). natalPoints(1..12): the natal points,
// as the callers pass s.PointLon.
std::vector<ContactRow> ShowTransitTable(const ChartState& s, PosArray& outerLon,
                                         const PosArray& natalPoints);

// The positions of the bodies at Julian day jd (UT) against the current
// natal chart: overwrites ChartT, PlanetLonSigned, PlanetLat, PlanetLon,
// PlanetRA and PlanetDecl with those of the moment, then builds the rows.
// On failure (planet.dat, or a jd that is not finite) the state is left as
// it was and rows is emptied.
EphemerisStatus ShowPeriodTransits(ChartState& s, double jd, std::vector<ContactRow>& rows);

// The window's drawing of the table: clears the canvas, prints an empty
// line, the heading, a line of 100 "-" and the rows, each item at its
// column (the canvas' units are twips).
void DrawTransitTable(Canvas& canvas, const std::vector<ContactRow>& rows);

// A row as one line of text, its items in column order separated by a tab
// (the tag and the text as two items; empty items kept).
std::string ContactRowTabText(const ContactRow& row);

}  // namespace xh
