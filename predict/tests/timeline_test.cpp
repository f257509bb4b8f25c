// The transit timeline against the contact table itself: a transit chart
// drawn for the minute of each exact moment lists the contact with 0 分, one
// drawn for the minute of entering or leaving lists it, and two minutes
// outside it does not; stations and ingresses against the chart's own
// retrograde mark and sign. The picture against a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_positions.h"
#include "chart/format.h"
#include "chart/natal.h"
#include "core/precise/library_ephemeris.h"
#include "core/numtext.h"
#include "predict/contacts.h"
#include "predict/tests/natal_fixture.h"
#include "predict/timeline.h"
#include "predict/timeline_picture.h"
#include "predict/transit.h"
#include "wheel/recording_canvas.h"

namespace xh {
namespace {

using testing::Natal1961;

// The transit chart of a minute of the zone's clock, typed into the date
// dialog: its rows of the contact table, its signed longitudes.
struct ChartAt {
  std::vector<ContactRow> rows;
  PosArray lonSigned{};
};

ChartAt TransitChartAt(const ChartState& natal, double jd, float zone) {
  const LocalMinute m = LocalMinuteOf(jd, zone);
  ChartState s = natal;
  TransitRequest req = TransitDialogRequest(std::to_string(m.year), std::to_string(m.month),
                                            std::to_string(m.day), std::to_string(m.hour),
                                            std::to_string(m.minute), PlainForm(zone), false, false);
  EXPECT_TRUE(ComputeTransitPositions(s, req).ok());
  EXPECT_NEAR(s.ChartJD, jd, 1e-6) << LocalMinuteText(m);
  ChartAt out;
  out.lonSigned = s.PlanetLonSigned;
  out.rows = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  return out;
}

ContactKind KindOf(TimelineKind k) {
  if (k == TimelineKind::Antiscion) return ContactKind::Antiscion;
  if (k == TimelineKind::Parallel) return ContactKind::Parallel;
  return ContactKind::Aspect;
}

// The orb in minutes the table shows for the entry's contact, or -1 when
// the table does not list it.
int TableMinutes(const ChartState& natal, const TimelineEntry& e, double jd, float zone) {
  for (const ContactRow& r : TransitChartAt(natal, jd, zone).rows)
    if (r.kind == KindOf(e.kind) && r.p == e.body && r.q == e.point && r.k == e.aspect) return r.minutes;
  return -1;
}

constexpr double kMinute = 1.0 / 1440;

class TimelineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    natal_ = new ChartState(Natal1961());
    opt_ = new TimelineOptions;
    ASSERT_FALSE(SetTimelineDays({2027, 1, 1, 2028, 12, 31}, natal_->BirthZone, *opt_));
    entries_ = new std::vector<TimelineEntry>;
    const EphemerisStatus st = FindTimeline(*natal_, *opt_, *entries_);
    ASSERT_TRUE(st.ok) << st.message;
  }
  static void TearDownTestSuite() {
    delete natal_;
    delete opt_;
    delete entries_;
  }
  static ChartState* natal_;
  static TimelineOptions* opt_;
  static std::vector<TimelineEntry>* entries_;
};
ChartState* TimelineTest::natal_ = nullptr;
TimelineOptions* TimelineTest::opt_ = nullptr;
std::vector<TimelineEntry>* TimelineTest::entries_ = nullptr;

bool IsContact(const TimelineEntry& e) {
  return e.kind == TimelineKind::Aspect || e.kind == TimelineKind::Antiscion ||
         e.kind == TimelineKind::Parallel;
}

TEST_F(TimelineTest, EveryKindIsFoundAndTheMoonIsOffByDefault) {
  int aspects = 0, antiscia = 0, parallels = 0, stations = 0, ingresses = 0, triple = 0;
  for (const TimelineEntry& e : *entries_) {
    EXPECT_NE(e.body, 2);
    aspects += e.kind == TimelineKind::Aspect;
    antiscia += e.kind == TimelineKind::Antiscion;
    parallels += e.kind == TimelineKind::Parallel && !e.exact.empty();
    stations += e.kind == TimelineKind::Station;
    ingresses += e.kind == TimelineKind::Ingress;
    triple += IsContact(e) && e.exact.size() >= 3;
  }
  EXPECT_GT(aspects, 1000);
  EXPECT_GT(antiscia, 50);
  EXPECT_GT(parallels, 50);
  // Mercury turns about six times a year, Jupiter to Pluto twice each.
  EXPECT_GE(stations, 2 * (6 + 5 * 2) - 4);
  EXPECT_GT(ingresses, 40);
  EXPECT_GT(triple, 0) << "a retrograde loop through one contact, three passes";
}

