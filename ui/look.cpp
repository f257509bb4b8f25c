#include "ui/look.h"

#include <QApplication>
#include <QToolTip>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <optional>
#include <vector>
#include <QListWidget>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "ui/language.h"

namespace xh {

namespace {

double LogicalDpi(const QWidget* w, bool vertical) {
  const QScreen* screen = w != nullptr && w->screen() != nullptr ? w->screen()
                                                                 : QGuiApplication::primaryScreen();
  if (screen == nullptr) return 96.0;
  return vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX();
}

}  // namespace

int TwipsToPixels(const QWidget* w, double twips, bool vertical) {
  return qRound(twips * LogicalDpi(w, vertical) / 1440.0);
}

QRect TwipsRect(const QWidget* w, double left, double top, double width, double height) {
  return QRect(TwipsToPixels(w, left), TwipsToPixels(w, top, true), TwipsToPixels(w, width),
               TwipsToPixels(w, height, true));
}

void PlaceTwips(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(TwipsRect(w, left, top, width, height));
}

void WidenToLongestLine(QListWidget* list, int right) {
  int needed = list->sizeHintForColumn(0) + 2 * list->frameWidth() + 4;
  const int rows = list->count() * std::max(1, list->sizeHintForRow(0));
  if (rows > list->height() - 2 * list->frameWidth())
    needed += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  const int width = std::min(needed, right - list->x());
  if (width > list->width()) list->resize(width, list->height());
}

int LongestLineWidth(const QListWidget* list) {
  return list->sizeHintForColumn(0) + 2 * list->frameWidth() + 4 +
         list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
}

void ScrollTogether(const QList<QListWidget*>& lists) {
  for (QListWidget* from : lists) {
    for (QListWidget* to : lists) {
      if (from == to) continue;
      QObject::connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to, [to](int value) {
        if (to->verticalScrollBar()->value() != value) to->verticalScrollBar()->setValue(value);
      });
    }
  }
}

namespace {

WheelPalette& PaletteInUse() {
  static WheelPalette p = WheelPalette::Light;
  return p;
}

// The system's palette, kept while another is in use.
std::optional<QPalette>& SystemPalette() {
  static std::optional<QPalette> p;
  return p;
}

QPalette DarkPalette() {
  const QColor window(0x2b, 0x2d, 0x33), base(0x1e, 0x1f, 0x24), text(0xe6, 0xe6, 0xe6),
      button(0x36, 0x39, 0x40), dim(0x8a, 0x8f, 0x96);
  QPalette p(button, window);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, QColor(0x27, 0x29, 0x2f));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, QColor(0xff, 0x8a, 0x80));
  p.setColor(QPalette::Highlight, QColor(0x3d, 0x6f, 0xb4));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::ToolTipBase, button);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, dim);
  p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
  p.setColor(QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9));
  p.setColor(QPalette::Light, QColor(0x4a, 0x4d, 0x55));
  p.setColor(QPalette::Midlight, QColor(0x40, 0x43, 0x4a));
  p.setColor(QPalette::Mid, QColor(0x24, 0x26, 0x2b));
  p.setColor(QPalette::Dark, QColor(0x18, 0x19, 0x1d));
  p.setColor(QPalette::Shadow, Qt::black);
  for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, r, dim);
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x4a, 0x4d, 0x55));
  return p;
}

