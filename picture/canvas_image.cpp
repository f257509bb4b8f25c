/*
 * Drawing and state calls become Items that Add appends to ops_; Replay walks that list in order
 * through a newly built ReplayCanvas, so a state item must stand before the drawing it governs.
 * The fields for draw width, font size, text colour and dash mirror the latest state items, so
 * that text can be measured without a painter and the list can be seeded again after Erase. Text
 * extents are stored with each text, and the line and extent queries work from them alone.
 * ImageSvg paints the same image into a memory buffer.
 */
#include "picture/canvas_image.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include "picture/fonts.h"
#include <algorithm>
#include <cmath>

namespace xh {

CanvasImage::CanvasImage(const CanvasScale& scale, QColor background)
    : scale_(scale), background_(background) {}

// Affects later measurements only: extents already stored with recorded texts keep the resolution
// they were measured at. Neither the revision nor onChange is touched.
void CanvasImage::SetResolution(double dpiX, double dpiY) {
  scale_.dpiX = dpiX;
  scale_.dpiY = dpiY;
}

// The list and the revision are both updated before the callback, so onChange sees the finished
// change.
void CanvasImage::Add(Item item) {
  ops_.push_back(std::move(item));
  ++revision_;
  if (onChange) onChange();
}

// The state items are pushed directly and not through Add, so an erase counts as one revision and
// one onChange call. Afterwards the list holds three items, or four when dashes are on.
void CanvasImage::Erase() {
  ops_.clear();
  ++revision_;
  // Draw width, font size and text colour outlive the erase.
  ops_.push_back({Op::DrawWidth, 0, 0, 0, 0, 0, drawWidth_, {}});
  ops_.push_back({Op::FontSize, fontPoints_, 0, 0, 0, 0, 0, {}});
  ops_.push_back({Op::TextColour, 0, 0, 0, 0, 0, textColour_, {}});
  // A new replay canvas starts with solid lines, so only the dashed state needs an item.
  if (dashed_) ops_.push_back({Op::Dash, 0, 0, 0, 0, 0, 1, {}});
  if (onChange) onChange();
}

// The width is recorded as given; QtCanvas raises values below 1 to 1 on replay.
void CanvasImage::SetDrawWidth(int width) {
  drawWidth_ = width;
  Add({Op::DrawWidth, 0, 0, 0, 0, 0, width, {}});
}

void CanvasImage::SetFontSize(double points) {
  // The same test as in QtCanvas::SetFontSize. Without it fontPoints_ could hold a size that the
  // replay ignores, and texts would be measured at another size than they are drawn.
  if (!(std::isfinite(points) && points > 0)) return;
  fontPoints_ = points;
  Add({Op::FontSize, points, 0, 0, 0, 0, 0, {}});
}

void CanvasImage::SetTextColour(int qb) {
  textColour_ = qb;
  Add({Op::TextColour, 0, 0, 0, 0, 0, qb, {}});
}

void CanvasImage::SetLineDash(bool dashed) {
  dashed_ = dashed;
  Add({Op::Dash, 0, 0, 0, 0, 0, dashed ? 1 : 0, {}});
}

// The colour is not an item: Replay hands over the latest one, so a change also shows behind
// everything recorded earlier. The revision is therefore raised here and not by Add.
void CanvasImage::SetBackground(int colour) {
  const QColor c = CanvasColour(colour);
  if (c == background_) return;
  background_ = c;
  ++revision_;
  if (onChange) onChange();
}

double CanvasImage::TextWidth(std::string_view text) const {
  return MeasureText(text, fontPoints_, scale_).width;
}

double CanvasImage::TextHeight(std::string_view text) const {
  return MeasureText(text, fontPoints_, scale_).height;
}

// Width and height are measured now, at the current font size, and kept in c and d. Replay draws
// from the position and text only; c and d serve the queries below.
void CanvasImage::DrawText(double x, double y, std::string_view text) {
  Add({Op::Text, x, y, TextWidth(text), TextHeight(text), 0, 0, std::string(text)});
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
// DrawText is protected in QtCanvas; this subclass opens it so that Replay can put a text at its
// recorded position.
class ReplayCanvas : public QtCanvas {
 public:
  using QtCanvas::QtCanvas;
  void Text(double x, double y, std::string_view text) { DrawText(x, y, text); }
};
}  // namespace

void CanvasImage::Paint(QPainter& painter, double dpiX, double dpiY, bool background) const {
  // The infinite bounds let every item with finite coordinates through the band test.
  Replay(painter, dpiX, dpiY, background, -HUGE_VAL, HUGE_VAL);
}

// The half-open range lets adjoining bands share a border: with bands 0 to 100 and 100 to 200, a
// text at y 100 appears only in the second. A line or circle crossing the border appears in
// neither.
void CanvasImage::PaintBand(QPainter& painter, double dpiX, double dpiY, double fromY,
                            double toY) const {
  Replay(painter, dpiX, dpiY, false, fromY, toY);
}

void CanvasImage::Replay(QPainter& painter, double dpiX, double dpiY, bool background, double fromY,
                         double toY) const {
  // Only the resolution is replaced; the twips per unit stay, so the drawing keeps its physical
  // size on each device.
  CanvasScale s = scale_;
  s.dpiX = dpiX;
  s.dpiY = dpiY;
  ReplayCanvas c(painter, s, background_);
  if (background) c.Clear();
  const auto in = [&](double top, double bottom) { return top >= fromY && bottom < toY; };
  for (const Item& it : ops_) {
    switch (it.op) {
      // State items skip the band test, because drawing inside the band may depend on a state set
      // among items outside it.
      case Op::DrawWidth: c.SetDrawWidth(it.n); break;
      case Op::FontSize: c.SetFontSize(it.a); break;
      case Op::TextColour: c.SetTextColour(it.n); break;
      case Op::Dash: c.SetLineDash(it.n != 0); break;
      case Op::Text:
        // Only the top of a text is tested, so its lower part may reach past toY.
        if (in(it.b, it.b)) c.Text(it.a, it.b, it.text);
        break;
      case Op::Line:
        if (in(std::min(it.b, it.d), std::max(it.b, it.d))) c.Line(it.a, it.b, it.c, it.d, it.n);
        break;
      case Op::Circle:
        if (in(it.b - it.c, it.b + it.c)) c.Circle(it.a, it.b, it.c, it.n);
        break;
      case Op::Arc:
        // An arc is judged by its whole circle, whatever part of it is drawn.
        if (in(it.b - it.c, it.b + it.c)) c.Arc(it.a, it.b, it.c, it.d, it.e, it.n);
        break;
    }
  }
}

std::vector<CanvasImage::LineBox> CanvasImage::LineBoxes() const {
  std::vector<LineBox> boxes;
  for (const Item& it : ops_) {
    if (it.op != Op::Text) continue;
    const double top = it.b * scale_.twipsPerUnitY;
    const double bottom = (it.b + it.d) * scale_.twipsPerUnitY;
    // Exact comparison is enough, since equal recorded heights times the same factor give equal
    // doubles. Texts of different sizes on one line share a box with the lowest bottom.
    auto same = std::find_if(boxes.begin(), boxes.end(), [&](const LineBox& b) { return b.top == top; });
    if (same != boxes.end()) {
      same->bottom = std::max(same->bottom, bottom);
    } else {
      boxes.push_back({top, bottom});
    }
  }
  std::sort(boxes.begin(), boxes.end(),
            [](const LineBox& a, const LineBox& b) { return a.top < b.top; });
  return boxes;
}

double CanvasImage::TextRight() const {
  // Starting at 0 makes an image without texts return 0.
  double right = 0;
  for (const Item& it : ops_) {
    if (it.op == Op::Text) right = std::max(right, (it.a + it.c) * scale_.twipsPerUnitX);
  }
  return right;
}

// Edges come from coordinates alone, without pen width, and are never below 0. An arc counts as
// its full circle.
CanvasImage::Extent CanvasImage::DrawnExtent() const {
  double right = 0, bottom = 0;
  for (const Item& it : ops_) {
    switch (it.op) {
      case Op::Text:
        right = std::max(right, it.a + it.c);
        bottom = std::max(bottom, it.b + it.d);
        break;
      case Op::Line:
        right = std::max({right, it.a, it.c});
        bottom = std::max({bottom, it.b, it.d});
        break;
      case Op::Circle:
      case Op::Arc:
        right = std::max(right, it.a + it.c);
        bottom = std::max(bottom, it.b + it.c);
        break;
      default: break;
    }
  }
  return {right * scale_.twipsPerUnitX, bottom * scale_.twipsPerUnitY};
}

std::vector<std::string> CanvasImage::PrintedLines() const {
  std::vector<std::string> lines;
  double endX = 0, lineY = 0;
  bool any = false;
  for (const Item& it : ops_) {
    if (it.op != Op::Text) continue;
    // A text at x 0 with width 5 is continued by one at x 5 on the same y, but not by one at x 6.
    // The tolerance absorbs rounding in the sum, and any keeps the first text from reaching
    // lines.back() while the list is empty.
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

QByteArray ImageSvg(const CanvasImage& image, QSize size, double dpi, const QString& title) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  // The view box equals the size in pixels, so one painter unit is one pixel of the picture.
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(static_cast<int>(std::lround(dpi)));
  svg.setTitle(title);
  QPainter p;
  if (!p.begin(&svg)) return {};
  image.Paint(p, dpi, dpi);
  // The painter must end before the buffer is read, as the generator completes the document then.
  if (!p.end()) return {};
  // The generator names the font's first family, which need not exist.
  QString text = QString::fromUtf8(buffer.data());
  static const QRegularExpression family(QStringLiteral("font-family=\"[^\"]*\""));
  // Escaping keeps a special character in a family name from breaking the attribute.
  text.replace(family, QStringLiteral("font-family=\"%1\"").arg(CssFontFamilies().toHtmlEscaped()));
  return text.toUtf8();
}

}  // namespace xh
