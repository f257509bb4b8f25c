// The twelve sign glyphs, drawn from lines, circles and arcs about an anchor
// in the middle of each sign of the zodiac band.
#include <cmath>

#include "wheel/geometry.h"
#include "wheel/wheel.h"

namespace xh {
namespace {

// Arc angles as the glyphs hold them: single-precision radians.
constexpr double kHalfPi = 1.5707964f;
constexpr double kThreeQuarterPi = 2.3561945f;
constexpr double kPiS = 3.1415927f;
constexpr double kFiveQuarterPi = 3.9269907f;
constexpr double kThreeHalfPi = 4.712389f;
constexpr double kSevenQuarterPi = 5.497787f;
constexpr double kTwoPiS = 6.2831855f;

// Primitives with offsets from the anchor, all in the glyph's colour.
class Glyph {
 public:
  // k: the size (1, the band's glyphs, gives exactly the offsets listed).
  Glyph(Canvas& c, double x, double y, int qb, double k) : c_(c), x_(x), y_(y), qb_(qb), k_(k) {}
  void Line(double dx1, double dy1, double dx2, double dy2) {
    c_.Line(x_ + k_ * dx1, y_ + k_ * dy1, x_ + k_ * dx2, y_ + k_ * dy2, qb_);
  }
  void Circle(double dx, double dy, double r) { c_.Circle(x_ + k_ * dx, y_ + k_ * dy, k_ * r, qb_); }
  void Arc(double dx, double dy, double r, double start, double end) {
    c_.Arc(x_ + k_ * dx, y_ + k_ * dy, k_ * r, start, end, qb_);
  }
  // Connected lines through the given points.
  void Zigzag(const double (&pts)[7][2]) {
    for (int i = 0; i < 6; ++i) Line(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]);
  }

 private:
  Canvas& c_;
  double x_, y_;
  int qb_;
  double k_;
};

}  // namespace

int SignColour(int sign) {
  // Fire, earth, air, water in turn from 白羊.
  static constexpr int kElement[4] = {12, 6, 5, 9};
  if (sign < 1 || sign > 12) return 0;
  return kElement[(sign - 1) % 4];
}

void DrawSignGlyph(Canvas& canvas, int sign, double x, double y, int qb, double scale) {
  if (!wheel_detail::AllFinite(x, y)) return;
  const double s = std::sin(0.78539816339745);  // sin 45 degrees = cos 45 degrees
  Glyph g(canvas, x, y, qb, scale);
  switch (sign) {
    case 1:  // 白羊
      g.Arc(-6, 0, 4, 0, kPiS);
      g.Arc(6, 0, 4, 0, kPiS);
      g.Arc(0, 0, 2, kPiS, kTwoPiS);
      g.Line(0, 2, 0, 12);
      break;
    case 2:  // 金牛
      g.Arc(0, -6, 6, kPiS, kTwoPiS);
      g.Circle(0, 6, 6);
      break;
    case 3:  // 雙子
      g.Line(-6, -9, 6, -9);
      g.Line(-6, 9, 6, 9);
      g.Line(-3, -9, -3, 9);
      g.Line(3, -9, 3, 9);
      break;
    case 4:  // 巨蟹
      g.Circle(-4, -4, 4);
      g.Arc(0, -2, 8, 0, kPiS);
      g.Circle(4, 4, 4);
      g.Arc(0, 2, 8, kPiS, kTwoPiS);
      break;
    case 5:  // 獅子
      g.Arc(0, -8 * s, 8, 0, kFiveQuarterPi);
      g.Arc(0, -8 * s, 8, kSevenQuarterPi, kTwoPiS);
      g.Circle(-14 * s, 0, 4);
      g.Arc(16 * s, 6 * s, 8, kThreeQuarterPi, kFiveQuarterPi);
      break;
    case 6:  // 處女
      g.Arc(-9, -10, 3, 0, kHalfPi);
      g.Arc(-3, -10, 3, 0, kPiS);
      g.Arc(3, -10, 3, 0, kPiS);
      g.Arc(9, -10, 3, 0, kPiS);
      g.Arc(9, -10, 3, kThreeHalfPi, kTwoPiS);
      g.Arc(9, 0, 6, kHalfPi, kTwoPiS);
      g.Line(-6, -10, -6, 4);
      g.Line(0, -10, 0, 4);
      g.Line(6, -10, 6, 4);
      break;
    case 7:  // 天秤
      g.Arc(0, -4, 9, 0, kFiveQuarterPi);
      g.Arc(0, -4, 9, kSevenQuarterPi, kTwoPiS);
      g.Line(-10, -4 + 9 * s, -9 * s, -4 + 9 * s);
      g.Line(10, -4 + 9 * s, 9 * s, -4 + 9 * s);
      g.Line(-10, 6, 10, 6);
      break;
    case 8:  // 天蠍
      g.Arc(-9, -7, 3, 0, kHalfPi);
      g.Arc(-3, -7, 3, 0, kPiS);
      g.Arc(3, -7, 3, 0, kPiS);
      g.Line(-6, -7, -6, 7);
      g.Line(0, -7, 0, 7);
      g.Line(6, -7, 6, 7);
      g.Arc(9, 7, 3, kPiS, kTwoPiS);
      break;
    case 9:  // 射手
      g.Line(-7, 0, 2, 9);
      g.Line(-9, 9, 9, -9);
      g.Line(2, -9, 9, -9);
      g.Line(9, -1, 9, -9);
      break;
    case 10:  // 摩羯
      g.Line(-9, -6, -6, -9);
      g.Line(-6, -9, -3, 9);
      g.Line(-3, 9, 0, -9);
      g.Line(0, -9, 9, 0);
      g.Circle(7, -6, 3);
      g.Arc(7, 4, 4, 0, kHalfPi);
      g.Arc(7, 4, 4, kFiveQuarterPi, kTwoPiS);
      break;
    case 11:  // 水瓶
      g.Zigzag({{-9, -2}, {-6, -10}, {-3, -2}, {0, -10}, {3, -2}, {6, -10}, {9, -2}});
      g.Zigzag({{-9, 10}, {-6, 2}, {-3, 10}, {0, 2}, {3, 10}, {6, 2}, {9, 10}});
      break;
    case 12:  // 雙魚
      g.Arc(-10, 0, 8, 0, kHalfPi);
      g.Arc(-10, 0, 8, kThreeHalfPi, kTwoPiS);
      g.Arc(10, 0, 8, kHalfPi, kThreeHalfPi);
      g.Line(-8, 0, 8, 0);
      break;
    default: break;
  }
}

}  // namespace xh
