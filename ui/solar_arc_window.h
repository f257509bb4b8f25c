// 太陽弧 (solar arc directions): the dialog of the moment (date, clock time
// and zone as the date dialog takes them, 逆向) with its 確定, which draws
// the directed chart around the natal one in the main window and opens the
// contact table, and the span of ages with its 年表, which opens the list of
// the years: every exact aspect of a directed body or angle to a natal
// point, one row each under 日期, 歲數, 弧星, 相位, 本命點 and 弧, sortable,
// copyable as tab-separated text, printed whole with 列印. The list follows
// a new natal chart (its title names the chart).
#pragma once

#include <QWidget>

#include <vector>

#include "predict/solar_arc.h"
#include "ui/data_table.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace xh {

class Form1;

class SolarArcDialog : public QWidget {
  Q_OBJECT
 public:
  explicit SolarArcDialog(Form1& main);

  // 確定: the directed chart of the typed moment; a field that cannot be
  // used is named in a message box and nothing is computed. False then.
  bool Sure_Click();
  // 年表: the list of the years for the typed span of ages (whole years
  // 0 to 120); bad ages are named in a message box. False then.
  bool Years_Click();

  // The dialog, created on first use, shown and brought forward.
  static SolarArcDialog* Open(Form1& main);

  QLineEdit* Tyear;
  QLineEdit* Tmonth;
  QLineEdit* Tdate;
  QLineEdit* Thour;
  QLineEdit* Tminute;
  QLineEdit* Tzone;
  QCheckBox* Reverse;
  QPushButton* Sure;
  QLineEdit* FromAge;
  QLineEdit* ToAge;
  QPushButton* Years;
  QPushButton* Cancel;

 private:
  Form1& main_;
};

// The table's cells of the list's rows, in their order (numbers and the
// points sort as such).
std::vector<TableRow> SolarArcTableRows(const ChartState& s, const std::vector<SolarArcContact>& rows);

class SolarArcYearsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SolarArcYearsWindow(Form1& main);

  // The list for the natal chart of the main window (computed again when
  // it changes); false with the reason in a message box when it cannot be
  // computed.
  bool ShowYears(bool converse, int fromAge, int toAge);
  DataTable* Table() const { return table_; }

  static SolarArcYearsWindow* Open(Form1& main);
  static SolarArcYearsWindow* Current();

  QPushButton* Fprint;
  QPushButton* Fcancel;

 private:
  bool Compute(bool tell);
  void Bind();

  Form1& main_;
  TextTableModel* model_;
  DataTable* table_;
  bool converse_ = false;
  int from_ = 0, to_ = 90;
};

}  // namespace xh
