// The canvas of a window drawn with a QPainter on any paint device: the
// window itself, a printer, a PDF or SVG file, an image.
//
// User units map to the device through its logical resolution: x pixels =
// x units * twipsPerUnitX * dpiX / 1440 (the main window: 10.90034 and 10.88
// twips per unit). Drawing is antialiased vector drawing at the device's
// own resolution. Fonts are the "新細明體" chain (see picture/fonts.h).
#pragma once

#include <QColor>
#include <QFont>

#include "wheel/canvas.h"

class QPainter;

namespace xh {

// How user units, pen widths and font sizes reach the device.
struct CanvasScale {
  double twipsPerUnitX = kMainTwipsPerUnitX;
  double twipsPerUnitY = kMainTwipsPerUnitY;
  double dpiX = 96;  // logical dots per inch of the painter's coordinates
  double dpiY = 96;
  double PixelsPerUnitX() const { return twipsPerUnitX * dpiX / 1440.0; }
  double PixelsPerUnitY() const { return twipsPerUnitY * dpiY / 1440.0; }
};

// The canvas font at a point size for painter coordinates of the given
// resolution (pixel size = points * dpiY / 72).
QFont CanvasFont(double points, double dpiY);

// Width and height, in user units, of a text printed at a point size.
struct TextExtent {
  double width = 0;
  double height = 0;
};
TextExtent MeasureText(std::string_view text, double points, const CanvasScale& scale);

class QtCanvas : public Canvas {
 public:
  // painter must be active; background is what Clear paints.
  QtCanvas(QPainter& painter, const CanvasScale& scale, QColor background = Qt::white);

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

 protected:
  void Erase() override;
  void DrawText(double x, double y, std::string_view text) override;

 private:
  void UsePen(int qb);

  QPainter& painter_;
  CanvasScale scale_;
  QColor background_;
  int drawWidth_ = 1;
  double fontPoints_ = 9;
  int textColour_ = 0;
  bool dashed_ = false;
};

// The Qt colour of a canvas colour number (a palette number or an
// RgbColour).
QColor CanvasColour(int colour);

}  // namespace xh
