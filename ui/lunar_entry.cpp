#include "ui/lunar_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

#include "civil/lunar_calendar.h"
#include "ui/birth_dialog.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace xh {

namespace {

QLineEdit* Field(QWidget* parent, const char* name, double left, double top, double width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  PlaceTwips(e, left, top, width, 360);
  e->hide();
  return e;
}

QLabel* Unit(QWidget* parent, const QString& text, double left, double top) {
  auto* l = new QLabel(text, parent);
  PlaceTwips(l, left, top, 260, 360);
  l->hide();
  return l;
}

bool WholeNumber(const QLineEdit* e, int& out) {
  bool ok = false;
  out = e->text().trimmed().toInt(&ok);
  return ok;
}

}  // namespace

LunarEntry::LunarEntry(Form4& dialog) : QObject(&dialog), dialog_(dialog) {
  setObjectName(QStringLiteral("lunarEntry"));
  // Right of the date fields: the switch and the year's 干支 on the row of
  // 出生年, the lunar year and month on the row of 出生月份, the day and the
  // button on the row of 出生日期.
  lunar = new QCheckBox(tr("農曆"), &dialog);
  lunar->setObjectName(QStringLiteral("lunar"));
  PlaceTwips(lunar, 3480, 1080, 900, 336);
  ganzhi = new QLabel(&dialog);
  ganzhi->setObjectName(QStringLiteral("ganzhi"));
  PlaceTwips(ganzhi, 4440, 1080, 2100, 336);
  lyear = Field(&dialog, "lyear", 3240, 1560, 840);
  QLabel* yearUnit = Unit(&dialog, tr("年"), 4100, 1560);
  lmonth = Field(&dialog, "lmonth", 4380, 1560, 480);
  QLabel* monthUnit = Unit(&dialog, tr("月"), 4880, 1560);
  lleap = new QCheckBox(tr("閏"), &dialog);
  lleap->setObjectName(QStringLiteral("lleap"));
  PlaceTwips(lleap, 5160, 1560, 800, 360);
  lleap->hide();
  lday = Field(&dialog, "lday", 3240, 2040, 480);
  QLabel* dayUnit = Unit(&dialog, tr("日"), 3740, 2040);
  convert = new QPushButton(tr("換算"), &dialog);
  convert->setObjectName(QStringLiteral("convert"));
  PlaceTwips(convert, 4100, 2040, 900, 360);
  convert->hide();

  // What a screen reader says for the boxes, and Tab from 出生年 through
  // the lunar date (when shown) on to 出生月份.
  lyear->setAccessibleName(tr("農曆年"));
  lmonth->setAccessibleName(tr("農曆月"));
  lday->setAccessibleName(tr("農曆日"));
  QWidget* order[] = {dialog.year, lunar, lyear, lmonth, lleap, lday, convert, dialog.month};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

  connect(lunar, &QCheckBox::toggled, this, [=, this](bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{lyear, yearUnit, lmonth, monthUnit, lleap, lday,
                                                      dayUnit, convert})
      w->setVisible(on);
    Switched(on);
  });
  connect(lyear, &QLineEdit::textChanged, this, &LunarEntry::YearTyped);
  connect(convert, &QPushButton::clicked, this, &LunarEntry::Convert);
  connect(lday, &QLineEdit::returnPressed, this, &LunarEntry::Convert);
}

void LunarEntry::Switched(bool on) {
  if (!on) {
    ganzhi->clear();
    return;
  }
  // Starts from the lunar date of the Gregorian date already typed, if any.
  bool ok[3] = {};
  const GregorianDate g{dialog_.year->currentText().trimmed().toInt(&ok[0]),
                        dialog_.month->currentText().trimmed().toInt(&ok[1]),
                        dialog_.date->currentText().trimmed().toInt(&ok[2])};
  LunarDate l;
  if (ok[0] && ok[1] && ok[2] && GregorianToLunar(g, l) == LunarStatus::kOk) {
    lyear->setText(QString::number(l.year));
    lmonth->setText(QString::number(l.month));
    lleap->setChecked(l.leap);
    lday->setText(QString::number(l.day));
  }
  YearTyped();
}

void LunarEntry::YearTyped() {
  int y = 0;
  if (lunar->isChecked() && WholeNumber(lyear, y) && y >= kLunarFirstYear && y <= kLunarLastYear)
    ganzhi->setText(QString::fromStdString(YearGanzhi(y)) + tr("年"));
  else ganzhi->clear();
}

bool LunarEntry::Convert() {
  LunarDate l;
  l.leap = lleap->isChecked();
  if (!WholeNumber(lyear, l.year) || !WholeNumber(lmonth, l.month) || !WholeNumber(lday, l.day)) {
    ShowErrorMessage(&dialog_, tr("農曆年、月、日請打數字, 例如 2023 年 2 月 (閏) 15 日"));
    return false;
  }
  GregorianDate g;
  if (const LunarStatus st = LunarToGregorian(l, g); st != LunarStatus::kOk) {
    ShowErrorMessage(&dialog_, QString::fromStdString(LunarStatusText(st, l)));
    return false;
  }
  dialog_.year->setEditText(QString::number(g.year));
  dialog_.month->setEditText(QString::number(g.month));
  dialog_.date->setEditText(QString::number(g.day));
  return true;
}

}  // namespace xh
