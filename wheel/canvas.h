// The drawing surface of a window, in the window's user scale (the main
// window: 10.90034 twips per unit across, 10.88 down; origin top left, y
// downward). Qt-free: the window, the printer and the image files draw
// through a painter implementation, tests through RecordingCanvas.
//
// Colours are ints: numbers 0 to 15 of the 16-colour palette, or a red,
// green, blue colour made by RgbColour (see QbColour). Text is UTF-8.
//
// Text position. The canvas keeps a current position (CurrentX, CurrentY).
// Print draws the text with its top-left corner there and then moves on the
// way the window's print statement does: printing that ends the line goes
// to x = 0 of the next line (CurrentY grows by the text's height); printing
// that does not end the line leaves CurrentY and moves CurrentX past the
// text. Clear erases the drawing and returns the position to (0, 0). The
// bookkeeping lives here; an implementation only draws a text at a given
// place and measures texts in the current font (TextWidth, TextHeight), so
// layout code can place texts the same way Print does.
//
// Non-finite values: a call whose coordinate, radius or angle is NaN or
// infinite draws nothing (implementations check; the drawing code does not
// rely on it and skips such calls itself).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace xh {

// User scale of the main window: twips per user unit across and down
// (1440 twips to the inch).
inline constexpr double kMainTwipsPerUnitX = 10.90034;
inline constexpr double kMainTwipsPerUnitY = 10.88;

struct Rgb {
  std::uint8_t r, g, b;
};

// The 16-colour palette, as red, green, blue.
inline constexpr std::array<Rgb, 16> kQbPalette = {{{0, 0, 0},
                                                    {0, 0, 128},
                                                    {0, 128, 0},
                                                    {0, 128, 128},
                                                    {128, 0, 0},
                                                    {128, 0, 128},
                                                    {128, 128, 0},
                                                    {192, 192, 192},
                                                    {128, 128, 128},
                                                    {0, 0, 255},
                                                    {0, 255, 0},
                                                    {0, 255, 255},
                                                    {255, 0, 0},
                                                    {255, 0, 255},
                                                    {255, 255, 0},
                                                    {255, 255, 255}}};

// A colour given as red, green, blue (0..255 each), as a colour number that
// lies above every palette number.
inline constexpr int kRgbColourFlag = 1 << 24;
constexpr int RgbColour(int r, int g, int b) {
  return kRgbColourFlag | (r & 255) << 16 | (g & 255) << 8 | (b & 255);
}
constexpr bool IsRgbColour(int colour) {
  return colour >= kRgbColourFlag && colour < 2 * kRgbColourFlag;
}

// Red, green, blue of a colour: an RgbColour, or a palette number (numbers
// outside 0..15 are taken modulo 16).
inline Rgb QbColour(int n) {
  if (IsRgbColour(n))
    return {static_cast<std::uint8_t>(n >> 16 & 255), static_cast<std::uint8_t>(n >> 8 & 255),
            static_cast<std::uint8_t>(n & 255)};
  return kQbPalette[static_cast<unsigned>(n) & 15u];
}

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Erases the drawing to the background (SetBackground); the current position
  // returns to the top left (0, 0). Draw width, font size and text colour
  // are kept.
  void Clear() {
    Erase();
    x_ = 0;
    y_ = 0;
  }

  // Pen width in pixels of the device at 96 dpi for lines, circles and arcs.
  virtual void SetDrawWidth(int width) = 0;
  // Font size in points for the following texts.
  virtual void SetFontSize(double points) = 0;
  // Text colour, a palette number.
  virtual void SetTextColour(int qb) = 0;
  // Lines, circles and arcs from now on dashed (true) or solid (the
  // start). A canvas that cannot dash draws them solid.
  virtual void SetLineDash(bool dashed) { (void)dashed; }
  // The colour Clear erases to from now on (white, palette 15, at the
  // start); a colour number.
  virtual void SetBackground(int colour) { (void)colour; }

  // Current text position, user units.
  void SetCurrentX(double x) { x_ = x; }
  void SetCurrentY(double y) { y_ = y; }
  double CurrentX() const { return x_; }
  double CurrentY() const { return y_; }

  // Width and height of a text in the current font, user units. The height
  // is that of one printed line (an empty text is one line high).
  virtual double TextWidth(std::string_view text) const = 0;
  virtual double TextHeight(std::string_view text) const = 0;

  // Prints text at the current position in the text colour. endLine: move to
  // the start of the next line; otherwise CurrentX moves past the text.
  void Print(std::string_view text, bool endLine) {
    DrawText(x_, y_, text);
    if (endLine) {
      x_ = 0;
      y_ += TextHeight(text);
    } else {
      x_ += TextWidth(text);
    }
  }

  // Moves to (x, y) and prints, ending the line.
  void PrintAt(double x, double y, std::string_view text) {
    SetCurrentX(x);
    SetCurrentY(y);
    Print(text, true);
  }

  // Straight line in a palette colour, in the current draw width.
  virtual void Line(double x1, double y1, double x2, double y2, int qb) = 0;
  // Full circle (outline only) about (cx, cy).
  virtual void Circle(double cx, double cy, double r, int qb) = 0;
  // Arc of the circle about (cx, cy), counterclockwise on the screen from
  // startRad to endRad; angles from the 3 o'clock direction, pi/2 up, so the
  // point of angle a is (cx + r*cos a, cy - r*sin a). endRad < startRad
  // runs on through 2*pi (the arc from 7*pi/4 to pi/4 passes 3 o'clock).
  virtual void Arc(double cx, double cy, double r, double startRad, double endRad, int qb) = 0;

 protected:
  // Erases the whole drawing to the background.
  virtual void Erase() = 0;
  // Draws text with its top-left corner at (x, y) in the current font and
  // text colour. Nothing else: Print keeps the current position.
  virtual void DrawText(double x, double y, std::string_view text) = 0;

 private:
  double x_ = 0;
  double y_ = 0;
};

}  // namespace xh