// Every exact moment of every contact: the transit chart of that minute
// lists the contact with 0 分 (the passes of a retrograde loop each).
TEST_F(TimelineTest, TheTransitChartOfEachExactMinuteShowsZeroMinutes) {
  int checked = 0;
  for (const TimelineEntry& e : *entries_) {
    if (!IsContact(e)) continue;
    for (double jd : e.exact) {
      ASSERT_EQ(TableMinutes(*natal_, e, jd, opt_->zone), 0)
          << TimelineRowLabel(e) << " at " << LocalMinuteText(LocalMinuteOf(jd, opt_->zone));
      ++checked;
    }
    // The exact moments lie in the pass, in order.
    const double a = TimelineFirstMoment(e, opt_->fromJD), b = TimelineLastMoment(e, opt_->toJD);
    EXPECT_TRUE(std::is_sorted(e.exact.begin(), e.exact.end()));
    for (double jd : e.exact) EXPECT_TRUE(jd >= a && jd <= b) << TimelineRowLabel(e);
  }
  EXPECT_GT(checked, 1000);
}

// Entering and leaving: the transit chart of the minute given lists the
// contact, and the orb's edge lies within a minute of it: the minute before
// entering (after leaving) is not listed, or if it is, the one before that
// is not. Where the listing flickers at the
// edge (a slow body, whose position moves by less than the rounding of its
// single-precision terms in a minute), the first minute not listed lies
// within the time the body takes to move a hundredth of a minute of arc.
// A pass already in orb at the span's start is listed there, one still in
// orb at its end is listed there.
TEST_F(TimelineTest, EnterAndLeaveLieWithinAMinuteOfTheOrbsEdge) {
  int edges = 0, atTheMinute = 0;
  const auto outside = [&](const TimelineEntry& e, double jd, double step) {
    // Minutes from jd to the first minute (in the direction of step) that
    // the table does not list.
    for (int n = 1; n <= 24 * 60; ++n)
      if (TableMinutes(*natal_, e, jd + n * step, opt_->zone) == -1) return n;
    return 100000;
  };
  for (const TimelineEntry& e : *entries_) {
    if (!IsContact(e)) continue;
    const std::string what = TimelineRowLabel(e);
    // Degrees per minute of the compared quantity near the edge.
    for (int side = 0; side < 2; ++side) {
      const std::optional<double>& edge = side == 0 ? e.enter : e.leave;
      const double step = side == 0 ? -kMinute : kMinute;
      if (!edge) {
        EXPECT_GE(TableMinutes(*natal_, e, side == 0 ? opt_->fromJD : opt_->toJD, opt_->zone), 0)
            << what;
        continue;
      }
      ASSERT_GE(TableMinutes(*natal_, e, *edge, opt_->zone), 0) << what;
      const int n = outside(e, *edge, step);
      ++edges;
      atTheMinute += n == 1;
      // The Sun's positions are smooth: its edges are the very minute.
      if (e.body == 1) {
        EXPECT_EQ(n, 1) << what << (side == 0 ? " enter" : " leave");
      }
      if (n > 2) {
        // How far the body moves in those minutes.
        ChartState a = *natal_, b = *natal_;
        const auto p = static_cast<std::size_t>(e.body);
        ASSERT_TRUE(ComputeBodiesAt(a, *edge).ok);
        ASSERT_TRUE(ComputeBodiesAt(b, *edge + n * step).ok);
        const double moved = e.kind == TimelineKind::Parallel
                                 ? std::fabs(a.PlanetDecl[p] - b.PlanetDecl[p])
                                 : std::fabs(a.PlanetLon[p] - b.PlanetLon[p]);
        EXPECT_LT(moved, 0.01 / 60) << what << (side == 0 ? " enter " : " leave ")
                                    << LocalMinuteText(LocalMinuteOf(*edge, opt_->zone)) << ": " << n
                                    << " minutes to the edge";
      }
    }
  }
  // Nearly always the very minute.
  EXPECT_GT(atTheMinute, edges * 97 / 100) << atTheMinute << " of " << edges;
}

