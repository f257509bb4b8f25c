#include <algorithm>
#include <cmath>

#include "core/angle.h"
#include "wheel/geometry.h"
#include "wheel/wheel.h"

namespace xh {

using wheel_detail::AllFinite;
using wheel_detail::DrawLeader;
using wheel_detail::Finite;
using wheel_detail::OverlapsAny;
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
// clang-format off
constexpr BodyLook kBodies[13] = {
    {"", 0, -1, 0},     {"日", 12, 12, 10}, {"月", 9, 1, 15}, {"水", 6, 6, 20},
    {"金", 12, 12, 18}, {"火", 4, 4, 15},   {"木", 2, 2, 0},  {"土", 6, 6, 10},
    {"天", 3, 3, 0},    {"海", 1, 1, 0},    {"冥", 5, 5, 0},  {"羅", 1, 9, 0},
    {"計", 9, -1, 0}};
// clang-format on

const BodyLook& Look(int body) { return kBodies[body >= 1 && body <= 12 ? body : 0]; }

constexpr int kSlots = 122;
constexpr double kSlotRadius = 175;
constexpr double kSlotY = 280;  // the characters' top left 10 above the ring

// Sorting key of a wheel angle: a non-finite angle sorts after every body.
double SortKey(float angle) { return std::isfinite(angle) ? static_cast<double>(angle) : -HUGE_VAL; }

}  // namespace

const char* BodyCharacter(int body) { return Look(body).character; }
int BodyMainColour(int body) { return Look(body).mainColour; }
int BodyInnerColour(int body) { return Look(body).innerColour; }
int BodyInnerOffset(int body) { return Look(body).innerOffset; }

namespace {

// Sorts bodies first..last of a body table by wheel angle, largest first:
// passes of neighbour swaps; equal angles keep their order, so the lower
// body number comes first.
void SortByAngle(std::array<WheelBodyColumn, 13>& bodies, std::size_t last) {
  for (std::size_t pass = 1; pass <= last; ++pass) {
    for (std::size_t j = 1; j < last; ++j) {
      if (SortKey(bodies[j].angle) < SortKey(bodies[j + 1].angle)) {
        std::swap(bodies[j].angle, bodies[j + 1].angle);
        std::swap(bodies[j].body, bodies[j + 1].body);
      }
    }
  }
}

// The order in which the characters of a sorted body table (largest angle
// first, bodies 1..n) take their places: from the body just counterclockwise
// of the widest empty arc, on counterclockwise (smallest angle first from
// there). Each character then only ever meets characters placed before it on
// its clockwise side, so pushing it counterclockwise never makes it jump
// past a neighbour: a group keeps the order of its markers. Equal angles go
// in the table's order (the lower body number first). Indices into the
// table; bodies with no finite angle come last.
std::array<std::size_t, 13> PlacementOrder(const std::array<WheelBodyColumn, 13>& bodies,
                                           std::size_t n) {
  std::size_t finite = 0;
  while (finite < n && std::isfinite(bodies[finite + 1].angle)) ++finite;
  std::array<std::size_t, 13> order{};
  std::size_t k = 0;
  if (finite > 0) {
    // The widest gap: between j and j + 1, or around the wrap (after the
    // smallest angle up to the largest).
    std::size_t upper = finite;
    double widest = static_cast<double>(bodies[finite].angle) + 360 - bodies[1].angle;
    for (std::size_t j = 1; j < finite; ++j) {
      const double gap = static_cast<double>(bodies[j].angle) - bodies[j + 1].angle;
      if (gap > widest) {
        widest = gap;
        upper = j;
      }
    }
    for (std::size_t i = 0; i < finite; ++i) order[++k] = (upper + finite - 1 - i) % finite + 1;
    // Equal angles in the table's order again: the lower body number first.
    for (std::size_t a = 1; a <= k;) {
      std::size_t b = a;
      while (b < k && bodies[order[b + 1]].angle == bodies[order[a]].angle) ++b;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(a),
                   order.begin() + static_cast<std::ptrdiff_t>(b) + 1);
      a = b + 1;
    }
  }
  for (std::size_t j = finite + 1; j <= n; ++j) order[++k] = j;
  return order;
}

// The sizes of the body characters 1..12 in the canvas's current font,
// measured once per wheel.
struct CharacterSizes {
  explicit CharacterSizes(const Canvas& measure) {
    for (int b = 1; b <= 12; ++b) {
      width[b] = measure.TextWidth(BodyCharacter(b));
      height[b] = measure.TextHeight(BodyCharacter(b));
    }
  }
  // The box of body b's character printed with its top left at (x, y).
  CharacterBox At(int b, double x, double y) const {
    const std::size_t i = b >= 1 && b <= 12 ? static_cast<std::size_t>(b) : 0;
    return {x, y, width[i], height[i]};
  }
  std::array<double, 13> width{}, height{};
};

// Where the inner ring prints its characters: one entry per body 1..11.
struct InnerPlace {
  double x = 0, y = 0;  // top left of the character
  bool placed = false;
  bool displaced = false;  // moved away from its offset place
  CharacterBox box;
};

