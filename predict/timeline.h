// The transit timeline (流年時間表): for a span of time, when each contact of
// the contact table between a transiting body and a natal point comes
// within orb, every moment it is exact, and when it leaves; with the
// stations (留) and sign ingresses of 水星 to 冥王星.
//
// Every position comes from ComputeBodiesAt, the function the transit chart
// computes its bodies with (the probes that settle one body's moments from
// ComputeBodyAt, which gives that body's same bits alone), and every orb is compared as the contact table
// compares it: a transit chart drawn for the minute of an exact moment lists
// the contact with 0 分, and one drawn for the minute of entering or leaving
// lists it while the minute before entering (after leaving) does not.
//
// The search samples all bodies at a fixed step (one day; three hours with
// the Moon), brackets every crossing of an orb's edge or of the exact value
// on the interpolated tracks, and refines each to the minute with the
// positions computed at that minute. The positions are computed on every
// core (TimelineOptions::threads), with either ephemeris; the call returns
// when all are done, its entries the same whatever the number of threads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "core/ephemeris/planets.h"

namespace xh {

enum class TimelineKind { Aspect, Antiscion, Parallel, Station, Ingress };

// The closest approach of a pass that comes within a minute of arc of
// exact and turns back without reaching it (a station at the edge of
// exact): never listed as exact.
struct TimelineClosest {
  double jd = 0;          // Julian day (UT) of the whole minute of least orb
  double orbMinutes = 0;  // the orb there, minutes of arc (the table shows 0 分 below 1)
};

struct TimelineEntry {
  TimelineKind kind = TimelineKind::Aspect;
  int body = 0;    // transiting body 1..10
  int point = 0;   // natal point 1..12 (11 中天, 12 東昇); 0 for a station or ingress
  int aspect = 0;  // aspect 1..9 of the contact table; 0 otherwise
  // Julian days (UT) of whole minutes of the chart's zone. enter/leave:
  // the first and the last minute the table lists the contact; nullopt
  // when it is already listed at the span's start (still listed at its
  // end). A station or an ingress has its moment in all three.
  std::optional<double> enter;
  std::vector<double> exact;
  std::optional<double> leave;
  bool retrograde = false;  // station: turning retrograde (else direct)
  int sign = 0;             // ingress: the sign entered, 1 白羊 .. 12 雙魚
  std::string tag;          // 吉凶 of the pair, as the table shows it
  std::string text;         // 解釋, or the station's or ingress's wording
  // A pass that turns back within a minute of arc of exact without reaching
  // it: its closest approach (not in exact).
  std::vector<TimelineClosest> closest;
};

struct TimelineOptions {
  double fromJD = 0;  // span, Julian days UT (whole minutes of the zone)
  double toJD = 0;
  float zone = 0;     // the chart's zone, hours east of Greenwich, h.mm
  bool moon = false;  // the transiting Moon as well (off: it floods the list)
  // Threads to compute on at most; 0: as many as the machine has cores.
  unsigned threads = 0;
};

// Longest span searched, days (a century; two years with the Moon).
inline constexpr double kTimelineMaxDays = 36525;
inline constexpr double kTimelineMaxMoonDays = 731;

// What a search did: how many positions it computed (added to the counts
// given), and which ephemeris
// drew them (the one ComputeBodiesAt reports for the chart's options; when
// the library drew some samples from its files and some from its analytic
// ephemeris, the analytic one).
struct TimelineStats {
  int samples = 0;      // positions computed for the sampled tracks
  int refinements = 0;  // positions computed to settle moments to the minute
  EphemerisSource source = EphemerisSource::Own;
};

// The timeline of the natal chart in s (PointLon, PointAntiscion,
// PointDecl) over the span. Entries are in the order of their first moment
// (the span's start for one already in orb). s is not changed. A
// planet.dat failure or a span that cannot be searched (not finite, empty,
// longer than kTimelineMaxDays, or kTimelineMaxMoonDays with the Moon): its
// status and no entries.
EphemerisStatus FindTimeline(const ChartState& s, const TimelineOptions& opt,
                             std::vector<TimelineEntry>& out, TimelineStats* stats = nullptr);

// A whole minute of a zone's clock.
struct LocalMinute {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// The days of a span, both included, as the user gives them.
struct TimelineDays {
  int fromYear = 0, fromMonth = 0, fromDay = 0;
  int toYear = 0, toMonth = 0, toDay = 0;
};
// One year from the given day: that day to the day before it next year.
TimelineDays OneYearFrom(int year, int month, int day);
// The span of the days in the zone: from the first day's 0:00 to the 0:00
// after the last day, into opt.fromJD and opt.toJD. A message (in Chinese)
// when a date does not exist, the last day is before the first or the span
// is longer than kTimelineMaxDays (kTimelineMaxMoonDays when opt.moon is
// set).
std::optional<std::string> SetTimelineDays(const TimelineDays& d, float zone, TimelineOptions& opt);
// The Julian day (UT) of a minute of the zone's clock, as the transit chart
// converts it (TransitMomentJD).
double LocalMinuteJD(const LocalMinute& m, float zone);
// The minute of the zone's clock nearest to jd.
LocalMinute LocalMinuteOf(double jd, float zone);
// "2027/03/05 14:07".
std::string LocalMinuteText(const LocalMinute& m);

// The first moment of an entry (enter, or the first exact moment when it
// was already in orb, or fromJD).
double TimelineFirstMoment(const TimelineEntry& e, double fromJD);
// The last moment (leave, or toJD when still in orb).
double TimelineLastMoment(const TimelineEntry& e, double toJD);

// The closest approach as the list shows it, beside the exact moments:
// "最近 1999/11/02 20:04 (0.25分)" (the orb in minutes of arc to two
// decimals, as the table counts its 分).
std::string TimelineClosestText(const TimelineClosest& c, float zone);

// Short name of the contact: "會", "半刑 45°", "映", "緯照", "留", "入".
std::string TimelineContactName(const TimelineEntry& e);

// What the list and the picture show of an entry, in the installed language
// (core/text.h; as written without a translator): the body's and the
// point's names (天王星, 中天 …), the tag and the text without their
// blanks. The entries keep tag and text as written (the filters read them).
std::string TimelineBodyName(int body);
std::string TimelinePointName(int point);
std::string TimelineTagText(const TimelineEntry& e);
std::string TimelineEntryText(const TimelineEntry& e);
// JSON kind: "aspect", "antiscion", "parallel", "station", "ingress".
const char* TimelineKindName(TimelineKind k);

}  // namespace xh
