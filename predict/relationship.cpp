/*
 * Builds one chart out of two people's birth data and draws it alone or around a person's natal
 * chart. ComputeRelationshipChart first recomputes both people under the first one's options, so
 * that their longitudes share one zodiac. It then either averages the two sets of positions or
 * computes a real chart for a moment and place between the births. The result carries its own
 * state, texts and body declinations, and the two Draw functions take it from there. Results are
 * built in local objects and handed over only on success, so a failed call leaves the caller's
 * chart unchanged.
 */
#include "predict/relationship.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "chart/added_points.h"
#include "chart/aspects.h"
#include "chart/chart_positions.h"
#include "chart/equatorial.h"
#include "chart/format.h"
#include "chart/houses.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/text.h"
#include "core/numtext.h"
#include "core/precise/chart_ephemeris.h"
#include "predict/solar_arc.h"
#include "wheel/added_points.h"
#include "wheel/pages.h"
#include "wheel/wheel.h"

namespace xh {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Rad(double deg) { return deg * kPi / 180; }
double Deg(double rad) { return rad * 180 / kPi; }

// A person's chart computed again from its birth data with the options o;
// its body latitudes (PlanetLat after the natal computation) kept.
struct Person {
  ChartState s;
  PosArray lat{};
  // Birthplace in decimal degrees, converted from the ddd.mm birth fields.
  GeoPoint place;
};

// The options o replace the person's own, so that two charts to be combined are computed alike.
// The name in who is put before each message to tell which of the two charts was refused. The
// caller's state is only read, and p is filled only on success.
PredictStatus ComputePerson(const ChartState& from, const ChartOptions& o, const char* who, Person& p) {
  // A copy of the whole state (the values of the dialogs stay), its natal
  // chart computed again.
  ChartState s = from;
  s.Options = o;
  if (const std::optional<BirthDataProblem> bad = CheckBirthData(s))
    return {PredictStatus::Code::BadInput, std::string(who) + ": " + bad->field + " " + bad->expected};
  NatalTexts texts;
  const EphemerisStatus st = ComputeNatalChart(s, texts);
  if (!st.ok) {
    PredictStatus out = EphemerisFailure(st);
    out.message = std::string(who) + ": " + st.message;
    return out;
  }
  p.lat = s.PlanetLat;
  // A field that yields no number counts as 0 degrees. GeoPoint takes the latitude first, the
  // reverse of the order read here.
  const std::optional<float> lon = FieldToSingle(s.BirthLong), lat = FieldToSingle(s.BirthLat);
  p.place = {DmToDegDouble(lat.value_or(0)), DmToDegDouble(lon.value_or(0))};
  p.s = std::move(s);
  return {};
}

// Degrees as ddd.mm with the fraction of the minutes kept, a single.
float DegreesToDm(double deg) {
  // The sign is set aside until the end so that floor cuts toward zero: -25.5 gives 25 + 0.5 * 60
  // / 100 = 25.30 and then -25.30, where flooring the negative value would start from -26.
  const double a = std::fabs(deg);
  const double d = std::floor(a);
  const double dm = d + (a - d) * 60 / 100;
  return Sng(deg < 0 ? -dm : dm);
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// "1976/3/15 10:04:30 GMT".
std::string MomentText(double jd) {
  const CivilDate c = CalendarDate(jd);
  const Hms h = HoursToHms(c.hours);
  return PlainForm(c.year) + "/" + PlainForm(c.month) + "/" + PlainForm(c.day) + " " +
         std::to_string(h.hour) + ":" + TwoDigits(h.minute) + ":" + TwoDigits(h.second) + " GMT";
}

// Noon or sunrise when either chart has no birth time (the first's way when
// both have none), else Known.
TimeUnknown RelationshipTimeUnknown(const Person& a, const Person& b) {
  return a.s.BirthTimeUnknown != TimeUnknown::Known ? a.s.BirthTimeUnknown : b.s.BirthTimeUnknown;
}

std::string PairText(const Person& a, const Person& b) {
  return a.s.PersonName + " ＋ " + b.s.PersonName;
}

// Takes the obliquity in radians but the longitude and latitude in degrees, and returns degrees.
// The longitude must be tropical, which is why callers add the zodiac shift to theirs.
double EclipticDecl(double epsRad, double lonDeg, double latDeg) {
  double ra = 0, decl = 0;
  EclipticToEquatorialPoint(epsRad, Rad(latDeg), Rad(lonDeg), ra, decl);
  return Deg(decl);
}

// Averages two computed charts. No body is computed for the mean moment; that moment only dates
// the chart and supplies the obliquity and the zodiac shift. Options, orbs and the noted source
// are those of the first person.
PredictStatus Composite(const Person& a, const Person& b, RelationshipChart& out) {
  const ChartOptions& o = a.s.Options;
  ChartState w;
  w.Options = o;
  w.Orbs = a.s.Orbs;
  w.ContactsFollowOrbs = a.s.ContactsFollowOrbs;
  w.PersonName = PairText(a, b);
  w.BirthPlace = FieldValue::Text("組合盤");
  const double jd = (a.s.NatalJD + b.s.NatalJD) / 2;
  // Julian centuries from day 2415020: day 2451545 gives 36525 / 36525 = 1.
  const double t = (jd - 2415020) / 36525;
  const double eps = ObliquityAt(o.ephemeris, jd, t);

  // The houses: the Midheavens' midpoint turned into the right ascension of
  // the meridian, at the mean latitude.
  // In the sidereal zodiac the midpoints are sidereal: the meridian and
  // the declinations come from them made tropical at the mid moment.
  const double shift = ZodiacShiftDeg(o, jd);
  // PointLon holds the Midheaven in slot 11 and the Ascendant in slot 12.
  const double mc = Norm360(NearerMidpoint(a.s.PointLon[11], b.s.PointLon[11]) + shift);
  // Right ascension of a point on the ecliptic, where the latitude is 0. The two-argument
  // arctangent keeps the quadrant, so a Midheaven of 180 degrees gives pi and not 0.
  const double ramc = Norm2Pi(std::atan2(std::sin(Rad(mc)) * std::cos(eps), std::cos(Rad(mc))));
  const double latDeg = (a.place.latDeg + b.place.latDeg) / 2;
  PosArray cusps{};
  ChartHouses houses;
  // Either chart without its birth time (時辰不詳): the Midheavens are those
  // of the moment the chart was taken at, so the composite is the bodies'
  // midpoints only, without houses or angles.
  w.BirthTimeUnknown = RelationshipTimeUnknown(a, b);
  if (w.BirthTimeUnknown == TimeUnknown::Known) {
    houses = ComputeChartHouses(o.houses, ramc, eps, Rad(latDeg), cusps);
    if (!houses.ok) return {PredictStatus::Code::BadInput, XhTr("xh::Messages", "組合盤無法計算宮位")};
    ShiftHouses(o.houses, shift, cusps, houses);
  } else {
    // No Ascendant or Midheaven (NaN: null in --json).
    cusps = TimeUnknownCusps();
    // These NaNs are copied below into MidheavenDeg, AscendantDeg and slots 11 and 12 of PointLon,
    // so code reading those fields must expect them.
    houses.ascDeg = houses.mcDeg = std::nan("");
  }

  for (std::size_t i = 1; i <= 11; ++i) {
    // NearerMidpoint never returns a negative value, so the signed and the plain longitude agree
    // in this chart.
    w.PlanetLonSigned[i] = NearerMidpoint(a.s.NatalLon[i], b.s.NatalLon[i]);
    w.PlanetLon[i] = w.PlanetLonSigned[i];
    w.PlanetLat[i] = (a.lat[i] + b.lat[i]) / 2;
    out.bodyDecl[i] = EclipticDecl(eps, w.PlanetLon[i] + shift, w.PlanetLat[i]);
  }
  // The current and the natal fields get equal values from here on, since the chart has only one
  // set of positions. DrawRelationshipAgainst reads from both sets.
  w.ChartJD = w.NatalJD = jd;
  w.ChartT = t;
  w.HouseCusp = w.NatalCusp = cusps;
  w.HouseNote = w.NatalHouseNote = houses.note;
  w.AscendantDeg = houses.ascDeg;
  w.MidheavenDeg = houses.mcDeg;
  w.Source = w.NatalSource = a.s.NatalSource;
  w.BirthLat = FieldValue::Single(DegreesToDm(latDeg));
  for (std::size_t i = 1; i <= 11; ++i) w.NatalLon[i] = w.PlanetLon[i];
  for (std::size_t i = 1; i <= 12; ++i) {
    w.NatalCuspLat[i] = 0;
    // The cusps are in the chart's own zodiac here, so the shift is added back to get the tropical
    // longitude a declination needs.
    w.NatalCuspDecl[i] = EclipticDecl(eps, cusps[i] + shift, 0);
  }
  w.NatalPlanetText = FormatPlanetList(w.PlanetLonSigned, out.bodyDecl);
  w.NatalCuspText = ListCusps(w.NatalCusp, w.NatalCuspDecl);
  // Stops at 10 because the numbering parts there: slot 11 is body 11 in PlanetLon but the
  // Midheaven in PointLon.
  for (std::size_t i = 1; i <= 10; ++i) {
    w.PointLon[i] = w.PlanetLon[i];
    w.PointDecl[i] = out.bodyDecl[i];
  }
  w.PointLon[11] = houses.mcDeg;
  w.PointLon[12] = houses.ascDeg;
  w.PointDecl[11] = EclipticDecl(eps, houses.mcDeg + shift, 0);
  w.PointDecl[12] = EclipticDecl(eps, houses.ascDeg + shift, 0);
  // Mirror image across the axis from 90 to 270 degrees, 180 - lon, with a full turn added to keep
  // it positive: 100 gives 440 and then 80, and 350 gives 190.
  for (std::size_t i = 1; i <= 12; ++i) w.PointAntiscion[i] = Norm360(540 - w.PointLon[i]);
  w.PlanetDecl = w.PointDecl;

  // The added points: the midpoint of each pair.
  for (std::size_t k = 0; k < a.s.NatalPoints.size() && k < b.s.NatalPoints.size(); ++k) {
    // Points are paired by index, so both lists must hold the same points in the same order. If
    // one list is shorter, the rest of the longer one is dropped.
    PointPosition p = a.s.NatalPoints[k];
    const PointPosition& q = b.s.NatalPoints[k];
    if (p.ok && q.ok) {
      p.lonSigned = NearerMidpoint(std::fabs(p.lonSigned), std::fabs(q.lonSigned));
      p.lat = (p.lat + q.lat) / 2;
      p.decl = EclipticDecl(eps, p.lonSigned + shift, p.lat);
      p.line = FormatNamedPosition(PointShortName(p.point), p.lonSigned, p.decl);
    } else if (p.ok) {
      // Only the second person's point failed. Its entry is taken so that the pair stays marked as
      // not ok, instead of showing the first person's position as a midpoint.
      p = q;
    }
    w.NatalPoints.push_back(p);
  }
  w.ChartPoints = w.NatalPoints;

  NatalTexts& x = out.texts;
  x.header = {MomentText(jd), XhTr("xh::Listing", "組合盤"), w.PersonName};
  if (w.BirthTimeUnknown == TimeUnknown::Known)
    x.options = {XhTr("xh::Listing", "宮位: 兩中天的中點"),
                 FillArgs(XhTr("xh::Listing", "平均緯度 %1"), {ArcText(latDeg)})};
  else x.header[0] += std::string("  ") + XhTr("xh::Listing", "時辰不詳: 只取星體的中點, 無宮位與四角");
  AppendLines(x.options, OptionsHeaderLines(o, w.Source, w.HouseNote));
  x.points = PointListLines(w.NatalPoints);
  x.aspects = ListAspects(w.PlanetLon, w.Orbs.chart);
  AppendLines(x.aspects, ListPointAspects(w.NatalPoints, w.PlanetLon, w.Orbs.chart));
  x.antiscia = ListAntiscia(w.PointLon, w.PointAntiscion);
  AppendLines(x.antiscia, ListPointAntiscia(w.NatalPoints, w.PointLon));
  x.parallels = ListParallels(w.PointDecl);
  AppendLines(x.parallels, ListPointParallels(w.NatalPoints, w.PointDecl));
  // The houses were found from the meridian and a latitude alone, so this chart has no longitude
  // and 0 fills the field.
  out.place = {latDeg, 0};
  // Moved last, because the texts above are still read from w.
  out.chart = std::move(w);
  return {};
}

// The real chart of the moment jd at place.
PredictStatus MomentChart(const Person& a, const Person& b, double jd, const GeoPoint& place,
                          RelationshipKind kind, RelationshipChart& out) {
  ChartState w;
  w.Options = a.s.Options;
  w.Orbs = a.s.Orbs;
  w.ContactsFollowOrbs = a.s.ContactsFollowOrbs;
  w.PersonName = PairText(a, b);
  w.BirthPlace = FieldValue::Text(RelationshipName(kind));
  // Either chart without its birth time (時辰不詳): the moment follows from
  // the moments the charts were taken at, so it is only approximate; the
  // chart is drawn without houses or angles.
  w.BirthTimeUnknown = RelationshipTimeUnknown(a, b);
  NatalTexts texts;
  // The call takes the place as ddd.mm singles, longitude first. The unrounded decimal degrees are
  // kept in out.place.
  const EphemerisStatus st = ComputeNatalChartAt(w, jd, DegreesToDm(place.lonDeg),
                                                 DegreesToDm(place.latDeg), MomentText(jd), texts);
  if (!st.ok) return EphemerisFailure(st);
  if (w.BirthTimeUnknown != TimeUnknown::Known)
    texts.header[0] = MomentText(jd) + "  " + XhTr("xh::Listing", "時辰不詳: 時刻約略, 無宮位與四角");
  const double eps = ObliquityAt(w.Options.ephemeris, jd, w.ChartT);
  PosArray ra{}, decl{};
  // Computed separately for bodies 1 to 11, because slot 11 of PointDecl belongs to the Midheaven
  // and body 11 would be missing there.
  EquatorialFor(w.Options.ephemeris, eps, w.PlanetLon, w.PlanetLat, ra, decl, 1, 11,
                ZodiacShiftDeg(w.Options, jd));
  out.bodyDecl = decl;
  texts.options.insert(texts.options.begin(), kind == RelationshipKind::Davison
                                                  ? XhTr("xh::Listing", "時間與地點的中點")
                                                  : XhTr("xh::Listing", "第一人出生與時空盤的中點"));
  out.texts = std::move(texts);
  out.place = place;
  out.chart = std::move(w);
  return {};
}

}  // namespace

// Returns the untranslated text; a caller that shows it in a listing passes it through XhTr. The
// empty string is reached only by a value outside the three kinds.
std::string RelationshipName(RelationshipKind kind) {
  switch (kind) {
    case RelationshipKind::Composite: return XH_TR_NOOP("xh::Listing", "組合盤");
    case RelationshipKind::Davison: return XH_TR_NOOP("xh::Listing", "時空盤");
    case RelationshipKind::Marks: return XH_TR_NOOP("xh::Listing", "馬盤");
  }
  return {};
}

// Midpoint on the shorter arc. For 350 and 20 the difference -330 becomes 30, and 350 + 15 wraps
// to 5, where a plain average would give 185. Swapping the arguments gives the same point except
// for exact opposites: 0 and 180 give 90, but 180 and 0 give 270.
double NearerMidpoint(double aDeg, double bDeg) {
  double d = Norm360(bDeg - aDeg);  // [0, 360)
  if (d > 180) d -= 360;
  // Exactly opposite (d = 180): a + 90.
  return Norm360(aDeg + d / 2);
}

// Adds the unit vectors of the two places and reads the direction of the sum. Two places on the
// equator at 170 and -170 degrees thus meet at the 180 degree meridian, where averaging the
// longitudes would give 0.
std::optional<GeoPoint> GreatCircleMidpoint(const GeoPoint& a, const GeoPoint& b) {
  const auto vec = [](const GeoPoint& p, double v[3]) {
    v[0] = std::cos(Rad(p.latDeg)) * std::cos(Rad(p.lonDeg));
    v[1] = std::cos(Rad(p.latDeg)) * std::sin(Rad(p.lonDeg));
    v[2] = std::sin(Rad(p.latDeg));
  };
  double u[3], v[3];
  vec(a, u);
  vec(b, v);
  const double x = u[0] + v[0], y = u[1] + v[1], z = u[2] + v[2];
  const double r = std::sqrt(x * x + y * y + z * z);
  // Opposite places cancel to a sum of almost no length, which points nowhere. The negated test
  // refuses a NaN length as well.
  if (!(r > 1e-9)) return std::nullopt;
  GeoPoint m;
  // Rounding can push the ratio just past 1, where asin returns NaN.
  m.latDeg = Deg(std::asin(std::clamp(z / r, -1.0, 1.0)));
  // At a pole every longitude fits, so 0 is chosen instead of the angle of rounding noise.
  m.lonDeg = std::hypot(x, y) > 1e-12 ? Deg(std::atan2(y, x)) : 0;
  return m;
}

PredictStatus ComputeRelationshipChart(RelationshipKind kind, const ChartState& first,
                                       const ChartState& second, RelationshipChart& out) {
  Person a, b;
  if (PredictStatus st = ComputePerson(first, first.Options, "第一張命盤", a); !st.ok()) return st;
  // Uses the first person's options on purpose: midpoints between longitudes of different zodiacs
  // would mean nothing.
  if (PredictStatus st = ComputePerson(second, first.Options, "第二張命盤", b); !st.ok()) return st;
  RelationshipChart r;
  r.kind = kind;
  PredictStatus st;
  if (kind == RelationshipKind::Composite) {
    st = Composite(a, b, r);
  } else {
    const std::optional<GeoPoint> mid = GreatCircleMidpoint(a.place, b.place);
    if (!mid)
      return {PredictStatus::Code::BadInput,
              XhTr("xh::Messages", "兩個出生地正好在地球的兩端, 沒有唯一的中點")};
    double jd = (a.s.NatalJD + b.s.NatalJD) / 2;
    GeoPoint place = *mid;
    // Halves the way once more toward the first person, in time and along the great circle. Births
    // on days 2440000 and 2444000 have their middle at 2442000, and this step gives 2441000.
    // Swapping the two people therefore gives a different chart.
    if (kind == RelationshipKind::Marks) {
      const std::optional<GeoPoint> m2 = GreatCircleMidpoint(a.place, *mid);
      if (!m2)
        return {PredictStatus::Code::BadInput,
                XhTr("xh::Messages", "兩個出生地正好在地球的兩端, 沒有唯一的中點")};
      jd = (a.s.NatalJD + jd) / 2;
      place = *m2;
    }
    st = MomentChart(a, b, jd, place, kind, r);
  }
  if (!st.ok()) return st;
  out = std::move(r);
  return {};
}

// Works because both builders fill the natal fields, so the ordinary natal page can draw the
// result like one person's chart.
void DrawRelationshipChart(RelationshipChart& r, MainView& view) {
  DrawNatalChart(r.chart, r.texts, view);
}

// Recomputes the person under the relationship chart's options, then puts that chart's bodies in
// the place of the current positions, so that the drawing and contact code for an outer ring can
// be used as it stands. The caller's person is replaced only at the end and keeps its old state
// when the computation fails.
PredictStatus DrawRelationshipAgainst(const RelationshipChart& r, ChartState& person, MainView& view,
                                      std::vector<ContactRow>& rows) {
  Person p;
  if (PredictStatus st = ComputePerson(person, r.chart.Options, "命盤", p); !st.ok()) return st;
  ChartState& s = p.s;
  const ChartState& c = r.chart;
  s.ChartJD = c.NatalJD;
  s.ChartT = (c.NatalJD - 2415020) / 36525;
  for (std::size_t i = 1; i <= 11; ++i) {
    s.PlanetLonSigned[i] = c.PlanetLonSigned[i];
    s.PlanetLon[i] = std::fabs(c.PlanetLonSigned[i]);
    s.PlanetLat[i] = c.PlanetLat[i];
    // Taken from bodyDecl because a composite's PlanetDecl is a copy of PointDecl, with the
    // Midheaven in slot 11.
    s.PlanetDecl[i] = r.bodyDecl[i];
  }
  s.ChartPlanetText = c.NatalPlanetText;
  s.ChartPoints = c.NatalPoints;
  s.Source = c.NatalSource;

  const std::vector<std::string> header = {
      FillArgs(XhTr("xh::Listing", "外圈: %1"), {XhTr("xh::Listing", RelationshipName(r.kind).c_str())}),
      c.PersonName, "內圈: " + s.PersonName, "內圈本命星"};
  // Without a birth time on either side the page's corner says so: the
  // inner chart's (its houses and angles are left out) or the outer
  // relationship chart's (bodies only, its moment approximate).
  std::vector<std::string> options = OptionsHeaderLines(s.Options, s.Source, s.NatalHouseNote);
  if (c.BirthTimeUnknown != TimeUnknown::Known)
    options.insert(options.begin(), r.kind == RelationshipKind::Composite
                                        ? XhTr("xh::Listing", "外圈時辰不詳: 只取星體的中點")
                                        : XhTr("xh::Listing", "外圈時辰不詳: 時刻約略"));
  // Inserted at the front after the outer chart's note, so the inner chart's note stands above it
  // when both are present.
  if (const std::string note = TimeUnknownNote(s); !note.empty()) options.insert(options.begin(), note);
  StartChartPage(view, 10, header, options);
  view.map.biWheel = true;
  DrawAroundNatal(s, view);
  rows = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  person = std::move(s);
  return {};
}

}  // namespace xh
