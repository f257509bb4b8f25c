// Lunar-calendar birth date in the birth data dialog: the 農曆 switch beside
// the date fields shows the lunar year, month (with 閏) and day; 換算 (or
// Enter in the day) fills the Gregorian 出生年, 出生月份 and 出生日期 and a
// day the lunar month does not have is refused with a message. The 干支 of
// the lunar year is shown as it is typed.
#pragma once

#include <QObject>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace xh {

class Form4;

class LunarEntry : public QObject {
  Q_OBJECT
 public:
  explicit LunarEntry(Form4& dialog);

  // Fills the Gregorian fields from the lunar ones; a message box and false
  // when the lunar date cannot be used (the Gregorian fields unchanged).
  bool Convert();

  QCheckBox* lunar;  // 農曆
  QLabel* ganzhi;    // 干支 of the lunar year, e.g. "癸卯年"
  QLineEdit* lyear;
  QLineEdit* lmonth;
  QCheckBox* lleap;  // 閏
  QLineEdit* lday;
  QPushButton* convert;  // 換算

 private:
  void Switched(bool on);
  void YearTyped();

  Form4& dialog_;
};

}  // namespace xh
