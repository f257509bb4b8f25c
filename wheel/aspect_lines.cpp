// Aspect chords inside the wheel, between the bodies' points on the body
// ring. Which pairs get a chord, and its colour, come from the chart's
// aspect rules (FindAspectChords: 會 沖 拱 刑 半刑, single-precision
// separation strictly within the orb).
#include "chart/aspects.h"
#include "wheel/geometry.h"
#include "wheel/wheel.h"

namespace xh {

void DrawAspectLines(Canvas& canvas, const PosArray& lon, const PosArray& cusps) {
  for (const AspectChord& chord : FindAspectChords(lon)) {
    DrawAspectLine(canvas, chord.p, chord.q, chord.k, lon, cusps);
  }
}

void DrawAspectLine(Canvas& canvas, int p, int q, int k, const PosArray& lon,
                    const PosArray& cusps) {
  if (p < 1 || p > 12 || q < 1 || q > 12 || k < 1 || k > 6) return;
  const auto a = wheel_detail::WheelPoint(
      kBodyRingRadius, WheelAngle(lon[static_cast<std::size_t>(p)], cusps[1]));
  const auto b = wheel_detail::WheelPoint(
      kBodyRingRadius, WheelAngle(lon[static_cast<std::size_t>(q)], cusps[1]));
  canvas.SetDrawWidth(1);
  wheel_detail::SafeLine(canvas, a, b, AspectChordColour(k));
}

}  // namespace xh
