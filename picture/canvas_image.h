// The persistent image of a window's drawing surface: the canvas operations
// since the last Clear, kept as a list and painted again whenever the window
// needs it, on the screen at its current device pixel ratio, on a printer or
// into a file. Nothing is rasterised in between, so the drawing stays sharp
// at any resolution.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picture/qt_canvas.h"

class QPainter;

namespace xh {

class CanvasImage : public Canvas {
 public:
  // scale: the user scale and the logical resolution of the window the
  // image belongs to; text extents (current position after a print) are
  // measured at that resolution.
  explicit CanvasImage(const CanvasScale& scale = {}, QColor background = Qt::white);

  void SetDrawWidth(int width) override;
  void SetFontSize(double points) override;
  void SetTextColour(int qb) override;
  void SetLineDash(bool dashed) override;
  // The background from now on; the image's whole surface is painted in
  // it (Background()).
  void SetBackground(int colour) override;
  double TextWidth(std::string_view text) const override;
  double TextHeight(std::string_view text) const override;
  void Line(double x1, double y1, double x2, double y2, int qb) override;
  void Circle(double cx, double cy, double r, int qb) override;
  void Arc(double cx, double cy, double r, double startRad, double endRad, int qb) override;

  // Paints the background and the image on an active painter whose
  // coordinates have the given resolution (the user scale of this image).
  // Without background, the drawing goes over what the painter holds (a
  // printed page).
  void Paint(QPainter& painter, double dpiX, double dpiY, bool background = true) const;
  // A band of the image for one printed page: only the texts whose tops,
  // and the lines and circles that lie wholly, between fromY and toY (user
  // units, toY excluded), without background.
  void PaintBand(QPainter& painter, double dpiX, double dpiY, double fromY, double toY) const;

  const CanvasScale& Scale() const { return scale_; }
  void SetResolution(double dpiX, double dpiY);
  QColor Background() const { return background_; }

  // The texts printed since the last Clear, one entry per printed line: a
  // text drawn where the previous one ended (printed without ending the
  // line) is joined to it.
  std::vector<std::string> PrintedLines() const;
  // The printed lines' tops and bottoms, in twips, from the top down (texts
  // printed at one height make one line).
  struct LineBox {
    double top = 0, bottom = 0;
  };
  std::vector<LineBox> LineBoxes() const;
  // The right end of the rightmost text, twips.
  double TextRight() const;
  // The right and bottom edges of everything drawn, twips.
  struct Extent {
    double right = 0, bottom = 0;
  };
  Extent DrawnExtent() const;
  // Number of recorded operations (a Clear empties the list).
  std::size_t OperationCount() const { return ops_.size(); }
  // Counts every change of the image (each operation and each Clear): a
  // window that only shows the image again leaves it unchanged.
  std::uint64_t Revision() const { return revision_; }

  // Called after every change, e.g. to schedule a repaint.
  std::function<void()> onChange;

 protected:
  void Erase() override;
  void DrawText(double x, double y, std::string_view text) override;

 private:
  enum class Op { DrawWidth, FontSize, TextColour, Dash, Text, Line, Circle, Arc };
  struct Item {
    Op op;
    double a = 0, b = 0, c = 0, d = 0, e = 0;  // coordinates, radius, angles, size
    int n = 0;                                 // colour or width
    std::string text;
  };
  void Add(Item item);
  void Replay(QPainter& painter, double dpiX, double dpiY, bool background, double fromY,
              double toY) const;

  CanvasScale scale_;
  QColor background_;
  std::vector<Item> ops_;
  std::uint64_t revision_ = 0;
  int drawWidth_ = 1;
  double fontPoints_ = 9;
  int textColour_ = 0;
  bool dashed_ = false;
};

// The image as an SVG file of size pixels at dpi; empty when it cannot be
// made. Its texts name font families that exist (CssFontFamilies), so any
// SVG viewer or converter shows the Chinese characters.
QByteArray ImageSvg(const CanvasImage& image, QSize size, double dpi, const QString& title);

}  // namespace xh
