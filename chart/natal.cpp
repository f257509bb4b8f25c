#include "chart/natal.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "chart/added_points.h"
#include "chart/aspects.h"
#include "chart/chart_positions.h"
#include "chart/equatorial.h"
#include "chart/format.h"
#include "chart/houses.h"
#include "core/angle.h"
#include "core/text.h"
#include "core/calendar.h"
#include "core/ephemeris/refine.h"
#include "core/numtext.h"
#include "core/text.h"
#include "core/precise/chart_ephemeris.h"
#include "core/precise/library_ephemeris.h"
#include "core/sidereal.h"
#include "core/single.h"

namespace xh {

namespace {

// Labels of the birth data dialog and the forms the help window explains.
struct FieldHelp {
  const char* label;
  const char* expected;
};
constexpr FieldHelp kYear = {XH_TR_NOOP("xh::Input", "出生年(2001):"),
                             XH_TR_NOOP("xh::Input", "西元幾年(例如1961)")};
constexpr FieldHelp kMonth = {XH_TR_NOOP("xh::Input", "出生月份 :"),
                              XH_TR_NOOP("xh::Input", "幾月(例如 9)")};
constexpr FieldHelp kDay = {XH_TR_NOOP("xh::Input", "出生日期 :"),
                            XH_TR_NOOP("xh::Input", "幾日(例如 31)")};
constexpr FieldHelp kHour = {
    XH_TR_NOOP("xh::Input", "時間(24小時單位)"),
    XH_TR_NOOP("xh::Input", "幾時(0 到 23)，例如 七點九分 7:09 打 7，下午七點九分打 19")};
constexpr FieldHelp kMinute = {XH_TR_NOOP("xh::Input", "分"),
                               XH_TR_NOOP("xh::Input", "幾分，例如 七點九分 7:09 打 09")};
constexpr FieldHelp kZone = {
    XH_TR_NOOP("xh::Input", "  時區  :"),
    XH_TR_NOOP("xh::Input", "台灣或中國大陸生者 請打 8.0，西半球生者時區為負數, 美國紐約 為-5.0")};
constexpr FieldHelp kLong = {XH_TR_NOOP("xh::Input", "  經度  :"),
                             XH_TR_NOOP("xh::Input", "度度度.分分  例如台北市為 121.31，西半球為負值")};
constexpr FieldHelp kLat = {XH_TR_NOOP("xh::Input", "  緯度  :"),
                            XH_TR_NOOP("xh::Input", "度度.分分  例如台北市為 25.03，南半球為負值")};
constexpr const char* kMonthRange = XH_TR_NOOP("xh::Input", "幾月，1 到 12 的整數(例如 9)");
constexpr const char* kDayRange = XH_TR_NOOP("xh::Input", "幾日，1 到該月天數的整數(例如 31)");
constexpr const char* kHourRange = XH_TR_NOOP(
    "xh::Input", "幾時，0 到 23 的整數，例如 七點九分 7:09 打 7，下午七點九分打 19");
constexpr const char* kMinuteRange = XH_TR_NOOP("xh::Input",
                                                "幾分，0 到 59 的整數，例如 七點九分 7:09 打 09");
constexpr FieldHelp kSecond = {XH_TR_NOOP("xh::Input", "秒"),
                               XH_TR_NOOP("xh::Input", "幾秒，0 到 59 的整數")};
constexpr const char* kSecondRange = XH_TR_NOOP("xh::Input", "幾秒，0 到 59 的整數");
constexpr const char* kZoneRange = XH_TR_NOOP(
    "xh::Input",
    "-12 到 14 之間的時數，台灣或中國大陸生者 請打 8.0，西半球生者時區為負數, 美國紐約 為-5.0");
constexpr const char* kLongRange = XH_TR_NOOP(
    "xh::Input", "度度度.分分，-180 到 180 度之間  例如台北市為 121.31，西半球為負值");
constexpr const char* kLatRange = XH_TR_NOOP("xh::Input",
                                             "度度.分分，小於 90 度  例如台北市為 25.03，南半球為負值");
// A value whose digits after the point reach 60 is not degrees (hours) and
// minutes: 25.75 is no latitude, it is 25.45 (25.75 degrees) typed wrongly.
constexpr const char* kZoneMinutes = XH_TR_NOOP(
    "xh::Input", "時.分，分為 00 到 59 (五小時三十分打 5.30)，台灣或中國大陸生者 請打 8.0");
constexpr const char* kLongMinutes = XH_TR_NOOP(
    "xh::Input", "度度度.分分，分為 00 到 59  例如台北市為 121.31，西半球為負值");
constexpr const char* kLatMinutes = XH_TR_NOOP(
    "xh::Input", "度度.分分，分為 00 到 59  例如台北市為 25.03，南半球為負值");

BirthDataProblem Problem(const FieldHelp& h) { return {h.label, h.expected}; }

bool WholeIn(float v, float lo, float hi) { return v == std::floor(v) && v >= lo && v <= hi; }

std::string HeaderLine2(const ChartState& s) {
  return FieldPrintText(s.BirthLong) + " " + FieldPrintText(s.BirthLat);
}

std::string HeaderLine3(const ChartState& s) {
  return s.PersonName + "  " + FieldPrintText(s.BirthPlace);
}

EphemerisStatus Failure(std::string message) { return {false, std::move(message)}; }

}  // namespace

bool OutsideCheckedYears(double jd) {
  if (!std::isfinite(jd)) return false;
  const double year = CalendarDate(jd).year;
  return year < kCheckedFirstYear || year > kCheckedLastYear;
}

bool NeedsUncheckedYearsNote(double jd, EphemerisSource source) {
  return source == EphemerisSource::Own && OutsideCheckedYears(jd);
}

namespace {

// The birth fields as the computation reads them.
struct BirthSingles {
  float year, month, day, hour, minute, lon, lat;
  float second = 0;  // seconds of the time, 0 when none were given
};

// CheckBirthData, keeping the values it read for the computation.
std::optional<BirthDataProblem> ReadBirthData(const ChartState& s, BirthSingles& v) {
  const std::pair<const FieldValue*, const FieldHelp*> fields[] = {{&s.BirthYear, &kYear},
                                                                   {&s.BirthMonth, &kMonth},
                                                                   {&s.BirthDay, &kDay},
                                                                   {&s.BirthHour, &kHour},
                                                                   {&s.BirthMinute, &kMinute}};
  float* const values[] = {&v.year, &v.month, &v.day, &v.hour, &v.minute};
  for (std::size_t i = 0; i < 5; ++i) {
    const std::optional<float> f = FieldToSingle(*fields[i].first);
    if (!f) return Problem(*fields[i].second);
    *values[i] = *f;
  }
  if (!YearInRange(v.year) || !IsWholeNumber(v.year)) return BirthDataProblem{kYear.label, kYearRange};
  // A month, day, hour or minute beyond its clock or calendar is a typing
  // slip (13 for 3, 25 for 15); computing it would give the chart of another
  // moment under the typed date.
  if (!WholeIn(v.month, 1, 12)) return BirthDataProblem{kMonth.label, kMonthRange};
  if (!IsCalendarDate(v.year, v.month, v.day)) return BirthDataProblem{kDay.label, kDayRange};
  if (!WholeIn(v.hour, 0, 23)) return BirthDataProblem{kHour.label, kHourRange};
  if (!WholeIn(v.minute, 0, 59)) return BirthDataProblem{kMinute.label, kMinuteRange};
  // Seconds, when an import gave them: whole, 0 to 59.
  v.second = 0;
  if (!s.BirthSecond.IsEmpty()) {
    const std::optional<float> sec = FieldToSingle(s.BirthSecond);
    if (!sec || !WholeIn(*sec, 0, 59)) return BirthDataProblem{kSecond.label, kSecondRange};
    v.second = *sec;
  }
  if (!std::isfinite(s.BirthZone)) return Problem(kZone);
  // Clocks run from 12 hours behind Greenwich to 14 ahead, and a longitude
  // lies within 180 degrees: beyond them the field holds a slip (1213.1 for
  // 121.31) that would give the chart of another place or moment.
  if (!MinutesBelowSixty(s.BirthZone)) return BirthDataProblem{kZone.label, kZoneMinutes};
  const float zone = DmToDeg(s.BirthZone);
  if (!(zone >= -12 && zone <= 14)) return BirthDataProblem{kZone.label, kZoneRange};
  const auto lon = FieldToSingle(s.BirthLong);
  if (!lon) return Problem(kLong);
  if (!MinutesBelowSixty(*lon)) return BirthDataProblem{kLong.label, kLongMinutes};
  if (!(std::fabs(DmToDeg(*lon)) <= 180)) return BirthDataProblem{kLong.label, kLongRange};
  const auto lat = FieldToSingle(s.BirthLat);
  if (!lat) return Problem(kLat);
  if (!MinutesBelowSixty(*lat)) return BirthDataProblem{kLat.label, kLatMinutes};
  if (!(std::fabs(DmToDeg(*lat)) < 90)) return BirthDataProblem{kLat.label, kLatRange};
  v.lon = *lon;
  v.lat = *lat;
  return std::nullopt;
}

}  // namespace

std::optional<BirthDataProblem> CheckBirthData(const ChartState& s) {
  BirthSingles v;
  return ReadBirthData(s, v);
}

LocalMoment PresentLocalMoment() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min};
}

