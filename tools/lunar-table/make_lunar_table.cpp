// Writes civil/lunar_table.inc, the months of the lunar years 1901..2099
// (and the first day of 2100) from ICU's Chinese calendar with the
// published calendar's exceptions (lunar_months_icu.cpp):
//   build/tools/lunar-table > civil/lunar_table.inc
// civil/tests/lunar_table_test.cpp checks the file against the same source.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/lunar-table/lunar_months_icu.h"

int main() {
  const std::vector<xh::LunarMonthStart> months = xh::LunarMonthsFromIcu();
  if (months.empty()) {
    std::fprintf(stderr, "lunar-table: ICU gave no calendar\n");
    return 1;
  }
  std::printf(
      "// Made by tools/lunar-table (build/tools/lunar-table > civil/lunar_table.inc)\n"
      "// from ICU's Chinese calendar with the published calendar's exceptions;\n"
      "// checked against them by civil/tests/lunar_table_test.cpp. Do not edit.\n"
      "// Each lunar year: the Gregorian date of its 正月初一, the month its leap\n"
      "// month follows (0: none), and the length of each month in order, 1 for\n"
      "// 30 days and 0 for 29. The last line only ends the year before it.\n");
  for (std::size_t i = 0; i < months.size();) {
    const xh::LunarMonthStart& first = months[i];
    int y = 0, m = 0, d = 0;
    xh::GregorianOfJdn(first.start, y, m, d);
    int leapAfter = 0;
    std::string lengths;
    std::size_t j = i;
    for (; j < months.size() && months[j].year == first.year; ++j) {
      if (months[j].leap) leapAfter = months[j].month;
      if (j + 1 < months.size()) lengths += months[j + 1].start - months[j].start == 30 ? '1' : '0';
    }
    if (j == months.size()) lengths.clear();  // the last year: its first day only
    std::printf("{%d, %d, %d, %d, \"%s\"},\n", first.year, m, d, leapAfter, lengths.c_str());
    i = j;
  }
  return 0;
}
