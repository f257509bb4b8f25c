// The picture of a transit timeline: one row per contact (transiting body,
// contact, natal point) with a bar for each time it is in orb, coloured by
// its 吉凶 tag, a mark at each exact moment (a small ring, 最近, at the
// closest approach of a pass that turns back just short of exact), month
// ticks, and a row per body for its stations (留) and sign ingresses (入). Drawn
// in user units through the canvas, so it shows, prints and exports like
// the wheel.
#pragma once

#include <string>
#include <vector>

#include "predict/timeline.h"
#include "wheel/canvas.h"

namespace xh {

// Twips per user unit of the picture (one unit is one pixel at 96 dpi).
inline constexpr double kTimelineTwipsPerUnit = 15;

// Palette numbers of the bars by tag.
int TimelineTagColour(const std::string& tag);

struct TimelinePicture {
  double width = 0, height = 0;  // user units
  // What can be chosen: each exact, closest, station and ingress mark, and
  // each bar,
  // with the entry (index into the entries) and the moment it stands for.
  struct Mark {
    double x, y;  // centre
    double jd;
    int entry;
  };
  struct Bar {
    double x1, x2, y;  // from, to, centre line
    int entry;
  };
  std::vector<Mark> marks;
  std::vector<Bar> bars;
  double rowHeight = 0;
  // The month labels' band above the rows (user units), which printed
  // pages repeat at their top.
  double axisTop = 0, axisBottom = 0;
  // The mark nearest to (x, y) within reach units, else the bar under it:
  // its entry and moment (the bar's first exact moment, or its middle);
  // entry -1 when nothing is there.
  struct Choice {
    int entry = -1;
    double jd = 0;
  };
  Choice At(double x, double y, double reach = 6) const;
};

// Draws the entries listed in shown (indexes into entries) over the span
// of opt, plotWidth units wide for the months; title goes above, followed
// by the ephemeris that drew the entries (TimelineEphemerisText of the
// search's TimelineStats::source). Clears the canvas first.
TimelinePicture DrawTimelinePicture(Canvas& c, const std::vector<TimelineEntry>& entries,
                                    const std::vector<int>& shown, const TimelineOptions& opt,
                                    const std::string& title, EphemerisSource source,
                                    double plotWidth = 1200);

// "星曆: 本程式星曆", "星曆: 精密星曆 瑞士星曆表", "星曆: 精密星曆 瑞士解析星曆" (or 瑞士長期星曆表, from swe-standard-data).
std::string TimelineEphemerisText(EphemerisSource source);

// The row label of an entry: "土星 拱 太陽", "水星 留 入" for its station row.
std::string TimelineRowLabel(const TimelineEntry& e);

}  // namespace xh
