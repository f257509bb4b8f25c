// The drawing surface of a window, in the window's user scale (the main
// window: 10.90034 twips per unit across, 10.88 down; origin top left, y
// downward). Qt-free: the window, the printer and the image files draw
// through a painter implementation, tests through RecordingCanvas.
//
// Colours are numbers 0 to 15 of the 16-colour palette (see QbColour).
// Text is UTF-8. Printing text places its top-left corner at the current
// position; a print that ends the line moves the current position to the
// left edge (x = 0) of the next line, one text height lower.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace xh {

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

// Colour of a palette number; numbers outside 0..15 are taken modulo 16.
inline Rgb QbColour(int n) { return kQbPalette[static_cast<unsigned>(n) & 15u]; }

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Erases the drawing to the background; the current position returns to
  // the top left (0, 0).
  virtual void Clear() = 0;
  // Pen width in pixels of the device at 96 dpi for lines, circles and arcs.
  virtual void SetDrawWidth(int width) = 0;
  // Font size in points for the following texts.
  virtual void SetFontSize(double points) = 0;
  // Text colour, a palette number.
  virtual void SetTextColour(int qb) = 0;
  // Current text position, user units.
  virtual void SetCurrentX(double x) = 0;
  virtual void SetCurrentY(double y) = 0;
  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  // Prints text at the current position. endLine: move to the start of the
  // next line; otherwise the current x moves past the text.
  virtual void Print(std::string_view text, bool endLine) = 0;
  // Straight line in a palette colour.
  virtual void Line(double x1, double y1, double x2, double y2, int qb) = 0;
  // Full circle about (cx, cy).
  virtual void Circle(double cx, double cy, double r, int qb) = 0;
  // Arc of the circle about (cx, cy), counterclockwise on the screen from
  // startRad to endRad; angles from the 3 o'clock direction, pi/2 up, so the
  // point of angle a is (cx + r*cos a, cy - r*sin a).
  virtual void Arc(double cx, double cy, double r, double startRad, double endRad, int qb) = 0;

  // Convenience: moves to (x, y) and prints, ending the line.
  void PrintAt(double x, double y, std::string_view text) {
    SetCurrentX(x);
    SetCurrentY(y);
    Print(text, true);
  }
};

}  // namespace xh