QPalette ContrastPalette() {
  const QColor white(Qt::white), black(Qt::black), navy(0x00, 0x00, 0x80), grey(0x59, 0x59, 0x59);
  QPalette p(white, white);
  for (QPalette::ColorRole r : {QPalette::Window, QPalette::Base, QPalette::Button,
                                QPalette::ToolTipBase, QPalette::Light, QPalette::Midlight})
    p.setColor(r, white);
  for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                QPalette::ToolTipText, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
    p.setColor(r, black);
  p.setColor(QPalette::AlternateBase, QColor(0xeb, 0xeb, 0xeb));
  p.setColor(QPalette::BrightText, QColor(0xb0, 0x00, 0x00));
  p.setColor(QPalette::Highlight, navy);
  p.setColor(QPalette::HighlightedText, white);
  p.setColor(QPalette::PlaceholderText, QColor(0x40, 0x40, 0x40));
  p.setColor(QPalette::Link, QColor(0x00, 0x00, 0xc0));
  p.setColor(QPalette::LinkVisited, QColor(0x55, 0x00, 0x8b));
  for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, r, grey);
  p.setColor(QPalette::Disabled, QPalette::Highlight, grey);
  return p;
}

// A widget's colour beyond the palette, applied again by ApplyWindowPalette.
class Tint : public QObject {
 public:
  Tint(QWidget* w, QPalette::ColorRole role, QColor light, QColor dark, QColor contrast)
      : QObject(w), w_(w), role_(role), colours_{light, dark, contrast} {
    All().push_back(this);
    Apply();
  }
  ~Tint() override { std::erase(All(), this); }
  Tint(const Tint&) = delete;
  Tint& operator=(const Tint&) = delete;

  void Apply() {
    const QColor c = colours_[static_cast<int>(WindowPalette())];
    QPalette pal = w_->palette();
    pal.setColor(role_, c.isValid() ? c : QApplication::palette(w_).color(role_));
    w_->setPalette(pal);
  }

  static std::vector<Tint*>& All() {
    static std::vector<Tint*> tints;
    return tints;
  }

 private:
  QWidget* w_;
  QPalette::ColorRole role_;
  QColor colours_[3];
};

}  // namespace

QPalette WindowPaletteOf(WheelPalette p) {
  switch (p) {
    case WheelPalette::Dark: return DarkPalette();
    case WheelPalette::Contrast: return ContrastPalette();
    case WheelPalette::Light: break;
  }
  return SystemPalette() ? *SystemPalette() : QApplication::palette();
}

void ApplyWindowPalette(WheelPalette p) {
  if (p == PaletteInUse()) return;
  if (!SystemPalette()) SystemPalette() = QApplication::palette();
  const QPalette pal = WindowPaletteOf(p);
  PaletteInUse() = p;
  if (p == WheelPalette::Light) SystemPalette().reset();
  QApplication::setPalette(pal);
  QToolTip::setPalette(pal);
  for (Tint* t : Tint::All()) t->Apply();
}

WheelPalette WindowPalette() { return PaletteInUse(); }

void TintForPalette(QWidget* w, QPalette::ColorRole role, QColor light, QColor dark, QColor contrast) {
  new Tint(w, role, light, dark, contrast);
}

void InstallChineseLook(QApplication& /*app*/) {
  InstallLanguage(QString::fromLatin1(kSourceLanguage));
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
  QApplication::setFont(MingFont(9));
}

namespace {

// Paints the label's text cut to its width with "…", and shows the whole
// text as the tooltip while it is cut.
class ShrinkFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* l = static_cast<QLabel*>(watched);
    const int room = l->contentsRect().width();
    const bool cut = l->fontMetrics().horizontalAdvance(l->text()) > room;
    if (event->type() == QEvent::Paint && cut) {
      QPainter p(l);
      p.setPen(l->palette().color(QPalette::WindowText));
      p.drawText(l->contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                 l->fontMetrics().elidedText(l->text(), Qt::ElideRight, room));
      return true;
    }
    if (event->type() == QEvent::ToolTip && cut) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), l->text(), l);
      return true;
    }
    return false;
  }
};

}  // namespace

void LetStatusLabelShrink(QLabel* label) {
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("……")) +
                         label->contentsMargins().left() + label->contentsMargins().right());
  label->setSizePolicy(QSizePolicy::Preferred, label->sizePolicy().verticalPolicy());
  label->installEventFilter(new ShrinkFilter(label));
}

}  // namespace xh
