// Form6, the return dialog (返照圖): solar or lunar return, 消歲差, the date
// and the place. 確定 checks the fields and draws the return chart with its
// contact table; the dialog stays open for another date or place.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace xh {

class Form1;

class Form6 : public QWidget {
  Q_OBJECT
 public:
  explicit Form6(Form1& main);

  // 確定: a field that cannot be used, or a search that does not reach
  // its tolerance, is told in a message box and nothing is drawn. False
  // when nothing was drawn.
  bool OK_Click();

  // The dialog, created on first use, shown and brought forward; the menu
  // entry 太陰返照 then selects Lunar.
  static Form6* Open(Form1& main, bool lunar);

  QRadioButton* Solar;
  QRadioButton* Lunar;
  QCheckBox* Sidereal;
  QComboBox* Year;
  QComboBox* Month;
  QComboBox* Date;
  QComboBox* Longitude;
  QComboBox* Latitude;
  QLabel* Y1;
  QLabel* M1;
  QLabel* D1;
  QLabel* L1;
  QLabel* L2;
  QPushButton* OK;
  QPushButton* Clear;

 private:
  Form1& main_;
};

}  // namespace xh
