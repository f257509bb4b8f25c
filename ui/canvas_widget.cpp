#include "ui/canvas_widget.h"

#include <QPainter>

namespace xh {

CanvasWidget::CanvasWidget(double twipsPerUnitX, double twipsPerUnitY, QColor background,
                           QWidget* parent)
    : QWidget(parent), image_(CanvasScale{twipsPerUnitX, twipsPerUnitY, 96, 96}, background) {
  image_.SetResolution(logicalDpiX(), logicalDpiY());
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  image_.onChange = [this] { update(); };
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  image_.Paint(painter, logicalDpiX(), logicalDpiY());
  emit painted();
}

}  // namespace xh