TEST_F(TimelineTest, StationsAndIngressesAreWhereTheChartChanges) {
  for (const TimelineEntry& e : *entries_) {
    const auto b = static_cast<std::size_t>(e.body);
    if (e.kind == TimelineKind::Station) {
      ASSERT_EQ(e.exact.size(), 1u);
      EXPECT_GE(e.body, 3);
      const double jd = e.exact[0];
      EXPECT_EQ(TransitChartAt(*natal_, jd, opt_->zone).lonSigned[b] < 0, e.retrograde);
      EXPECT_NE(TransitChartAt(*natal_, jd - kMinute, opt_->zone).lonSigned[b] < 0, e.retrograde);
    } else if (e.kind == TimelineKind::Ingress) {
      const double jd = e.exact[0];
      const auto sign = [&](double t) {
        const std::string full =
            FormatPosition(e.body, TransitChartAt(*natal_, t, opt_->zone).lonSigned[b]).full;
        return full;
      };
      // The sign and branch follow the name and three spaces.
      const std::string now = sign(jd), before = sign(jd - kMinute);
      EXPECT_NE(now.substr(0, 18), before.substr(0, 18)) << now << " / " << before;
      EXPECT_EQ(e.text, "入" + now.substr(now.find("   ") + 3, 6));
    }
  }
}

TEST_F(TimelineTest, ContactsCarryTheTablesTagAndText) {
  for (const TimelineEntry& e : *entries_) {
    if (!IsContact(e)) continue;
    const Interpretation it = TransitInterpretation(e.body, e.point);
    EXPECT_EQ(e.tag, it.tag);
    EXPECT_EQ(e.text, it.text);
    EXPECT_NE(e.body, e.point);
  }
}

// Mercury's declination turns in November 1999 (its station). A natal
// point whose declination Mercury's comes within a quarter of a minute of
// arc of without reaching it: the table shows 0 分 at the turn, but the pass
// is not exact; its closest approach is given. Half a minute beyond, the
// pass is exact twice.
TEST(Timeline, APassThatTurnsShortOfExactIsNotExact) {
  ChartState natal = Natal1961();
  ChartState work = natal;
  double turnJD = 0, turnDecl = 0;
  for (double jd = 2451460.5; jd < 2451500.5; jd += 1.0 / 24) {
    ASSERT_TRUE(ComputeBodiesAt(work, jd).ok);
    if (std::fabs(work.PlanetDecl[3]) > std::fabs(turnDecl)) turnJD = jd, turnDecl = work.PlanetDecl[3];
  }
  ASSERT_GT(turnJD, 2451461.0);
  ASSERT_LT(turnJD, 2451500.0);  // a turn inside the searched weeks
  TimelineOptions opt;
  ASSERT_FALSE(SetTimelineDays({1999, 10, 1, 1999, 12, 31}, natal.BirthZone, opt));
  const auto passAtTurn = [&](double beyondMinutes) {
    natal.PointDecl[6] = std::copysign(std::fabs(turnDecl) + beyondMinutes / 60, -turnDecl);
    std::vector<TimelineEntry> entries;
    EXPECT_TRUE(FindTimeline(natal, opt, entries).ok);
    for (const TimelineEntry& e : entries)
      if (e.kind == TimelineKind::Parallel && e.body == 3 && e.point == 6 && e.enter && e.leave &&
          *e.enter<turnJD&& * e.leave> turnJD)
        return e;
    ADD_FAILURE() << "no pass around the turn, " << beyondMinutes << "' beyond";
    return TimelineEntry{};
  };

  const TimelineEntry graze = passAtTurn(0.25);
  for (double jd : graze.exact)
    EXPECT_FALSE(std::fabs(jd - turnJD) < 2) << LocalMinuteText(LocalMinuteOf(jd, 8));
  ASSERT_EQ(graze.closest.size(), 1u);
  const TimelineClosest& c = graze.closest[0];
  EXPECT_NEAR(c.jd, turnJD, 1);
  EXPECT_GT(c.orbMinutes, 0.15);
  EXPECT_LT(c.orbMinutes, 0.35);
  // The orb of that minute, and no smaller one a minute either side.
  const auto orbAt = [&](double jd) {
    work = natal;
    EXPECT_TRUE(ComputeBodiesAt(work, jd).ok);
    return ParallelDistance(work.PlanetDecl[3], natal.PointDecl[6]) * 60;
  };
  EXPECT_NEAR(orbAt(c.jd), c.orbMinutes, 1e-9);
  EXPECT_GE(orbAt(c.jd - kMinute), c.orbMinutes);
  EXPECT_GE(orbAt(c.jd + kMinute), c.orbMinutes);
  EXPECT_EQ(TableMinutes(natal, graze, c.jd, natal.BirthZone), 0);
  const std::string text = TimelineClosestText(c, 8);
  EXPECT_EQ(text.rfind("最近 1999/1", 0), 0u) << text;
  char orb[32];
  std::snprintf(orb, sizeof orb, " (%.2f分)", c.orbMinutes);
  EXPECT_NE(text.find(orb), std::string::npos) << text;

  const TimelineEntry reached = passAtTurn(-0.5);
  EXPECT_TRUE(reached.closest.empty());
  ASSERT_EQ(reached.exact.size(), 2u);
  EXPECT_LT(reached.exact[0], turnJD);
  EXPECT_GT(reached.exact[1], turnJD);
}

