// The clock of the birth data dialog: the typed time read in the zone's
// standard time (as always), in local mean time of the longitude, or in
// true solar time. For the last two the zone field shows the offset the
// clock amounts to at the typed date and place (and cannot be typed into),
// and a line below the fields says which clock was used; choosing the
// zone's time again gives the zone field back what it held.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "chart/birth_clock.h"

class QComboBox;
class QLabel;

namespace xh {

class Form4;

// Height in twips the dialog grows by for the clock's line.
inline constexpr double kClockLineTwips = 420;

class ClockEntry : public QObject {
  Q_OBJECT
 public:
  explicit ClockEntry(Form4& dialog);

  BirthClock Clock() const;
  // Chooses the clock as the user would.
  void SetClock(BirthClock c);
  // The fields with the zone the clock amounts to, or the problem of a
  // field it needs (the line then says so).
  std::optional<BirthDataProblem> Read(BirthFields& f);
  // The zone the atlas or the user gave while another clock is chosen:
  // kept for the zone's time.
  void SetStandardZone(const QString& zone);
  // The fields were filled from a chart file: the zone's time again.
  void Reset();

  QComboBox* clock;
  QLabel* clockLine;

 private:
  void Update();
  // The zone field as wide as the offset it shows (its own width for the
  // zone's time), the clock's list right of it.
  void FitZoneField();

  Form4& dialog_;
  QString standardZone_;
  int zoneWidth_ = 0;  // the zone field's own width, pixels
  bool writing_ = false;
};

}  // namespace xh
