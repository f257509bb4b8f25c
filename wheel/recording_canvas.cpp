#include "wheel/recording_canvas.h"

#include <cstdio>

namespace xh {
namespace {

// One number with a fixed count of decimals.
std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string Coord(double v) { return Fixed(v, 3); }

}  // namespace

void RecordingCanvas::SetDrawWidth(int width) {
  width_ = width;
  calls_.push_back("width " + std::to_string(width));
}

void RecordingCanvas::SetFontSize(double points) {
  points_ = points;
  calls_.push_back("font " + Coord(points));
}

void RecordingCanvas::SetTextColour(int qb) {
  colour_ = qb;
  calls_.push_back("colour " + std::to_string(qb));
}

double RecordingCanvas::TextWidth(std::string_view text) const {
  int halfEms = 0;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      halfEms += 1;
    } else if (byte >= 0xC0) {  // lead byte of a multi-byte character
      halfEms += 2;
    }
  }
  return halfEms * points_ * 10.0 / kMainTwipsPerUnitX;
}

double RecordingCanvas::TextHeight(std::string_view) const {
  return points_ * 24.0 / kMainTwipsPerUnitY;
}

void RecordingCanvas::Line(double x1, double y1, double x2, double y2, int qb) {
  calls_.push_back("line " + Coord(x1) + " " + Coord(y1) + " " + Coord(x2) + " " + Coord(y2) +
                   " c=" + std::to_string(qb) + " w=" + std::to_string(width_));
}

void RecordingCanvas::Circle(double cx, double cy, double r, int qb) {
  calls_.push_back("circle " + Coord(cx) + " " + Coord(cy) + " " + Coord(r) +
                   " c=" + std::to_string(qb) + " w=" + std::to_string(width_));
}

void RecordingCanvas::Arc(double cx, double cy, double r, double startRad, double endRad,
                          int qb) {
  calls_.push_back("arc " + Coord(cx) + " " + Coord(cy) + " " + Coord(r) + " " +
                   Fixed(startRad, 7) + " " + Fixed(endRad, 7) + " c=" + std::to_string(qb) +
                   " w=" + std::to_string(width_));
}

std::string RecordingCanvas::Text() const {
  std::string all;
  for (const std::string& call : calls_) {
    all += call;
    all += '\n';
  }
  return all;
}

void RecordingCanvas::Erase() { calls_.push_back("clear"); }

void RecordingCanvas::DrawText(double x, double y, std::string_view text) {
  calls_.push_back("text " + Coord(x) + " " + Coord(y) + " c=" + std::to_string(colour_) +
                   " f=" + Coord(points_) + " \"" + std::string(text) + "\"");
}

}  // namespace xh
