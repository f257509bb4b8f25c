// The chart wheel: rings, houses, zodiac band with sign glyphs and ticks,
// body markers and characters, the inner ring of a bi-wheel and the aspect
// chords. Centre (280, 290) in the main window's user units (canvas.h).
//
// Wheel angle: a longitude lon is drawn at theta = lon - cusps(1), held as a
// single, 360 added when negative; the point of radius r is
// (280 - r*cos theta, 290 + r*sin theta): 0 on the left (the Ascendant),
// 90 at the bottom, 180 on the right, 270 at the top. The zodiac band is
// turned by the whole degrees of the Ascendant only.
//
// Nothing here throws. A non-finite longitude or cusp draws nothing of what
// depends on it (its marker, character, chord, cusp line or house number);
// the fixed rings are always drawn.
#pragma once

#include <array>
#include <vector>

#include "core/arrays.h"
#include "wheel/canvas.h"
#include "wheel/main_view.h"
#include "wheel/placement.h"
#include "wheel/wheel_look.h"

namespace xh {

// Wheel centre and ring radii, user units.
inline constexpr double kWheelX = 280;
inline constexpr double kWheelY = 290;
inline constexpr double kOuterRingRadius = 270;  // the zodiac band's outer circle
inline constexpr double kBodyRingRadius = 155;
inline constexpr double kInnerRingRadius = 120;

// The houses a chart without its birth time (時辰不詳) is drawn in: none,
// cusp 1 at 0 so that 0 白羊 lies on the left, the others NaN. Drawn with
// view.map.houses false.
PosArray TimeUnknownCusps();

// Wheel angle of lon (degrees) on a wheel whose Ascendant is asc (degrees):
// Sng(lon - asc), plus 360 (again a single) when negative. In [0, 360] for
// longitudes and Ascendant in [0, 360]; NaN when either is NaN.
float WheelAngle(double lon, double asc);

// Spreads the characters of bodies 1..12 (lon(12) must hold the south node)
// over the slots. The body table is sorted by wheel angle, highest first.
// Each body takes the first slot from its home slot on counterclockwise
// (after 122 comes 1) that is not taken and where its character, measured
// in measure's current font (TextWidth by TextHeight, top left at the
// slot's place), overlaps no character placed before. The characters take
// their places counterclockwise round the wheel from the body just past the
// widest empty arc, so a character pushed on only meets characters on its
// clockwise side and a group keeps the order of its markers. Characters
// clear of each other keep their home slots; no two characters' boxes
// overlap.
WheelTables SpreadBodies(const PosArray& lon, const PosArray& cusps, const Canvas& measure);

// Draws the wheel in view.look (the classic style below; the modern one in
// wheel/modern.cpp) and records in view.map what it drew where.
// Classic: oriented on cusps(1): rings, horizon line, cusp lines
// (4, 7, 10 black to radius 300), house numbers, sign boundaries, glyphs,
// degree ticks and the twelve bodies; sets lon(12) = Norm360(lon(11) + 180)
// (the south node), keeps the spreading in view.Wheel and refills
// view.List1 with bodyTexts(1..11) and view.List2 with cuspTexts(1..12),
// each after removing at most 11 (12) old items from the front. Leaves draw
// width 2, font size 12 and a body colour as text colour. Without houses
// (view.map.houses false) neither style draws a house line, house number
// or angle, and view.List2 gets no cusp lines.
void DrawChartWheel(MainView& view, PosArray& lon, const PosArray& cusps, const TextArray& bodyTexts,
                    const TextArray& cuspTexts);

// Marker and character of body (1..12) on the main ring, the character at
// its place in tables: StartBody (font size 12, draw width 2, text colour
// 0), then DrawPlacedBody. A character away from its home slot is joined to
// its marker by a thin line (draw width 1, in the body's colour).
// Colours from col (the default: the program's own).
void PlaceBody(Canvas& canvas, int body, const PosArray& lon, const PosArray& cusps,
               const WheelTables& tables, const WheelColours& col = ColoursOf({}));
void StartBody(Canvas& canvas, const WheelColours& col = ColoursOf({}));
void DrawPlacedBody(Canvas& canvas, int body, const PosArray& lon, const PosArray& cusps,
                    const WheelTables& tables, const WheelColours& col = ColoursOf({}));

// Natal bodies 1..11 on the ring of radius 120, oriented on cusps(1), each
// character shifted up and left by its own fixed offset. Where characters
// would overlap they are spread as on the main ring: in the same order, a
// character that would overlap one placed before moves counterclockwise
// along the ring in steps of 1 degree (keeping its offset) until it is
// clear, and a thin line in its colour joins it to its marker.
void DrawInnerRing(Canvas& canvas, const PosArray& lon, const PosArray& cusps,
                   const WheelColours& col = ColoursOf({}));
// The inner ring in view.look, recorded in view.map: the classic ring above,
// or the modern style's inner band (bodyTexts: the natal lines, whose 逆
// marks the retrograde bodies).
void DrawInnerRing(MainView& view, const PosArray& lon, const PosArray& cusps,
                   const TextArray& bodyTexts);
// The boxes of the characters DrawInnerRing places for lon (those that have
// a place), measured in measure's current font (the ring's: 12 points).
std::vector<CharacterBox> InnerRingBoxes(const PosArray& lon, const PosArray& cusps,
                                         const Canvas& measure);

// The body marker: a circle of radius 3 about (x, y) in palette colour qb.
void DrawBodyMarker(Canvas& canvas, double x, double y, int qb);

// Prints the character of body (1..12: 日 月 水 金 火 木 土 天 海 冥 羅 計) with
// its top left at (x, y) in palette colour qb, ending the line.
void DrawBodyGlyph(Canvas& canvas, int body, double x, double y, int qb);

// Character and colours of a body (1..12); the south node has no inner ring
// colour (-1).
const char* BodyCharacter(int body);
int BodyMainColour(int body);
int BodyInnerColour(int body);
int BodyInnerOffset(int body);

// Coloured chords between bodies 1..10 in the aspects 會 沖 拱 刑 半刑 (the
// separation held as a single, strictly within the orb), on the body ring.
void DrawAspectLines(Canvas& canvas, const PosArray& lon, const PosArray& cusps,
                     const WheelColours& col = ColoursOf({}));
// The chords in view.look, recorded in view.map: the classic ones above, or
// the modern style's (every aspect kind of the list, in the colour of its
// kind, the minor ones dashed, on the aspect circle).
void DrawAspectLines(MainView& view, const PosArray& lon, const PosArray& cusps);

// The chord between bodies p and q in the colour of aspect k (1..6):
// 15 (會, white on the white canvas), 12, 2, 9, 10, 10. Draw width 1.
void DrawAspectLine(Canvas& canvas, int p, int q, int k, const PosArray& lon, const PosArray& cusps,
                    const WheelColours& col = ColoursOf({}));

// Sign glyph s (1 白羊 .. 12 雙魚) about anchor (x, y) in palette colour qb,
// in the caller's draw width. Every glyph stays within 15 units of its
// anchor. A sign outside 1..12 draws nothing.
// scale: the glyph's size (1: as in the sign band).
void DrawSignGlyph(Canvas& canvas, int sign, double x, double y, int qb, double scale = 1);

// Element colour of sign s: fire 12, earth 6, air 5, water 9.
int SignColour(int sign);

}  // namespace xh
