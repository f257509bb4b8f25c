// The looks of the wheel: a style (經典, the program's own drawing, or 現代)
// and a palette (淺色, 深色, 高對比), passed to the drawing as a value the way
// the chart options are passed to the computations. The colours of every
// part of the wheel are data here; the drawing code only asks for them.
// The default look, classic and light, draws exactly the program's own
// wheel.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace xh {

enum class WheelStyle { Classic, Modern };
enum class WheelPalette { Light, Dark, Contrast };

struct WheelLook {
  WheelStyle style = WheelStyle::Classic;
  WheelPalette palette = WheelPalette::Light;
  // 恆星: the fixed stars marked outside the natal wheel's zodiac band
  // (wheel/star_marks.h).
  bool fixedStars = false;
  bool operator==(const WheelLook&) const = default;
};

// Names: on the command line (--style, --palette), in the menu, in English.
struct WheelStyleName {
  WheelStyle style;
  const char* cli;
  const char* zh;
  const char* en;
};
struct WheelPaletteName {
  WheelPalette palette;
  const char* cli;
  const char* zh;
  const char* en;
};
std::span<const WheelStyleName> WheelStyleNames();
std::span<const WheelPaletteName> WheelPaletteNames();
const WheelStyleName& NameOf(WheelStyle s);
const WheelPaletteName& NameOf(WheelPalette p);
// Nothing for an unknown name.
std::optional<WheelStyle> WheelStyleFromCli(std::string_view name);
std::optional<WheelPalette> WheelPaletteFromCli(std::string_view name);

// The colour (a canvas colour number, wheel/canvas.h) of each part of the
// wheel and of its page.
struct WheelColours {
  int background;  // the page
  int text;        // header lines, house numbers, degrees and minutes
  // The classic rings: 270, 230, 210 (the zodiac band and tick ring), 190
  // (house numbers), 155 (the body ring), 120 (a bi-wheel's inner ring).
  int bandRing, houseRing, bodyRing, innerRing;
  int angularCusp;  // the horizon and the lines of cusps 4, 7, 10
  int otherCusp;    // the other cusp lines
  int signBoundary;
  int tickMajor, tickMinor;       // every fifth degree (modern: tenth), the others
  std::array<int, 4> element;     // fire, earth, air, water
  int marker;                     // the classic body marker
  std::array<int, 13> bodyMain;   // bodies 1..12 on the main ring
  std::array<int, 13> bodyInner;  // bodies 1..11 on the inner ring
  std::array<int, 10> aspect;  // aspect kinds 1..9 (會 沖 拱 刑 半刑 半刑 半合 四合 四合)
  std::array<int, 4> point;    // Chiron, Lilith, true node, Part of Fortune
  int trueAngle;               // the Ascendant and Midheaven lines of Whole Sign
  int leader;                  // modern: the lines from marker to label
  int highlight;               // a chosen body's marker ring and chords
};

// The colours of a look. Classic and light gives the program's own
// palette numbers.
const WheelColours& ColoursOf(WheelLook look);

// Element of sign 1..12: 0 fire, 1 earth, 2 air, 3 water.
int SignElement(int sign);

// Aspect kinds 5 to 9 (半刑, 半合, 四合) are the minor ones, drawn dashed by
// the modern style.
inline bool MinorAspect(int k) { return k >= 5 && k <= 9; }

}  // namespace xh
