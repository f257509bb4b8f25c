#include "chart/natal.h"

#include <cmath>
#include <ctime>

#include "chart/aspects.h"
#include "chart/equatorial.h"
#include "chart/format.h"
#include "chart/houses.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/ephemeris/refine.h"
#include "core/numtext.h"
#include "core/sidereal.h"
#include "core/single.h"

namespace xh {

namespace {

// Labels of the birth data dialog and the forms the help window explains.
struct FieldHelp {
  const char* label;
  const char* expected;
};
constexpr FieldHelp kYear = {"出生年(2001):", "西元幾年(例如1961)"};
constexpr FieldHelp kMonth = {"出生月份 :", "幾月(例如 9)"};
constexpr FieldHelp kDay = {"出生日期 :", "幾日(例如 31)"};
constexpr FieldHelp kHour = {"時間(24小時單位)", "幾時(0 到 23)，例如 七點九分 7:09 打 7，下午七點九分打 19"};
constexpr FieldHelp kMinute = {"分", "幾分，例如 七點九分 7:09 打 09"};
constexpr FieldHelp kZone = {"  時區  :",
                             "台灣或中國大陸生者 請打 8.0，西半球生者時區為負數, 美國紐約 為-5.0"};
constexpr FieldHelp kLong = {"  經度  :", "度度度.分分  例如台北市為 121.31，西半球為負值"};
constexpr FieldHelp kLat = {"  緯度  :", "度度.分分  例如台北市為 25.03，南半球為負值"};
constexpr const char* kMonthRange = "幾月，1 到 12 的整數(例如 9)";
constexpr const char* kDayRange = "幾日，1 到該月天數的整數(例如 31)";
constexpr const char* kHourRange = "幾時，0 到 23 的整數，例如 七點九分 7:09 打 7，下午七點九分打 19";
constexpr const char* kMinuteRange = "幾分，0 到 59 的整數，例如 七點九分 7:09 打 09";
constexpr const char* kZoneRange =
    "-12 到 14 之間的時數，台灣或中國大陸生者 請打 8.0，西半球生者時區為負數, 美國紐約 為-5.0";
constexpr const char* kLongRange = "度度度.分分，-180 到 180 度之間  例如台北市為 121.31，西半球為負值";
constexpr const char* kLatRange = "度度.分分，小於 90 度  例如台北市為 25.03，南半球為負值";

BirthDataProblem Problem(const FieldHelp& h) { return {h.label, h.expected}; }

bool WholeIn(float v, float lo, float hi) { return v == std::floor(v) && v >= lo && v <= hi; }

// Days of a month of the calendar the chart uses: Julian leap years up to
// 1582, Gregorian after.
float DaysInMonth(float year, float month) {
  static constexpr float kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month != 2) return kDays[static_cast<int>(month) - 1];
  const long y = static_cast<long>(std::floor(year));
  const auto divides = [y](long n) { return y % n == 0; };
  const bool leap = y <= 1582 ? divides(4) : (divides(4) && !divides(100)) || divides(400);
  return leap ? 29 : 28;
}

std::string HeaderLine2(const ChartState& s) {
  return FieldPrintText(s.BirthLong) + " " + FieldPrintText(s.BirthLat);
}

std::string HeaderLine3(const ChartState& s) {
  return s.PersonName + "  " + FieldPrintText(s.BirthPlace);
}

EphemerisStatus Failure(std::string message) { return {false, std::move(message)}; }

}  // namespace

