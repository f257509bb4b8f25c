// Form4, the birth data dialog: name, place, date, clock time, time zone and
// geographic coordinates, all typed as free text. 確  認 stores them and
// computes the natal chart (the dialog stays open); 取 消 discards it.
#pragma once

#include <QWidget>
#include <string>
#include <utility>

#include "chart/birth_input.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace xh {

class Form1;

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
  QComboBox* tzone;
  QComboBox* Longi;
  QComboBox* Lati;
  QPushButton* cmd_chk;
  QPushButton* cmd_cnl;

 private:
  Form1& main_;
  // The seconds of the time SetFields was given, and the hour and minute
  // they belong to: Fields gives them back while those are unchanged.
  std::string seconds_;
  std::pair<std::string, std::string> secondsOf_;
};

}  // namespace xh