// The timeline takes the orbs between two charts of the chart's profile:
// the Sun enters a trine of 3 degrees the minute the contact table, when
// it follows the profile, lists it; the table that keeps its own 1.5
// degrees does not.
TEST(Timeline, FollowsTheOrbProfile) {
  ChartState natal = Natal1961();
  natal.Orbs = DefaultOrbProfile();
  natal.Orbs.name = "拱寬";
  natal.Orbs.pair.deg[static_cast<std::size_t>(OrbKindOfAngle(120) - 1)].fill(3);
  natal.ContactsFollowOrbs = true;
  TimelineOptions opt;
  ASSERT_FALSE(SetTimelineDays({2027, 1, 1, 2027, 6, 30}, natal.BirthZone, opt));
  std::vector<TimelineEntry> entries;
  ASSERT_TRUE(FindTimeline(natal, opt, entries).ok);
  ChartState own = natal;
  own.ContactsFollowOrbs = false;
  int sunTrines = 0;
  for (const TimelineEntry& e : entries) {
    if (e.kind != TimelineKind::Aspect || e.body != 1 || TransitAspectAngle(e.aspect) != 120 || !e.enter)
      continue;
    ++sunTrines;
    const std::string what = TimelineRowLabel(e);
    EXPECT_GE(TableMinutes(natal, e, *e.enter, opt.zone), 179) << what;
    EXPECT_EQ(TableMinutes(natal, e, *e.enter - kMinute, opt.zone), -1) << what;
    EXPECT_EQ(TableMinutes(own, e, *e.enter, opt.zone), -1) << what;
  }
  EXPECT_GT(sunTrines, 0);
}

TEST(Timeline, TheMoonOnlyWhenSwitchedOn) {
  const ChartState natal = Natal1961();
  TimelineOptions opt;
  ASSERT_FALSE(SetTimelineDays({2027, 3, 1, 2027, 3, 10}, natal.BirthZone, opt));
  opt.moon = true;
  std::vector<TimelineEntry> entries;
  ASSERT_TRUE(FindTimeline(natal, opt, entries).ok);
  int moon = 0;
  for (const TimelineEntry& e : entries) {
    if (e.body != 2) continue;
    ++moon;
    for (double jd : e.exact) EXPECT_EQ(TableMinutes(natal, e, jd, opt.zone), 0) << TimelineRowLabel(e);
    if (e.enter) {
      EXPECT_GE(TableMinutes(natal, e, *e.enter, opt.zone), 0);
    }
    if (e.leave) {
      EXPECT_GE(TableMinutes(natal, e, *e.leave, opt.zone), 0);
    }
  }
  EXPECT_GT(moon, 50);  // the Moon meets every point in ten days
}

