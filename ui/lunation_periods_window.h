// Form2, the progressed lunation periods (大運法): three parallel lists,
// the phase with its ephemeris date and time (List1), the age and the date
// the period falls due (List2) and the phase's Julian day (List3). A click
// on List1 selects the same line of the others and remembers the Julian day
// in SelectedLunationJD; 交角 tables the contacts of the bodies at that
// moment with the natal chart, 列印 prints the window, 結束 closes it.
// Another natal chart computes the lists again for it (its title names the
// chart); 交角 then waits for a line of the new lists.
#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;

namespace xh {

class Form1;
struct ProgressedLunations;

class Form2 : public QWidget {
  Q_OBJECT
 public:
  explicit Form2(Form1& main);

  // Appends the lines to each list (the lists are not cleared).
  void AppendPeriods(const ProgressedLunations& p);
  // A click on line i of List1.
  void List1_Click(int i);
  // 交角: with no line selected since start-up a message asks for one and
  // nothing is computed; false then, or when planet.dat cannot be read.
  bool angle_Click();

  // The menu entry 大運法: the periods of the current natal chart appended
  // to the window (created when not open) and shown. A birth date that is
  // not a number is told in the "錯誤訊息!!" box; nullptr then.
  static Form2* ShowPeriods(Form1& main);
  // A new natal chart: the lists hold its periods alone (the binding calls
  // it); false when they cannot be computed (the window is greyed then).
  bool Recompute();
  static Form2* Current();

  QListWidget* List1;
  QListWidget* List2;
  QListWidget* List3;
  QPushButton* Fprint;
  QPushButton* angle;
  QPushButton* Fcancel;

 private:
  void Bind();

  Form1& main_;
  bool mustChoose_ = false;  // recomputed: no line of the new list chosen yet
};

}  // namespace xh