std::optional<BirthDataProblem> CheckBirthData(const ChartState& s) {
  const std::pair<const FieldValue*, const FieldHelp*> fields[] = {
      {&s.BirthYear, &kYear}, {&s.BirthMonth, &kMonth}, {&s.BirthDay, &kDay},
      {&s.BirthHour, &kHour}, {&s.BirthMinute, &kMinute}};
  for (const auto& [f, h] : fields)
    if (!FieldToSingle(*f)) return Problem(*h);
  const float year = *FieldToSingle(s.BirthYear);
  if (!YearInRange(year)) return BirthDataProblem{kYear.label, kYearRange};
  // A month, day, hour or minute beyond its clock or calendar is a typing
  // slip (13 for 3, 25 for 15); computing it would give the chart of another
  // moment under the typed date.
  const float month = *FieldToSingle(s.BirthMonth);
  if (!WholeIn(month, 1, 12)) return BirthDataProblem{kMonth.label, kMonthRange};
  if (!WholeIn(*FieldToSingle(s.BirthDay), 1, DaysInMonth(year, month)))
    return BirthDataProblem{kDay.label, kDayRange};
  if (!WholeIn(*FieldToSingle(s.BirthHour), 0, 23)) return BirthDataProblem{kHour.label, kHourRange};
  if (!WholeIn(*FieldToSingle(s.BirthMinute), 0, 59))
    return BirthDataProblem{kMinute.label, kMinuteRange};
  if (!std::isfinite(s.BirthZone)) return Problem(kZone);
  // Clocks run from 12 hours behind Greenwich to 14 ahead, and a longitude
  // lies within 180 degrees: beyond them the field holds a slip (1213.1 for
  // 121.31) that would give the chart of another place or moment.
  const float zone = DmToDeg(s.BirthZone);
  if (!(zone >= -12 && zone <= 14)) return BirthDataProblem{kZone.label, kZoneRange};
  const auto lon = FieldToSingle(s.BirthLong);
  if (!lon) return Problem(kLong);
  if (!(std::fabs(DmToDeg(*lon)) <= 180)) return BirthDataProblem{kLong.label, kLongRange};
  const auto lat = FieldToSingle(s.BirthLat);
  if (!lat) return Problem(kLat);
  if (!(std::fabs(DmToDeg(*lat)) < 90)) return BirthDataProblem{kLat.label, kLatRange};
  return std::nullopt;
}

LocalMoment PresentLocalMoment() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min};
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
  s.BirthZone = 8;
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "現在時間";
}