// With the precise ephemeris chosen for the chart, the search computes with
// it too: its exact moments are those of the precise transit chart, and
// they differ from the program's own.
TEST(Timeline, FollowsTheChartsEphemeris) {
  ChartState natal = Natal1961();
  natal.Options.ephemeris = EphemerisChoice::Precise;
  NatalTexts texts;
  ASSERT_TRUE(ComputeNatalChart(natal, texts).ok);
  ASSERT_NE(natal.Source, EphemerisSource::Own);
  TimelineOptions opt;
  ASSERT_FALSE(SetTimelineDays({2027, 3, 1, 2027, 3, 31}, natal.BirthZone, opt));
  std::vector<TimelineEntry> precise, own;
  ASSERT_TRUE(FindTimeline(natal, opt, precise).ok);
  ChartState plain = natal;
  plain.Options = ChartOptions{};
  ASSERT_TRUE(FindTimeline(plain, opt, own).ok);
  int checked = 0, differ = 0;
  for (const TimelineEntry& e : precise) {
    if (!IsContact(e)) continue;
    for (double jd : e.exact) {
      EXPECT_EQ(TableMinutes(natal, e, jd, opt.zone), 0) << TimelineRowLabel(e);
      ++checked;
    }
    if (e.enter) {
      EXPECT_GE(TableMinutes(natal, e, *e.enter, opt.zone), 0) << TimelineRowLabel(e);
    }
  }
  for (std::size_t i = 0; i < std::min(precise.size(), own.size()); ++i)
    differ += precise[i].exact != own[i].exact || precise[i].enter != own[i].enter;
  EXPECT_GT(checked, 20);
  EXPECT_GT(differ, 0);
}

// The positions are computed on every core with either ephemeris (the
// library keeping its state per thread): the entries are those of one
// thread, to the bit, in the same order.
TEST(Timeline, TheSameEntriesOnOneThreadAsOnEveryCore) {
  for (EphemerisChoice choice : {EphemerisChoice::Own, EphemerisChoice::Precise}) {
    ChartState natal = Natal1961();
    natal.Options.ephemeris = choice;
    NatalTexts texts;
    ASSERT_TRUE(ComputeNatalChart(natal, texts).ok);
    TimelineOptions opt;
    ASSERT_FALSE(SetTimelineDays({2027, 1, 1, 2027, 12, 31}, natal.BirthZone, opt));
    std::vector<TimelineEntry> one, every;
    TimelineStats oneStats, everyStats;
    opt.threads = 1;
    ASSERT_TRUE(FindTimeline(natal, opt, one, &oneStats).ok);
    opt.threads = 0;
    ASSERT_TRUE(FindTimeline(natal, opt, every, &everyStats).ok);
    EXPECT_EQ(oneStats.source, everyStats.source);
    ASSERT_EQ(one.size(), every.size());
    EXPECT_GT(one.size(), 500u);
    for (std::size_t i = 0; i < one.size(); ++i) {
      const TimelineEntry &a = one[i], &b = every[i];
      SCOPED_TRACE(TimelineRowLabel(a));
      EXPECT_TRUE(a.kind == b.kind && a.body == b.body && a.point == b.point && a.aspect == b.aspect);
      EXPECT_EQ(a.enter, b.enter);
      EXPECT_EQ(a.exact, b.exact);
      EXPECT_EQ(a.leave, b.leave);
      EXPECT_EQ(a.closest.size(), b.closest.size());
      EXPECT_EQ(a.text, b.text);
    }
  }
}

