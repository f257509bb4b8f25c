// 時辰不詳, the day of a birth without its time (menu 推運 > 時辰不詳): for
// the birth date and place of the main window's chart, the bodies at noon
// (no houses, Ascendant or Midheaven), the Moon's range over the day, the
// aspects holding all day apart from those forming or parting during it,
// and the clock times at which the Ascendant enters each sign; the lines
// xingheng-cli natal --time-unknown prints. Bound to the natal chart and
// computed again when it changes; 列印, 存成 PDF 檔, 結束.
#pragma once

#include <QWidget>

#include "ui/data_table.h"

class QCheckBox;
class QPushButton;

namespace xh {

class Form1;

class TimeUnknownWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TimeUnknownWindow(Form1& main);
  static TimeUnknownWindow* Open(Form1& main);

  // False with a message box when the day cannot be computed.
  bool Compute(bool tell = true);
  bool SavePdf(const QString& path);

  // 以日出計: the chart of the moment the Sun's degree rises, not of noon.
  QCheckBox* Sunrise;
  DataTable* Table;
  QPushButton* PrintButton;
  QPushButton* PdfButton;
  QPushButton* CloseButton;

 private:
  // A chart kept without its birth time (時辰不詳) chooses noon or sunrise
  // as it was taken; a chart with its time leaves the choice as it is.
  void FollowChart();

  Form1& main_;
  TextTableModel* model_;
};

}  // namespace xh
