// Reads the table of make_table.mjs (Gregorian day and the independent
// converter's lunar date) and checks both directions of the program's
// conversion on every line. Prints each disagreeing day and a summary, and
// exits with 1 if any day disagrees.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "civil/lunar_calendar.h"

namespace {

std::string Text(const xh::LunarDate& d) {
  return std::to_string(d.year) + "年" + xh::LunarMonthName(d.month, d.leap) + std::to_string(d.day) +
         "日";
}

std::string Text(const xh::GregorianDate& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lunar-check TABLE\n"
                 "licence: AGPL-3.0-or-later (links the Swiss Ephemeris library)\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "lunar-check: cannot read " << argv[1] << "\n";
    return 2;
  }
  long lines = 0, checked = 0, outside = 0, toLunarBad = 0, toGregorianBad = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++lines;
    std::istringstream s(line);
    xh::GregorianDate g;
    xh::LunarDate ref;
    int leap = 0;
    if (!(s >> g.year >> g.month >> g.day >> ref.year >> ref.month >> leap >> ref.day)) {
      std::cerr << "lunar-check: line " << lines << " unreadable: " << line << "\n";
      return 2;
    }
    ref.leap = leap != 0;
    if (ref.year < xh::kLunarFirstYear || ref.year > xh::kLunarLastYear) {
      ++outside;
      continue;
    }
    ++checked;
    xh::LunarDate ours;
    const xh::LunarStatus a = xh::GregorianToLunar(g, ours);
    if (a != xh::LunarStatus::kOk || ours.year != ref.year || ours.month != ref.month ||
        ours.leap != ref.leap || ours.day != ref.day) {
      ++toLunarBad;
      std::cout << Text(g) << "  ours " << (a == xh::LunarStatus::kOk ? Text(ours) : "refused")
                << "  theirs " << Text(ref) << "\n";
    }
    xh::GregorianDate back;
    const xh::LunarStatus b = xh::LunarToGregorian(ref, back);
    if (b != xh::LunarStatus::kOk || back.year != g.year || back.month != g.month || back.day != g.day) {
      ++toGregorianBad;
      std::cout << Text(ref) << "  ours -> "
                << (b == xh::LunarStatus::kOk ? Text(back) : xh::LunarStatusText(b, ref))
                << "  theirs -> " << Text(g) << "\n";
    }
  }
  std::cout << "days read " << lines << ", checked " << checked << " (lunar years "
            << xh::kLunarFirstYear << ".." << xh::kLunarLastYear << "), skipped " << outside
            << "; Gregorian->lunar disagree " << toLunarBad << ", lunar->Gregorian disagree "
            << toGregorianBad << "\n";
  return toLunarBad + toGregorianBad == 0 ? 0 : 1;
}
