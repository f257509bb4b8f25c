// A canvas that records what is drawn, one line per call, for tests and the
// command-line program. Numbers have fixed decimals (coordinates and sizes
// 3, arc angles 7), so a recording compares exactly:
//
//   clear
//   width 2                      draw width
//   font 9.000                   font size, points
//   colour 0                     text colour
//   text 80.608 326.946 c=0 f=9.000 "1"      top-left corner, colour, size
//   line 280.000 290.000 1.000 290.000 c=0 w=1
//   circle 280.000 290.000 270.000 c=0 w=1
//   arc 274.000 290.000 4.000 0.0000000 3.1415927 c=12 w=2
//   dash 1                       dashed lines from here (dash 0: solid)
//   background #1e1f24           Clear's colour from here (only a change)
//
// A colour is written as its palette number, or as #rrggbb when it is an
// RgbColour (c=#1a73e8).
//
// Every call is recorded as made, a non-finite value included (printed as
// nan or inf), so a test sees exactly what the drawing code passed.
//
// Text metric (deterministic, independent of fonts): a character below
// U+0080 is half an em wide, any other character one em; an em is the font
// size in twips (20 per point) in user units across, and a line is 1.2 em
// high in user units down.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wheel/canvas.h"

namespace xh {

class RecordingCanvas final : public Canvas {
 public:
  void SetDrawWidth(int width) override;
  void SetFontSize(double points) override;
  void SetTextColour(int qb) override;
  void SetLineDash(bool dashed) override;
  void SetBackground(int colour) override;
  double TextWidth(std::string_view text) const override;
  double TextHeight(std::string_view text) const override;
  void Line(double x1, double y1, double x2, double y2, int qb) override;
  void Circle(double cx, double cy, double r, int qb) override;
  void Arc(double cx, double cy, double r, double startRad, double endRad, int qb) override;

  // The recorded lines, oldest first.
  const std::vector<std::string>& Calls() const { return calls_; }
  // The recorded lines joined, each ending in a line break.
  std::string Text() const;
  // Forgets the recording (the canvas state stays).
  void ClearRecord() { calls_.clear(); }

  int DrawWidth() const { return width_; }
  double FontSize() const { return points_; }
  int TextColour() const { return colour_; }

 protected:
  void Erase() override;
  void DrawText(double x, double y, std::string_view text) override;

 private:
  std::vector<std::string> calls_;
  int width_ = 1;
  double points_ = 9;
  int colour_ = 0;
  int background_ = 15;
};

// A colour as the recording writes it: "12" or "#1a73e8".
std::string ColourText(int colour);

}  // namespace xh