LocalMoment MomentAtZone(std::int64_t utc, float zoneDm) {
  const double zoneHours = std::isfinite(zoneDm) ? DmToDeg(zoneDm) : 0;
  const std::int64_t shifted = utc + static_cast<std::int64_t>(std::llround(zoneHours * 3600));
  const std::time_t t = static_cast<std::time_t>(shifted);
  std::tm c{};
  gmtime_r(&t, &c);
  return {c.tm_year + 1900, c.tm_mon + 1, c.tm_mday, c.tm_hour, c.tm_min};
}

LocalMoment PresentMomentAtZone(float zoneDm) {
  return MomentAtZone(static_cast<std::int64_t>(std::time(nullptr)), zoneDm);
}

void SetStartupChart(ChartState& s, const LocalMoment& now) {
  if (!s.BirthMinute.IsEmpty()) return;
  s.BirthMonth = FieldValue::Double(now.month);
  s.BirthDay = FieldValue::Double(now.day);
  s.BirthHour = FieldValue::Double(now.hour);
  s.BirthMinute = FieldValue::Double(now.minute);
  s.BirthYear = FieldValue::Double(now.year);
  s.BirthLong = FieldValue::Double(121.31);
  s.BirthLat = FieldValue::Double(25.03);
  s.BirthZone = kStartupZone;
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "現在時間";
}

