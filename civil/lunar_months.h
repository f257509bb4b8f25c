// The months of the lunar calendar as the conversion holds them: for each,
// its label and the Julian day number of its first day. Shared by the
// conversion, the tool that makes its table (tools/lunar-table) and the
// test that checks the table against ICU.
#pragma once

#include <vector>

namespace xh {

struct LunarMonthStart {
  int year = 0;   // the lunar year (the Gregorian year of its 正月初一)
  int month = 0;  // 1..12
  bool leap = false;
  long start = 0;  // Julian day number of its first day
  bool operator==(const LunarMonthStart&) const = default;
};

// Every month from 正月 1901 to 正月 2100 (the last one only ends the one
// before it), from the table in civil/lunar_table.inc; empty if the table
// does not hold together (a year that does not end where the next begins,
// a month not of 29 or 30 days).
const std::vector<LunarMonthStart>& LunarMonths();

// Julian day number of a proleptic Gregorian date, and back.
long GregorianJdn(int year, int month, int day);
void GregorianOfJdn(long jdn, int& year, int& month, int& day);

}  // namespace xh
