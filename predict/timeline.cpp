#include "predict/timeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "chart/aspects.h"
#include "chart/chart_positions.h"
#include "chart/listing_text.h"
#include "chart/tables.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/precise/library_ephemeris.h"
#include "core/single.h"
#include "core/text.h"
#include "core/utf8.h"
#include "predict/contacts.h"
#include "predict/transit.h"

namespace xh {

namespace {

constexpr double kMinutesPerDay = 1440;
// Sampling steps, days: the planets move at most about 2.2 degrees a day,
// the Moon about 15; at these steps no orb window (at least two degrees
// wide, or 1.7 degrees of declination) is passed between two samples
// without a crossing being seen, and the interpolated tracks are good to a
// few thousandths of a degree.
constexpr double kStepDays = 1;
constexpr double kMoonStepDays = 0.125;
// Widest search around a bracketed moment for the minute at which the
// table's answer changes, minutes.
constexpr long long kMaxWalkMinutes = 24 * 60;
// Bisection of the interpolated tracks stops below this, days.
constexpr double kTrackToleranceDays = 1e-7;

double Wrap180(double deg) { return deg - 360 * std::floor((deg + 180) / 360); }

// Positions of one moment, as the transit chart holds them.
struct Sample {
  std::array<double, 11> lon{};   // PlanetLon 1..10
  std::array<double, 11> decl{};  // PlanetDecl 1..10
  std::array<bool, 11> retro{};   // PlanetLonSigned < 0
};

// The positions of the search, each from ComputeBodiesAt (or, for one
// body, ComputeBodyAt, and for the bodies searched ComputePlanetsAt: the
// same bits) on a copy of the chart state.
class Positions {
 public:
  Positions(const ChartState& s, bool moon) : work_(s), drew(EphemerisSource::Own), moon_(moon) {}

  // body 1..10: that body alone (the others of `out` left as they are)
  // when the ephemeris computes one by itself; 0: every body searched (the
  // Moon only when it is).
  EphemerisStatus At(double jd, Sample& out, int body = 0) {
    const EphemerisStatus st = body == 0 ? ComputePlanetsAt(work_, jd, moon_)
                                         : ComputeBodyAt(work_, jd, body);
    if (!st.ok) return st;
    drew = std::max(drew, work_.Source);
    std::size_t first = 1, last = 10;
    if (body != 0 && OneBody()) first = last = static_cast<std::size_t>(body);
    for (std::size_t b = first; b <= last; ++b) {
      out.lon[b] = work_.PlanetLon[b];
      out.decl[b] = work_.PlanetDecl[b];
      out.retro[b] = work_.PlanetLonSigned[b] < 0;
    }
    return st;
  }

  // Whether ComputeBodyAt computes a body by itself (the program's own
  // ephemeris); the library's computes them all at once.
  bool OneBody() const { return work_.Options.ephemeris == EphemerisChoice::Own; }

  ChartState work_;
  // The least precise ephemeris of the positions computed (the enumerators
  // go from the program's own to the library's analytic one).
  EphemerisSource drew;

 private:
  bool moon_;
};

// Minutes of the zone's clock counted from Julian day 0 (local), and back.
// One per thread.
class Clock {
 public:
  explicit Clock(float zone) : zone_(zone), zoneDays_(static_cast<double>(DmToDeg(zone)) / 24) {}

  double Minutes(double jd) const { return (jd + zoneDays_) * kMinutesPerDay; }

  LocalMinute Split(long long n) const {
    const long long fromMidnight = n - 720;  // local Julian days start at noon
    long long k = fromMidnight / 1440;
    if (fromMidnight % 1440 < 0) --k;
    const long long ofDay = fromMidnight - 1440 * k;
    // The date of the day, kept for the next minute (most are of the same
    // day as the last).
    if (!haveDay_ || k != day_) {
      date_ = CalendarDate(static_cast<double>(k) + 1.0);  // noon of that day
      day_ = k;
      haveDay_ = true;
    }
    const CivilDate& c = date_;
    LocalMinute m;
    m.year = static_cast<int>(c.year);
    m.month = static_cast<int>(c.month);
    m.day = static_cast<int>(c.day);
    m.hour = static_cast<int>(ofDay / 60);
    m.minute = static_cast<int>(ofDay % 60);
    return m;
  }

  double JD(long long n) const { return LocalMinuteJD(Split(n), zone_); }

 private:
  float zone_;
  double zoneDays_;
  mutable bool haveDay_ = false;
  mutable long long day_ = 0;
  mutable CivilDate date_{};
};

// The sampled track of one quantity of one body (an unwrapped longitude or
// a declination) and its cubic interpolation through four samples.
class Track {
 public:
  Track(double t0, double step, std::vector<double> y) : t0_(t0), h_(step), y_(std::move(y)) {}

  double At(double t) const {
    const double u = (t - t0_) / h_;
    long long i = static_cast<long long>(std::floor(u));
    i = std::clamp<long long>(i, 1, static_cast<long long>(y_.size()) - 3);
    const double x = u - static_cast<double>(i);
    const auto k = static_cast<std::size_t>(i);
    const double ym = y_[k - 1], y0 = y_[k], y1 = y_[k + 1], y2 = y_[k + 2];
    const double wm = -x * (x - 1) * (x - 2) / 6;
    const double w0 = (x + 1) * (x - 1) * (x - 2) / 2;
    const double w1 = -(x + 1) * x * (x - 2) / 2;
    const double w2 = (x + 1) * x * (x - 1) / 6;
    return ((wm * ym + w0 * y0) + w1 * y1) + w2 * y2;
  }

  // Change per day at t.
  double Rate(double t) const {
    const double d = 1.0 / 1440;
    return (At(t + d) - At(t - d)) / (2 * d);
  }