namespace {
// The natal computation from the moment on: chartJD (UT), ut its universal
// time in hours (any value of the same time of day), the place as ddd.mm
// and dd.mm, the header's first line.
EphemerisStatus ComputeNatalAt(ChartState& s, double chartJD, double ut, float lonDm, float latDm,
                               const std::string& firstLine, NatalTexts& out);
// The same without the lists: the values only.
EphemerisStatus ComputeNatalValuesAt(ChartState& s, double chartJD, double ut, float lonDm, float latDm);
// The lists of the natal chart in s, the header's first line given.
void MakeNatalTextsWith(ChartState& s, const std::string& firstLine, NatalTexts& out);

// Birth fields read: the moment (UT) and the time of day, the place, the
// header's first line. Fails as CheckBirthData.
struct NatalMoment {
  double chartJD = 0, ut = 0;
  float lonDm = 0, latDm = 0;
  float y = 0, mo = 0, d = 0, t = 0, z = 0;
};
std::optional<BirthDataProblem> ReadNatalMoment(const ChartState& s, NatalMoment& m);
std::string NatalFirstLine(const NatalMoment& m) {
  return PrintForm(m.y) + "/" + PrintForm(m.mo) + "/" + PrintForm(m.d) + " " + PrintForm(m.t) + "<" +
         PrintForm(-m.z) + ">";
}
}  // namespace

