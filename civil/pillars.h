// The four pillars (四柱) of a birth: the sexagenary (干支) year, month, day
// and hour. The year changes at 立春 and the month at each 節 (立春, 驚蟄,
// 清明, ... 大雪, 小寒), at the moments of SolarTermMoment (civil/solar_term.h),
// so a pillar agrees with the list of the year's terms; the day counts
// from the Julian day of the civil date; the hour by two-hour branches (子
// from 23:00) with the stem that follows from the day's.
#pragma once

#include <string>

#include "chart/chart_state.h"

namespace xh {

// Where the day changes for the pillars.
enum class ZiRule {
  kAt23,      // 子初換日: from 23:00 the day pillar is already the next day's
  kMidnight,  // the day pillar changes at midnight; 23:00-24:00 keeps the
              // day and takes the 子 hour of the next day (夜子時)
};

// A pair of the sexagenary cycle: stem 0 甲 .. 9 癸, branch 0 子 .. 11 亥.
struct Ganzhi {
  int stem = 0;
  int branch = 0;
  bool operator==(const Ganzhi&) const = default;
};
std::string GanzhiText(Ganzhi g);  // "甲子"; empty for indices out of range

struct FourPillars {
  Ganzhi year, month, day, hour;
  bool operator==(const FourPillars&) const = default;
};
// "甲辰 丙寅 戊戌 庚申": year, month, day, hour separated by one space.
std::string PillarsText(const FourPillars& p);

enum class PillarStatus {
  kOk,
  kBadInput,    // a number that is not finite
  kOutOfRange,  // outside the years kTermFirstYear..kTermLastYear
  kNoTerm       // a term's moment not found (not expected)
};

// The pillars of a clock reading: year, month, day of the civil date and
// hours (decimal, may lie outside 0..24: the date moves) of the clock the
// birth time is read in, whose offset from universal time is offsetHours
// (the zone, or that of local mean or true solar time). The day and hour
// pillars follow that clock; the year and month the moment itself. On any
// status but kOk, out is untouched.
PillarStatus FourPillarsAt(double year, double month, double day, double hours, double offsetHours,
                           ZiRule rule, FourPillars& out);

// The pillars of the birth data as the natal computation reads them: the
// date fields, the clock time hh.mm, the zone as the clock's offset.
PillarStatus BirthPillars(const ChartState& s, ZiRule rule, FourPillars& out);

// Text for the user of a status that is not kOk.
std::string PillarStatusText(PillarStatus st);

}  // namespace xh
