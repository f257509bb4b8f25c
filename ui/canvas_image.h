// The persistent image of a window's drawing surface: the canvas operations
// since the last Clear, kept as a list and painted again whenever the window
// needs it, on the screen at its current device pixel ratio, on a printer or
// into a file. Nothing is rasterised in between, so the drawing stays sharp
// at any resolution.
#pragma once

#include <QColor>
#include <functional>
#include <string>
#include <vector>

#include "ui/qt_canvas.h"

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
  double TextWidth(std::string_view text) const override;
  double TextHeight(std::string_view text) const override;
  void Line(double x1, double y1, double x2, double y2, int qb) override;
  void Circle(double cx, double cy, double r, int qb) override;
  void Arc(double cx, double cy, double r, double startRad, double endRad, int qb) override;

  // Paints the background and the image on an active painter whose
  // coordinates have the given resolution (the user scale of this image).
  void Paint(QPainter& painter, double dpiX, double dpiY) const;

  const CanvasScale& Scale() const { return scale_; }
  void SetResolution(double dpiX, double dpiY);
  QColor Background() const { return background_; }

  // The texts printed since the last Clear, one entry per printed line: a
  // text drawn where the previous one ended (printed without ending the
  // line) is joined to it.
  std::vector<std::string> PrintedLines() const;
  // Number of recorded operations (a Clear empties the list).
  std::size_t OperationCount() const { return ops_.size(); }

  // Called after every change, e.g. to schedule a repaint.
  std::function<void()> onChange;

 protected:
  void Erase() override;
  void DrawText(double x, double y, std::string_view text) override;

 private:
  enum class Op { DrawWidth, FontSize, TextColour, Text, Line, Circle, Arc };
  struct Item {
    Op op;
    double a = 0, b = 0, c = 0, d = 0, e = 0;  // coordinates, radius, angles, size
    int n = 0;                                  // colour or width
    std::string text;
  };
  void Add(Item item);

  CanvasScale scale_;
  QColor background_;
  std::vector<Item> ops_;
  int drawWidth_ = 1;
  double fontPoints_ = 9;
  int textColour_ = 0;
};

}  // namespace xh
