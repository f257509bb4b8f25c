// The working tables of the body placement on the main ring of the wheel:
// where each body's character goes and which 3-degree slots are taken.
#pragma once

#include <array>

namespace xh {

// One body's character place (a column of WheelBodyTable).
struct WheelBodyColumn {
  float angle = 0;  // wheel angle of the body, degrees (single)
  int body = 0;     // 1..12
  double x = 0;     // top-left corner of the body's character
  double y = 0;
  bool placed = false;  // false: no slot (non-finite angle), not drawn
  int homeSlot = 0;     // the slot the body's angle falls in (0: not placed)
  int slot = 0;         // the slot its character took
  double width = 0;     // the character's box as printed, user units
  double height = 0;
  // The character sits away from its home slot: a thin line joins it to
  // its marker.
  bool Displaced() const { return placed && slot != homeSlot; }
};

// One 3-degree slot of the character circle (radius 175).
struct WheelSlot {
  double start = 0;  // 3*(k - 1) degrees
  double end = 0;    // start + 3
  double x = 0;      // 280 - 175*cos(start)
  double y = 0;      // 280 + 175*sin(start): the character's top left sits
                     // 10 units above the ring
  bool taken = false;
};

// The working tables of one wheel, 1-based: WheelBodyTable(1..12) sorted by
// wheel angle, largest first; WheelSlotTable(1..122), slots 121 and 122 at
// the places of 1 and 2.
struct WheelTables {
  std::array<WheelBodyColumn, 13> WheelBodyTable{};
  std::array<WheelSlot, 123> WheelSlotTable{};
};

// A character box on a ring: top-left corner and size, user units.
struct CharacterBox {
  double x = 0, y = 0, width = 0, height = 0;
  // True when the two boxes share more than an edge.
  bool Overlaps(const CharacterBox& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

}  // namespace xh
