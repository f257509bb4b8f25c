#include "ui/canvas_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace xh {

CanvasWidget::CanvasWidget(double twipsPerUnitX, double twipsPerUnitY, QColor background,
                           QWidget* parent)
    : QWidget(parent), image_(CanvasScale{twipsPerUnitX, twipsPerUnitY, 96, 96}, background) {
  image_.SetResolution(logicalDpiX(), logicalDpiY());
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  image_.onChange = [this] { update(); };
}

void CanvasWidget::SetView(double scale, QPointF origin) {
  if (!(scale > 0) || (scale == viewScale_ && origin == viewOrigin_)) return;
  viewScale_ = scale;
  viewOrigin_ = origin;
  update();
}

QPointF CanvasWidget::ToWidget(double x, double y) const {
  const CanvasScale& s = image_.Scale();
  return viewOrigin_ + QPointF(x * s.twipsPerUnitX * logicalDpiX() / 1440.0,
                               y * s.twipsPerUnitY * logicalDpiY() / 1440.0) *
                           viewScale_;
}

bool CanvasWidget::CacheIsCurrent(QSize pixels, qreal dpr) const {
  return !cache_.isNull() && cache_.size() == pixels && cache_.devicePixelRatio() == dpr &&
         cacheRevision_ == image_.Revision() && cacheScale_ == viewScale_ && cacheOrigin_ == viewOrigin_;
}

void CanvasWidget::RenderCache(QSize pixels, qreal dpr) {
  cache_ = QPixmap(pixels);
  cache_.setDevicePixelRatio(dpr);
  QPainter p(&cache_);
  // The image's background clears the whole surface, then the image is
  // replayed under the view transform at the window's own resolution.
  p.translate(viewOrigin_);
  p.scale(viewScale_, viewScale_);
  image_.Paint(p, logicalDpiX(), logicalDpiY());
  cacheRevision_ = image_.Revision();
  cacheScale_ = viewScale_;
  cacheOrigin_ = viewOrigin_;
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  // The image is rasterised once for its current operations, view and
  // size at the screen's pixel ratio; an uncovered or repainted window only
  // copies it.
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  // A surface larger than a few screens (a long table) is painted directly,
  // only where it is exposed. So is the first paint: the window shows its
  // chart without waiting for (or holding) a second surface of its size,
  // which is made just after it.
  constexpr qint64 kMaxCachedPixels = 16'000'000;
  const bool large = qint64{pixels.width()} * pixels.height() > kMaxCachedPixels;
  if (large || !paintedOnce_) {
    cache_ = QPixmap();
    QPainter painter(this);  // clipped to the exposed region
    painter.fillRect(event->rect(), image_.Background());
    painter.translate(viewOrigin_);
    painter.scale(viewScale_, viewScale_);
    image_.Paint(painter, logicalDpiX(), logicalDpiY(), false);
    if (!large && !paintedOnce_) {
      QTimer::singleShot(0, this, [this] {
        const qreal r = devicePixelRatioF();
        const QSize p = (QSizeF(size()) * r).toSize();
        if (isVisible() && qint64{p.width()} * p.height() <= kMaxCachedPixels && !CacheIsCurrent(p, r))
          RenderCache(p, r);
      });
    }
    paintedOnce_ = true;
    emit painted();
    return;
  }
  if (!CacheIsCurrent(pixels, dpr)) RenderCache(pixels, dpr);
  QPainter painter(this);
  const QRect r = event->rect();
  painter.drawPixmap(r, cache_, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toRect());
  emit painted();
}

}  // namespace xh
