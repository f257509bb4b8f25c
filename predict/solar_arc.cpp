/*
 * Moves a natal chart by the arc of the progressed Sun, draws the result around the natal wheel,
 * and lists when directed points make exact aspects to natal ones. SolarArcAt supplies the arc to
 * both uses: ComputeSolarArcPositions applies it for one moment, while ListSolarArcContacts
 * samples it over a span of ages and solves backwards from the arc needed to the moment. The chart
 * path writes into the chart state; the list path only reads it.
 */
#include "predict/solar_arc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "chart/added_points.h"
#include "chart/aspects.h"
#include "chart/chart_positions.h"
#include "chart/equatorial.h"
#include "chart/format.h"
#include "chart/listing_text.h"
#include "chart/tables.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/numtext.h"
#include "core/precise/chart_ephemeris.h"
#include "core/text.h"
#include "predict/contacts.h"
#include "wheel/added_points.h"
#include "wheel/pages.h"
#include "wheel/wheel.h"

namespace xh {

namespace {

// predict/return.h has a constant of the same name in xh with a slightly different value;
// including it here would make the name ambiguous.
constexpr double kTropicalYearDays = 365.2422;

// Degrees wrapped to (-180, 180].
double Signed180(double deg) {
  // 359 becomes -1 and -180 becomes 180. SolarArcAt needs this when the Sun crosses 0 degrees:
  // from 355 to 5 is an arc of 10, not -350. It also limits an arc to 180 degrees, enough for the
  // list's 120 years, in which the progressed Sun moves about 120.
  const double d = Norm360(deg);
  return d > 180 ? d - 360 : d;
}

// The declination (degrees) of a longitude on the ecliptic.
double EclipticDecl(double epsRad, double lonDeg) {
  double ra = 0, decl = 0;
  EclipticToEquatorialPoint(epsRad, 0, lonDeg * kDegToRad, ra, decl);
  return decl * kRadToDeg;
}

}  // namespace

PredictStatus SolarArcAt(const ChartState& s, double jd, bool converse, double& arcDeg,
                         double& progressedJD) {
  if (!std::isfinite(jd)) return {PredictStatus::Code::BadInput, XhTr("xh::Messages", "時刻必須是數字")};
  const double days = jd - s.NatalJD;
  // 3662.423 days of life put the progressed moment 10 days after birth, or 10 days before it for
  // converse.
  const double prog = converse ? s.NatalJD - days / kProgressionDaysPerDay
                               : s.NatalJD + days / kProgressionDaysPerDay;
  PosArray lon{}, lat{};
  double sunDaily = 0;
  EphemerisSource source = EphemerisSource::Own;
  const EphemerisStatus es = SunMoonAt(s.Options.ephemeris, prog, lon, lat, sunDaily, source);
  if (!es.ok) return EphemerisFailure(es);
  ToZodiac(lon, 1, 1, ZodiacShiftDeg(s.Options, prog));  // the natal Sun's zodiac
  const double sun = std::fabs(lon[1]);
  // Direct: the Sun's travel since birth; converse: the way it came to
  // its natal place, taken off.
  arcDeg = converse ? -Signed180(s.NatalLon[1] - sun) : Signed180(sun - s.NatalLon[1]);
  progressedJD = prog;
  return {};
}

// Nothing in s or arc is assigned until the last check has passed; a new check must stay above
// those writes.
PredictStatus ComputeSolarArcPositions(ChartState& s, const TransitRequest& req, SolarArc& arc) {
  const std::optional<float> year = FieldToSingle(req.year), month = FieldToSingle(req.month),
                             day = FieldToSingle(req.day), hour = FieldToSingle(req.hour),
                             minute = FieldToSingle(req.minute);
  for (const std::optional<float>& v : {year, month, day, hour, minute})
    if (!v || !std::isfinite(*v))
      return {PredictStatus::Code::BadInput, XhTr("xh::Messages", "年月日時分必須是數字")};
  if (!std::isfinite(req.zone))
    return {PredictStatus::Code::BadInput, XhTr("xh::Messages", "時區必須是數字")};

  const double jd = TransitMomentJD(*year, *month, *day, *hour, *minute, req.zone);
  SolarArc a;
  if (PredictStatus st = SolarArcAt(s, jd, req.reverse == 1, a.arcDeg, a.progressedJD); !st.ok())
    return st;

  const double t = (a.progressedJD - 2415020) / 36525;
  const double eps = ObliquityAt(s.Options.ephemeris, a.progressedJD, t);
  s.ChartJD = a.progressedJD;
  s.ChartT = t;
  for (std::size_t i = 1; i <= 11; ++i) {
    s.PlanetLonSigned[i] = Norm360(s.NatalLon[i] + a.arcDeg);
    s.PlanetLon[i] = s.PlanetLonSigned[i];
    s.PlanetLat[i] = 0;
  }
  s.PlanetLat[12] = 0;
  // Directed places of the natal zodiac: declinations from them made
  // tropical as at birth.
  const double shift = ZodiacShiftDeg(s.Options, s.NatalJD);
  EquatorialFor(s.Options.ephemeris, eps, s.PlanetLon, s.PlanetLat, s.PlanetRA, s.PlanetDecl, 1, 11,
                shift);
  s.ChartPlanetText = FormatPlanetList(s.PlanetLonSigned, s.PlanetDecl);
  a.mcDeg = Norm360(s.PointLon[11] + a.arcDeg);
  a.ascDeg = Norm360(s.PointLon[12] + a.arcDeg);
  a.mcDecl = EclipticDecl(eps, a.mcDeg + shift);
  a.ascDecl = EclipticDecl(eps, a.ascDeg + shift);
  s.ChartPoints = s.NatalPoints;
  for (PointPosition& p : s.ChartPoints) {
    if (!p.ok) continue;
    // The sign is taken off before the arc is added: -100 with an arc of 20 must give 120, whereas
    // adding directly would give 280.
    p.lonSigned = Norm360(std::fabs(p.lonSigned) + a.arcDeg);
    p.lat = 0;
    p.decl = EclipticDecl(eps, p.lonSigned + shift);
    p.line = FormatNamedPosition(PointShortName(p.point), p.lonSigned, p.decl);
  }
  s.Source = s.NatalSource;
  arc = a;
  return {};
}

std::string ArcText(double arcDeg) {
  // Rounds the whole arc to minutes before splitting it, so 59.996 gives 60度00分 rather than 59
  // degrees and 60 minutes. The m > 0 test keeps -0.005 from printing as minus zero.
  const long m = std::lround(std::fabs(arcDeg) * 60);
  const long d = m / 60, mm = m % 60;
  std::string t = (arcDeg < 0 && m > 0 ? "-" : "") + std::to_string(d) + XhTr("xh::Listing", "度");
  if (mm < 10) t += "0";
  return t + std::to_string(mm) + XhTr("xh::Listing", "分");
}

std::vector<std::string> SolarArcHeader(const TransitRequest& req, const SolarArc& arc) {
  return {FieldPrintText(req.year) + "/" + FieldPrintText(req.month) + "/" + FieldPrintText(req.day),
          FieldPrintText(req.hour) + ":" + FieldPrintText(req.minute) + " <" + PrintForm(req.zone) + ">",
          std::string(req.reverse == 1 ? XhTr("xh::Listing", "太陽弧 逆向 ")
                                       : XhTr("xh::Listing", "太陽弧 ")) +
              ArcText(arc.arcDeg),
          XhTr("xh::Listing", "內圈本命星")};
}

PredictStatus ComputeSolarArcChart(ChartState& s, const TransitRequest& req, MainView& view,
                                   std::vector<ContactRow>& contacts, SolarArc& arc) {
  PredictStatus st = ComputeSolarArcPositions(s, req, arc);
  if (!st.ok()) return st;

  // Must follow ComputeSolarArcPositions, which sets Source to the natal one. The house note is
  // natal too, because the directed bodies are drawn against the natal houses.
  std::vector<std::string> options = OptionsHeaderLines(s.Options, s.Source, s.NatalHouseNote);
  if (const std::string note = TimeUnknownNote(s); !note.empty()) options.insert(options.begin(), note);
  StartChartPage(view, 10, SolarArcHeader(req, arc), options);
  view.map.biWheel = true;

  // The directed angles after the bodies (and points).
  DrawAroundNatal(s, view,
                  {FormatNamedPosition("中天", arc.mcDeg, arc.mcDecl),
                   FormatNamedPosition("東昇", arc.ascDeg, arc.ascDecl)});

  contacts = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  return st;
}

// Samples the size of the arc day by day, then for each pair and aspect works out the arc needed
// and looks up when it is reached. out is replaced only at the end, so a failure leaves it
// untouched.
PredictStatus ListSolarArcContacts(const ChartState& s, bool converse, double fromAge, double toAge,
                                   std::vector<SolarArcContact>& out) {
  if (!std::isfinite(fromAge) || !std::isfinite(toAge) || fromAge < kSolarArcMinAge ||
      toAge > kSolarArcMaxAge || fromAge > toAge)
    return {PredictStatus::Code::BadInput,
            XhTr("xh::Messages", "歲數須在 0 到 120 之間, 起始不大於結束")};

  // Days of progression from birth at the two ends, and the arc once a day
  // of progression between them (the last sample at the end itself).
  const double perYear = kTropicalYearDays / kProgressionDaysPerDay;
  const double u0 = fromAge * perYear, u1 = toAge * perYear;
  std::vector<double> u, arc;
  // Ages 0 to 30 give samples at days 0, 1 and so on to 29, then 29.918, the last one cut to u1.
  // Equal ages still give one sample, so arc is not empty when its ends are read below.
  for (double x = u0;; x += 1) {
    const double at = std::min(x, u1);
    double a = 0, prog = 0;
    const PredictStatus st = SolarArcAt(s, s.NatalJD + at * kProgressionDaysPerDay, converse, a, prog);
    if (!st.ok()) return st;
    u.push_back(at);
    // The size grows with age in both directions because the Sun only moves forward in longitude.
    // The binary search below depends on this ascending order.
    arc.push_back(std::fabs(a));
    if (at >= u1) break;
  }

  // The directed points and the natal points.
  PosArray from{};
  for (std::size_t i = 1; i <= 12; ++i) from[i] = s.PointLon[i];
  const double sign = converse ? -1 : 1;
  std::vector<SolarArcContact> rows;
  const double lo = arc.front(), hi = arc.back();
  for (int p = 1; p <= 12; ++p) {
    for (int q = 1; q <= 12; ++q) {
      for (int k = 1; k <= 9; ++k) {
        const double angle = TransitAspectAngle(k);
        // At 0 and 180 the two sides meet in one place, and taking both would list the contact
        // twice. A square to a point at 10 has two targets, 100 and 280.
        const int sides = angle == 0 || angle == 180 ? 1 : 2;
        for (int side = 0; side < sides; ++side) {
          const double target = s.PointLon[static_cast<std::size_t>(q)] + (side == 0 ? angle : -angle);
          // The arc that brings directed p onto the target.
          const double need = Norm360(sign * (target - from[static_cast<std::size_t>(p)]));
          // An arc of 0 is a contact already exact at birth and is dropped. For a point at 100 and
          // a target at 80, converse needs 20, but direct needs 340, which is beyond hi. The upper
          // limit also ensures that the search below finds an element.
          if (need <= 0 || need < lo || need > hi) continue;
          const auto it = std::lower_bound(arc.begin(), arc.end(), need);
          const std::size_t j = static_cast<std::size_t>(it - arc.begin());
          double at = u[j];
          // Between arcs 20 and 21 sampled at days 20 and 21, a need of 20.25 falls at day 20.25,
          // an age of 20.31 years. The j > 0 test covers a need equal to lo, which has no earlier
          // sample.
          if (j > 0 && arc[j] > arc[j - 1])
            at = u[j - 1] + (need - arc[j - 1]) / (arc[j] - arc[j - 1]) * (u[j] - u[j - 1]);
          SolarArcContact c;
          c.jd = s.NatalJD + at * kProgressionDaysPerDay;
          c.ageYears = (c.jd - s.NatalJD) / kTropicalYearDays;
          c.p = p;
          c.q = q;
          c.k = k;
          c.arcDeg = sign * need;
          rows.push_back(c);
        }
      }
    }
  }
  // Contacts at the same moment keep the loop order of directed point, natal point and aspect.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SolarArcContact& a, const SolarArcContact& b) { return a.jd < b.jd; });
  out = std::move(rows);
  return {};
}

SolarArcCells SolarArcContactCells(const ChartState& s, const SolarArcContact& c) {
  // The month of life on the natal zone's clock.
  const double zoneHours = static_cast<double>(DmToDeg(s.BirthZone));
  // With zone 8, a contact at 20:00 UT on 31 March is listed under April.
  const CivilDate d = CalendarDate(c.jd + zoneHours / 24);
  // The small addition keeps an age that falls a rounding error short of a full month from losing
  // it: 23.5 years is 282 months, shown as 23歲6月.
  const long months = static_cast<long>(std::floor(c.ageYears * 12 + 1e-9));
  SolarArcCells out;
  out.date = PlainForm(d.year) + "/" + PlainForm(d.month);
  out.age = FillArgs(XhTr("xh::Listing", "%1歲%2月"),
                     {std::to_string(months / 12), std::to_string(months % 12)});
  out.directed = ListPointName(c.p);
  std::string label(AspectLabel[static_cast<std::size_t>(c.k)]);
  label.erase(0, label.find_first_not_of(' '));
  label.erase(label.find_last_not_of(' ') + 1);
  if (TranslatingTexts()) label = ListAspectOfAngle(static_cast<int>(TransitAspectAngle(c.k)));
  out.aspect = label;
  out.natal = ListPointName(c.q);
  out.arc = ArcText(c.arcDeg);
  return out;
}

std::string SolarArcContactLine(const ChartState& s, const SolarArcContact& c) {
  const SolarArcCells x = SolarArcContactCells(s, c);
  return x.date + "  " + x.age + XhTr("xh::Listing", "  弧") + x.directed + "  " + x.aspect +
         XhTr("xh::Listing", "  本命") + x.natal + "  " + x.arc;
}

std::optional<BirthDataProblem> CheckSolarArcAges(const std::string& fromAge, const std::string& toAge) {
  // The 0 to 120 range makes CheckFields insist on whole numbers, so 23.5 is refused here although
  // ListSolarArcContacts would take it.
  if (std::optional<BirthDataProblem> p = CheckFields(
          {{XH_TR_NOOP("xh::Input", "起始歲數"), fromAge, XH_TR_NOOP("xh::Input", "整數歲數 0 至 120"),
            false, false, 0, 120},
           {XH_TR_NOOP("xh::Input", "結束歲數"), toAge, XH_TR_NOOP("xh::Input", "整數歲數 0 至 120"),
            false, false, 0, 120}}))
    return p;
  const std::optional<float> a = FieldToSingle(FieldValue::Text(fromAge)),
                             b = FieldToSingle(FieldValue::Text(toAge));
  if (a && b && *a > *b)
    return BirthDataProblem{XH_TR_NOOP("xh::Input", "結束歲數"),
                            XH_TR_NOOP("xh::Input", "不小於起始歲數的整數 0 至 120")};
  return std::nullopt;
}

}  // namespace xh
