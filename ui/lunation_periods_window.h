// Form2, the progressed lunation periods (大運法): a table of the three
// lists the command-line program prints, one row per phase under the
// headings 月相, 星曆日期時刻 (List1), 歲數, 到期日期 (List2) and 儒略日
// (List3), sortable and copyable as tab-separated text. Choosing a row
// remembers its Julian day in SelectedLunationJD; 交角 tables the contacts
// of the bodies at that moment with the natal chart, 列印 prints every row,
// 結束 closes it.
// Another natal chart computes the lists again for it (its title names the
// chart); 交角 then waits for a line of the new lists.
#pragma once

#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/data_table.h"

class QPushButton;

namespace xh {

class Form1;
struct ProgressedLunations;

class Form2 : public QWidget {
  Q_OBJECT
 public:
  explicit Form2(Form1& main);

  // Appends the rows of the three lists (the table is not cleared).
  void AppendPeriods(const ProgressedLunations& p);
  // Choosing line i of the lists (row i in the lists' order, however the
  // table is sorted).
  void List1_Click(int i);
  // The lines of List1, List2 or List3 (1..3) in the lists' order; the
  // line chosen, -1 when none.
  QStringList Lines(int list) const;
  int ChosenLine() const;
  DataTable* Table() const { return table_; }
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

  QPushButton* Fprint;
  QPushButton* angle;
  QPushButton* Fcancel;

 private:
  void Bind();

  Form1& main_;
  TextTableModel* model_;
  DataTable* table_;
  std::vector<std::string> lines_[3];  // List1, List2, List3 as computed
  int chosen_ = -1;                    // the line chosen
  bool mustChoose_ = false;            // recomputed: no line of the new list chosen yet
};

}  // namespace xh