  // Moments in (t_i, t_i+1) where the interpolated track turns.
  void Turns(std::size_t i, std::vector<double>& out) const {
    const double ym = y_[i - 1], y0 = y_[i], y1 = y_[i + 1], y2 = y_[i + 2];
    const double a = (((-ym + 3 * y0) - 3 * y1) + y2) / 2;
    const double b = (ym - 2 * y0) + y1;
    const double c = ((-ym / 3 - y0 / 2) + y1) - y2 / 6;
    const auto add = [&](double x) {
      if (x > 0 && x < 1) out.push_back(t0_ + (static_cast<double>(i) + x) * h_);
    };
    if (std::fabs(a) < 1e-15) {
      if (b != 0) add(-c / b);
      return;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return;
    const double r = std::sqrt(disc);
    const double x1 = (-b - r) / (2 * a), x2 = (-b + r) / (2 * a);
    add(std::min(x1, x2));
    if (x2 != x1) add(std::max(x1, x2));
  }

  std::size_t Size() const { return y_.size(); }
  double NodeTime(std::size_t i) const { return t0_ + static_cast<double>(i) * h_; }

 private:
  double t0_, h_;
  std::vector<double> y_;
};

// A stretch of a track on which it only rises or only falls.
struct Segment {
  double ta, tb, ya, yb;
};

std::vector<Segment> MonotoneSegments(const Track& tr, double from, double to) {
  std::vector<double> cuts{from};
  std::vector<double> turns;
  for (std::size_t i = 1; i + 2 < tr.Size(); ++i) {
    const double ti = tr.NodeTime(i);
    if (ti > from && ti < to) cuts.push_back(ti);
    turns.clear();
    tr.Turns(i, turns);
    for (double t : turns)
      if (t > from && t < to) cuts.push_back(t);
  }
  cuts.push_back(to);
  std::sort(cuts.begin(), cuts.end());
  std::vector<Segment> segs;
  double prevDir = 0;
  for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
    const double ta = cuts[j], tb = cuts[j + 1];
    if (!(tb > ta)) continue;
    const double ya = tr.At(ta), yb = tr.At(tb);
    const double dir = yb > ya ? 1 : (yb < ya ? -1 : 0);
    if (!segs.empty() && (dir == 0 || dir == prevDir)) {
      segs.back().tb = tb;
      segs.back().yb = yb;
      continue;
    }
    segs.push_back({ta, tb, ya, yb});
    if (dir != 0) prevDir = dir;
  }
  return segs;
}

// The moment in the segment where the track reaches level (the sign of
// y >= level changes there).
//
// The halvings are those of a plain bisection, so the moment is always the
// same; but first the moment is found by a few false-position steps
// (Illinois), and a halving whose midpoint lies clearly to one side of it
// (farther than the track's rounding can move the crossing) is decided
// without the track's value there.
double Crossing(const Track& tr, const Segment& s, double level) {
  const bool atA = s.ya >= level;
  double known = 0, clear = -1;  // the crossing, and how far from it a side is sure
  {
    double a = s.ta, b = s.tb, fa = s.ya - level, fb = s.yb - level;
    int kept = 0;  // which end was kept last (Illinois: halve its value)
    for (int step = 0; step < 40 && b - a > 1e-9; ++step) {
      if (!(fa != fb)) break;
      double t = b - fb * (b - a) / (fb - fa);
      if (!(t > a && t < b)) t = 0.5 * (a + b);
      const double ft = tr.At(t) - level;
      if (std::fabs(ft) < 1e-9) {
        a = b = t;
        break;
      }
      if ((ft >= 0) == (fa >= 0)) {
        a = t, fa = ft;
        if (kept == 1) fb *= 0.5;
        kept = 1;
      } else {
        b = t, fb = ft;
        if (kept == -1) fa *= 0.5;
        kept = -1;
      }
    }
    if (b - a <= 1e-9) {
      known = 0.5 * (a + b);
      // The track's rounding is far below 1e-8 degrees (its values are at
      // most some 36,000 degrees); where it moves that little a day the
      // side of level is sure only beyond that.
      const double rate = std::fabs(tr.Rate(known));
      if (rate > 1e-3) clear = 1e-8 / rate + 2e-9;
    }
  }
  double a = s.ta, b = s.tb;
  while (b - a > kTrackToleranceDays) {
    const double m = 0.5 * (a + b);
    bool sideA;
    if (clear > 0 && m < known - clear) sideA = true;
    else if (clear > 0 && m > known + clear) sideA = false;
    else sideA = (tr.At(m) >= level) == atA;
    if (sideA) a = m;
    else b = m;
  }
  return 0.5 * (a + b);
}

// Every crossing of level (and of level + 360 k when periodic) by the
// track between from and to, in time order, with its direction.
struct Cross {
  double t;
  bool rising;
};
void Crossings(const Track& tr, const std::vector<Segment>& segs, double level, bool periodic,
               std::vector<Cross>& out) {
  for (const Segment& s : segs) {
    const double lo = std::min(s.ya, s.yb), hi = std::max(s.ya, s.yb);
    double k0 = 0, k1 = 0;
    if (periodic) {
      k0 = std::ceil((lo - level) / 360) - 1;
      k1 = std::floor((hi - level) / 360) + 1;
    }
    for (double k = k0; k <= k1; ++k) {
      const double v = level + 360 * k;
      if ((s.ya >= v) == (s.yb >= v)) continue;
      out.push_back({Crossing(tr, s, v), s.yb > s.ya});
    }
  }
}

// A window of track values in which the table lists a contact: [lo, hi)
// around centre (longitudes: modulo 360), with the exact values inside.
struct Window {
  double lo, hi;
  std::vector<double> exact;
};

// The table's answer at a sampled moment for a contact.
struct ContactKey {
  TimelineKind kind;
  int p, q, k;
};

bool Listed(const ChartState& s, const ContactKey& c, const Sample& x) {
  const auto P = static_cast<std::size_t>(c.p), Q = static_cast<std::size_t>(c.q);
  switch (c.kind) {
    case TimelineKind::Aspect:
      return AspectListed(c.k, AspectSeparation(x.lon[P], s.PointLon[Q]),
                          ContactAspectOrb(s.Orbs.pair, c.k, c.p, c.q));
    case TimelineKind::Antiscion:
      return AntiscionListed(AntiscionDistance(x.lon[P], s.PointAntiscion[Q]));
    case TimelineKind::Parallel: return ParallelListed(ParallelDistance(x.decl[P], s.PointDecl[Q]));
    default: return false;
  }
}

// How far inside the table's orb a sampled moment is, degrees (negative:
// outside). Listed() decides; this only says how far to look.
double Margin(const ChartState& s, const ContactKey& c, const Sample& x) {
  const auto P = static_cast<std::size_t>(c.p), Q = static_cast<std::size_t>(c.q);
  switch (c.kind) {
    case TimelineKind::Aspect:
      return ContactAspectOrb(s.Orbs.pair, c.k, c.p, c.q) -
             std::fabs(AspectSeparation(x.lon[P], s.PointLon[Q]) - TransitAspectAngle(c.k));
    case TimelineKind::Antiscion:
      return kAntiscionOrbDeg - AntiscionDistance(x.lon[P], s.PointAntiscion[Q]);
    case TimelineKind::Parallel: return kParallelLimitDeg - ParallelDistance(x.decl[P], s.PointDecl[Q]);
    default: return 0;
  }
}

// The orb the table shows for the contact at a sampled moment, degrees.
double Orb(const ChartState& s, const ContactKey& c, const Sample& x) {
  const auto P = static_cast<std::size_t>(c.p), Q = static_cast<std::size_t>(c.q);
  switch (c.kind) {
    case TimelineKind::Aspect:
      return std::fabs(AspectSeparation(x.lon[P], s.PointLon[Q]) - TransitAspectAngle(c.k));
    case TimelineKind::Antiscion: return AntiscionDistance(x.lon[P], s.PointAntiscion[Q]);
    case TimelineKind::Parallel: return ParallelDistance(x.decl[P], s.PointDecl[Q]);
    default: return 1;
  }
}

// The sign the chart shows for a longitude (rounded to single, as the
// position texts are).
int ShownSign(double lonDeg) {
  const double whole = Int(static_cast<double>(Sng(std::fabs(lonDeg))));
  const double m = std::fmod(whole, 360.0);
  return static_cast<int>(m / 30) + 1;
}

std::string SignName(int sign) {
  return Utf8Mid(SignBranchText, static_cast<std::size_t>(3 * sign - 2), 2);
}

// Positions at whole minutes of the zone's clock (remembered), and the
// minute at which the table's answer changes. One per thread. Each probe
// asks for the one body being settled, and only that body's positions are
// computed (with the library's ephemeris, all of them, remembered for any
// body).
class Refiner {
 public:
  Refiner(const ChartState& s, const TimelineOptions& opt)
      : s_(s), pos_(s, opt.moon), clock_(opt.zone), memo_(kMemoSlots) {}

