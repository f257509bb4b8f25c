// A window's drawing surface: a widget showing its persistent image. The
// image is painted again from its operations on every paint event, so it
// survives being covered and stays sharp at any device pixel ratio.
//
// Painting copies a rasterised copy of the image made for its current
// operations, view and size, so covering and uncovering costs no drawing;
// the first paint draws the image directly and the copy is made after it.
//
// The view transform: the image may be shown magnified by a scale about an
// origin (widget pixels of the image's top left). Only the painter's
// transform changes: the image keeps its user units, its text measures and
// its operations, so a window can be re-laid out at any size without drawing
// (or computing) anything again.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <cstdint>
#include <QWidget>

#include "picture/canvas_image.h"

namespace xh {

class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  CanvasWidget(double twipsPerUnitX, double twipsPerUnitY, QColor background, QWidget* parent = nullptr);

  CanvasImage& Image() { return image_; }
  const CanvasImage& Image() const { return image_; }

  // Shows the image magnified by scale (1 = the window's own size) with its
  // top left at origin; repaints when it changes.
  void SetView(double scale, QPointF origin);
  double ViewScale() const { return viewScale_; }
  QPointF ViewOrigin() const { return viewOrigin_; }
  // A point of the image in user units to widget pixels under the view.
  QPointF ToWidget(double x, double y) const;

 signals:
  // After every paint of the image on the screen.
  void painted();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CanvasImage image_;
  double viewScale_ = 1;
  QPointF viewOrigin_;
  // The image as last rasterised, and for what.
  QPixmap cache_;
  std::uint64_t cacheRevision_ = ~std::uint64_t{0};
  double cacheScale_ = 0;
  QPointF cacheOrigin_;
  bool paintedOnce_ = false;
  bool CacheIsCurrent(QSize pixels, qreal dpr) const;
  void RenderCache(QSize pixels, qreal dpr);
};

}  // namespace xh
