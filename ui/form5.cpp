#include "ui/form5.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

#include "ui/canvas_widget.h"
#include "ui/look.h"
#include "ui/print_form.h"

namespace xh {

namespace {

// The window's size and the area of its buttons, twips.
constexpr double kWidthTwips = 5676, kHeightTwips = 7284;
constexpr double kButtonsTwips = 700;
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
  setFixedSize(TwipsToPixels(this, kWidthTwips), TwipsToPixels(this, kHeightTwips, true));

  // The surface is in twips; a long table grows it downward and the window
  // scrolls, so no row is cut off.
  surface_ = new CanvasWidget(1.0, 1.0, QColor(255, 255, 192));
  surface_->setObjectName(QStringLiteral("Surface"));
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(surface_);
  scroll_->setWidgetResizable(false);
  scroll_->setFrameShape(QFrame::NoFrame);
  PlaceTwips(scroll_, 0, 0, kWidthTwips, kHeightTwips - kButtonsTwips);
  surface_->resize(scroll_->viewport()->width(), scroll_->viewport()->height());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 192));
  setPalette(pal);
  setAutoFillBackground(true);

  perform5 = new QPushButton(QString::fromUtf8("列印"), this);
  perform5->setObjectName(QStringLiteral("perform5"));
  PlaceTwips(perform5, 1200, kHeightTwips - kButtonsTwips + 120, 1092, 492);
  cancel = new QPushButton(QString::fromUtf8("結束"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  PlaceTwips(cancel, 3360, kHeightTwips - kButtonsTwips + 120, 1092, 492);
  connect(perform5, &QPushButton::clicked, this, [this] { PrintForm(this, surface_); });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void Form5::ShowTable(const std::vector<ContactRow>& rows) {
  CanvasImage& image = surface_->Image();
  // At 8 points the body and its position end before the aspect column.
  image.SetFontSize(kTableFontPoints);
  DrawTransitTable(image, rows);
  // What was drawn, twips, plus a margin: a long table grows the surface
  // downward and a long interpretation to the right, and the window scrolls.
  double right = 0;
  for (const ContactRow& r : rows)
    right = std::max(right, kContactColTag + image.TextWidth(r.tag + r.text) + 360);
  const double bottom = image.CurrentY() + 240;
  const int w = std::max(scroll_->viewport()->width(), TwipsToPixels(this, right));
  const int h = std::max(scroll_->viewport()->height(), TwipsToPixels(this, bottom, true));
  surface_->resize(w, h);
  surface_->update();
}

std::vector<std::string> Form5::PrintedLines() const { return surface_->Image().PrintedLines(); }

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