  // The positions at minute n (valid until the next call).
  const Sample* AtMinute(long long n, int body) {
    // Minutes by body (a position of one body says nothing of the others),
    // each in the slot its key hashes to: the minutes a pass is settled
    // with are a few dozen, and one put out by another is computed again
    // (the same bits).
    const long long memoKey = pos_.OneBody() ? n * 16 + body : n * 16;
    const auto hash = static_cast<std::uint64_t>(memoKey) * 0x9E3779B97F4A7C15u;
    Slot& slot = memo_[static_cast<std::size_t>(hash >> (64 - kMemoBits))];
    if (slot.held && slot.key == memoKey) return &slot.x;
    slot.held = false;
    slot.x = Sample{};
    const EphemerisStatus st = pos_.At(clock_.JD(n), slot.x, body);
    ++evaluations;
    if (!st.ok) {
      if (status.ok) status = st;
      return nullptr;
    }
    slot.key = memoKey;
    slot.held = true;
    return &slot.x;
  }

  // The first minute at or near n0 where pred(minute) becomes `to` after
  // being !to (searching backward while pred(n) == to, forward otherwise);
  // pred reads the positions of `body` only.
  template <class Pred>
  long long Flip(long long n0, int body, bool to, Pred pred) {
    const Sample* x = AtMinute(n0, body);
    if (x == nullptr) return n0;
    if (pred(*x) == to) {
      for (long long m = n0 - 1; m >= n0 - kMaxWalkMinutes; --m) {
        const Sample* y = AtMinute(m, body);
        if (y == nullptr) return n0;
        if (pred(*y) != to) return m + 1;
      }
      return n0;
    }
    for (long long m = n0 + 1; m <= n0 + kMaxWalkMinutes; ++m) {
      const Sample* y = AtMinute(m, body);
      if (y == nullptr) return n0;
      if (pred(*y) == to) return m;
    }
    return n0;
  }

  // The first (entering) or last (leaving) minute at which the table lists
  // the contact, near n0: bracketed between a listed minute and the
  // unlisted one next to it, the steps guided by the orb's margin.
  // speed: degrees per minute of the compared quantity near the edge.
  long long Edge(long long n0, bool entering, const ContactKey& key, double speed);

  const Clock& clock() const { return clock_; }

  int evaluations = 0;
  EphemerisStatus status;

