// Time lords of a natal chart: annual and monthly profections (小限) and
// the firdaria (法達). Everything is counted in civil days of the birth
// place's clock from the birth date.
//
// 小限: the year of age n (from the n-th birthday) goes to the sign n signs
// after the Ascendant's; its lord is the sign's traditional ruler and the
// house it activates is the (n mod 12) + 1-th counted by whole signs from
// the Ascendant. The months of a year of age advance one sign each, from
// the birthday's day of each month.
//
// 法達: a day birth (the Sun above the horizon, in the half of the ecliptic
// from the Descendant through the Midheaven to the Ascendant) runs 太陽 10,
// 金星 8, 水星 13, 太陰 9, 土星 11, 木星 12, 火星 7, 羅喉 3, 計都 2 years; a night
// birth 太陰 9, 土星 11, 木星 12, 火星 7, 太陽 10, 金星 8, 水星 13, 羅喉 3, 計都 2
// (75 years either way). Each planet's period begins on a birthday and falls
// into seven equal sub-periods, the first the period's lord's and then the
// next in the order 土星 木星 火星 太陽 金星 水星 太陰; the nodes' periods have
// none.
#pragma once

#include <string>
#include <vector>

namespace xh {

struct ChartState;

struct DayDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const DayDate&) const = default;
};
// "1961-09-30".
std::string IsoDate(const DayDate& d);

// The lords are numbered as the positions list: 1 太陽 … 7 土星, and 11 羅喉
// (north node), 12 計都 (south node).
std::string LordName(int lord);
// The traditional ruler of sign 0 (白羊) … 11 (雙魚).
int SignLord(int sign);
// The sign's name as the positions list has it: 白羊 … 雙魚.
std::string SignName(int sign);

// The date of the n-th birthday (a 29 February birth has it on 28
// February in the common years).
DayDate Anniversary(const DayDate& birth, int years);

struct ProfectionPeriod {
  int age = 0;   // years of age (for a month: the month 0..11 of the year)
  int sign = 0;  // 0 白羊 … 11 雙魚
  int lord = 0;
  int house = 0;       // 1..12
  DayDate start, end;  // end: the day the next begins
};

// The years of age fromAge..toAge (0 <= fromAge <= toAge) of an Ascendant
// at ascDeg (degrees of longitude).
std::vector<ProfectionPeriod> AnnualProfections(double ascDeg, const DayDate& birth, int fromAge,
                                                int toAge);
// The twelve months of the year of age `age`.
std::vector<ProfectionPeriod> MonthlyProfections(double ascDeg, const DayDate& birth, int age);

// True when the Sun at sunDeg stands above the horizon of an Ascendant at
// ascDeg (both ecliptic longitudes, degrees).
bool IsDayBirth(double sunDeg, double ascDeg);

struct FirdariaPeriod {
  int lord = 0;
  DayDate start, end;               // end: the day the next begins
  std::vector<FirdariaPeriod> sub;  // seven, or none for the nodes
};
std::vector<FirdariaPeriod> Firdaria(bool dayBirth, const DayDate& birth);

// What the time lords take of a natal chart just computed: the birth date
// as entered (the civil date of the birth place's clock), the Ascendant
// and the Sun.
struct TimeLordsChart {
  DayDate birth;
  double ascDeg = 0, sunDeg = 0;
};
TimeLordsChart TimeLordsOf(const ChartState& natal);

// The lines the list windows and the command line show:
// " 25歲  1986-09-30  天秤  金星  第 7宮" and
// "太陽  1961-09-30 至 1971-09-30" with its sub-periods indented
// "    太陽  1961-09-30 至 1963-02-13".
std::string ProfectionLine(const ProfectionPeriod& p, bool month = false);
std::vector<std::string> FirdariaLines(const std::vector<FirdariaPeriod>& periods);

}  // namespace xh
