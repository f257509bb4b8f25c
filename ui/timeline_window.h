// 流年時間表, the transit timeline window (menu 推運 > 流年時間表): the span's
// first and last day, 含太陰 and 計算; the contacts of the natal chart as a
// sortable list (行運星, 交角, 本命點, 入, 正相位, 出, 吉凶, 解釋) filtered by
// transiting body, natal point and 吉凶, and beside it the picture (bars
// across the months, exact marks, stations and ingresses). Choosing a row
// or a mark draws the transit chart of that moment in the main window.
#pragma once

#include <QWidget>
#include <vector>

#include "predict/contacts.h"
#include "predict/timeline.h"
#include "predict/timeline_picture.h"
#include "ui/data_table.h"
#include "ui/chart_document.h"

class QCheckBox;
class QPagedPaintDevice;
class QPainter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace xh {

class CanvasWidget;
class Form1;

class TimelineWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TimelineWindow(Form1& main);

  // The window, created on first use (computing one year from today) and
  // brought forward; it searches again when the natal chart or the chart
  // options have changed.
  static TimelineWindow* Open(Form1& main);

  // 計算: checks the days, searches the span and shows it. False (with a
  // message box) when a day cannot be used or the search failed.
  bool Compute();
  // 匯出圖片 without its questions: the picture as it is shown (the span,
  // the filters) as a PNG at scale, an SVG or a PDF, by the name's ending;
  // false, told in a message box, when nothing was written.
  bool ExportPicture(const QString& path, double scale);
  // 列印: the picture across pages, the month labels at the top of each,
  // every page headed by the window's caption and the natal chart and
  // numbered; SavePdf writes the same pages to a PDF file (false when it
  // cannot be written).
  void Print();
  bool SavePdf(const QString& path);
  // Shows the entries passing the three filters, in the list and the picture.
  void ApplyFilters();
  // Draws the transit chart of jd (a minute of the chart's zone) in the
  // main window; false with a message box when it cannot be drawn. When the
  // natal chart (or its options) changed since the search, the moments are
  // another chart's: nothing is drawn, the chart now in the main window is
  // searched instead and the status line says so; false.
  bool ShowMoment(double jd);

  const std::vector<TimelineEntry>& Entries() const { return entries_; }
  const std::vector<int>& Shown() const { return shown_; }
  const TimelinePicture& Picture() const { return picture_; }
  CanvasWidget* Surface() { return surface_; }

  QLineEdit *FromYear, *FromMonth, *FromDay, *ToYear, *ToMonth, *ToDay;
  QCheckBox* Moon;
  QPushButton* ComputeButton;
  QComboBox *BodyFilter, *PointFilter, *TagFilter;
  DataTable* List;  // the entries shown, one row each
  // Row r of the list as shown (sorted): its text in column c, its entry
  // (index into Entries()); choosing it as a click does.
  QString CellText(int row, int column) const;
  int EntryAt(int row) const;
  void ChooseRow(int row);
  QPushButton* TableButton;  // 交角表: the contact table of the moment drawn
  QPushButton* PrintButton;
  QPushButton* ExportButton;  // 匯出圖片
  QPushButton* CloseButton;
  QLabel* Status;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DrawPicture();
  void ArrangePanes();
  bool PaintPages(QPainter& painter, QPagedPaintDevice& device) const;
  QString PageHeading() const;
  void RowChosen(int entry);
  TextTableModel* model_;
  // The main window's natal chart or chart options are not those searched.
  bool Stale() const;

  Form1& main_;
  CanvasWidget* surface_;
  QScrollArea* scroll_;
  TimelineOptions opt_;
  std::vector<TimelineEntry> entries_;
  std::vector<int> shown_;
  TimelinePicture picture_;
  std::string title_;
  EphemerisSource source_ = EphemerisSource::Own;  // what drew entries_
  // The natal chart of the entries.
  double natalJD_ = 0;
  PosArray points_{};
  ChartOptions options_;
  OrbTable orbs_ = DefaultOrbProfile().pair;
  std::vector<ContactRow> rows_;  // the contact table of the moment drawn last
  ResultSource rowsSource_;       // and what it was computed from
  ChartState rowsState_;          // the charts of rows_ (for the grid of their table)
};

}  // namespace xh