// The search says which ephemeris drew it, as the transit chart of its
// moments would (the library's analytic one outside the years of its
// files), and the picture's title line names it.
TEST(Timeline, TitleNamesTheEphemeris) {
  struct Case {
    EphemerisChoice choice;
    int year;
    const char* title;
  };
  const bool files = LibraryFilesFound();
  const Case cases[] = {
      {EphemerisChoice::Own, 2027, "流年時間表  星曆: 本程式星曆"},
      {EphemerisChoice::Precise, 2027,
       files ? "流年時間表  星曆: 精密星曆 瑞士星曆表" : "流年時間表  星曆: 精密星曆 瑞士解析星曆"},
      {EphemerisChoice::Precise, 2500,
       LongFilesInstalled() ? "流年時間表  星曆: 精密星曆 瑞士長期星曆表"
                            : "流年時間表  星曆: 精密星曆 瑞士解析星曆"},
  };
  for (const Case& k : cases) {
    ChartState natal = Natal1961();
    natal.Options.ephemeris = k.choice;
    NatalTexts texts;
    ASSERT_TRUE(ComputeNatalChart(natal, texts).ok);
    TimelineOptions opt;
    ASSERT_FALSE(SetTimelineDays({k.year, 3, 1, k.year, 3, 10}, natal.BirthZone, opt));
    std::vector<TimelineEntry> entries;
    TimelineStats stats;
    ASSERT_TRUE(FindTimeline(natal, opt, entries, &stats).ok);
    ChartState at = natal;
    ASSERT_TRUE(ComputeBodiesAt(at, opt.fromJD).ok);
    EXPECT_EQ(stats.source, at.Source) << k.title;

    std::vector<int> all(entries.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    RecordingCanvas c;
    const TimelinePicture pic = DrawTimelinePicture(c, entries, all, opt, "流年時間表", stats.source,
                                                    300);
    const auto first = std::find_if(c.Calls().begin(), c.Calls().end(),
                                    [](const std::string& l) { return l.starts_with("text "); });
    ASSERT_NE(first, c.Calls().end());
    EXPECT_TRUE(first->ends_with("\"" + std::string(k.title) + "\"")) << *first;
    // The picture is wide enough for the whole line.
    EXPECT_GE(pic.width, c.TextWidth(k.title));
  }
}

TEST(Timeline, SpansThatCannotBeSearched) {
  TimelineOptions opt;
  EXPECT_EQ(SetTimelineDays({2027, 2, 30, 2027, 3, 1}, 8, opt), "開始日期不存在");
  EXPECT_EQ(SetTimelineDays({2027, 2, 1, 2027, 13, 1}, 8, opt), "結束日期不存在");
  EXPECT_EQ(SetTimelineDays({2027, 2, 1, 2027, 1, 31}, 8, opt), "結束日期不可早於開始日期");
  EXPECT_EQ(SetTimelineDays({2000, 1, 1, 2100, 1, 2}, 8, opt), "期間最長一百年");
  // With the Moon the days themselves are refused beyond two years, as bad
  // input (not as a failed search).
  TimelineOptions moon;
  moon.moon = true;
  EXPECT_EQ(SetTimelineDays({2027, 1, 1, 2029, 1, 2}, 8, moon), "含太陰時期間最長兩年");
  EXPECT_FALSE(SetTimelineDays({2027, 1, 1, 2028, 12, 31}, 8, moon));
  // One day is a span: from its 0:00 to the next 0:00 in the zone.
  ASSERT_FALSE(SetTimelineDays({2027, 2, 1, 2027, 2, 1}, 8, opt));
  EXPECT_NEAR(opt.toJD - opt.fromJD, 1, 1e-6);
  EXPECT_NEAR(opt.fromJD, 2461437.5 - 8.0 / 24, 1e-6);

  const ChartState natal = Natal1961();
  std::vector<TimelineEntry> entries(3);
  TimelineOptions bad;
  bad.fromJD = 2461437.5;
  bad.toJD = bad.fromJD;
  EXPECT_FALSE(FindTimeline(natal, bad, entries).ok);
  EXPECT_TRUE(entries.empty());
  bad.toJD = std::nan("");
  EXPECT_FALSE(FindTimeline(natal, bad, entries).ok);
  // The Moon floods a long span: two years at most.
  ASSERT_FALSE(SetTimelineDays({2027, 1, 1, 2029, 1, 2}, 8, bad));
  bad.moon = true;
  EXPECT_EQ(FindTimeline(natal, bad, entries).message, "流年時間表: 含太陰時期間最長兩年");
}

TEST(Timeline, OneYearFromADay) {
  const TimelineDays d = OneYearFrom(2027, 3, 1);
  EXPECT_EQ(d.toYear, 2028);
  EXPECT_EQ(d.toMonth, 2);
  EXPECT_EQ(d.toDay, 29);
  const TimelineDays leap = OneYearFrom(2028, 2, 29);
  EXPECT_EQ(leap.toYear, 2029);
  EXPECT_EQ(leap.toMonth, 2);
  EXPECT_EQ(leap.toDay, 28);
}

TEST(Timeline, MinutesOfTheZonesClock) {
  // 2027-01-01 0:00 at zone 8 is 2026-12-31 16:00 UT; h.mm zones too.
  EXPECT_NEAR(LocalMinuteJD({2027, 1, 1, 0, 0}, 8), 2461406.5 - 8.0 / 24, 1e-6);
  const LocalMinute m = LocalMinuteOf(LocalMinuteJD({2027, 12, 31, 23, 59}, 5.30f), 5.30f);
  EXPECT_EQ(LocalMinuteText(m), "2027/12/31 23:59");
  EXPECT_EQ(LocalMinuteText(LocalMinuteOf(2461406.5, -5)), "2026/12/31 19:00");
}

// The picture of a small fixture: two passes of one contact on one row, a
// contact of another tag on a second row, a station and an ingress on the
// body's event row; month ticks with labels.
TEST(TimelinePicture, BarsMarksAndTicks) {
  TimelineOptions opt;
  ASSERT_FALSE(SetTimelineDays({2027, 1, 1, 2027, 12, 31}, 0, opt));
  const double jan1 = opt.fromJD;
  std::vector<TimelineEntry> e(5);
  e[0] = {TimelineKind::Aspect, 7, 1, 3, jan1 + 10, {jan1 + 20}, jan1 + 30, false, 0, "凶凶 ", "", {}};
  e[1] = {TimelineKind::Aspect, 7,     1, 3,       jan1 + 200, {jan1 + 210, jan1 + 250, jan1 + 300},
          std::nullopt,         false, 0, "凶凶 ", "",         {}};
  e[2] = {TimelineKind::Parallel, 6, 4, 0, std::nullopt, {}, jan1 + 40, false, 0, "吉吉 ", "", {}};
  e[3] = {TimelineKind::Station, 7, 0, 0, jan1 + 100, {jan1 + 100}, jan1 + 100, true, 0, "", "", {}};
  e[4] = {TimelineKind::Ingress, 7, 0, 0, jan1 + 150, {jan1 + 150}, jan1 + 150, false, 3, "", "", {}};
  RecordingCanvas c;
  const TimelinePicture pic = DrawTimelinePicture(c, e, {0, 1, 2, 3, 4}, opt, "流年時間表",
                                                  EphemerisSource::Own, 1200);
  const double perDay = 1200.0 / 365;
  const std::string text = c.Text();
  const auto count = [&](const std::string& s) {
    std::size_t n = 0;
    for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) ++n;
    return n;
  };
  // Three bars, red (凶凶) twice, light green (吉吉) once,
  // the open-ended ones run to the span's edges.
  EXPECT_EQ(pic.bars.size(), 3u);
  const double left = pic.bars[0].x1 - 10 * perDay;
  EXPECT_NEAR(pic.bars[1].x2 - left, 1200, 1e-6);
  EXPECT_NEAR(pic.bars[2].x1 - left, 0, 1e-6);
  EXPECT_EQ(count("c=4 w=8"), 2u + 1u);   // two bars and the legend's 凶凶
  EXPECT_EQ(count("c=10 w=8"), 1u + 1u);  // one bar and the legend's 吉吉
  // Four exact marks in black, the station as a red circle, the ingress as
  // a blue tick; the rows: the event row of 土星 first, then its contact.
  EXPECT_EQ(pic.marks.size(), 4u + 1u + 1u + 1u);  // + the middle of the pass without exact
  // A pass that turns back short of exact: its mark is its closest minute.
  e[2].closest = {{jan1 + 20, 0.25}};
  RecordingCanvas c2;
  const TimelinePicture pic2 = DrawTimelinePicture(c2, e, {0, 1, 2, 3, 4}, opt, "流年時間表",
                                                   EphemerisSource::Own, 1200);
  ASSERT_EQ(pic2.marks.size(), pic.marks.size());
  const std::string text2 = c2.Text();
  std::size_t circles = 0;
  for (std::size_t at = text2.find("circle"); at != std::string::npos; at = text2.find("circle", at + 1))
    ++circles;
  EXPECT_EQ(circles, 1u + 3u + 1u);  // its ring
  int closestMarks = 0;
  for (const TimelinePicture::Mark& m : pic2.marks)
    if (m.entry == 2) closestMarks += m.jd == jan1 + 20 ? 1 : 100;
  EXPECT_EQ(closestMarks, 1);
  EXPECT_EQ(count("circle"), 1u + 3u);  // + the legend's three
  EXPECT_NE(text.find("\"土星 留 入\""), std::string::npos);
  EXPECT_NE(text.find("\"土星 拱 太陽\""), std::string::npos);
  EXPECT_NE(text.find("\"木星 緯照 金星\""), std::string::npos);
  EXPECT_LT(text.find("\"土星 留 入\""), text.find("\"土星 拱 太陽\""));
  // The ingress names the sign entered (雙子) beside its tick.
  EXPECT_NE(text.find("c=1 f=7.000 \"子\""), std::string::npos);
  // Twelve month ticks, January with its year.
  EXPECT_NE(text.find("\"2027/1\""), std::string::npos);
  // A year has no day or hour labels.
  EXPECT_EQ(text.find("日\""), std::string::npos);
  EXPECT_EQ(text.find("時\""), std::string::npos);
  for (int m = 2; m <= 12; ++m)
    EXPECT_NE(text.find("\"" + std::to_string(m) + "月\""), std::string::npos) << m;
  // Choosing: a mark gives its moment, a bar away from its marks the nearest.
  const TimelinePicture::Mark& exact = pic.marks[0];
  const TimelinePicture::Choice hit = pic.At(exact.x + 1, exact.y);
  EXPECT_EQ(hit.entry, exact.entry);
  EXPECT_DOUBLE_EQ(hit.jd, exact.jd);
  EXPECT_EQ(pic.At(left + 205 * perDay, pic.bars[1].y).jd, jan1 + 210);
  EXPECT_EQ(pic.At(left + 100 * perDay, pic.height + 50).entry, -1);
}

