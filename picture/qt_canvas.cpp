/*
 * Draws canvas operations at once on a borrowed QPainter, turning user units into painter
 * coordinates through CanvasScale. The setters only store state; UsePen builds the pen from it for
 * each line, circle or arc, and DrawText sets its own font and colour. MeasureText and DrawText
 * both take their font from CanvasFont, which keeps measured and drawn sizes in step.
 */
#include "picture/qt_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <initializer_list>

#include "picture/fonts.h"

namespace xh {

namespace {

constexpr double kRadToDegrees = 57.295779513082320876798;

QColor ToQColor(int qb) { return CanvasColour(qb); }

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

QColor CanvasColour(int colour) {
  const Rgb c = QbColour(colour);
  return QColor(c.r, c.g, c.b);
}

// At 96 dpi 9 points give 12 pixels, at 1200 dpi 150. Sizes round to whole pixels, so 10 points at
// 96 dpi give 13; the lower limit of 1 keeps tiny sizes valid for Qt.
QFont CanvasFont(double points, double dpiY) {
  QFont f = MingFont(points);
  // A pixel size relative to the painter's coordinates keeps the text in
  // proportion to the drawing on every device (the painter's own device
  // resolution does not enter).
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dpiY / 72.0))));
  return f;
}

// The height belongs to the font and not to the text, so an empty text has width 0 but a full line
// height.
TextExtent MeasureText(std::string_view text, double points, const CanvasScale& scale) {
  const QFontMetricsF fm(CanvasFont(points, scale.dpiY));
  return {fm.horizontalAdvance(ToQString(text)) / scale.PixelsPerUnitX(),
          fm.height() / scale.PixelsPerUnitY()};
}

// The painter is held by reference and must outlive the canvas.
QtCanvas::QtCanvas(QPainter& painter, const CanvasScale& scale, QColor background)
    : painter_(painter), scale_(scale), background_(background) {
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtCanvas::Erase() {
  painter_.save();
  // With the transform reset the fill covers the whole window whatever scaling or offset the
  // caller set; save and restore bring that back.
  painter_.resetTransform();
  painter_.fillRect(painter_.window(), background_);
  painter_.restore();
}

void QtCanvas::SetDrawWidth(int width) { drawWidth_ = width < 1 ? 1 : width; }

void QtCanvas::SetFontSize(double points) {
  if (std::isfinite(points) && points > 0) fontPoints_ = points;
}

void QtCanvas::SetTextColour(int qb) { textColour_ = qb; }

void QtCanvas::SetLineDash(bool dashed) { dashed_ = dashed; }

void QtCanvas::SetBackground(int colour) { background_ = ToQColor(colour); }

void QtCanvas::UsePen(int qb) {
  QPen pen(ToQColor(qb));
  // Width counts pixels at 96 dpi and grows with the resolution: width 2 at 1200 dpi gives 25.
  pen.setWidthF(drawWidth_ * scale_.dpiX / 96.0);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  // Square caps would add half a pen width to both ends of each dash, turning 4 and 3 into 5 and
  // 2.
  if (dashed_) {
    // Dashes of four and gaps of three pen widths.
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({4, 3});
  }
  painter_.setPen(pen);
  // Without this a brush left on the painter would fill the circles.
  painter_.setBrush(Qt::NoBrush);
}

double QtCanvas::TextWidth(std::string_view text) const {
  return MeasureText(text, fontPoints_, scale_).width;
}

double QtCanvas::TextHeight(std::string_view text) const {
  return MeasureText(text, fontPoints_, scale_).height;
}

void QtCanvas::DrawText(double x, double y, std::string_view text) {
  if (!Finite({x, y})) return;
  const QFont font = CanvasFont(fontPoints_, scale_.dpiY);
  const QFontMetricsF fm(font, painter_.device());
  painter_.setFont(font);
  painter_.setPen(ToQColor(textColour_));
  // Qt places text by its baseline while y is the top of the text, hence the added ascent.
  painter_.drawText(QPointF(x * scale_.PixelsPerUnitX(), y * scale_.PixelsPerUnitY() + fm.ascent()),
                    ToQString(text));
}

void QtCanvas::Line(double x1, double y1, double x2, double y2, int qb) {
  if (!Finite({x1, y1, x2, y2})) return;
  UsePen(qb);
  const double kx = scale_.PixelsPerUnitX(), ky = scale_.PixelsPerUnitY();
  painter_.drawLine(QPointF(x1 * kx, y1 * ky), QPointF(x2 * kx, y2 * ky));
}

void QtCanvas::Circle(double cx, double cy, double r, int qb) {
  if (!Finite({cx, cy, r})) return;
  UsePen(qb);
  const double kx = scale_.PixelsPerUnitX(), ky = scale_.PixelsPerUnitY();
  // The two radii differ when the horizontal and vertical scales do, so a circle may come out as a
  // slight ellipse.
  painter_.drawEllipse(QPointF(cx * kx, cy * ky), r * kx, r * ky);
}

void QtCanvas::Arc(double cx, double cy, double r, double startRad, double endRad, int qb) {
  if (!Finite({cx, cy, r, startRad, endRad})) return;
  UsePen(qb);
  const double kx = scale_.PixelsPerUnitX(), ky = scale_.PixelsPerUnitY();
  double span = endRad - startRad;
  // An arc that passes the zero angle gets a full turn added: from 5.5 to 0.5 the span is -5,
  // which becomes about 1.28.
  if (span < 0) span += 2 * 3.14159265358979323846;
  const QRectF box(cx * kx - r * kx, cy * ky - r * ky, 2 * r * kx, 2 * r * ky);
  QPainterPath path;
  // Starts the path on the arc itself; otherwise arcTo would first draw a straight line from the
  // origin.
  path.arcMoveTo(box, startRad * kRadToDegrees);
  path.arcTo(box, startRad * kRadToDegrees, span * kRadToDegrees);
  painter_.drawPath(path);
}

}  // namespace xh
