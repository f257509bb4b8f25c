/*
 * Turns a second moment, typed in the date dialog or taken from another chart's birth data, into
 * planet positions held beside the natal ones in ChartState. The dialog path runs
 * CheckTransitFields and then TransitDialogRequest; synastry uses SynastryRequest. Either request
 * goes to ComputeTransitPositions, which converts it to a Julian day, scales the days since
 * NatalJD for a progression, and fills in the chart's positions and text. TransitHeader belongs
 * after that, since it prints the date fields a progression has rewritten.
 */
#include "predict/transit.h"

#include <cmath>
#include <cstddef>

#include "chart/chart_positions.h"
#include "chart/format.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/text.h"
#include "core/ephemeris/planets.h"
#include "core/numtext.h"

namespace xh {

namespace {

// A value written back into an argument: a text box receives the plain
// text of the number, a number stays a number.
FieldValue WriteBack(const FieldValue& old, double v) {
  // The old value supplies only its kind; its content is dropped.
  if (old.kind == FieldValue::Kind::Text) return FieldValue::Text(PlainForm(v));
  return FieldValue::Double(v);
}

}  // namespace

std::optional<BirthDataProblem> CheckTransitFields(const std::string& year, const std::string& month,
                                                   const std::string& day, const std::string& hour,
                                                   const std::string& minute, const std::string& zone) {
  if (std::optional<BirthDataProblem> p = CheckFields(
          {{XH_TR_NOOP("xh::Input", "輸入 年"), year, XH_TR_NOOP("xh::Input", "四位數年份, 例如 2003"),
            false, true},
           {XH_TR_NOOP("xh::Input", "輸入 月"), month, XH_TR_NOOP("xh::Input", "月份數字 1 至 12"),
            false, false, 1, 12},
           {XH_TR_NOOP("xh::Input", "輸入 日"), day, XH_TR_NOOP("xh::Input", "日期數字 1 至 31"), false,
            false, 1, 31},
           {XH_TR_NOOP("xh::Input", "輸入 時(24小時)"), hour, XH_TR_NOOP("xh::Input", "時數 0 至 23"),
            false, false, 0, 23},
           {XH_TR_NOOP("xh::Input", "分"), minute, XH_TR_NOOP("xh::Input", "分鐘數字 0 至 59"), false,
            false, 0, 59},
           {XH_TR_NOOP("xh::Input", "時區"), zone,
            XH_TR_NOOP("xh::Input", "格林威治以東的時數, -12 至 14, 例如 8"), false, false, 0, 0, -12,
            14}}))
    return p;
  // The range above lets 31 through whatever the month, so the day is checked again together with
  // its year and month, once each field has passed by itself.
  return CheckDayOfMonth("輸入 日", year, month, day);
}

TransitRequest TransitDialogRequest(const std::string& year, const std::string& month,
                                    const std::string& day, const std::string& hour,
                                    const std::string& minute, const std::string& zone, bool progression,
                                    bool converse) {
  return TransitDialogRequest(year, month, day, hour, minute, zone,
                              progression ? kTechniqueProgression : kTechniqueTransit, converse);
}

TransitRequest TransitDialogRequest(const std::string& year, const std::string& month,
                                    const std::string& day, const std::string& hour,
                                    const std::string& minute, const std::string& zone, int technique,
                                    bool converse) {
  const auto box = [](const std::string& t) {
    return FieldValue::Text(PlainForm(ValSingle(FieldValue::Text(t))));
  };
  TransitRequest r;
  r.year = box(year);
  r.month = box(month);
  r.day = box(day);
  r.hour = box(hour);
  r.minute = box(minute);
  r.zone = ValSingle(FieldValue::Text(zone));
  r.technique = technique;
  // ComputeTransitPositions reads this only in its progression branch, so a plain transit ignores
  // it.
  r.reverse = converse ? 1 : 0;
  return r;
}

std::optional<TransitRequest> SynastryRequest(const ChartState& s) {
  const std::optional<float> y = FieldToSingle(s.BirthYear), mo = FieldToSingle(s.BirthMonth),
                             d = FieldToSingle(s.BirthDay), h = FieldToSingle(s.BirthHour),
                             mi = FieldToSingle(s.BirthMinute);
  // One missing number rejects the whole request, so a partly filled moment is never returned.
  if (!y || !mo || !d || !h || !mi || !std::isfinite(s.BirthZone)) return std::nullopt;
  TransitRequest r;
  r.year = FieldValue::Single(*y);
  r.month = FieldValue::Single(*mo);
  r.day = FieldValue::Single(*d);
  r.hour = FieldValue::Single(*h);
  r.minute = FieldValue::Single(*mi);
  r.zone = s.BirthZone;
  return r;
}

double TransitMomentJD(float year, float month, float day, float hour, float minute, float zone) {
  // Universal time, decimal hours.
  const double ut = static_cast<double>(DmToDeg(Sng(hour + minute / 100.0))) +
                    static_cast<double>(DmToDeg(-zone));
  return JulianDay(year, month, day, Sng(ut));
}

PredictStatus ComputeTransitPositions(ChartState& s, TransitRequest& req) {
  const std::optional<float> year = FieldToSingle(req.year), month = FieldToSingle(req.month),
                             day = FieldToSingle(req.day), hour = FieldToSingle(req.hour),
                             minute = FieldToSingle(req.minute);
  // A field may hold no number or a non-finite one; both stop here, before a Julian day is
  // computed from them.
  for (const std::optional<float>& v : {year, month, day, hour, minute})
    if (!v || !std::isfinite(*v))
      return {PredictStatus::Code::BadInput, XhTr("xh::Messages", "年月日時分必須是數字")};
  if (!std::isfinite(req.zone))
    return {PredictStatus::Code::BadInput, XhTr("xh::Messages", "時區必須是數字")};

  double jd = TransitMomentJD(*year, *month, *day, *hour, *minute, req.zone);

  // The progressed date goes into a copy, so a failing ephemeris call below returns with req as
  // the caller passed it.
  TransitRequest written = req;
  if (req.technique == kTechniqueProgression || req.technique == kTechniqueTertiary) {
    // d is the age in days at the requested moment, negative for a date before birth. Dividing it
    // by the rate gives the distance from NatalJD, which must already be set: 3662.423 days of
    // life make 10 days in the secondary progression, 273.21582 make 10 in the tertiary. Converse
    // goes the same distance to the other side of birth.
    const double d = jd - s.NatalJD;
    const double rate = req.technique == kTechniqueTertiary ? kTertiaryDaysPerDay
                                                            : kProgressionDaysPerDay;
    jd = req.reverse == 1 ? s.NatalJD - d / rate : s.NatalJD + d / rate;
    // The progressed moment in universal time; its seconds are dropped.
    const CivilDate c = CalendarDate(jd);
    const Hms hms = HoursToHms(c.hours);
    written.year = WriteBack(req.year, c.year);
    written.month = WriteBack(req.month, c.month);
    written.day = WriteBack(req.day, c.day);
    written.hour = WriteBack(req.hour, hms.hour);
    written.minute = WriteBack(req.minute, hms.minute);
  }

  const EphemerisStatus es = ComputeBodiesAt(s, jd);
  if (!es.ok) return EphemerisFailure(es);

  // After a progression req holds the progressed moment with its technique unchanged, so a second
  // call with it would progress that date again. Build a new request for each calculation.
  req = written;
  s.ChartJD = jd;
  // Has to follow ComputeBodiesAt, because it prints the new longitudes and declinations.
  s.ChartPlanetText = FormatPlanetList(s.PlanetLonSigned, s.PlanetDecl);
  return {};
}

std::vector<std::string> TransitHeader(const TransitRequest& req) {
  return {FieldPrintText(req.year) + "/" + FieldPrintText(req.month) + "/" + FieldPrintText(req.day),
          FieldPrintText(req.hour) + ":" + FieldPrintText(req.minute) + " <" + PrintForm(req.zone) + ">",
          req.technique == kTechniqueProgression ? XhTr("xh::Listing", "次限法")
          : req.technique == kTechniqueTertiary  ? XhTr("xh::Listing", "三限法")
                                                 : XhTr("xh::Listing", "流年星法/合盤"),
          XhTr("xh::Listing", "內圈本命星")};
}

}  // namespace xh
