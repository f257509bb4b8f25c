// Form4, the birth data dialog: name, place, date, clock time (hour,
// minute and, optionally, seconds), time zone and geographic coordinates,
// all typed as free text. 時辰不詳 marks a chart whose birth time is not
// known: the time fields are then not typed into, and the chart is computed
// for noon or for sunrise of its day (正午 / 日出), which the time fields
// show once confirmed. 確  認 stores them and computes the natal chart (the
// dialog stays open); 取 消 discards it.
#pragma once

#include <QWidget>

#include "chart/birth_input.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace xh {

class Form1;

// Height in twips the dialog grows by for the row of 時辰不詳, below the
// time.
inline constexpr double kTimeUnknownRowTwips = 420;

class Form4 : public QWidget {
  Q_OBJECT
 public:
  explicit Form4(Form1& main);

  // The fields as typed; SetFields fills them (e.g. from a chart file).
  BirthFields Fields() const;
  void SetFields(const BirthFields& f);

  // The confirm button: store and compute, or name the field that cannot be
  // used (nothing stored then, the texts stay as typed). With 農曆 ticked
  // the lunar date is converted into the date fields first; a lunar date
  // that cannot be converted is refused the same way. A chart that cannot
  // be computed leaves the birth data as they were.
  void Confirm();

  QLineEdit* pname;
  QLineEdit* bplace;
  QComboBox* year;
  QComboBox* month;
  QComboBox* date;
  QComboBox* hour;
  QComboBox* minute;
  QComboBox* second;         // seconds of the time; empty: none (0)
  QCheckBox* timeUnknown;    // 時辰不詳
  QComboBox* timeUnknownAt;  // 正午 (0) or 日出 (1)
  QComboBox* tzone;
  QComboBox* Longi;
  QComboBox* Lati;
  QPushButton* cmd_chk;
  QPushButton* cmd_cnl;

 private:
  void TimeUnknownSwitched();
  void FitToCaptions();

  Form1& main_;
};

}  // namespace xh
