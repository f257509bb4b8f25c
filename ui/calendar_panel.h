// The Chinese calendar beside the chart: the panel of the main window with
// the four pillars (四柱) of the natal birth and the setting of the day's
// change at 23:00, and the window of the 24 solar terms of a year.
#pragma once

#include <QDockWidget>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "chart/chart_state.h"
#include "civil/pillars.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace xh {

// The window 二十四節氣: the terms of a year (a line each: name, date and
// time to the minute) at a zone, with the year and the zone to choose; its
// title names them. Opened on the birth's year and zone, it follows a new
// chart of another year or zone.
class TermsWindow : public QWidget {
  Q_OBJECT
 public:
  TermsWindow();
  // Lists the terms of year at zoneHours (decimal hours east).
  void ShowYear(int year, double zoneHours);

  QSpinBox* yearBox;
  QLineEdit* zoneBox;  // hours.minutes, as the zone field of the birth data
  QLabel* caption;
  QListWidget* list;

 private:
  void Relist();
  std::optional<double> zoneHours_ = 8;  // nothing while the zone typed cannot be used
};

// The panel 四柱: year, month, day and hour pillar of the birth data, each
// as its stem over its branch, the 子時 setting (remembered between runs in
// the program's settings, calendar/zi), and the button that opens the
// year's terms.
class PillarsPanel : public QDockWidget {
  Q_OBJECT
 public:
  explicit PillarsPanel(QWidget* parent);

  // Shows the pillars of the birth data (and keeps them for the 子時
  // setting); a birth outside the years of the terms is said in words.
  void ShowBirth(const ChartState& s);
  ZiRule Rule() const;
  // The pillars shown, "甲辰 丙寅 戊戌 庚申"; empty when there are none.
  const QString& PillarsText() const { return text_; }
  // Opens (or raises) the terms window on the year of the birth data.
  TermsWindow* ShowTerms();

  QComboBox* ziRule;
  QPushButton* termsButton;
  QLabel* note;
  QLabel* stems[4];
  QLabel* branches[4];

 signals:
  // The pillars changed (a new birth or the 子時 setting).
  void PillarsChanged(const QString& text);

 protected:
  // The panel is part of the main window: it takes a new language at once.
  void changeEvent(QEvent* event) override;

 private:
  QLabel* heads[4];
  void Refresh();
  void ShowBirthYear();

  ChartState birth_;
  QString text_;
  QPointer<TermsWindow> terms_;
};

}  // namespace xh
