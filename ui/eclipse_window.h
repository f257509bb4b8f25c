// 日月食表, the eclipse list (menu 展示 > 日月食表): the first and last year,
// 列出 (a year at a time under a progress dialog that 取消 stops, the rows
// kept), and the solar and lunar eclipses of those years as a sortable table
// (種類, 食甚 in Greenwich time, 儒略日), the rows the command line's
// eclipses prints; 列印 prints it, 存成 PDF writes the same pages, 結束
// closes it. No chart takes part.
#pragma once

#include <QWidget>
#include <vector>

#include "lunation/eclipses.h"
#include "ui/data_table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace xh {

class Form1;

class EclipseWindow : public QWidget {
  Q_OBJECT
 public:
  explicit EclipseWindow(QWidget* parent);

  // The window, created on first use (this year) and brought forward.
  static EclipseWindow* Open(Form1& main);

  // 列出: checks the years and lists them; false with a message box (the
  // rows left as they were) when the years cannot be used.
  bool List();
  // The pages as printed, to a PDF file; false when it cannot be written.
  bool SavePdf(const QString& path);

  const std::vector<EclipseEntry>& Entries() const { return entries_; }

  QLineEdit* FromYear;
  QLineEdit* ToYear;
  QPushButton* ListButton;
  QPushButton* PrintButton;
  QPushButton* PdfButton;
  QPushButton* CloseButton;
  DataTable* Table;

 private:
  QString PageHeading() const;
  TextTableModel* model_;
  std::vector<EclipseEntry> entries_;
  int from_ = 0, to_ = 0;
};

}  // namespace xh
