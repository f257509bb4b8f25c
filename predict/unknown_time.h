// 時辰不詳: what a birth date tells without its time. Over the civil day of
// the birth place's clock (midnight to midnight): the Moon's range, the
// aspects between the bodies that hold all day apart from those that form
// or part during the day, and the clock times at which the Ascendant enters
// each sign.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "core/chart_options.h"
#include "core/ephemeris/planets.h"

namespace xh {

struct UnknownTimeDay {
  // "太陰 雙子3度–16度" (a sign crossed: "太陰 雙子25度–巨蟹8度"), whole
  // degrees of the day's first and last moment.
  std::string moonRange;
  // "太陽 會  水星 全日" / "太陰 拱  火星 日內" (within the natal orb at every
  // hour of the day, or only at some); the all-day ones first.
  std::vector<std::string> aspects;
  // "05:47 東昇入 天秤": the local clock time, to the minute, at which the
  // Ascendant enters each sign during the day (and the sign at midnight
  // first, "00:00 東昇在 處女").
  std::vector<std::string> ascendant;
};

// The day year/month/day (a date the birth dialog accepts) at the zone
// zoneDm (h.mm east positive), for the place lonDm, latDm (ddd.mm, dd.mm),
// with the chart options' ephemeris and house system.
EphemerisStatus ComputeUnknownTimeDay(const ChartOptions& options, int year, int month, int day,
                                      float zoneDm, float lonDm, float latDm, UnknownTimeDay& out);

// The clock time of sunrise, minutes after midnight of that day: the
// moment the Sun's degree rises (the Ascendant reaches the Sun's
// longitude), found to the minute. Not finite where the Sun's degree does
// not rise that day (beyond the polar circles).
double SunriseMinutes(const ChartOptions& options, int year, int month, int day, float zoneDm,
                      float lonDm, float latDm);

// 時辰不詳: puts the moment a chart without its birth time is computed
// for into the birth hour and minute of s: 12:00, or the clock time of
// sunrise (SunriseMinutes) at its date, zone and place; no seconds. The
// date, zone and place must be ones the natal computation accepts. A chart
// whose time is known is left as it is. False where the Sun's degree does
// not rise that day (s unchanged).
bool SetTimeUnknownMoment(ChartState& s);

}  // namespace xh
