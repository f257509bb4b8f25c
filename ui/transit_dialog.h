// Form10, the date dialog of transits (流年星法), secondary progressions
// (次限法) and tertiary progressions (三限法), with 逆向: 確定 checks the fields, computes the chart into the
// main window, opens the contact table and closes the dialog.
#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace xh {

class Form1;

class Form10 : public QWidget {
  Q_OBJECT
 public:
  explicit Form10(Form1& main);

  // 確定: a field that cannot be used is named in a message box and
  // nothing is computed (the texts stay as typed); otherwise the chart is
  // drawn and the dialog closes. False when nothing was computed.
  bool Sure_Click();

  // The dialog, created on first use, shown and brought forward; the menu
  // entry 次限法 then selects SD, 三限法 Tertiary.
  static Form10* Open(Form1& main, bool progression);
  static Form10* Open(Form1& main, int technique);

  QRadioButton* Transit;
  QRadioButton* SD;
  QRadioButton* Tertiary;  // 三限法: a day after birth for each month of life
  QCheckBox* Reverse;
  QLineEdit* Tyear;
  QLineEdit* Tmonth;
  QLineEdit* Tdate;
  QLineEdit* Thour;
  QLineEdit* Tminute;
  QLineEdit* Tzone;
  QPushButton* Sure;
  QPushButton* Cancel;

 private:
  Form1& main_;
};

}  // namespace xh