 private:
  const ChartState& s_;
  Positions pos_;
  Clock clock_;
  static constexpr int kMemoBits = 12;
  static constexpr std::size_t kMemoSlots = std::size_t{1} << kMemoBits;
  struct Slot {
    long long key = 0;
    bool held = false;
    Sample x;
  };
  std::vector<Slot> memo_;
};

long long Refiner::Edge(long long n0, bool entering, const ContactKey& key, double speed) {
  const double perMinute = std::max(speed, 1e-9);
  const long long out = entering ? -1 : 1;  // toward the outside of the pass
  long long n = n0, inner = 0, outer = 0;
  bool haveInner = false, haveOuter = false;
  for (int round = 0; round < 48; ++round) {
    const Sample* x = AtMinute(n, key.p);
    if (x == nullptr) break;
    const bool in = Listed(s_, key, *x);
    // Keep the listed minute nearest the outside and the unlisted one
    // nearest the inside; once they are neighbours, the edge is between.
    if (in && (!haveInner || (n - inner) * out > 0)) inner = n, haveInner = true;
    if (!in && (!haveOuter || (outer - n) * out > 0)) outer = n, haveOuter = true;
    if (haveInner && haveOuter && (outer - inner) * out > 0) {
      if (outer - inner == out) return inner;
      n = inner + (outer - inner) / 2;
      continue;
    }
    // Not yet bracketed: go by the orb's margin (at least a minute).
    const double minutes = std::fabs(Margin(s_, key, *x)) / perMinute;
    const auto jump = static_cast<long long>(
        std::clamp<double>(in ? std::floor(minutes) : std::ceil(minutes), 1, kMaxWalkMinutes));
    n = in ? n + out * jump : n - out * jump;
  }
  return haveInner ? inner : n0;
}

// job(0) .. job(count - 1): job(0) on this thread, each other on a thread
// of its own (done() there after it), and those the system gives no
// thread for on this thread too.
template <class Job, class Done>
void RunOnThreads(unsigned count, const Job& job, const Done& done) {
  std::vector<std::thread> pool;
  std::vector<unsigned> here;
  for (unsigned k = 1; k < count; ++k) {
    try {
      pool.emplace_back([&job, &done, k] {
        job(k);
        done();
      });
    } catch (const std::system_error&) {
      here.push_back(k);
    }
  }
  job(0);
  for (unsigned k : here) job(k);
  for (std::thread& t : pool) t.join();
}

// A pass found on the tracks, its edges still to be settled to the minute.
struct Pending {
  TimelineEntry entry;
  ContactKey key;
  bool enterOpen, leaveOpen;  // in orb at the span's start / end by the tracks
  double enterT, leaveT;      // the tracks' edge moments
  double enterSpeed, leaveSpeed;
  std::vector<double> exacts;
  std::vector<double> grazes;  // turns within a minute of arc of exact without reaching it
};

class Search {
 public:
  Search(const ChartState& s, const TimelineOptions& opt, TimelineStats& stats)
      : s_(s), opt_(opt), pos_(s, opt.moon), main_(s, opt), stats_(stats) {}

  EphemerisStatus Run(std::vector<TimelineEntry>& out);

 private:
  long long Floor(double t) const {
    return static_cast<long long>(std::floor(main_.clock().Minutes(t)));
  }
  long long Ceil(double t) const { return static_cast<long long>(std::ceil(main_.clock().Minutes(t))); }
  long long Round(double t) const {
    return static_cast<long long>(std::llround(main_.clock().Minutes(t)));
  }

  void Contacts(int p, const Track& track, const std::vector<Segment>& segs, bool periodic,
                const ContactKey& key, const Window& w);
  // Settles the pending passes; false when a position could not be computed.
  EphemerisStatus Settle(std::vector<TimelineEntry>& out);
  std::optional<TimelineEntry> Settle(const Pending& p, Refiner& r) const;
  // Whether the track's edge moment t settles the minute by itself: the
  // Sun's track follows its closed-form positions to far below what it
  // moves in the time between t and the nearest whole minute. (The planets'
  // positions carry single-precision steps of up to a few thousandths of a
  // degree and are always asked at the minute.)
  bool Sure(const Pending& p, double t, double speedPerMinute) const;
  // Threads for `jobs` independent positions: the program's own ephemeris
  // computes from nothing but its arguments (planet.dat read once), the
  // library keeps its state per thread; one per core, or as many as the
  // options allow.
  unsigned Threads(std::size_t jobs) const {
    if (jobs < 256) return 1;
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
    return opt_.threads == 0 ? cores : std::min(opt_.threads, cores);
  }
  // What a thread of the search other than this one does before it ends.
  void ThreadDone() const {
    if (s_.Options.ephemeris != EphemerisChoice::Own) LibraryThreadDone();
  }
  // A station or an ingress of body p at minute n: its moment in enter,
  // leave and exact.
  TimelineEntry Moment(TimelineKind kind, int p, long long n) const {
    TimelineEntry e;
    e.kind = kind;
    e.body = p;
    const double jd = main_.clock().JD(n);
    e.enter = jd;
    e.leave = jd;
    e.exact.push_back(jd);
    return e;
  }
  void Stations(int p, const std::vector<Sample>& samples, std::vector<TimelineEntry>& out);
  void Ingresses(int p, const Track& lon, const std::vector<Segment>& segs,
                 std::vector<TimelineEntry>& out);

