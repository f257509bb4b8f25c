// Form9, the harmonic dialog (數律圖): 確定 draws the harmonic chart of the
// number typed into Harmonics and closes the dialog.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace xh {

class Form1;

class Form9 : public QWidget {
  Q_OBJECT
 public:
  explicit Form9(Form1& main);

  // 確定: a number that cannot be used is told in a message box and the
  // dialog stays with its text; otherwise the chart is drawn and the
  // dialog closes. False when nothing was drawn.
  bool OK2_Click();

  static Form9* Open(Form1& main);

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* Harmonics;
  QPushButton* OK2;
  QPushButton* Cancel;

 private:
  Form1& main_;
};

}  // namespace xh
