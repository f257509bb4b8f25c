// The chart wheel: rings, houses, zodiac band with sign glyphs and ticks,
// body markers and characters, the inner ring of a bi-wheel and the aspect
// chords. Centre (280, 290) in the main window's user units.
#pragma once

#include "core/arrays.h"
#include "wheel/canvas.h"
#include "wheel/main_view.h"

namespace xh {

// Draws the wheel oriented on cusps(1) and fills view.List1 (bodyTexts
// 1..11) and view.List2 (cuspTexts 1..12). Sets lon(12) to the south node.
void DrawChartWheel(MainView& view, PosArray& lon, const PosArray& cusps,
                    const TextArray& bodyTexts, const TextArray& cuspTexts);

// Natal bodies 1..11 on the ring of radius 120, oriented on cusps(1).
void DrawInnerRing(Canvas& canvas, const PosArray& lon, const PosArray& cusps);

// Coloured chords between bodies in the aspects 會 沖 拱 刑 半刑.
void DrawAspectLines(Canvas& canvas, const PosArray& lon, const PosArray& cusps);

// Sign glyph s (1 白羊 .. 12 雙魚) about anchor (x, y) in palette colour qb.
void DrawSignGlyph(Canvas& canvas, int sign, double x, double y, int qb);

}  // namespace xh