  const ChartState& s_;
  const TimelineOptions& opt_;
  Positions pos_;
  Refiner main_;
  TimelineStats& stats_;
  std::vector<Pending> pending_;
  double t0_ = 0, h_ = 0;
  long long nFrom_ = 0, nTo_ = 0;
  const PlanetNumbers* planetDat_ = nullptr;
  Sample first_, last_;
};

void Search::Contacts(int p, const Track& track, const std::vector<Segment>& segs, bool periodic,
                      const ContactKey& key, const Window& w) {
  const auto inside = [&](double y) {
    if (periodic) {
      const double c = 0.5 * (w.lo + w.hi), half = 0.5 * (w.hi - w.lo);
      const double d = Wrap180(y - c);
      return d >= -half && d < half;
    }
    return y >= w.lo && y < w.hi;
  };
  // Quick rejection: the track never comes near the window.
  bool near = false;
  for (const Segment& sg : segs) {
    const double lo = std::min(sg.ya, sg.yb), hi = std::max(sg.ya, sg.yb);
    if (periodic) {
      const double k = std::ceil((lo - w.hi) / 360);
      near = w.lo + 360 * k <= hi;
    } else {
      near = hi >= w.lo && lo < w.hi;
    }
    if (near) break;
  }
  if (!near) return;

  struct Ev {
    double t;
    int type;  // 0 edge, 1 exact, 2 closest approach at a turn
  };
  std::vector<Ev> evs;
  std::vector<Cross> cr;
  Crossings(track, segs, w.lo, periodic, cr);
  Crossings(track, segs, w.hi, periodic, cr);
  for (const Cross& c : cr) evs.push_back({c.t, 0});
  cr.clear();
  for (double e : w.exact) Crossings(track, segs, e, periodic, cr);
  for (const Cross& c : cr) evs.push_back({c.t, 1});
  // A turn of the track (a station) that comes within a minute of arc of
  // the exact value without passing it: the table may show 0 分 there, but
  // the pass is not exact; its closest approach is given instead.
  for (std::size_t j = 0; j + 1 < segs.size(); ++j) {
    const Segment &a = segs[j], &b = segs[j + 1];
    const double y = a.yb;
    for (double x : w.exact) {
      const double v = periodic ? x + 360 * std::round((y - x) / 360) : x;
      if (!(std::fabs(y - v) < 1.0 / 60)) continue;
      if ((a.ya >= v) != (a.yb >= v) || (b.ya >= v) != (b.yb >= v)) continue;
      evs.push_back({a.tb, 2});
    }
  }
  std::sort(evs.begin(), evs.end(), [](const Ev& a, const Ev& b) { return a.t < b.t; });

  const Interpretation it = TransitInterpretation(p, key.q);
  Pending cur;
  cur.entry.kind = key.kind;
  cur.entry.body = p;
  cur.entry.point = key.q;
  cur.entry.aspect = key.k;
  cur.entry.tag = std::string(it.tag);
  cur.entry.text = std::string(it.text);
  cur.key = key;
  const auto speed = [&](double t) { return std::fabs(track.Rate(t)) / kMinutesPerDay; };

  bool in = inside(track.At(opt_.fromJD));
  cur.enterOpen = in;
  cur.enterT = opt_.fromJD;
  const auto close = [&](bool leaveOpen, double leaveT) {
    cur.leaveOpen = leaveOpen;
    cur.leaveT = leaveT;
    cur.enterSpeed = speed(cur.enterT);
    cur.leaveSpeed = speed(leaveT);
    pending_.push_back(cur);
  };
  for (const Ev& ev : evs) {
    if (ev.type == 1) {
      if (in) cur.exacts.push_back(ev.t);
      continue;
    }
    if (ev.type == 2) {
      if (in) cur.grazes.push_back(ev.t);
      continue;
    }
    if (!in) {
      in = true;
      cur.enterOpen = false;
      cur.enterT = ev.t;
      cur.exacts.clear();
      cur.grazes.clear();
    } else {
      in = false;
      close(false, ev.t);
      cur.exacts.clear();
      cur.grazes.clear();
    }
  }
  if (in) close(true, opt_.toJD);
}

bool Search::Sure(const Pending& p, double t, double speedPerMinute) const {
  if (p.key.p != 1 || !s_.Options.IsDefault()) return false;
  // How far the track may be from the positions, degrees: the longitude
  // (double precision throughout) and the declination (held as single).
  const double off = p.key.kind == TimelineKind::Parallel ? 5e-5 : 2e-6;
  const double x = main_.clock().Minutes(t);
  const double toWhole = std::min(x - std::floor(x), std::ceil(x) - x);
  return toWhole * speedPerMinute > off;
}

std::optional<TimelineEntry> Search::Settle(const Pending& p, Refiner& r) const {
  const auto listed = [&](const Sample& x) { return Listed(s_, p.key, x); };
  TimelineEntry e = p.entry;
  long long nEnter = nFrom_, nLeave = nTo_;
  bool openA = p.enterOpen, openB = p.leaveOpen;
  if (openA && !listed(first_)) {
    nEnter = r.Edge(nFrom_ + 1, true, p.key, p.enterSpeed);
    openA = false;
  } else if (!openA) {
    nEnter = Sure(p, p.enterT, p.enterSpeed) ? Ceil(p.enterT)
                                             : r.Edge(Ceil(p.enterT), true, p.key, p.enterSpeed);
    if (nEnter <= nFrom_) openA = true, nEnter = nFrom_;
  }
  if (openB && !listed(last_)) {
    nLeave = r.Edge(nTo_ - 1, false, p.key, p.leaveSpeed);
    openB = false;
  } else if (!openB) {
    nLeave = Sure(p, p.leaveT, p.leaveSpeed) ? Floor(p.leaveT)
                                             : r.Edge(Floor(p.leaveT), false, p.key, p.leaveSpeed);
    if (nLeave >= nTo_) openB = true, nLeave = nTo_;
  }
  if (nLeave < nEnter) return std::nullopt;  // a graze the table never shows
  if (!openA) e.enter = r.clock().JD(nEnter);
  if (!openB) e.leave = r.clock().JD(nLeave);
  std::vector<long long> minutes;
  for (double t : p.exacts) minutes.push_back(std::clamp(Round(t), nEnter, nLeave));
  std::sort(minutes.begin(), minutes.end());
  minutes.erase(std::unique(minutes.begin(), minutes.end()), minutes.end());
  for (long long n : minutes) e.exact.push_back(r.clock().JD(n));
  for (double t : p.grazes) {
    // The minute of least orb: downhill from the track's turn (the orb
    // changes slowly there; the walk stays within the pass).
    long long n = std::clamp(Round(t), nEnter, nLeave);
    const Sample* x = r.AtMinute(n, p.key.p);
    if (x == nullptr) continue;
    double orb = Orb(s_, p.key, *x);
    for (long long step : {-1LL, 1LL}) {
      for (long long m = n + step; m >= nEnter && m <= nLeave; m += step) {
        const Sample* y = r.AtMinute(m, p.key.p);
        if (y == nullptr) break;
        const double o = Orb(s_, p.key, *y);
        if (!(o < orb)) break;
        orb = o;
        n = m;
      }
    }
    e.closest.push_back({r.clock().JD(n), orb * 60});
  }
  return e;
}

EphemerisStatus Search::Settle(std::vector<TimelineEntry>& out) {
  std::vector<std::optional<TimelineEntry>> done(pending_.size());
  const unsigned threads = Threads(pending_.size());
  const auto work = [&](std::size_t from, std::size_t step, Refiner& r) {
    const LibraryFilesScope filesLooked;
    std::optional<PlanetDatScope> pin;
    if (planetDat_ != nullptr) pin.emplace(*planetDat_);
    for (std::size_t i = from; i < pending_.size(); i += step) {
      done[i] = Settle(pending_[i], r);
      if (!r.status.ok) return;
    }
  };
  std::vector<std::unique_ptr<Refiner>> refiners;
  for (unsigned k = 1; k < threads; ++k) refiners.push_back(std::make_unique<Refiner>(s_, opt_));
  RunOnThreads(
      threads, [&](unsigned k) { work(k, threads, k == 0 ? main_ : *refiners[k - 1]); },
      [&] { ThreadDone(); });
  EphemerisStatus st = main_.status;
  stats_.refinements += main_.evaluations;
  for (const auto& r : refiners) {
    stats_.refinements += r->evaluations;
    if (st.ok && !r->status.ok) st = r->status;
  }
  if (!st.ok) return st;
  for (std::optional<TimelineEntry>& e : done)
    if (e) out.push_back(std::move(*e));
  return st;
}

void Search::Stations(int p, const std::vector<Sample>& samples, std::vector<TimelineEntry>& out) {
  const auto P = static_cast<std::size_t>(p);
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    if (samples[i].retro[P] == samples[i + 1].retro[P]) continue;
    const bool retro = samples[i + 1].retro[P];
    long long a = Round(t0_ + static_cast<double>(i) * h_);
    long long b = Round(t0_ + static_cast<double>(i + 1) * h_);
    // retro flag at a is !retro, at b is retro: the first minute showing it.
    while (b - a > 1) {
      const long long m = a + (b - a) / 2;
      const Sample* x = main_.AtMinute(m, p);
      if (x == nullptr) return;
      if (x->retro[P] == retro) b = m;
      else a = m;
    }
    if (b < nFrom_ || b > nTo_) continue;
    TimelineEntry e = Moment(TimelineKind::Station, p, b);
    e.retrograde = retro;
    e.text = retro ? "留 轉逆行" : "留 轉順行";
    out.push_back(std::move(e));
  }
}

void Search::Ingresses(int p, const Track& lon, const std::vector<Segment>& segs,
                       std::vector<TimelineEntry>& out) {
  const auto P = static_cast<std::size_t>(p);
  for (int edge = 0; edge < 12; ++edge) {
    std::vector<Cross> cr;
    Crossings(lon, segs, 30.0 * edge, true, cr);
    for (const Cross& c : cr) {
      const int sign = c.rising ? edge + 1 : (edge + 11) % 12 + 1;
      const long long n = main_.Flip(Ceil(c.t), p, true,
                                     [&](const Sample& x) { return ShownSign(x.lon[P]) == sign; });
      if (n <= nFrom_ || n > nTo_) continue;
      TimelineEntry e = Moment(TimelineKind::Ingress, p, n);
      e.sign = sign;
      e.text = "入" + SignName(sign);
      out.push_back(std::move(e));
    }
  }
}

EphemerisStatus Search::Run(std::vector<TimelineEntry>& out) {
  const double days = opt_.toJD - opt_.fromJD;
  if (!std::isfinite(opt_.fromJD) || !std::isfinite(opt_.toJD) || !(days > 0))
    return {false, "流年時間表: 起訖日期不對 (結束須在開始之後)"};
  if (days > kTimelineMaxDays) return {false, "流年時間表: 期間最長一百年"};
  if (opt_.moon && days > kTimelineMaxMoonDays) return {false, "流年時間表: 含太陰時期間最長兩年"};
  nFrom_ = Round(opt_.fromJD);
  nTo_ = Round(opt_.toJD);
  // planet.dat read once for the whole search and every thread of it (or
  // the numbers of a scope already standing), not found and read again for
  // each position; a file that cannot be read: each position tells why.
  PlanetNumbers read{};
  if (s_.Options.ephemeris == EphemerisChoice::Own) {
    planetDat_ = PlanetDatInScope();
    if (planetDat_ == nullptr && ReadPlanetDat(read).ok) planetDat_ = &read;
  }
  std::optional<PlanetDatScope> pin;
  if (planetDat_ != nullptr) pin.emplace(*planetDat_);
  // With the library's ephemeris its files are looked at once for the
  // search on each thread (the library holds them open from the first
  // position on).
  const LibraryFilesScope filesLooked;

  h_ = opt_.moon ? kMoonStepDays : kStepDays;
  t0_ = opt_.fromJD - 2 * h_;
  const auto n = static_cast<std::size_t>(std::ceil(days / h_)) + 5;
  std::vector<Sample> samples(n);
  {
    // The samples are independent: on the threads as the passes are.
    const unsigned threads = Threads(n);
    std::vector<EphemerisStatus> status(threads);
    std::vector<EphemerisSource> drew(threads, EphemerisSource::Own);
    const auto work = [&](unsigned k) {
      const LibraryFilesScope filesLooked;
      std::optional<PlanetDatScope> pin;
      if (planetDat_ != nullptr) pin.emplace(*planetDat_);
      Positions pos(s_, opt_.moon);
      for (std::size_t i = k; i < n; i += threads) {
        status[k] = pos.At(t0_ + static_cast<double>(i) * h_, samples[i]);
        if (!status[k].ok) return;
      }
      drew[k] = pos.drew;
    };
    RunOnThreads(threads, work, [&] { ThreadDone(); });
    stats_.samples += static_cast<int>(n);
    for (const EphemerisStatus& st : status)
      if (!st.ok) return st;
    // The samples span the whole search (the refinements lie between them).
    stats_.source = *std::max_element(drew.begin(), drew.end());
  }
  first_ = samples[2];
  {
    const EphemerisStatus st = pos_.At(opt_.toJD, last_);
    ++stats_.samples;
    if (!st.ok) return st;
  }

  for (int p = 1; p <= 10; ++p) {
    if (p == 2 && !opt_.moon) continue;
    const auto P = static_cast<std::size_t>(p);
    std::vector<double> lon(n), decl(n);
    lon[0] = samples[0].lon[P];
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) lon[i] = lon[i - 1] + Wrap180(samples[i].lon[P] - samples[i - 1].lon[P]);
      decl[i] = samples[i].decl[P];
    }
    const Track lonTrack(t0_, h_, std::move(lon)), declTrack(t0_, h_, std::move(decl));
    const std::vector<Segment> lonSegs = MonotoneSegments(lonTrack, opt_.fromJD, opt_.toJD);
    const std::vector<Segment> declSegs = MonotoneSegments(declTrack, opt_.fromJD, opt_.toJD);