// A span of weeks or days has its days (within three days every sixth
// hour) along the top, the first day naming its month, each label clear of
// the others; before, a span inside one month had no time marked at all.
TEST(TimelinePicture, ShortSpansHaveTheirDaysAndHours) {
  struct Case {
    TimelineDays days;
    double width;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {{2027, 1, 5, 2027, 1, 5}, 600, {"1/5", "6時", "12時", "18時"}},
      {{2027, 1, 25, 2027, 2, 20}, 1200, {"1/25", "26日", "31日", "2月", "2日", "20日"}},
      {{2027, 3, 1, 2027, 3, 3}, 900, {"3月", "6時", "2日", "18時", "3日"}},
      {{2027, 1, 25, 2027, 2, 20}, 500, {"1/25", "2月"}},
  };
  for (const Case& k : cases) {
    TimelineOptions opt;
    ASSERT_FALSE(SetTimelineDays(k.days, 8, opt));
    RecordingCanvas c;
    DrawTimelinePicture(c, {}, {}, opt, "流年時間表", EphemerisSource::Own, k.width);
    // The labels of the top row: the texts at the height of the first.
    struct Label {
      double x;
      std::string text;
    };
    std::vector<std::pair<double, Label>> texts;
    double rowY = -1;
    for (const std::string& call : c.Calls()) {
      if (!call.starts_with("text ")) continue;
      std::istringstream in(call.substr(5));
      double x = 0, y = 0;
      in >> x >> y;
      const std::string text = call.substr(call.find('"') + 1, call.size() - call.find('"') - 2);
      if (text == k.labels.front()) rowY = y;
      texts.push_back({y, {x, text}});
    }
    std::vector<Label> row;
    for (const auto& [y, l] : texts)
      if (y == rowY) row.push_back(l);
    ASSERT_FALSE(row.empty()) << k.labels.front();
    std::string seen;
    for (const Label& l : row) seen += l.text + " ";
    for (const std::string& want : k.labels)
      EXPECT_NE(seen.find(want + " "), std::string::npos) << want << " in " << seen;
    std::sort(row.begin(), row.end(), [](const Label& a, const Label& b) { return a.x < b.x; });
    for (std::size_t i = 1; i < row.size(); ++i)
      EXPECT_GE(row[i].x, row[i - 1].x + c.TextWidth(row[i - 1].text))
          << row[i - 1].text << " and " << row[i].text << " print over each other";
  }
}

}  // namespace
}  // namespace xh