// Step of the inner ring's search for a clear place, degrees of the ring.
constexpr double kInnerStep = 1;

// The inner ring's characters in PlacementOrder: each at its marker less
// its fixed offset, or, where it would touch a character placed before, at
// the first place counterclockwise in steps of kInnerStep degrees (the same
// offset from the ring) where it touches none.
std::array<InnerPlace, 12> SpreadInnerRing(const PosArray& lon, const PosArray& cusps,
                                           const Canvas& measure) {
  std::array<WheelBodyColumn, 13> order{};
  for (int h = 1; h <= 11; ++h) {
    order[static_cast<std::size_t>(h)].angle = WheelAngle(lon[static_cast<std::size_t>(h)], cusps[1]);
    order[static_cast<std::size_t>(h)].body = h;
  }
  SortByAngle(order, 11);
  const std::array<std::size_t, 13> sequence = PlacementOrder(order, 11);
  const CharacterSizes sizes(measure);
  std::array<InnerPlace, 12> places{};
  CharacterBox placed[11];
  std::size_t count = 0;
  for (std::size_t i = 1; i <= 11; ++i) {
    const std::size_t j = sequence[i];
    const int h = order[j].body;
    const float theta = order[j].angle;
    const double offset = BodyInnerOffset(h);
    InnerPlace& place = places[static_cast<std::size_t>(h)];
    constexpr int kSteps = static_cast<int>(360 / kInnerStep);
    for (int n = 0; n < kSteps; ++n) {
      const Point p = WheelPoint(kInnerRingRadius, static_cast<double>(theta) + kInnerStep * n);
      if (!Finite(p)) break;
      const CharacterBox box = sizes.At(h, p.x - offset, p.y - offset);
      if (n + 1 < kSteps && OverlapsAny(box, placed, count)) continue;
      place = {box.x, box.y, true, n > 0, box};
      placed[count++] = box;
      break;
    }
  }
  return places;
}

}  // namespace

