#include "lunation/table.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/angle.h"
#include "core/calendar.h"
#include "core/numtext.h"
#include "core/precise/chart_ephemeris.h"
#include "core/text.h"
#include "core/utf8.h"
#include "lunation/finder.h"
#include "lunation/series.h"

namespace xh {

double LunationElongation(double W, double F) {
  const double T = (W + F) / 36525;
  double moon = 0;
  double sun = 0;
  LunationMoonLongitude(T, moon);
  LunationSunLongitude(T, T * T, sun);
  return Norm360(moon - sun);
}

namespace {

constexpr double kMinute = 1.0 / 1440;

// The elongation grows by 0.007 to 0.0101 degrees a minute (the Moon at
// apogee and perigee less the Sun), and the single-precision roundings of
// the series move it by well under 0.001 degrees. So from a miss m no minute
// within (m - 0.025) / 0.0125 steps can reach the window of 0.02: those
// minutes are passed over without computing the elongation. F is still
// advanced one minute at a time, so every value is the one the plain
// minute-by-minute loop reaches. Within ten thousand years of 1900 only,
// where the rate bound holds with a wide margin.
constexpr double kMaxRatePerMinute = 0.0125;
constexpr double kRateBoundDays = 3652500;

bool StepToQuarter(double& Elongation, double W, double& F, double target, double step) {
  const double e0 = Elongation;
  const double f0 = F;
  const bool skipAllowed = std::fabs(W) < kRateBoundDays;
  int n = 0;
  for (;;) {
    const double miss = std::fabs(Elongation - target);
    if (miss < 0.02) return true;
    if (n >= kMaxQuarterSteps) break;
    int steps = 1;
    if (skipAllowed) {
      const double free = std::floor((miss - 0.025) / kMaxRatePerMinute);
      if (free > 1) steps = free < kMaxQuarterSteps - n ? static_cast<int>(free) : kMaxQuarterSteps - n;
    }
    for (int i = 0; i < steps; ++i) F = F + step;
    n += steps;
    Elongation = LunationElongation(W, F);
  }
  Elongation = e0;
  F = f0;
  return false;
}

}  // namespace

bool AdvanceToFirstQuarter(double& Elongation, double W, double& F) {
  return StepToQuarter(Elongation, W, F, 90, kMinute);
}
bool RetreatToFirstQuarter(double& Elongation, double W, double& F) {
  return StepToQuarter(Elongation, W, F, 90, -kMinute);
}
bool AdvanceToLastQuarter(double& Elongation, double W, double& F) {
  return StepToQuarter(Elongation, W, F, 270, kMinute);
}
bool RetreatToLastQuarter(double& Elongation, double W, double& F) {
  return StepToQuarter(Elongation, W, F, 270, -kMinute);
}

void ClassifyLunation(double W, double& F, std::string& Label, double& DayCount, double& Hours) {
  double e = LunationElongation(W, F);
  if (e < 1 || (358 < e && e < 360)) {
    Label = "朔";
  } else if (178 < e && e < 182) {
    Label = "望";
  } else {
    if (85 < e && e < 90) {
      AdvanceToFirstQuarter(e, W, F);
    } else if (90 < e && e < 100) {
      RetreatToFirstQuarter(e, W, F);
    } else if (260 < e && e < 270) {
      AdvanceToLastQuarter(e, W, F);
    } else if (270 < e && e < 290) {
      RetreatToLastQuarter(e, W, F);
    }
    Label = "弦";
  }
  double b = F - 0.5;
  DayCount = W + 0.5;
  if (b < 0) {
    b = b + 1;
    DayCount = DayCount - 1;
  }
  Hours = 24 * b + 0.008333001;
}

void DaysSince1900(double year, double month, double day, double& Result) {
  double y = year < 0 ? year + 1 : year;
  double m = month;
  if (month < 3) {
    m = month + 12;
    y = y - 1;
  }
  const double A = Int(y / 100);
  const double B = 2 - A + Int(A / 4);
  const float C = Sng(Int(365.25 * y) - 694025);
  const double D = Int(30.6001 * (m + 1));
  Result = B + C + D + day - 0.5;
}

namespace {
// Int of this routine: the argument held as single, then the floor.
double IntS(double x) { return IntFloor(Sng(x)); }
}  // namespace

void DateFromDaysSince1900(double Days, double& Year, double& Month, double& Day) {
  const double s = Days + 0.5;
  double I = IntS(s);
  double f = s - I;
  if (f == 1) {
    f = 0;
    I = I + 1;
  }
  if (I > -115860) {
    const double A = IntS(I / 36524.25 + 0.99835726) + 14;
    I = I + 1 + A - IntS(A / 4);
  }
  const double B = IntS(I / 365.25 + 0.802601);
  const double C = I - IntS(365.25 * B + 0.750001) + 416;
  const double G = IntS(C / 30.6001);
  Month = G - 1;
  Day = C - IntS(30.6001 * G) + f;
  Year = B + 1899;
  if (G > 13.5) Month = G - 13;
  if (Month < 2.5) Year = B + 1900;
  if (Year < 1) Year = Year - 1;
}

double FirstLunationNumber(double year, double month, double day) {
  double d0 = 0;
  double d1 = 0;
  DaysSince1900(year, 1, 0, d0);
  DaysSince1900(year, month, day, d1);
  const double y = (year - 1900) + (d1 - d0) / 365;
  return IntFloor(Sng(12.3685 * y + 0.5));
}

namespace {

// The moment near jd (Julian day, UT) at which the library's elongation of
// the Moon from the Sun is target degrees, to a hundredth of a second;
// NaN when the library has no positions there.
double PreciseLunationMoment(double jd, double target) {
  constexpr double kMeanElongationRate = 12.190749;  // degrees per day
  for (int i = 0; i < 30; ++i) {
    PosArray lon{}, lat{};
    double sunDaily = 0;
    EphemerisSource source{};
    if (!SunMoonAt(EphemerisChoice::Precise, jd, lon, lat, sunDaily, source).ok) return NAN;
    double d = std::fmod(lon[2] - lon[1] - target, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    const double step = d / kMeanElongationRate;
    jd -= step;
    if (std::fabs(step) < 1e-7) return jd;
  }
  return jd;
}

LunationPhase PrecisePhase(double k, double W, double F) {
  // The program's own moment of the phase starts the search.
  std::string label;
  double dayCount = 0, hours = 0;
  ClassifyLunation(W, F, label, dayCount, hours);
  const double quarter = std::fmod(std::fmod(k, 1.0) + 1, 1.0);
  const int q = static_cast<int>(std::lround(quarter * 4)) % 4;
  static const char* const kLabels[4] = {"朔", "弦", "望", "弦"};
  LunationPhase p;
  p.jd = PreciseLunationMoment(dayCount + 2415020 + hours / 24, 90.0 * q);
  if (!std::isfinite(p.jd)) {
    p.line = std::string(kLabels[q]) + " --";
    p.jdText = StrForm(p.jd);
    return p;
  }
  // Whole seconds: the moment rounded to the second first, so the date and
  // the clock agree.
  const double jdSecond = std::nearbyint(p.jd * 86400) / 86400;
  const CivilDate c = CalendarDate(jdSecond);
  const Hms hms = HoursToHms(c.hours);
  p.line = std::string(kLabels[q]) + StrForm(c.year) + "/" + StrForm(c.month) + "/" + StrForm(c.day) +
           " " + StrForm(static_cast<double>(hms.hour)) + ":" +
           StrForm(static_cast<double>(hms.minute)) + ":" + StrForm(static_cast<double>(hms.second));
  p.jdText = StrForm(p.jd);
  return p;
}

}  // namespace

std::vector<LunationPhase> ListLunationPhases(double k0, int count, EphemerisChoice e) {
  std::vector<LunationPhase> out;
  out.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    const double k = k0 + 0.25 * i;
    const double T = k / 1236.85;
    double W = 0;
    double F = 0;
    FindLunation(T, k, W, F);
    if (e == EphemerisChoice::Precise) {
      out.push_back(PrecisePhase(k, W, F));
      continue;
    }
    std::string label;
    double dayCount = 0;
    double hours = 0;
    ClassifyLunation(W, F, label, dayCount, hours);
    double year = 0;
    double month = 0;
    double day = 0;
    DateFromDaysSince1900(dayCount, year, month, day);
    const Hms hms = HoursToHms(hours);
    LunationPhase p;
    p.line = label + StrForm(year) + "/" + StrForm(month) + "/" + StrForm(day) + " " +
             StrForm(static_cast<double>(hms.hour)) + ":" + StrForm(static_cast<double>(hms.minute));
    p.jd = dayCount + 2415020 + hours / 24;
    p.jdText = StrForm(p.jd);
    out.push_back(std::move(p));
  }
  return out;
}

LunationTable BuildLunationTable(double day, double month, double year, EphemerisChoice e) {
  LunationTable t;
  t.k0 = FirstLunationNumber(year, month, day);
  for (LunationPhase& p : ListLunationPhases(t.k0, 41, e)) {
    t.lune1.push_back(std::move(p.line));
    t.lune2.push_back(std::move(p.jdText));
    t.jd.push_back(p.jd);
  }
  return t;
}

std::string LunationLineText(const std::string& line) {
  if (!TranslatingTexts()) return line;
  static constexpr const char* kPhases[] = {XH_TR_NOOP("xh::Lunation", "朔"),
                                            XH_TR_NOOP("xh::Lunation", "望"),
                                            XH_TR_NOOP("xh::Lunation", "弦")};
  std::size_t widest = 0;
  for (const char* p : kPhases) widest = std::max(widest, DisplayWidth(XhTr("xh::Lunation", p)));
  for (const char* p : kPhases) {
    const std::string_view phase = p;
    if (line.compare(0, phase.size(), phase) == 0)
      return PadToWidth(XhTr("xh::Lunation", p), widest) + line.substr(phase.size());
  }
  return line;
}

}  // namespace xh
