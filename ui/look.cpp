#include "ui/look.h"

#include <QApplication>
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
      QObject::connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to,
                       [to](int value) {
                         if (to->verticalScrollBar()->value() != value)
                           to->verticalScrollBar()->setValue(value);
                       });
    }
  }
}

void InstallChineseLook(QApplication& /*app*/) {
  InstallLanguage(QString::fromLatin1(kSourceLanguage));
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
  QApplication::setFont(MingFont(9));
}

}  // namespace xh