    for (int q = 1; q <= 12; ++q) {
      if (q == p) continue;
      const auto Q = static_cast<std::size_t>(q);
      const double natal = std::fabs(s_.PointLon[Q]);
      for (int k = 1; k <= 9; ++k) {
        const double angle = TransitAspectAngle(k);
        const double orb = ContactAspectOrb(s_.Orbs.pair, k, p, q);
        const ContactKey key{TimelineKind::Aspect, p, q, k};
        for (double side : {1.0, -1.0}) {
          if (side < 0 && (angle == 0 || angle == 180)) continue;
          const double c = natal + side * angle;
          Contacts(p, lonTrack, lonSegs, true, key, {c - orb, c + orb, {c}});
        }
      }
      const double anti = std::fabs(s_.PointAntiscion[Q]);
      Contacts(p, lonTrack, lonSegs, true, {TimelineKind::Antiscion, p, q, 0},
               {anti - kAntiscionOrbDeg, anti + kAntiscionOrbDeg, {anti}});
      const double d = std::fabs(s_.PointDecl[Q]);
      const ContactKey par{TimelineKind::Parallel, p, q, 0};
      if (d < kParallelLimitDeg) {
        Contacts(p, declTrack, declSegs, false, par,
                 {-d - kParallelLimitDeg, d + kParallelLimitDeg,
                  d > 0 ? std::vector<double>{-d, d} : std::vector<double>{0}});
      } else {
        for (double side : {1.0, -1.0})
          Contacts(p, declTrack, declSegs, false, par,
                   {side * d - kParallelLimitDeg, side * d + kParallelLimitDeg, {side * d}});
      }
      if (!main_.status.ok) return main_.status;
    }
    if (p >= 3) {
      Stations(p, samples, out);
      Ingresses(p, lonTrack, lonSegs, out);
    }
    if (!main_.status.ok) return main_.status;
  }

  if (const EphemerisStatus st = Settle(out); !st.ok) return st;

  // In the order of their first moments, entries of the same moment in
  // the order found; the keys sorted, then each entry moved once.
  struct Key {
    double t;
    int body, point;
    std::size_t at;
  };
  std::vector<Key> keys(out.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    keys[i] = {TimelineFirstMoment(out[i], opt_.fromJD), out[i].body, out[i].point, i};
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.t != b.t) return a.t < b.t;
    if (a.body != b.body) return a.body < b.body;
    return a.point < b.point;
  });
  std::vector<TimelineEntry> sorted;
  sorted.reserve(out.size());
  for (const Key& k : keys) sorted.push_back(std::move(out[k.at]));
  out = std::move(sorted);
  return {};
}

}  // namespace