namespace {
std::optional<BirthDataProblem> ReadNatalMoment(const ChartState& s, NatalMoment& m) {
  BirthSingles birth;
  if (auto problem = ReadBirthData(s, birth)) return problem;

  // 1. The birth data as singles; the clock time as hh.mm.
  m.y = birth.year;
  m.mo = birth.month;
  m.d = birth.day;
  const float hour = birth.hour;
  const float minute = birth.minute;
  m.t = Sng(static_cast<double>(hour) + static_cast<double>(minute) / 100);
  m.z = s.BirthZone;
  m.lonDm = birth.lon;
  m.latDm = birth.lat;

  // 2. Universal time, decimal hours (may be negative or 24 and more).
  m.ut = static_cast<double>(DmToDeg(m.t)) - static_cast<double>(DmToDeg(m.z));
  // The seconds an import gave (none: the moment as ever).
  if (birth.second != 0) m.ut += static_cast<double>(birth.second) / 3600;
  m.chartJD = ChartMomentJD(s.Options.ephemeris, m.y, m.mo, m.d, m.t, m.z, birth.second);
  return std::nullopt;
}
}  // namespace

EphemerisStatus ComputeNatalChart(ChartState& s, NatalTexts& out) {
  // What can fail (the cusps, the bodies) is computed first into values of
  // its own; only when all of it has been computed does the state take it,
  // and the rest, which cannot fail, is computed in the state itself. On a
  // failure the state is as it was.
  NatalMoment m;
  if (const auto problem = ReadNatalMoment(s, m))
    return Failure(problem->field + " " + problem->expected);
  // 5. Header: date, clock time and negated zone (the lines of the place
  // and the name follow).
  return ComputeNatalAt(s, m.chartJD, m.ut, m.lonDm, m.latDm, NatalFirstLine(m), out);
}

EphemerisStatus ComputeNatalChartValues(ChartState& s) {
  NatalMoment m;
  if (const auto problem = ReadNatalMoment(s, m))
    return Failure(problem->field + " " + problem->expected);
  return ComputeNatalValuesAt(s, m.chartJD, m.ut, m.lonDm, m.latDm);
}

void MakeNatalTexts(ChartState& s, NatalTexts& out) {
  NatalMoment m;
  // The fields were read when the values were computed; a field changed
  // since then that cannot be read leaves the first line empty.
  MakeNatalTexts(s, ReadNatalMoment(s, m) ? std::string() : NatalFirstLine(m), out);
}

void MakeNatalTexts(ChartState& s, const std::string& firstLine, NatalTexts& out) {
  MakeNatalTextsWith(s, firstLine, out);
  // The points of the last computation are the natal chart's unless
  // another chart was computed since (its points have their lines).
  MakePointLines(s.ChartPoints);
}

std::string TimeUnknownNote(const ChartState& s) {
  if (s.BirthTimeUnknown == TimeUnknown::Known) return {};
  return s.BirthTimeUnknown == TimeUnknown::Noon ? XhTr("xh::Listing", "時辰不詳 (以正午計)")
                                                 : XhTr("xh::Listing", "時辰不詳 (以日出計)");
}

std::string TimeUnknownLine(const ChartState& s) {
  if (s.BirthTimeUnknown == TimeUnknown::Known) return {};
  const std::optional<float> h = FieldToSingle(s.BirthHour), m = FieldToSingle(s.BirthMinute);
  std::string clock = "?";
  if (h && m && WholeIn(*h, 0, 23) && WholeIn(*m, 0, 59)) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(*h), static_cast<int>(*m));
    clock = text;
  }
  return FillArgs(s.BirthTimeUnknown == TimeUnknown::Noon
                      ? XhTr("xh::Listing", "時辰不詳 (以正午 %1 計)")
                      : XhTr("xh::Listing", "時辰不詳 (以日出 %1 計)"),
                  {clock});
}

