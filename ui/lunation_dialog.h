// Form11, the lunation dialog (朔望計算 — 輸入 年月日時): the start date of the
// lunation table and the place of its lunation charts. 確定 checks the eight
// fields, stores the place in LunationLong and LunationLat, appends the
// forty-one phases to the table window and closes the dialog; 取消 closes
// it. The fields start empty each time the dialog opens.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace xh {

class Form1;

class Form11 : public QWidget {
  Q_OBJECT
 public:
  explicit Form11(Form1& main);

  // 確定: a field that cannot be used is told in the "錯誤訊息!!" box, the
  // fields are kept and nothing is computed; false then.
  bool Sure_Click();

  // The dialog, created when not open, shown and brought forward.
  static Form11* Open(Form1& main);

  QLineEdit* Tyear;
  QLineEdit* Tmonth;
  QLineEdit* Tdate;
  QLineEdit* Thour;
  QLineEdit* Tminute;
  QLineEdit* Tzone;
  QLineEdit* Llong;
  QLineEdit* Llat;
  // 標出日食、月食: each new or full moon that is an eclipse is marked with
  // its kind and greatest moment (off by default: the table as before).
  QCheckBox* Eclipses;
  QPushButton* Sure;
  QPushButton* Cancel;

 private:
  Form1& main_;
};

}  // namespace xh
