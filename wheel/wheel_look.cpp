/*
 * Keeps the wheel's names and colours as constant tables and looks them up. ColoursOf turns a look
 * into one of six colour sets, NameOf finds the row of a style or palette, and the FromCli
 * functions go the other way, from command line word to value. Nothing here changes at run time,
 * so the references and spans handed out stay valid for the whole run.
 */
#include "wheel/wheel_look.h"

#include "wheel/canvas.h"

namespace xh {

namespace {

// The first row doubles as the fallback of NameOf, so reordering the rows changes what an
// unmatched value is called.
constexpr WheelStyleName kStyles[] = {
    {WheelStyle::Classic, "classic", "經典", "classic"},
    {WheelStyle::Modern, "modern", "現代", "modern"},
};
// The second column is the word WheelPaletteFromCli compares with; changing it changes what the
// command line accepts.
constexpr WheelPaletteName kPalettes[] = {
    {WheelPalette::Light, "light", "淺色", "light"},
    {WheelPalette::Dark, "dark", "深色", "dark"},
    {WheelPalette::Contrast, "contrast", "高對比", "high contrast"},
};

// Splits 0xRRGGBB by shifting without masking, so the channel is the low byte of each argument:
// for 0x1b1d23 these are 0x1b, 0x1d and 0x23. It has to be constexpr because the colour sets below
// are.
constexpr int C(int hex) { return RgbColour(hex >> 16, hex >> 8, hex); }

// Classic: the program's own palette numbers.
// clang-format off
constexpr WheelColours kClassicLight{
    15, 0, 0, 10, 13, 9, 0, 11, 0, 0, 11, {12, 6, 5, 9}, 12,
    {0, 12, 9, 6, 12, 4, 2, 6, 3, 1, 5, 1, 9},
    {-1, 12, 1, 6, 12, 4, 2, 6, 3, 1, 5, 9, -1},
    {0, 15, 12, 2, 9, 10, 10, 0, 0, 0},
    {2, 5, 1, 6}, 4, -1, 12};

// Classic on a dark page: the same parts in lighter tones. 會 keeps the
// page's colour, as white on white does on the light page.
constexpr WheelColours kClassicDark{
    C(0x1b1d23), C(0xe6e6e6), C(0xc8c8c8), C(0x4caf50), C(0xc070c0), C(0x6f9cff),
    C(0xe6e6e6), C(0x4a8a96), C(0xc8c8c8), C(0xc8c8c8), C(0x4a6a70),
    {C(0xff6b5b), C(0xc9a227), C(0xc77dff), C(0x5aa9ff)}, C(0xff6b5b),
    {C(0xe6e6e6), C(0xff6b5b), C(0x7fb2ff), C(0xd8b54a), C(0xff8a80), C(0xff5a4f), C(0x66d06e),
     C(0xd8b54a), C(0x4fd1d9), C(0x8fa8ff), C(0xd67ad6), C(0x8fa8ff), C(0x7fb2ff)},
    {-1, C(0xff6b5b), C(0x8fa8ff), C(0xd8b54a), C(0xff8a80), C(0xff5a4f), C(0x66d06e),
     C(0xd8b54a), C(0x4fd1d9), C(0x8fa8ff), C(0xd67ad6), C(0x7fb2ff), -1},
    {0, C(0x1b1d23), C(0xff6b5b), C(0x66d06e), C(0x6f9cff), C(0x9be07a), C(0x9be07a), 0, 0, 0},
    {C(0x66d06e), C(0xd67ad6), C(0x8fa8ff), C(0xd8b54a)}, C(0xff7043), -1, C(0xffd54f)};

// Classic in high contrast: black lines on white, deep colours only.
constexpr WheelColours kClassicContrast{
    15, 0, 0, C(0x006400), C(0x800080), C(0x0000b0), 0, C(0x00545e), 0, 0, C(0x404040),
    {C(0xc00000), C(0x6b4700), C(0x6a00a8), C(0x0030c0)}, C(0xc00000),
    {0, C(0xc00000), C(0x0030c0), C(0x6b4700), C(0xb0003a), C(0x900000), C(0x006400),
     C(0x6b4700), C(0x00545e), C(0x000080), C(0x6a00a8), C(0x000080), C(0x0030c0)},
    {-1, C(0xc00000), C(0x000080), C(0x6b4700), C(0xb0003a), C(0x900000), C(0x006400),
     C(0x6b4700), C(0x00545e), C(0x000080), C(0x6a00a8), C(0x0030c0), -1},
    {0, 15, C(0xc00000), C(0x006400), C(0x0030c0), C(0x007000), C(0x007000), 0, 0, 0},
    {C(0x006400), C(0x6a00a8), C(0x000080), C(0x6b4700)}, C(0x900000), -1, C(0xff6f00)};

// Modern: quiet lines, the signs in the usual element colours (fire red,
// earth green, air amber, water blue), aspects red for the hard ones,
// green and blue for the soft ones.
constexpr WheelColours kModernLight{
    C(0xffffff), C(0x202124), C(0x5f6368), C(0x9aa0a6), C(0x9aa0a6), C(0x9aa0a6),
    C(0x202124), C(0x9aa0a6), C(0x9aa0a6), C(0x5f6368), C(0xb0b4b9),
    {C(0xd93025), C(0x188038), C(0xc58a00), C(0x1a73e8)}, C(0x202124),
    {C(0x202124), C(0xc5221f), C(0x1967d2), C(0x8a6d00), C(0xc2185b), C(0xd93025), C(0x188038),
     C(0x6d4c41), C(0x00838f), C(0x3949ab), C(0x8e24aa), C(0x3949ab), C(0x1967d2)},
    {-1, C(0xc5221f), C(0x1967d2), C(0x8a6d00), C(0xc2185b), C(0xd93025), C(0x188038),
     C(0x6d4c41), C(0x00838f), C(0x3949ab), C(0x8e24aa), C(0x3949ab), -1},
    {0, C(0x9aa0a6), C(0xd93025), C(0x1e8e3e), C(0xd93025), C(0xe8710a), C(0xe8710a),
     C(0x1a73e8), C(0x9334e6), C(0x9334e6)},
    {C(0x188038), C(0x8e24aa), C(0x3949ab), C(0x8a6d00)}, C(0xd93025), C(0x9aa0a6),
    C(0xff9800)};

// The values are positional and must follow the field order of WheelColours; a colour added in the
// middle shifts all later ones. Index 0 of the body and aspect arrays only fills the place, since
// both count from 1. The inner body array ends in -1 because the south node is not drawn on that
// ring. Aspects 2 and 4 share one red, 5 and 6 one orange, 8 and 9 one violet.
constexpr WheelColours kModernDark{
    C(0x1e1f24), C(0xe8eaed), C(0x9aa0a6), C(0x5f6368), C(0x5f6368), C(0x5f6368),
    C(0xe8eaed), C(0x5f6368), C(0x6b7075), C(0x9aa0a6), C(0x4a4e54),
    {C(0xff7b72), C(0x56d364), C(0xe3b341), C(0x58a6ff)}, C(0xe8eaed),
    {C(0xe8eaed), C(0xff7b72), C(0x79c0ff), C(0xe3b341), C(0xf778ba), C(0xff6a5f), C(0x56d364),
     C(0xc9a26b), C(0x39c5cf), C(0xa5b4ff), C(0xd2a8ff), C(0xa5b4ff), C(0x79c0ff)},
    {-1, C(0xff7b72), C(0x79c0ff), C(0xe3b341), C(0xf778ba), C(0xff6a5f), C(0x56d364),
     C(0xc9a26b), C(0x39c5cf), C(0xa5b4ff), C(0xd2a8ff), C(0xa5b4ff), -1},
    {0, C(0x6b7075), C(0xff6a5f), C(0x56d364), C(0xff6a5f), C(0xffa657), C(0xffa657),
     C(0x58a6ff), C(0xd2a8ff), C(0xd2a8ff)},
    {C(0x56d364), C(0xd2a8ff), C(0xa5b4ff), C(0xe3b341)}, C(0xff7b72), C(0x6b7075),
    C(0xffd54f)};

// Rings, sign boundaries and major ticks are pure black here; only the other cusps, minor ticks,
// leaders and aspect 1 are dark grey. Bodies 1 to 11 have the same colours in both body arrays, so
// a change to one must be repeated in the other to keep the two rings alike.
constexpr WheelColours kModernContrast{
    C(0xffffff), C(0x000000), C(0x000000), C(0x000000), C(0x000000), C(0x000000),
    C(0x000000), C(0x303030), C(0x000000), C(0x000000), C(0x404040),
    {C(0xb00000), C(0x005a00), C(0x7a4f00), C(0x0030c0)}, C(0x000000),
    {C(0x000000), C(0xb00000), C(0x0030c0), C(0x5c4000), C(0xa0004a), C(0x900000), C(0x005a00),
     C(0x4a2c20), C(0x005058), C(0x1a237e), C(0x5c0080), C(0x1a237e), C(0x0030c0)},
    {-1, C(0xb00000), C(0x0030c0), C(0x5c4000), C(0xa0004a), C(0x900000), C(0x005a00),
     C(0x4a2c20), C(0x005058), C(0x1a237e), C(0x5c0080), C(0x1a237e), -1},
    {0, C(0x303030), C(0xb00000), C(0x005a00), C(0xb00000), C(0xa04000), C(0xa04000),
     C(0x0030c0), C(0x5c0080), C(0x5c0080)},
    {C(0x005a00), C(0x5c0080), C(0x1a237e), C(0x5c4000)}, C(0xb00000), C(0x303030),
    C(0xff6f00)};
// clang-format on

}  // namespace

std::span<const WheelStyleName> WheelStyleNames() { return kStyles; }
std::span<const WheelPaletteName> WheelPaletteNames() { return kPalettes; }

// A value with no row gets the first one instead of failing, so a new style left out of kStyles
// would be shown as classic.
const WheelStyleName& NameOf(WheelStyle s) {
  for (const WheelStyleName& n : kStyles)
    if (n.style == s) return n;
  return kStyles[0];
}

const WheelPaletteName& NameOf(WheelPalette p) {
  for (const WheelPaletteName& n : kPalettes)
    if (n.palette == p) return n;
  // Light, for a palette value that has no row.
  return kPalettes[0];
}

// Compares whole words and minds case: "modern" is found, "Modern" gives nullopt, and so does an
// empty name.
std::optional<WheelStyle> WheelStyleFromCli(std::string_view name) {
  for (const WheelStyleName& n : kStyles)
    if (name == n.cli) return n.style;
  return std::nullopt;
}

// Only the command line word counts: "contrast" matches, while the English name "high contrast"
// does not.
std::optional<WheelPalette> WheelPaletteFromCli(std::string_view name) {
  for (const WheelPaletteName& n : kPalettes)
    if (name == n.cli) return n.palette;
  return std::nullopt;
}

const WheelColours& ColoursOf(WheelLook look) {
  // Rows are styles and columns are palettes, in the order the two index lines below assume; a new
  // palette needs a column here and a case there.
  static constexpr const WheelColours* kTable[2][3] = {
      {&kClassicLight, &kClassicDark, &kClassicContrast},
      {&kModernLight, &kModernDark, &kModernContrast}};
  // Indices come from comparisons, not from casting the enums, so an unexpected value falls to 0
  // (classic or light) and cannot leave the table. Modern with contrast gives kTable[1][2]. The
  // fixedStars flag plays no part in the choice.
  const int s = look.style == WheelStyle::Modern ? 1 : 0;
  const int p = look.palette == WheelPalette::Dark ? 1 : look.palette == WheelPalette::Contrast ? 2 : 0;
  return *kTable[s][p];
}

// Signs repeat their element every four: sign 5 gives 4 % 4 = 0, fire, and sign 12 gives 11 % 4 =
// 3, water. C++ keeps the dividend's sign in %, so 4 is added before the second %: sign 0 gives
// -1, then 3. The result therefore fits the four-entry element array even for a sign outside
// 1..12.
int SignElement(int sign) { return ((sign - 1) % 4 + 4) % 4; }

}  // namespace xh
