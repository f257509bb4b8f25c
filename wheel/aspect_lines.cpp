// Aspect chords inside the wheel, between the bodies' points on the body
// ring. Which pairs get a chord, and its colour, come from the chart's
// aspect rules (FindAspectChords: 會 沖 拱 刑 半刑, single-precision
// separation strictly within the orb).
#include "chart/aspects.h"
#include "wheel/geometry.h"
#include "wheel/wheel.h"

namespace xh {

void DrawAspectLines(Canvas& canvas, const PosArray& lon, const PosArray& cusps,
                     const WheelColours& col) {
  for (const AspectChord& chord : FindAspectChords(lon)) {
    DrawAspectLine(canvas, chord.p, chord.q, chord.k, lon, cusps, col);
  }
}

void DrawAspectLines(MainView& view, const PosArray& lon, const PosArray& cusps) {
  if (view.look.style == WheelStyle::Modern) {
    wheel_detail::DrawModernChords(view, lon, cusps);
    return;
  }
  DrawAspectLines(view.canvas, lon, cusps, ColoursOf(view.look));
  for (const AspectChord& chord : FindAspectChords(lon)) {
    const auto a = wheel_detail::WheelPoint(
        kBodyRingRadius, WheelAngle(lon[static_cast<std::size_t>(chord.p)], cusps[1]));
    const auto b = wheel_detail::WheelPoint(
        kBodyRingRadius, WheelAngle(lon[static_cast<std::size_t>(chord.q)], cusps[1]));
    if (wheel_detail::Finite(a) && wheel_detail::Finite(b))
      view.map.chords.push_back({0, chord.p, chord.q, chord.k, a.x, a.y, b.x, b.y});
  }
}

void DrawAspectLine(Canvas& canvas, int p, int q, int k, const PosArray& lon, const PosArray& cusps,
                    const WheelColours& col) {
  if (p < 1 || p > 12 || q < 1 || q > 12 || k < 1 || k > 6) return;
  const auto a = wheel_detail::WheelPoint(kBodyRingRadius,
                                          WheelAngle(lon[static_cast<std::size_t>(p)], cusps[1]));
  const auto b = wheel_detail::WheelPoint(kBodyRingRadius,
                                          WheelAngle(lon[static_cast<std::size_t>(q)], cusps[1]));
  canvas.SetDrawWidth(1);
  wheel_detail::SafeLine(canvas, a, b, col.aspect[static_cast<std::size_t>(k)]);
}

}  // namespace xh