WheelTables SpreadBodies(const PosArray& lon, const PosArray& cusps, const Canvas& measure) {
  WheelTables t;
  auto& bodies = t.WheelBodyTable;
  auto& slots = t.WheelSlotTable;

  for (int h = 1; h <= 12; ++h) {
    bodies[static_cast<std::size_t>(h)].angle = WheelAngle(lon[static_cast<std::size_t>(h)], cusps[1]);
    bodies[static_cast<std::size_t>(h)].body = h;
  }
  SortByAngle(bodies, 12);

  for (int k = 1; k <= kSlots; ++k) {
    WheelSlot& slot = slots[static_cast<std::size_t>(k)];
    slot.start = 3.0 * (k - 1);
    slot.end = slot.start + 3;
    slot.x = kWheelX - kSlotRadius * std::cos(kDegToRad * slot.start);
    slot.y = kSlotY + kSlotRadius * std::sin(kDegToRad * slot.start);
    slot.taken = false;
  }

  // A slot is free when it is not taken and the character printed there
  // would touch no character placed before; the search goes on
  // counterclockwise from the home slot.
  const CharacterSizes sizes(measure);
  CharacterBox placed[12];
  std::size_t count = 0;
  const std::array<std::size_t, 13> sequence = PlacementOrder(bodies, 12);
  for (std::size_t i = 1; i <= 12; ++i) {
    WheelBodyColumn& col = bodies[sequence[i]];
    if (!std::isfinite(col.angle)) continue;  // no slot: the character is not drawn
    // Home slot k with 3(k-1) <= angle < 3k; an angle off the circle starts
    // the search at slot 1.
    const double home = std::floor(static_cast<double>(col.angle) / 3) + 1;
    const int first = home >= 1 && home <= kSlots ? static_cast<int>(home) : 1;
    int chosen = 0, firstFree = 0;
    for (int n = 0; n < kSlots && chosen == 0; ++n) {
      const int k = (first - 1 + n) % kSlots + 1;
      const WheelSlot& slot = slots[static_cast<std::size_t>(k)];
      if (slot.taken) continue;
      if (firstFree == 0) firstFree = k;
      if (!OverlapsAny(sizes.At(col.body, slot.x, slot.y), placed, count)) chosen = k;
    }
    if (chosen == 0) chosen = firstFree;  // no clear place at all: the first free slot
    if (chosen == 0) continue;
    WheelSlot& slot = slots[static_cast<std::size_t>(chosen)];
    slot.taken = true;
    const CharacterBox box = sizes.At(col.body, slot.x, slot.y);
    placed[count++] = box;
    col.x = slot.x;
    col.y = slot.y;
    col.placed = true;
    col.homeSlot = first;
    col.slot = chosen;
    col.width = box.width;
    col.height = box.height;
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

void StartBody(Canvas& canvas, const WheelColours& col) {
  canvas.SetFontSize(12);
  canvas.SetDrawWidth(2);
  canvas.SetTextColour(col.text);
}

void DrawPlacedBody(Canvas& canvas, int body, const PosArray& lon, const PosArray& cusps,
                    const WheelTables& tables, const WheelColours& colours) {
  if (body < 1 || body > 12) return;
  const float theta = WheelAngle(lon[static_cast<std::size_t>(body)], cusps[1]);
  const Point p = WheelPoint(kBodyRingRadius, theta);
  DrawBodyMarker(canvas, p.x, p.y, colours.marker);
  const int colour = colours.bodyMain[static_cast<std::size_t>(body)];
  for (std::size_t j = 1; j <= 12; ++j) {
    const WheelBodyColumn& col = tables.WheelBodyTable[j];
    if (col.body != body) continue;
    if (col.Displaced() && Finite(p)) {
      canvas.SetDrawWidth(1);
      DrawLeader(canvas, p, {col.x, col.y, col.width, col.height},
                 colours.leader < 0 ? colour : colours.leader);
      canvas.SetDrawWidth(2);
    }
    if (col.placed) DrawBodyGlyph(canvas, body, col.x, col.y, colour);
    break;
  }
}

void PlaceBody(Canvas& canvas, int body, const PosArray& lon, const PosArray& cusps,
               const WheelTables& tables, const WheelColours& col) {
  if (body < 1 || body > 12) return;
  StartBody(canvas, col);
  DrawPlacedBody(canvas, body, lon, cusps, tables, col);
}

std::vector<CharacterBox> InnerRingBoxes(const PosArray& lon, const PosArray& cusps,
                                         const Canvas& measure) {
  std::vector<CharacterBox> boxes;
  for (const InnerPlace& place : SpreadInnerRing(lon, cusps, measure))
    if (place.placed) boxes.push_back(place.box);
  return boxes;
}

void DrawInnerRing(Canvas& canvas, const PosArray& lon, const PosArray& cusps, const WheelColours& col) {
  canvas.SetDrawWidth(1);
  canvas.Circle(kWheelX, kWheelY, kInnerRingRadius, col.innerRing);
  std::array<InnerPlace, 12> places{};
  for (int h = 1; h <= 11; ++h) {
    const float theta = WheelAngle(lon[static_cast<std::size_t>(h)], cusps[1]);
    const Point p = WheelPoint(kInnerRingRadius, theta);
    canvas.SetFontSize(12);
    canvas.SetTextColour(col.text);
    // Measured in the characters' own font, set just above.
    if (h == 1) places = SpreadInnerRing(lon, cusps, canvas);
    if (!Finite(p)) continue;
    DrawBodyMarker(canvas, p.x, p.y, col.marker);
    const InnerPlace& place = places[static_cast<std::size_t>(h)];
    if (!place.placed) continue;
    const int colour = col.bodyInner[static_cast<std::size_t>(h)];
    if (place.displaced) DrawLeader(canvas, p, place.box, col.leader < 0 ? colour : col.leader);
    DrawBodyGlyph(canvas, h, place.x, place.y, colour);
  }
}

void DrawInnerRing(MainView& view, const PosArray& lon, const PosArray& cusps,
                   const TextArray& bodyTexts) {
  view.map.ringLon[1] = lon;
  view.map.drawn[1] = true;
  if (view.look.style == WheelStyle::Modern) {
    wheel_detail::DrawModernInnerRing(view, lon, cusps, bodyTexts);
    return;
  }
  Canvas& canvas = view.canvas;
  DrawInnerRing(canvas, lon, cusps, ColoursOf(view.look));
  // What lies where: the markers and the characters as placed (measured
  // in the ring's font, which it leaves set).
  const std::array<InnerPlace, 12> places = SpreadInnerRing(lon, cusps, canvas);
  for (int h = 1; h <= 11; ++h) {
    const Point p = WheelPoint(kInnerRingRadius, WheelAngle(lon[static_cast<std::size_t>(h)], cusps[1]));
    if (!Finite(p)) continue;
    WheelTarget t;
    t.ring = 1;
    t.index = h;
    t.lonSigned = lon[static_cast<std::size_t>(h)];
    t.markerX = p.x;
    t.markerY = p.y;
    const InnerPlace& place = places[static_cast<std::size_t>(h)];
    if (place.placed) t.boxes.push_back(place.box);
    view.map.targets.push_back(std::move(t));
  }
}

namespace wheel_detail {

void DrawLeader(Canvas& canvas, Point m, const CharacterBox& b, int qb, double markerRadius) {
  const double dx = b.x + b.width / 2 - m.x, dy = b.y + b.height / 2 - m.y;
  const double length = std::hypot(dx, dy);
  if (!AllFinite(dx, dy, length) || length == 0) return;
  // Where the line enters the box, as a fraction of the way to its middle.
  double enter = 0;
  const auto slab = [&enter](double from, double d, double lo, double hi) {
    if (d == 0) return;
    const double t1 = (lo - from) / d, t2 = (hi - from) / d;
    enter = std::max(enter, std::min(t1, t2));
  };
  slab(m.x, dx, b.x, b.x + b.width);
  slab(m.y, dy, b.y, b.y + b.height);
  if (enter * length <= markerRadius) return;
  canvas.Line(m.x + dx / length * markerRadius, m.y + dy / length * markerRadius, m.x + dx * enter,
              m.y + dy * enter, qb);
}

}  // namespace wheel_detail

}  // namespace xh