EphemerisStatus ComputeNatalChart(ChartState& s, NatalTexts& out) {
  if (const auto problem = CheckBirthData(s))
    return Failure(problem->field + " " + problem->expected);

  // Everything is computed on a copy, which replaces the state only when
  // the whole chart has been computed.
  ChartState w = s;
  NatalTexts texts;

  // 1. The birth data as singles; the clock time as hh.mm.
  const float y = *FieldToSingle(w.BirthYear);
  const float mo = *FieldToSingle(w.BirthMonth);
  const float d = *FieldToSingle(w.BirthDay);
  const float hour = *FieldToSingle(w.BirthHour);
  const float minute = *FieldToSingle(w.BirthMinute);
  const float t = Sng(static_cast<double>(hour) + static_cast<double>(minute) / 100);
  const float z = w.BirthZone;
  const float lonDm = *FieldToSingle(w.BirthLong);
  const float latDm = *FieldToSingle(w.BirthLat);
  w.BirthLong = FieldValue::Single(lonDm);
  w.BirthLat = FieldValue::Single(latDm);

  // 2. Universal time, decimal hours (may be negative or 24 and more).
  const double ut = static_cast<double>(DmToDeg(t)) - static_cast<double>(DmToDeg(z));
  // 3. Geographic latitude.
  const double phi = DegToRad(DmToDeg(latDm));

  // 5. Header: date, clock time and negated zone; coordinates; name, place.
  texts.header = {PrintForm(y) + "/" + PrintForm(mo) + "/" + PrintForm(d) + " " + PrintForm(t) + "<" +
                      PrintForm(-z) + ">",
                  HeaderLine2(w), HeaderLine3(w)};

  // 6.-8. Time values, obliquity, sidereal angle, precession.
  w.ChartJD = JulianDay(y, mo, d, Sng(ut));
  w.ChartT = CenturiesSince1900(w.ChartJD);
  const double eps = ChartObliquity(w.ChartT);
  const double ramc = LocalSiderealAngle(w.ChartT, ut, lonDm);
  w.PrecessionValue = Precession(w.ChartT);
  w.NatalPrecession = w.PrecessionValue;

  // 9. House cusps.
  if (!ComputeHouseCusps(ramc, eps, phi, w.HouseCusp))
    return Failure("出生資料無法計算宮位");

  // 10.-11. Bodies: planet.dat, then the Sun and the Moon.
  const EphemerisStatus st = ComputePlanets(w.ChartT, w.PlanetLonSigned, w.PlanetLat);
  if (!st.ok) return st;
  RefinePositions(w.ChartJD, w.PlanetLonSigned, w.PlanetLat, w.SunDailyMotion);
  for (std::size_t i = 1; i <= 11; ++i) w.PlanetLon[i] = std::fabs(w.PlanetLonSigned[i]);
  for (std::size_t i = 1; i <= 11; ++i)
    if (!std::isfinite(w.PlanetLon[i])) return Failure("出生資料無法計算行星位置");

  // 12.-14. Declinations of the bodies, their list texts, the natal bodies.
  EclipticToEquatorial(eps, w.PlanetLon, w.PlanetLat, w.PlanetRA, w.PlanetDecl);
  const TextArray p = FormatPlanetList(w.PlanetLonSigned, w.PlanetDecl);
  for (std::size_t i = 1; i <= 11; ++i) {
    w.NatalLon[i] = w.PlanetLon[i];
    w.NatalPlanetText[i] = p[i];
  }

  // 15.-17. Natal cusps, their declinations (latitude zero) and texts.
  for (std::size_t i = 1; i <= 12; ++i) {
    w.NatalCusp[i] = w.HouseCusp[i];
    w.NatalCuspLat[i] = 0;
  }
  EclipticToEquatorial(eps, w.NatalCusp, w.NatalCuspLat, w.PlanetRA, w.PlanetDecl);
  for (std::size_t i = 1; i <= 12; ++i) w.NatalCuspDecl[i] = w.PlanetDecl[i];
  const TextArray c = ListCusps(w.HouseCusp, w.NatalCuspDecl);
  for (std::size_t i = 1; i <= 12; ++i) w.NatalCuspText[i] = c[i];

  // 18. Aspects (the chords and the wheel are drawn by the main window).
  texts.aspects = ListAspects(w.PlanetLon);

  // 19.-21. The natal moment, the twelve points and their antiscia.
  w.NatalJD = w.ChartJD;
  for (std::size_t i = 1; i <= 10; ++i) w.PointLon[i] = w.PlanetLon[i];
  w.PointLon[11] = w.HouseCusp[10];
  w.PointLon[12] = w.HouseCusp[1];
  for (std::size_t i = 1; i <= 12; ++i) w.PointAntiscion[i] = Norm360(540 - w.PointLon[i]);
  texts.antiscia = ListAntiscia(w.PointLon, w.PointAntiscion);

  // 22.-23. Declinations of the points; the Midheaven and the Ascendant
  // with latitude zero (the bodies' computation never writes elements 11
  // and 12 of the latitudes; zeroing them here keeps that true whatever
  // another chart left there).
  PosArray pointLat = w.PlanetLat;
  pointLat[11] = pointLat[12] = 0;
  EclipticToEquatorial(eps, w.PointLon, pointLat, w.PlanetRA, w.PlanetDecl);
  for (std::size_t i = 1; i <= 12; ++i) w.PointDecl[i] = w.PlanetDecl[i];
  texts.parallels = ListParallels(w.PointDecl);

  s = std::move(w);
  out = std::move(texts);
  return {};
}

std::vector<std::string> NatalRedisplayHeader(const ChartState& s) {
  return {FieldPrintText(s.BirthYear) + "/" + FieldPrintText(s.BirthMonth) + "/" +
              FieldPrintText(s.BirthDay) + " " + FieldPrintText(s.BirthHour) + ":" +
              FieldPrintText(s.BirthMinute) + "<" + PrintForm(s.BirthZone) + ">",
          HeaderLine2(s), HeaderLine3(s)};
}

void NatalRedisplay(ChartState& s, NatalTexts& out) {
  out.header = NatalRedisplayHeader(s);
  s.NatalCuspText = ListCusps(s.NatalCusp, s.NatalCuspDecl);
  out.aspects = ListAspects(s.NatalLon);
  out.antiscia.clear();
  out.parallels = ListParallels(s.PointDecl);
}

}  // namespace xh