EphemerisStatus FindTimeline(const ChartState& s, const TimelineOptions& opt,
                             std::vector<TimelineEntry>& out, TimelineStats* stats) {
  out.clear();
  TimelineStats local;
  Search search(s, opt, stats != nullptr ? *stats : local);
  std::vector<TimelineEntry> found;
  const EphemerisStatus st = search.Run(found);
  if (st.ok) out = std::move(found);
  return st;
}

double LocalMinuteJD(const LocalMinute& m, float zone) {
  return TransitMomentJD(static_cast<float>(m.year), static_cast<float>(m.month),
                         static_cast<float>(m.day), static_cast<float>(m.hour),
                         static_cast<float>(m.minute), zone);
}

LocalMinute LocalMinuteOf(double jd, float zone) {
  const Clock c(zone);
  return c.Split(std::llround(c.Minutes(jd)));
}

namespace {

bool RealDate(int y, int m, int d) { return y >= -4000 && y <= 8000 && IsCalendarDate(y, m, d); }

}  // namespace

TimelineDays OneYearFrom(int year, int month, int day) {
  TimelineDays d{year, month, day, year + 1, month, day};
  // The day before the same day next year (29 February goes to 28 February).
  const double next = RealDate(year + 1, month, day) ? JulianDay(year + 1, month, day, 12)
                                                     : JulianDay(year + 1, month, 28, 12) + 1;
  const CivilDate c = CalendarDate(next - 1);
  d.toYear = static_cast<int>(c.year);
  d.toMonth = static_cast<int>(c.month);
  d.toDay = static_cast<int>(c.day);
  return d;
}

