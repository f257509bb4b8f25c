// Compares the solar terms, the four pillars and the equation of time of
// the program with the table of make_table.mjs (a precise ephemeris and an
// independent converter). Usage: calendar-check TABLE. Prints the
// disagreements and a summary; exit status 1 when a term is more than a
// minute from the precise moment in terrestrial time (the two ephemerides:
// the reference's Sun is good to a few arcseconds, 24 s of time each; at
// universal time their Delta T differ as well, by up to a minute and a half
// by 2100 as predicted), a pillar disagrees, or the equation of time is more
// than two seconds off.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chart/birth_clock.h"
#include "civil/pillars.h"
#include "civil/solar_term.h"
#include "core/calendar.h"
#include "core/precise/library_ephemeris.h"

namespace {

constexpr double kTermLimitSeconds = 60;
constexpr double kEotLimitSeconds = 2;

}  // namespace

int main(int argc, char** argv) {
  using namespace xh;
  if (argc != 2) {
    std::cerr << "usage: calendar-check TABLE\n"
                 "licence: AGPL-3.0-or-later (links the Swiss Ephemeris library)\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << '\n';
    return 2;
  }
  std::map<int, std::vector<TermMoment>> years;
  int terms = 0, termsOver = 0, minuteDiffers = 0, pillars = 0, pillarsDiffer = 0, eots = 0;
  double maxTerm = 0, sum = 0, sumSq = 0, maxLjs = 0, maxEot = 0, maxUt = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream is(line);
    char kind = 0;
    is >> kind;
    if (kind == 'T') {
      int year = 0, k = 0, y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
      double jd = 0, jdTT = 0;
      is >> year >> k >> jd >> y >> m >> d >> h >> mi >> s >> jdTT;
      auto it = years.find(year);
      if (it == years.end()) {
        std::vector<TermMoment> list;
        if (SolarTermsOfYear(year, list) != SolarTermStatus::kOk) {
          std::cout << year << ": no terms\n";
          ++termsOver;
          continue;
        }
        it = years.emplace(year, std::move(list)).first;
      }
      const TermMoment& t = it->second[static_cast<std::size_t>(k)];
      const double diff = (t.jdUT + LibraryDeltaTSeconds(t.jdUT) / 86400 - jdTT) * 86400;
      maxUt = std::max(maxUt, std::fabs(t.jdUT - jd) * 86400);
      ++terms;
      sum += diff;
      sumSq += diff * diff;
      maxTerm = std::max(maxTerm, std::fabs(diff));
      if (std::fabs(diff) > kTermLimitSeconds) {
        ++termsOver;
        std::printf("%d %s: %+.1f s from the precise moment (TT)\n", year, t.name.c_str(), diff);
      }
      const double ljs = JulianDay(y, m, d, 0.0f) + (h + mi / 60.0 + s / 3600.0 - 8) / 24;
      maxLjs = std::max(maxLjs, std::fabs(t.jdUT - ljs) * 86400);
      TermMoment precise = t;
      precise.jdUT = jd;
      if (TermLine(t, 8) != TermLine(precise, 8)) ++minuteDiffers;
    } else if (kind == 'P') {
      int y = 0, m = 0, d = 0, h = 0, mi = 0, sect = 0;
      std::string want[4];
      is >> y >> m >> d >> h >> mi >> sect >> want[0] >> want[1] >> want[2] >> want[3];
      FourPillars p;
      const ZiRule rule = sect == 1 ? ZiRule::kAt23 : ZiRule::kMidnight;
      ++pillars;
      const std::string expected = want[0] + " " + want[1] + " " + want[2] + " " + want[3];
      if (FourPillarsAt(y, m, d, h + mi / 60.0, 8, rule, p) != PillarStatus::kOk ||
          PillarsText(p) != expected) {
        ++pillarsDiffer;
        std::printf("%d-%02d-%02d %02d:%02d sect %d: %s, converter %s\n", y, m, d, h, mi, sect,
                    PillarsText(p).c_str(), expected.c_str());
      }
    } else if (kind == 'E') {
      double jd = 0, minutes = 0;
      is >> jd >> minutes;
      ++eots;
      const double diff = (EquationOfTimeMinutes(jd) - minutes) * 60;
      maxEot = std::max(maxEot, std::fabs(diff));
    }
  }
  std::printf(
      "terms: %d, largest difference from the precise moment in TT %.1f s, mean "
      "%+.1f s, RMS %.1f s, %d over %.0f s; in UT (the two Delta T besides) largest "
      "%.1f s, %d shown at another minute; largest from the converter %.1f s\n",
      terms, maxTerm, terms ? sum / terms : 0.0, terms ? std::sqrt(sumSq / terms) : 0.0, termsOver,
      kTermLimitSeconds, maxUt, minuteDiffers, maxLjs);
  std::printf("pillars: %d, %d disagree\n", pillars, pillarsDiffer);
  std::printf("equation of time: %d, largest difference %.2f s\n", eots, maxEot);
  const bool ok = terms > 0 && termsOver == 0 && pillars > 0 && pillarsDiffer == 0 && eots > 0 &&
                  maxEot <= kEotLimitSeconds;
  return ok ? 0 : 1;
}
