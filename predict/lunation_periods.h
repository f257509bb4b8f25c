// 大運法, progressed lunation periods: the nineteen lunation phases from the
// new moon nearest the birth, each read as a period of life by secondary
// progression (one day of ephemeris after birth for a year of life), and the
// contacts of the bodies at a chosen phase with the natal chart.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "lunation/selection.h"
#include "lunation/table.h"
#include "predict/contacts.h"
#include "predict/status.h"

namespace xh {

// Days of life for each day of ephemeris time after birth.
inline constexpr double kLunationProgressionFactor = 366.2563992;
inline constexpr int kProgressedLunationCount = 19;

// The three parallel lists of the window Form2.
struct ProgressedLunations {
  double k0 = 0;
  std::vector<std::string> List1;  // phase, ephemeris date and time: 朔 1990/ 6/ 22  18: 56
  std::vector<std::string>
      List2;  // age in whole days of ephemeris and the date due: 歲數: 7  1998/ 2/ 4
  std::vector<std::string> List3;  // Julian day of the phase, Str form
};

// Reads BirthYear, BirthMonth, BirthDay and NatalJD; appends nineteen lines
// to each list of out (the lists are not cleared: a repeated command
// appends). Sets ChartJD to the Julian day of the last phase. BadInput when
// a birth field is not a number or the phase moments overflow (nothing
// appended).
PredictStatus ComputeProgressedLunations(ChartState& s, ProgressedLunations& out);

// A click on line i of List1 selects line i of List2 and List3 and sets
// SelectedLunationJD from List3: SelectLunationLine (lunation/selection.h).

// The fields of the lunation dialog as typed: the start date, the hour,
// minute and zone (read, but no part of the table) and the place of the
// lunation charts (ddd.mm, dd.mm).
struct LunationFields {
  std::string year, month, day, hour, minute, zone, longitude, latitude;
};

// The first field that is not a number (or a latitude of 90 degrees or
// more, a year, zone or longitude out of range), with its label and
// expected form; then the start date shifted by a month or day out of range
// must lie within kEarliestYear..kLatestYear. nullopt when all can be used.
std::optional<BirthDataProblem> CheckLunationFields(const LunationFields& f);

// The fields of a lunation chart drawn from a typed Julian day (UT): a
// number whose year lies within kEarliestYear..kLatestYear, the longitude
// and latitude checked as CheckLunationFields checks them.
std::optional<BirthDataProblem> CheckLunationChartFields(const std::string& jd,
                                                         const std::string& longitude,
                                                         const std::string& latitude);

// 確定 of the lunation dialog, once the fields pass the check: the eight
// fields as singles, the table of the date into table, LunationLong and
// LunationLat stored. A start date so far from 1900 that the phase moments
// overflow gives BadInput: nothing stored, table empty.
PredictStatus StartLunationTable(ChartState& s, const LunationFields& f, LunationTable& table);

// 交角: the contact table for SelectedLunationJD. BadInput with
// kChooseLunationLineFirst when no line has been selected (nothing computed,
// the state unchanged); Ephemeris when planet.dat cannot be read.
PredictStatus ShowSelectedPeriodTransits(ChartState& s, std::vector<ContactRow>& rows);

}  // namespace xh
