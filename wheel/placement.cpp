#include <cmath>

#include "core/angle.h"
#include "wheel/geometry.h"
#include "wheel/wheel.h"

namespace xh {

using wheel_detail::AllFinite;
using wheel_detail::Finite;
using wheel_detail::Point;
using wheel_detail::WheelPoint;

namespace {

struct BodyLook {
  const char* character;
  int mainColour;
  int innerColour;  // -1: not on the inner ring
  int innerOffset;
};

// 1 日 .. 10 冥, 11 羅 (north node), 12 計 (south node).
constexpr BodyLook kBodies[13] = {
    {"", 0, -1, 0},     {"日", 12, 12, 10}, {"月", 9, 1, 15}, {"水", 6, 6, 20},
    {"金", 12, 12, 18}, {"火", 4, 4, 15},   {"木", 2, 2, 0},  {"土", 6, 6, 10},
    {"天", 3, 3, 0},    {"海", 1, 1, 0},    {"冥", 5, 5, 0},  {"羅", 1, 9, 0},
    {"計", 9, -1, 0}};

const BodyLook& Look(int body) {
  return kBodies[body >= 1 && body <= 12 ? body : 0];
}

constexpr int kSlots = 122;
constexpr double kSlotRadius = 175;
constexpr double kSlotY = 280;  // the characters' top left 10 above the ring

// Sorting key of a wheel angle: a non-finite angle sorts after every body.
double SortKey(float angle) {
  return std::isfinite(angle) ? static_cast<double>(angle) : -HUGE_VAL;
}

}  // namespace

const char* BodyCharacter(int body) { return Look(body).character; }
int BodyMainColour(int body) { return Look(body).mainColour; }
int BodyInnerColour(int body) { return Look(body).innerColour; }
int BodyInnerOffset(int body) { return Look(body).innerOffset; }

WheelTables SpreadBodies(const PosArray& lon, const PosArray& cusps) {
  WheelTables t;
  auto& bodies = t.WheelBodyTable;
  auto& slots = t.WheelSlotTable;

  for (int h = 1; h <= 12; ++h) {
    bodies[static_cast<std::size_t>(h)].angle = WheelAngle(lon[static_cast<std::size_t>(h)], cusps[1]);
    bodies[static_cast<std::size_t>(h)].body = h;
  }
  // Twelve passes of neighbour swaps, largest angle first; equal angles keep
  // their order, so the lower body number comes first.
  for (int pass = 1; pass <= 12; ++pass) {
    for (std::size_t j = 1; j <= 11; ++j) {
      if (SortKey(bodies[j].angle) < SortKey(bodies[j + 1].angle)) {
        std::swap(bodies[j].angle, bodies[j + 1].angle);
        std::swap(bodies[j].body, bodies[j + 1].body);
      }
    }
  }

  for (int k = 1; k <= kSlots; ++k) {
    WheelSlot& slot = slots[static_cast<std::size_t>(k)];
    slot.start = 3.0 * (k - 1);
    slot.end = slot.start + 3;
    slot.x = kWheelX - kSlotRadius * std::cos(kDegToRad * slot.start);
    slot.y = kSlotY + kSlotRadius * std::sin(kDegToRad * slot.start);
    slot.taken = false;
  }

  for (std::size_t j = 1; j <= 12; ++j) {
    WheelBodyColumn& col = bodies[j];
    if (!std::isfinite(col.angle)) continue;  // no slot: the character is not drawn
    // Home slot k with 3(k-1) <= angle < 3k; an angle off the circle starts
    // the search at slot 1.
    const double home = std::floor(static_cast<double>(col.angle) / 3) + 1;
    const int first = home >= 1 && home <= kSlots ? static_cast<int>(home) : 1;
    for (int n = 0; n < kSlots; ++n) {
      const int k = (first - 1 + n) % kSlots + 1;
      WheelSlot& slot = slots[static_cast<std::size_t>(k)];
      if (!slot.taken) {
        slot.taken = true;
        col.x = slot.x;
        col.y = slot.y;
        col.placed = true;
        break;
      }
    }
  }
  return t;
}

void DrawBodyMarker(Canvas& canvas, double x, double y, int qb) {
  if (AllFinite(x, y)) canvas.Circle(x, y, 3, qb);
}

void DrawBodyGlyph(Canvas& canvas, int body, double x, double y, int qb) {
  if (!AllFinite(x, y)) return;
  canvas.SetCurrentX(x);
  canvas.SetCurrentY(y);
  canvas.SetTextColour(qb);
  canvas.Print(BodyCharacter(body), true);
}

void PlaceBody(Canvas& canvas, int body, const PosArray& lon, const PosArray& cusps,
               const WheelTables& tables) {
  if (body < 1 || body > 12) return;
  const float theta = WheelAngle(lon[static_cast<std::size_t>(body)], cusps[1]);
  canvas.SetFontSize(12);
  canvas.SetDrawWidth(2);
  canvas.SetTextColour(0);
  const Point p = WheelPoint(kBodyRingRadius, theta);
  DrawBodyMarker(canvas, p.x, p.y, 12);
  for (std::size_t j = 1; j <= 12; ++j) {
    const WheelBodyColumn& col = tables.WheelBodyTable[j];
    if (col.body == body) {
      if (col.placed) DrawBodyGlyph(canvas, body, col.x, col.y, BodyMainColour(body));
      break;
    }
  }
}

void DrawInnerRing(Canvas& canvas, const PosArray& lon, const PosArray& cusps) {
  canvas.SetDrawWidth(1);
  canvas.Circle(kWheelX, kWheelY, kInnerRingRadius, 9);
  for (int h = 1; h <= 11; ++h) {
    const float theta = WheelAngle(lon[static_cast<std::size_t>(h)], cusps[1]);
    const Point p = WheelPoint(kInnerRingRadius, theta);
    canvas.SetFontSize(12);
    canvas.SetTextColour(0);
    if (!Finite(p)) continue;
    DrawBodyMarker(canvas, p.x, p.y, 12);
    const double offset = BodyInnerOffset(h);
    DrawBodyGlyph(canvas, h, p.x - offset, p.y - offset, BodyInnerColour(h));
  }
}

}  // namespace xh
