// A window's drawing surface: a widget showing its persistent image. The
// image is painted again from its operations on every paint event, so it
// survives being covered and stays sharp at any device pixel ratio.
#pragma once

#include <QWidget>

#include "ui/canvas_image.h"

namespace xh {

class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  CanvasWidget(double twipsPerUnitX, double twipsPerUnitY, QColor background,
               QWidget* parent = nullptr);

  CanvasImage& Image() { return image_; }
  const CanvasImage& Image() const { return image_; }

 signals:
  // After every paint of the image on the screen.
  void painted();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CanvasImage image_;
};

}  // namespace xh