EphemerisStatus ComputeNatalChartAt(ChartState& s, double jd, float lonDm, float latDm,
                                    const std::string& firstLine, NatalTexts& out) {
  if (!std::isfinite(jd) || !std::isfinite(lonDm) || !std::isfinite(latDm))
    return Failure(XhTr("xh::Messages", "時刻或地點不是數字"));
  const double ut = (jd + 0.5 - std::floor(jd + 0.5)) * 24;
  return ComputeNatalAt(s, jd, ut, lonDm, latDm, firstLine, out);
}

EphemerisStatus ComputeNatalChartValuesAt(ChartState& s, double jd, float lonDm, float latDm) {
  if (!std::isfinite(jd) || !std::isfinite(lonDm) || !std::isfinite(latDm))
    return Failure(XhTr("xh::Messages", "時刻或地點不是數字"));
  const double ut = (jd + 0.5 - std::floor(jd + 0.5)) * 24;
  return ComputeNatalValuesAt(s, jd, ut, lonDm, latDm);
}

namespace {

EphemerisStatus ComputeNatalAt(ChartState& s, double chartJD, double ut, float lonDm, float latDm,
                               const std::string& firstLine, NatalTexts& out) {
  const EphemerisStatus st = ComputeNatalValuesAt(s, chartJD, ut, lonDm, latDm);
  if (!st.ok) return st;
  MakeNatalTextsWith(s, firstLine, out);
  s.ChartPoints = s.NatalPoints;
  return {};
}

EphemerisStatus ComputeNatalValuesAt(ChartState& s, double chartJD, double ut, float lonDm,
                                     float latDm) {
  // With the library's ephemeris its files are looked at once for the chart.
  const LibraryFilesScope filesLooked;
  // 3. Geographic latitude (in double precision for the library's houses).
  const double phi = LatitudeRad(s.Options.ephemeris, latDm);

  // 6.-8. Time values, obliquity, sidereal angle, precession.
  const double chartT = CenturiesSince1900(chartJD);
  const ChartFrame frame = FrameAt(s.Options.ephemeris, chartJD, chartT, ut, lonDm);
  const double eps = frame.epsRad;
  const double ramc = frame.ramcRad;

  // 9. House cusps.
  PosArray houseCusp = s.HouseCusp;
  ChartHouses houses = ComputeChartHouses(s.Options.houses, ramc, eps, phi, houseCusp);
  if (!houses.ok) return Failure(XhTr("xh::Messages", "出生資料無法計算宮位"));
  // 恆星黃道: every longitude less the ayanamsa of the moment.
  const double shift = ZodiacShiftDeg(s.Options, chartJD);
  if (!std::isfinite(shift)) return Failure(XhTr("xh::Messages", "無法計算恆星黃道的歲差"));
  ShiftHouses(s.Options.houses, shift, houseCusp, houses);

  // 10.-11. Bodies: planet.dat, then the Sun and the Moon.
  PosArray lonSigned = s.PlanetLonSigned;
  PosArray lat = s.PlanetLat;
  double sunDailyMotion = s.SunDailyMotion;
  EphemerisSource source = s.Source;
  const EphemerisStatus st = BodiesAt(s.Options.ephemeris, chartJD, lonSigned, lat, sunDailyMotion,
                                      source);
  if (!st.ok) return st;
  ToZodiac(lonSigned, 1, 11, shift);
  PosArray lon = s.PlanetLon;
  for (std::size_t i = 1; i <= 11; ++i) lon[i] = std::fabs(lonSigned[i]);
  for (std::size_t i = 1; i <= 11; ++i)
    if (!std::isfinite(lon[i])) return Failure(XhTr("xh::Messages", "出生資料無法計算行星位置"));

  // All computed: the state takes it.
  ChartState& w = s;
  w.BirthLong = FieldValue::Single(lonDm);
  w.BirthLat = FieldValue::Single(latDm);
  w.ChartJD = chartJD;
  w.ChartT = chartT;
  w.PrecessionValue = Precession(w.ChartT);
  w.NatalPrecession = w.PrecessionValue;
  w.HouseCusp = houseCusp;
  w.HouseNote = std::move(houses.note);
  w.AscendantDeg = houses.ascDeg;
  w.MidheavenDeg = houses.mcDeg;
  w.PlanetLonSigned = lonSigned;
  w.PlanetLat = lat;
  w.SunDailyMotion = sunDailyMotion;
  w.Source = source;
  w.PlanetLon = lon;
  const bool timeKnown = w.BirthTimeUnknown == TimeUnknown::Known;

  // 12.-14. Declinations of the bodies, the natal bodies.
  // (Element 12 holds no body: the cusps below overwrite it before it is read.)
  EquatorialFor(w.Options.ephemeris, eps, w.PlanetLon, w.PlanetLat, w.PlanetRA, w.PlanetDecl, 1, 11,
                shift);
  const PosArray bodyRA = w.PlanetRA;
  const PosArray bodyDecl = w.PlanetDecl;
  for (std::size_t i = 1; i <= 11; ++i) {
    w.NatalLon[i] = w.PlanetLon[i];
    w.NatalLonSigned[i] = w.PlanetLonSigned[i];
    w.NatalBodyDecl[i] = bodyDecl[i];
  }

  // 15.-17. Natal cusps and their declinations (latitude zero).
  for (std::size_t i = 1; i <= 12; ++i) {
    w.NatalCusp[i] = w.HouseCusp[i];
    w.NatalCuspLat[i] = 0;
  }
  EquatorialFor(w.Options.ephemeris, eps, w.NatalCusp, w.NatalCuspLat, w.PlanetRA, w.PlanetDecl, 1, 12,
                shift);
  for (std::size_t i = 1; i <= 12; ++i) w.NatalCuspDecl[i] = w.PlanetDecl[i];
  const PosArray cuspRA = w.PlanetRA;

  // 18. The added points. Without a birth time there is no horizon (no
  // Part of Fortune).
  std::optional<ChartHorizon> horizon;
  if (timeKnown) horizon = ChartHorizon{houses.ascDeg, ramc, phi};
  w.NatalPoints = ComputeAddedPoints(w.Options, w.ChartJD, eps, horizon, w.PlanetLon[1], w.PlanetLat[1],
                                     w.PlanetLon[2], false);
  w.ChartPoints = w.NatalPoints;

  // 19.-21. The natal moment, the twelve points and their antiscia.
  w.NatalJD = w.ChartJD;
  for (std::size_t i = 1; i <= 10; ++i) w.PointLon[i] = w.PlanetLon[i];
  w.PointLon[11] = houses.mcDeg;
  w.PointLon[12] = houses.ascDeg;
  for (std::size_t i = 1; i <= 12; ++i) w.PointAntiscion[i] = Norm360(540 - w.PointLon[i]);

  // 22.-23. Declinations of the points; the Midheaven and the Ascendant
  // with latitude zero (the bodies' computation never writes elements 11
  // and 12 of the latitudes; zeroing them here keeps that true whatever
  // another chart left there).
  // Points 1..10 are the bodies with their own latitudes, converted above
  // from the same values; only the Midheaven and the Ascendant are new.
  PosArray pointLat = w.PlanetLat;
  pointLat[11] = pointLat[12] = 0;
  for (std::size_t i = 1; i <= 10; ++i) {
    w.PlanetRA[i] = bodyRA[i];
    w.PlanetDecl[i] = bodyDecl[i];
  }
  // The Midheaven and the Ascendant, latitude zero as the cusps had: where
  // one is the very value of cusp 10 or 1, the same conversion gave its
  // results already.
  for (const std::size_t i : {std::size_t{11}, std::size_t{12}}) {
    const std::size_t cusp = i == 11 ? 10 : 1;
    if (w.PointLon[i] == w.NatalCusp[cusp]) {
      w.PlanetRA[i] = cuspRA[cusp];
      w.PlanetDecl[i] = w.NatalCuspDecl[cusp];
    } else {
      EquatorialFor(w.Options.ephemeris, eps, w.PointLon, pointLat, w.PlanetRA, w.PlanetDecl, i, i,
                    shift);
    }
  }
  for (std::size_t i = 1; i <= 12; ++i) w.PointDecl[i] = w.PlanetDecl[i];

  // 24. What drew the chart.
  w.NatalSource = w.Source;
  w.NatalHouseNote = w.HouseNote;
  return {};
}

void MakeNatalTextsWith(ChartState& s, const std::string& firstLine, NatalTexts& out) {
  NatalTexts texts;
  // 5. Header: date, clock time and negated zone; coordinates; name, place.
  texts.header = {firstLine, HeaderLine2(s), HeaderLine3(s)};
  if (s.BirthTimeUnknown != TimeUnknown::Known) texts.header[0] += "  " + TimeUnknownNote(s);
  // The body and cusp texts are written over the last chart's, in their room.
  FormatPlanetListInto(s.NatalLonSigned, s.NatalBodyDecl, s.NatalPlanetText);
  ListCuspsInto(s.NatalCusp, s.NatalCuspDecl, s.NatalCuspText);
  // The aspects (the chords and the wheel are drawn by the main window).
  texts.aspects = ListAspects(s.NatalLon, s.Orbs.chart);
  MakePointLines(s.NatalPoints);
  texts.points = PointListLines(s.NatalPoints);
  AppendLines(texts.aspects, ListPointAspects(s.NatalPoints, s.NatalLon, s.Orbs.chart));
  texts.antiscia = ListAntiscia(s.PointLon, s.PointAntiscion);
  AppendLines(texts.antiscia, ListPointAntiscia(s.NatalPoints, s.PointLon));
  texts.parallels = ListParallels(s.PointDecl);
  AppendLines(texts.parallels, ListPointParallels(s.NatalPoints, s.PointDecl));
  // What drew the chart, when it is not the program's own chart.
  texts.options = OptionsHeaderLines(s.Options, s.NatalSource, s.NatalHouseNote);
  out = std::move(texts);
}

}  // namespace

