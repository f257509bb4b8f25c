// Form7, the lunation table (朔望表): lune1 holds the phase lines, lune2
// the Julian day of each. A click on a line of lune1 selects the same line
// of lune2, shows both texts in Text1 and remembers the Julian day in
// SelectedLunationJD; 繪圖 draws the chart of that moment in the main
// window, 列印 prints the window's image, 結束 closes it and discards both
// lists.
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace xh {

class Form1;
struct LunationTable;

class Form7 : public QWidget {
  Q_OBJECT
 public:
  explicit Form7(Form1& main);

  // Appends the lines to each list (the lists are not cleared: confirming
  // the dialog again adds another forty-one).
  void AppendTable(const LunationTable& table);
  // A click on line i of lune1.
  void lune1_Click(int i);
  // 繪圖: with no line selected since start-up (SelectedLunationJD zero) a
  // message asks for one and nothing is drawn; false then, or when
  // planet.dat cannot be read (told in a message box as well).
  bool LChart_Click();

  // The window, created when not open and shown; Current: the open one or
  // nullptr.
  static Form7* Open(Form1& main);
  static Form7* Current();

  QLineEdit* Text1;
  QListWidget* lune1;
  QListWidget* lune2;
  QPushButton* Fprint;
  QPushButton* LChart;
  QPushButton* Fcancel;

 private:
  Form1& main_;
};

}  // namespace xh