std::optional<std::string> SetTimelineDays(const TimelineDays& d, float zone, TimelineOptions& opt) {
  if (!RealDate(d.fromYear, d.fromMonth, d.fromDay)) return "開始日期不存在";
  if (!RealDate(d.toYear, d.toMonth, d.toDay)) return "結束日期不存在";
  const double from = LocalMinuteJD({d.fromYear, d.fromMonth, d.fromDay, 0, 0}, zone);
  const CivilDate after = CalendarDate(JulianDay(d.toYear, d.toMonth, d.toDay, 12) + 1);
  const double to = LocalMinuteJD(
      {static_cast<int>(after.year), static_cast<int>(after.month), static_cast<int>(after.day), 0, 0},
      zone);
  if (!(to > from)) return "結束日期不可早於開始日期";
  if (to - from > kTimelineMaxDays) return "期間最長一百年";
  if (opt.moon && to - from > kTimelineMaxMoonDays) return "含太陰時期間最長兩年";
  opt.fromJD = from;
  opt.toJD = to;
  opt.zone = zone;
  return std::nullopt;
}

std::string LocalMinuteText(const LocalMinute& m) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d/%02d/%02d %02d:%02d", m.year, m.month, m.day, m.hour, m.minute);
  return buf;
}

double TimelineFirstMoment(const TimelineEntry& e, double fromJD) {
  if (e.enter) return *e.enter;
  return fromJD;
}

double TimelineLastMoment(const TimelineEntry& e, double toJD) {
  if (e.leave) return *e.leave;
  return toJD;
}

std::string TimelineClosestText(const TimelineClosest& c, float zone) {
  char orb[32];
  std::snprintf(orb, sizeof orb, "%.2f", c.orbMinutes);
  return FillArgs(XhTr("xh::Timeline", "最近 %1 (%2分)"),
                  {LocalMinuteText(LocalMinuteOf(c.jd, zone)), orb});
}

namespace {

std::string WithoutBlanks(std::string_view s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

[[maybe_unused]] constexpr const char* kSignNames[] = {
    XH_TR_NOOP("xh::Timeline", "白羊"), XH_TR_NOOP("xh::Timeline", "金牛"),
    XH_TR_NOOP("xh::Timeline", "雙子"), XH_TR_NOOP("xh::Timeline", "巨蟹"),
    XH_TR_NOOP("xh::Timeline", "獅子"), XH_TR_NOOP("xh::Timeline", "處女"),
    XH_TR_NOOP("xh::Timeline", "天秤"), XH_TR_NOOP("xh::Timeline", "天蠍"),
    XH_TR_NOOP("xh::Timeline", "射手"), XH_TR_NOOP("xh::Timeline", "摩羯"),
    XH_TR_NOOP("xh::Timeline", "水瓶"), XH_TR_NOOP("xh::Timeline", "雙魚")};

}  // namespace

std::string TimelineBodyName(int body) {
  if (body >= 1 && body <= 10) return ListPointName(body);
  return body >= 0 && body <= 12 ? std::string(PlanetName[static_cast<std::size_t>(body)]) : "";
}

std::string TimelinePointName(int point) { return point > 0 ? ListPointName(point) : ""; }

std::string TimelineTagText(const TimelineEntry& e) {
  return WithoutBlanks(XhTr("xh::Contacts", e.tag.c_str()));
}

std::string TimelineEntryText(const TimelineEntry& e) {
  if (!TranslatingTexts()) return WithoutBlanks(e.text);
  if (e.kind == TimelineKind::Station)
    return e.retrograde ? XhTr("xh::Timeline", "留 轉逆行") : XhTr("xh::Timeline", "留 轉順行");
  if (e.kind == TimelineKind::Ingress && e.sign >= 1 && e.sign <= 12)
    return FillArgs(XhTr("xh::Timeline", "入%1"),
                    {XhTr("xh::Timeline", kSignNames[static_cast<std::size_t>(e.sign - 1)])});
  return WithoutBlanks(XhTr("xh::Contacts", e.text.c_str()));
}

std::string TimelineContactName(const TimelineEntry& e) {
  switch (e.kind) {
    case TimelineKind::Aspect: {
      const int angle = static_cast<int>(TransitAspectAngle(e.aspect));
      if (TranslatingTexts()) {
        // The aspect lists' name of the same angle (each kind its own).
        for (int n = 1; n <= 9; ++n)
          if (AspectAngle(n) == angle)
            return WithoutBlanks(ListAspectLabel(n)) +
                   (e.aspect >= 5 ? " " + std::to_string(angle) + "°" : std::string());
      }
      std::string label = Utf8Left(AspectLabel[static_cast<std::size_t>(e.aspect)], 3);
      label.erase(0, label.find_first_not_of(' '));
      label.erase(label.find_last_not_of(' ') + 1);
      if (e.aspect >= 5) label += " " + std::to_string(angle) + "°";
      return label;
    }
    case TimelineKind::Antiscion: return XhTr("xh::Listing", "映");
    case TimelineKind::Parallel: return XhTr("xh::Listing", "緯照");
    case TimelineKind::Station: return XhTr("xh::Timeline", "留");
    case TimelineKind::Ingress: return XhTr("xh::Timeline", "入");
  }
  return "";
}

const char* TimelineKindName(TimelineKind k) {
  switch (k) {
    case TimelineKind::Aspect: return "aspect";
    case TimelineKind::Antiscion: return "antiscion";
    case TimelineKind::Parallel: return "parallel";
    case TimelineKind::Station: return "station";
    case TimelineKind::Ingress: return "ingress";
  }
  return "";
}

}  // namespace xh
