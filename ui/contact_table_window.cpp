#include "ui/contact_table_window.h"

#include <QPointer>
#include <QPushButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/canvas_widget.h"
#include "ui/look.h"
#include "ui/print_form.h"

namespace xh {

namespace {

// The window's size and the area of its buttons, twips.
constexpr double kWidthTwips = 5676, kHeightTwips = 7284;
constexpr double kTableFontPoints = 8;

QPointer<Form5>& Instance() {
  static QPointer<Form5> form;
  return form;
}

}  // namespace

Form5::Form5() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("Form5"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(" 交 角"));
  setFont(MingFont(9));

  // The surface is in twips; a long table grows it downward and the window
  // scrolls, so no row is cut off. The window can be resized at will.
  surface_ = new CanvasWidget(1.0, 1.0, QColor(255, 255, 192));
  surface_->setObjectName(QStringLiteral("Surface"));
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(surface_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 192));
  setPalette(pal);
  setAutoFillBackground(true);

  perform5 = new QPushButton(QString::fromUtf8("列印"), this);
  perform5->setObjectName(QStringLiteral("perform5"));
  cancel = new QPushButton(QString::fromUtf8("結束"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  // The buttons keep their places from the left, below the table.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  buttons->addSpacing(TwipsToPixels(this, 1200));
  buttons->addWidget(perform5);
  buttons->addSpacing(TwipsToPixels(this, 3360 - 1200 - 1092));
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  for (QPushButton* b : {perform5, cancel})
    b->setFixedSize(TwipsToPixels(this, 1092), TwipsToPixels(this, 492, true));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, TwipsToPixels(this, 88, true));
  layout->setSpacing(TwipsToPixels(this, 120, true));
  layout->addWidget(scroll_, 1);
  layout->addLayout(buttons);
  resize(TwipsToPixels(this, kWidthTwips), TwipsToPixels(this, kHeightTwips, true));
  connect(perform5, &QPushButton::clicked, this, [this] {
    PrintPages(this, windowTitle(), [this](QPainter& painter, QPagedPaintDevice& device) {
      return PaintImageLines(painter, device, surface_->Image());
    });
  });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void Form5::ShowTable(const std::vector<ContactRow>& rows) {
  CanvasImage& image = surface_->Image();
  // At 8 points the body and its position end before the aspect column.
  image.SetFontSize(kTableFontPoints);
  DrawTransitTable(image, rows);
  // What was drawn, twips, plus a margin: a long table grows the surface
  // downward and a long interpretation to the right, and the window scrolls.
  const double right = image.TextRight() + 360;
  const double bottom = image.CurrentY() + 240;
  const QSize table(TwipsToPixels(this, right), TwipsToPixels(this, bottom, true));
  surface_->setMinimumSize(table);
  surface_->update();
  // The window opens wide enough for every column and as tall as the
  // table, within the screen.
  const QRect screen = this->screen() != nullptr ? this->screen()->availableGeometry()
                                                 : QRect(0, 0, 1920, 1080);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int buttons = height() - scroll_->height();
  const int w = std::min(screen.width() - 40, std::max(width(), table.width() + bar + 2));
  const int h = std::min(screen.height() - 80, std::max(height(), table.height() + buttons + 2));
  if (w != width() || h != height()) resize(w, h);
}

std::vector<std::string> Form5::PrintedLines() const { return surface_->Image().PrintedLines(); }

const CanvasImage& Form5::Image() const { return surface_->Image(); }

Form5* Form5::Open() {
  QPointer<Form5>& f = Instance();
  if (f.isNull()) f = new Form5();
  f->show();
  f->raise();
  return f;
}

Form5* Form5::Current() { return Instance().data(); }

Form5* ShowTransitTableWindow(const std::vector<ContactRow>& rows) {
  Form5* f = Form5::Open();
  f->ShowTable(rows);
  return f;
}

}  // namespace xh
