/*
 * Computes two time-lord schemes from a birth date and ecliptic longitudes, and formats them as
 * list lines. TimeLordsOf draws those inputs from a computed chart; the profection functions step
 * signs onward from the Ascendant's, while Firdaria takes a day-or-night flag, such as IsDayBirth
 * returns, and lays out major periods with their sevenths. Birthday and month boundaries are
 * counted afresh from the birth date, so a day clipped to a short month is not carried into later
 * ones. The functions share only constant tables and keep no state between calls.
 */
#include "predict/time_lords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "chart/chart_state.h"
#include "chart/field_value.h"
#include "chart/listing_text.h"
#include "chart/tables.h"
#include "core/calendar.h"
#include "core/text.h"
#include "core/utf8.h"

namespace xh {

namespace {

// Day number of a date (the Julian day of its noon).
long DayNumber(const DayDate& d) { return std::lround(JulianDay(d.year, d.month, d.day, 12.0f)); }

DayDate DateOfDay(long n) {
  const CivilDate c = CalendarDate(static_cast<double>(n));
  return {static_cast<int>(c.year), static_cast<int>(c.month), static_cast<int>(c.day)};
}

// The date `months` calendar months after d, the day kept within its month.
DayDate AddMonths(const DayDate& d, int months) {
  // Months are counted from year 0 with January as 0: 1961-09-30 plus 5 gives 23545, hence year
  // 1962, month 2, and the day is cut to 28.
  const int index = d.year * 12 + (d.month - 1) + months;
  // Integer division truncates toward zero, so a negative index is shifted by 11 to round down: -1
  // gives year -1, month 12.
  DayDate out{index >= 0 ? index / 12 : (index - 11) / 12, 0, 0};
  out.month = index - out.year * 12 + 1;
  const int last = DaysInMonth(out.year, out.month);
  out.day = d.day <= last ? d.day : last;
  return out;
}

// Only the magnitude of deg counts: -45 is read as 45 and gives sign 1.
int SignOf(double deg) {
  double d = std::fmod(std::fabs(deg), 360.0);
  if (d < 0) d += 360;
  const int s = static_cast<int>(d / 30);
  return s > 11 ? 11 : s;
}

struct Major {
  int lord;
  int years;
};
// clang-format off
constexpr std::array<Major, 9> kDay = {{{1, 10}, {4, 8}, {3, 13}, {2, 9}, {7, 11}, {6, 12},
                                        {5, 7}, {11, 3}, {12, 2}}};
// clang-format on
constexpr std::array<Major, 9> kNight = {
    {{2, 9}, {7, 11}, {6, 12}, {5, 7}, {1, 10}, {4, 8}, {3, 13}, {11, 3}, {12, 2}}};
// The order of the sub-periods: 土星 木星 火星 太陽 金星 水星 太陰.
constexpr std::array<int, 7> kChaldean = {7, 6, 5, 1, 4, 3, 2};

}  // namespace

std::string IsoDate(const DayDate& d) {
  char buf[32];
  // The minus sign takes one place of the field width, so negative years get five to keep four
  // digits: -44 prints as -0044.
  std::snprintf(buf, sizeof buf, d.year < 0 ? "%05d-%02d-%02d" : "%04d-%02d-%02d", d.year, d.month,
                d.day);
  return buf;
}

std::string LordName(int lord) {
  if (lord == 12) return XhTr("xh::Listing", "計都");
  if (lord == 11) return XhTr("xh::Listing", PlanetName[11]);
  if (lord >= 1 && lord <= 10) return ListPointName(lord);
  return {};
}

int SignLord(int sign) {
  constexpr std::array<int, 12> kLord = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
  // The second modulo brings negative signs into range: -1 becomes 11, and 12 wraps to 0.
  return kLord[static_cast<std::size_t>(((sign % 12) + 12) % 12)];
}

std::string SignName(int sign) {
  // Three characters of three bytes each: the name and its branch.
  return std::string(SignBranchText.substr(static_cast<std::size_t>(((sign % 12) + 12) % 12) * 9, 6));
}

DayDate Anniversary(const DayDate& birth, int years) { return AddMonths(birth, 12 * years); }

std::vector<ProfectionPeriod> AnnualProfections(double ascDeg, const DayDate& birth, int fromAge,
                                                int toAge) {
  std::vector<ProfectionPeriod> out;
  const int asc = SignOf(ascDeg);
  for (int age = fromAge; age <= toAge; ++age) {
    ProfectionPeriod p;
    p.age = age;
    // With the Ascendant in sign 6, age 25 gives 31 % 12 = 7, whose lord is 5, in house 2.
    p.sign = (asc + age) % 12;
    p.lord = SignLord(p.sign);
    p.house = age % 12 + 1;
    p.start = Anniversary(birth, age);
    p.end = Anniversary(birth, age + 1);
    out.push_back(p);
  }
  return out;
}

std::vector<ProfectionPeriod> MonthlyProfections(double ascDeg, const DayDate& birth, int age) {
  std::vector<ProfectionPeriod> out;
  const int asc = SignOf(ascDeg);
  for (int m = 0; m < 12; ++m) {
    ProfectionPeriod p;
    p.age = m;
    p.sign = (asc + age + m) % 12;
    p.lord = SignLord(p.sign);
    p.house = (age + m) % 12 + 1;
    p.start = AddMonths(birth, 12 * age + m);
    p.end = AddMonths(birth, 12 * age + m + 1);
    out.push_back(p);
  }
  return out;
}

// Measures how far the Sun lies ahead of the Ascendant in longitude: Sun 290 and Ascendant 100
// give 190, a day birth. Exactly 180 counts as day, exactly 0 as night.
bool IsDayBirth(double sunDeg, double ascDeg) {
  double d = std::fmod(std::fabs(sunDeg) - ascDeg, 360.0);
  if (d < 0) d += 360;
  return d >= 180;
}

std::vector<FirdariaPeriod> Firdaria(bool dayBirth, const DayDate& birth) {
  std::vector<FirdariaPeriod> out;
  int years = 0;
  for (const Major& m : dayBirth ? kDay : kNight) {
    FirdariaPeriod p;
    p.lord = m.lord;
    p.start = Anniversary(birth, years);
    years += m.years;
    p.end = Anniversary(birth, years);
    // The nodes, 11 and 12, must stay out of this branch: they are not in kChaldean, and the
    // search for k0 would run past its end.
    if (m.lord <= 7) {
      const long first = DayNumber(p.start);
      const double length = static_cast<double>(DayNumber(p.end) - first);
      std::size_t k0 = 0;
      while (kChaldean[k0] != m.lord) ++k0;
      for (int k = 0; k < 7; ++k) {
        FirdariaPeriod s;
        s.lord = kChaldean[(k0 + static_cast<std::size_t>(k)) % 7];
        // Each boundary is rounded from the period's first day, so rounding errors do not add up,
        // and one sub-period's end equals the next one's start. For 3652 days the first two
        // boundaries fall at 522 and 1043.
        s.start = DateOfDay(first + std::lround(length * k / 7));
        s.end = k == 6 ? p.end : DateOfDay(first + std::lround(length * (k + 1) / 7));
        p.sub.push_back(s);
      }
    }
    out.push_back(std::move(p));
  }
  return out;
}

TimeLordsChart TimeLordsOf(const ChartState& natal) {
  TimeLordsChart c;
  c.birth = {static_cast<int>(ValSingle(natal.BirthYear)), static_cast<int>(ValSingle(natal.BirthMonth)),
             static_cast<int>(ValSingle(natal.BirthDay))};
  c.ascDeg = natal.PointLon[12];
  c.sunDeg = std::fabs(natal.PointLon[1]);
  return c;
}

std::string ProfectionLine(const ProfectionPeriod& p, bool month) {
  char n[16];
  std::snprintf(n, sizeof n, month ? "%2d" : "%3d", month ? p.age + 1 : p.age);
  char house[16];
  std::snprintf(house, sizeof house, "%2d", p.house);
  const std::string head = month ? FillArgs(XhTr("xh::Listing", "第%1月"), {n})
                                 : FillArgs(XhTr("xh::Listing", "%1歲"), {n});
  std::string sign = XhTr("xh::Timeline", SignName(p.sign).c_str());
  std::string lord = LordName(p.lord);
  if (TranslatingTexts()) {
    // Translated names differ in width: each padded to the widest of its kind.
    std::size_t signs = 0, lords = 0;
    // One index serves both lists: lords run 1 to 12, and SignName wraps 12 to sign 0, so all
    // twelve signs are measured.
    for (int i = 1; i <= 12; ++i) {
      signs = std::max(signs, DisplayWidth(XhTr("xh::Timeline", SignName(i).c_str())));
      lords = std::max(lords, DisplayWidth(LordName(i)));
    }
    sign = PadToWidth(sign, signs);
    lord = PadToWidth(lord, lords);
  }
  return head + "  " + IsoDate(p.start) + "  " + sign + "  " + lord + "  " +
         FillArgs(XhTr("xh::Listing", "第%1宮"), {house});
}

std::vector<std::string> FirdariaLines(const std::vector<FirdariaPeriod>& periods) {
  std::vector<std::string> lines;
  for (const FirdariaPeriod& p : periods) {
    lines.push_back(LordName(p.lord) + "  " + IsoDate(p.start) + XhTr("xh::Listing", " 至 ") +
                    IsoDate(p.end));
    for (const FirdariaPeriod& s : p.sub)
      lines.push_back("    " + LordName(s.lord) + "  " + IsoDate(s.start) + XhTr("xh::Listing", " 至 ") +
                      IsoDate(s.end));
  }
  return lines;
}

}  // namespace xh