std::vector<std::string> NatalRedisplayHeader(const ChartState& s) {
  std::vector<std::string> header = {
      FieldPrintText(s.BirthYear) + "/" + FieldPrintText(s.BirthMonth) + "/" +
          FieldPrintText(s.BirthDay) + " " + FieldPrintText(s.BirthHour) + ":" +
          FieldPrintText(s.BirthMinute) + "<" + PrintForm(s.BirthZone) + ">",
      HeaderLine2(s), HeaderLine3(s)};
  if (s.BirthTimeUnknown != TimeUnknown::Known) header[0] += "  " + TimeUnknownNote(s);
  return header;
}


void NatalRedisplay(ChartState& s, NatalTexts& out) {
  out.header = NatalRedisplayHeader(s);
  out.options = OptionsHeaderLines(s.Options, s.NatalSource, s.NatalHouseNote);
  s.NatalCuspText = ListCusps(s.NatalCusp, s.NatalCuspDecl);
  out.aspects = ListAspects(s.NatalLon, s.Orbs.chart);
  AppendLines(out.aspects, ListPointAspects(s.NatalPoints, s.NatalLon, s.Orbs.chart));
  out.antiscia.clear();
  out.parallels = ListParallels(s.PointDecl);
  AppendLines(out.parallels, ListPointParallels(s.NatalPoints, s.PointDecl));
  MakePointLines(s.NatalPoints);
  out.points = PointListLines(s.NatalPoints);
}

}  // namespace xh
