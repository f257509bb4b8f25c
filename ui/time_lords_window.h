// The time lords of the natal chart, a list window each (menu 推運): 小限
// (the years of age 0 to 99 with their sign, lord and house, or the twelve
// months of one year typed in 歲數) and 法達 (the nine periods of a day or
// night birth with their sub-periods). Both are bound to the natal chart of
// the main window and computed again when it changes; 列印 prints the list,
// 存成 PDF 檔 writes the same pages, 結束 closes. The rows are the lines the
// command line's profections and firdaria print.
#pragma once

#include <QWidget>

#include "ui/data_table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace xh {

class Form1;

class TimeLordsWindow : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Profections, Firdaria };
  TimeLordsWindow(Form1& main, Kind kind);

  // The window of that kind, created when not open, computed and shown.
  static TimeLordsWindow* Open(Form1& main, Kind kind);

  // 小限: the years (Age empty) or the months of the year of age typed;
  // 法達: the periods. False with a message box when the age cannot be
  // used (the rows left as they were).
  bool Compute(bool tell = true);
  bool SavePdf(const QString& path);

  Kind WindowKind() const { return kind_; }
  QLineEdit* Age = nullptr;  // 小限 only: the year of age of the months
  QPushButton* ListButton = nullptr;
  QLabel* Note;  // 日生 / 夜生 (法達), what is listed (小限)
  DataTable* Table;
  QPushButton* PrintButton;
  QPushButton* PdfButton;
  QPushButton* CloseButton;

 private:
  QString BaseTitle() const;
  void Bind();
  Form1& main_;
  Kind kind_;
  TextTableModel* model_;
  int shownAge_ = -1;  // the months of this year shown; -1: the years
};

}  // namespace xh
