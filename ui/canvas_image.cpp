#include "ui/canvas_image.h"

#include <QPainter>
#include <cmath>

namespace xh {

CanvasImage::CanvasImage(const CanvasScale& scale, QColor background)
    : scale_(scale), background_(background) {}

void CanvasImage::SetResolution(double dpiX, double dpiY) {
  scale_.dpiX = dpiX;
  scale_.dpiY = dpiY;
}

void CanvasImage::Add(Item item) {
  ops_.push_back(std::move(item));
  if (onChange) onChange();
}

void CanvasImage::Erase() {
  ops_.clear();
  // Draw width, font size and text colour outlive the erase.
  ops_.push_back({Op::DrawWidth, 0, 0, 0, 0, 0, drawWidth_, {}});
  ops_.push_back({Op::FontSize, fontPoints_, 0, 0, 0, 0, 0, {}});
  ops_.push_back({Op::TextColour, 0, 0, 0, 0, 0, textColour_, {}});
  if (onChange) onChange();
}

void CanvasImage::SetDrawWidth(int width) {
  drawWidth_ = width;
  Add({Op::DrawWidth, 0, 0, 0, 0, 0, width, {}});
}

void CanvasImage::SetFontSize(double points) {
  if (!(std::isfinite(points) && points > 0)) return;
  fontPoints_ = points;
  Add({Op::FontSize, points, 0, 0, 0, 0, 0, {}});
}

void CanvasImage::SetTextColour(int qb) {
  textColour_ = qb;
  Add({Op::TextColour, 0, 0, 0, 0, 0, qb, {}});
}

double CanvasImage::TextWidth(std::string_view text) const {
  return MeasureText(text, fontPoints_, scale_).width;
}

double CanvasImage::TextHeight(std::string_view text) const {
  return MeasureText(text, fontPoints_, scale_).height;
}

void CanvasImage::DrawText(double x, double y, std::string_view text) {
  Add({Op::Text, x, y, TextWidth(text), 0, 0, 0, std::string(text)});
}

void CanvasImage::Line(double x1, double y1, double x2, double y2, int qb) {
  Add({Op::Line, x1, y1, x2, y2, 0, qb, {}});
}

void CanvasImage::Circle(double cx, double cy, double r, int qb) {
  Add({Op::Circle, cx, cy, r, 0, 0, qb, {}});
}

void CanvasImage::Arc(double cx, double cy, double r, double startRad, double endRad, int qb) {
  Add({Op::Arc, cx, cy, r, startRad, endRad, qb, {}});
}

// Replays the operations on a painter canvas. The painter's canvas keeps
// no drawing state of its own beyond what the list sets, so the result is
// the same on every device.
namespace {
class Replay : public QtCanvas {
 public:
  using QtCanvas::QtCanvas;
  void Text(double x, double y, std::string_view text) { DrawText(x, y, text); }
};
}  // namespace

void CanvasImage::Paint(QPainter& painter, double dpiX, double dpiY) const {
  CanvasScale s = scale_;
  s.dpiX = dpiX;
  s.dpiY = dpiY;
  Replay c(painter, s, background_);
  c.Clear();
  for (const Item& it : ops_) {
    switch (it.op) {
      case Op::DrawWidth: c.SetDrawWidth(it.n); break;
      case Op::FontSize: c.SetFontSize(it.a); break;
      case Op::TextColour: c.SetTextColour(it.n); break;
      case Op::Text: c.Text(it.a, it.b, it.text); break;
      case Op::Line: c.Line(it.a, it.b, it.c, it.d, it.n); break;
      case Op::Circle: c.Circle(it.a, it.b, it.c, it.n); break;
      case Op::Arc: c.Arc(it.a, it.b, it.c, it.d, it.e, it.n); break;
    }
  }
}

std::vector<std::string> CanvasImage::PrintedLines() const {
  std::vector<std::string> lines;
  double endX = 0, lineY = 0;
  bool any = false;
  for (const Item& it : ops_) {
    if (it.op != Op::Text) continue;
    const bool continues = any && it.b == lineY && std::fabs(it.a - endX) < 1e-9;
    if (continues) {
      lines.back() += it.text;
    } else {
      lines.push_back(it.text);
    }
    any = true;
    lineY = it.b;
    endX = it.a + it.c;
  }
  return lines;
}

}  // namespace xh
