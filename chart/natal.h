// The natal chart: birth data to the saved natal arrays and the texts the
// main window shows. Drawing is done by the wheel (see wheel/pages.h), in
// the main window's order: clear, header lines, aspect chords
// (FindAspectChords of PlanetLon), the wheel with PlanetLon, HouseCusp,
// NatalPlanetText and NatalCuspText, then the aspect list: aspects,
// antiscia, parallels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "core/ephemeris/planets.h"
#include "core/text.h"

namespace xh {

// What the natal computation (or the redisplay) gives the main window
// besides the chart state.
struct NatalTexts {
  // The three header lines printed at the top left, font size 9, black:
  // date, clock time and negated zone; longitude and latitude; name and
  // place.
  std::vector<std::string> header;
  // What drew the chart when the options are not the default (printed in
  // the page's lower left corner, OptionsHeaderLines); empty otherwise.
  std::vector<std::string> options;
  // The added points' lines, after the bodies in the body list.
  std::vector<std::string> points;
  std::vector<std::string> aspects;    // ListAspects of the body longitudes
  std::vector<std::string> antiscia;   // ListAntiscia of PointLon/PointAntiscion (empty on redisplay)
  std::vector<std::string> parallels;  // ListParallels of PointDecl
};

// Why the birth fields cannot be computed. Empty optional: all can.
struct BirthDataProblem {
  std::string field;     // the field's label as the birth data dialog shows it
  std::string expected;  // its expected form, in the words of the help window
};

// Years a chart can be computed for: the whole years in which the orbital
// elements of planet.dat give finite positions at every moment (beyond
// them an eccentricity reaches 1; measured hour by hour at both ends and
// tested in natal_test.cpp). A year beyond them is a typing slip (19611 for
// 1961) or a chart of nothing.
inline constexpr double kEarliestYear = -2786;
inline constexpr double kLatestYear = 6749;
inline constexpr const char* kYearRange = XH_TR_NOOP("xh::Input",
                                                     "西元年份，-2786 到 6749 之間的整數(例如1961)");
inline bool YearInRange(double year) { return year >= kEarliestYear && year <= kLatestYear; }

// The years whose positions were checked against an independent ephemeris;
// a chart outside them is computed, with a note that says so.
inline constexpr double kCheckedFirstYear = 1600;
inline constexpr double kCheckedLastYear = 2400;
inline constexpr const char* kUncheckedYearsNote =
    "注意：西元 1600 到 2400 年以外的星位未經核對，僅供參考";
// True when the moment jd (UT) lies in a year outside the checked years.
bool OutsideCheckedYears(double jd);
// True when kUncheckedYearsNote belongs to a chart of the moment jd (UT)
// drawn by source: the checked years are those of the program's own
// ephemeris, so only its charts outside them take the note (a chart of the
// library says in its ephemeris line which of the library's ephemerides
// drew it).
bool NeedsUncheckedYearsNote(double jd, EphemerisSource source);

// Checks the birth fields as the computation will read them, in the order
// of the dialog: year, month, day, hour, minute, zone, longitude, latitude
// must each be one finite number (FieldToSingle); the year a whole number
// within kEarliestYear..kLatestYear; month, day, hour and minute whole
// numbers within the calendar and the clock; the zone (h.mm), longitude
// (ddd.mm) and latitude (dd.mm) with minutes below 60, the zone within
// -12..14 hours, the longitude within 180 and the latitude below 90
// degrees in magnitude. Name and place are texts and always pass.
std::optional<BirthDataProblem> CheckBirthData(const ChartState& s);

// The computer's present local date and time, whole numbers.
struct LocalMoment {
  int year, month, day, hour, minute;
};
LocalMoment PresentLocalMoment();

// The date and time a clock of the given zone (hours east of Greenwich,
// h.mm) reads at the moment utc (seconds since 1970 in universal time),
// whatever the computer's own zone; whole numbers.
LocalMoment MomentAtZone(std::int64_t utc, float zoneDm);
// The present moment as a clock of the zone reads it: the system clock
// converted with MomentAtZone.
LocalMoment PresentMomentAtZone(float zoneDm);

// Zone of the start-up chart (Taipei) and its clock's present moment.
inline constexpr float kStartupZone = 8;
inline LocalMoment PresentStartupMoment() { return PresentMomentAtZone(kStartupZone); }

// The start-up chart: when no chart has been entered (BirthMinute empty),
// the given moment (the Taipei clock's, PresentStartupMoment) as whole numbers, longitude 121.31, latitude 25.03,
// zone 8, place "Taipei", name "現在時間". Otherwise nothing changes.
void SetStartupChart(ChartState& s, const LocalMoment& now);

// Computes the natal chart from the birth data: header lines, ChartJD and
// ChartT, obliquity, sidereal angle, precession (PrecessionValue and
// NatalPrecession), HouseCusp, the bodies (planet.dat, then the Sun and the
// Moon refined), right ascensions and declinations, the list texts, the
// aspect, antiscion and parallel lines, and the natal arrays (NatalLon,
// NatalPlanetText, NatalCusp, NatalCuspLat, NatalCuspDecl, NatalCuspText,
// PointLon, PointAntiscion, PointDecl, NatalJD). BirthLong and BirthLat
// become singles. PlanetRA and PlanetDecl are left holding the twelve
// points. On failure (a birth field that CheckBirthData refuses, planet.dat
// missing or short, a value that is not a number) the status says why and
// neither the state nor out changes.
EphemerisStatus ComputeNatalChart(ChartState& s, NatalTexts& out);

// The natal chart's values without its lists, for what reads only numbers:
// everything ComputeNatalChart writes in the state, the same bits (the
// bodies, their latitudes, right ascensions and declinations, the cusps,
// the points, the natal arrays, NatalLonSigned and NatalBodyDecl), but not
// NatalPlanetText, NatalCuspText nor the lines of the added points, and no
// NatalTexts. Fails as ComputeNatalChart.
EphemerisStatus ComputeNatalChartValues(ChartState& s);
// The lists of the natal chart whose values are in s (ComputeNatalChartValues):
// NatalPlanetText, NatalCuspText, the points' lines and out, the same bytes
// as ComputeNatalChart gives. They are made from the natal arrays, so other
// charts computed in between do not change them; the header's first line
// is made from the birth fields (empty if they cannot be read any more).
void MakeNatalTexts(ChartState& s, NatalTexts& out);
// The same with the header's first line given (ComputeNatalChartValuesAt).
void MakeNatalTexts(ChartState& s, const std::string& firstLine, NatalTexts& out);

// A chart whose birth time is not known (s.BirthTimeUnknown) is computed
// for the hour and minute it holds (noon or sunrise) like any other; the
// first line of its header ends with two blanks and TimeUnknownNote (the
// clock time is already on that line), and it has no Part of Fortune
// (which needs the Ascendant). Its houses are computed but not shown.
//
// "時辰不詳 (以正午計)" or "時辰不詳 (以日出計)"; empty for a chart whose
// time is known.
std::string TimeUnknownNote(const ChartState& s);
//
// "時辰不詳 (以正午 12:00 計)" or "時辰不詳 (以日出 6:12 計)": the moment a
// chart without its birth time is computed for, from its hour and minute;
// empty for a chart whose time is known.
std::string TimeUnknownLine(const ChartState& s);

// The natal computation for a moment and a place rather than the birth
// fields (the charts of two people's midpoint): jd (UT), lonDm ddd.mm east
// positive, latDm dd.mm north positive (fractions of minutes kept), the
// header's first line given, the name and place lines from PersonName and
// BirthPlace. Everything else as ComputeNatalChart, BirthLong and BirthLat
// the place as singles; the birth date fields are left as they are. A
// moment or place that is not a number computes nothing.
EphemerisStatus ComputeNatalChartAt(ChartState& s, double jd, float lonDm, float latDm,
                                    const std::string& firstLine, NatalTexts& out);
// Its values only, as ComputeNatalChartValues.
EphemerisStatus ComputeNatalChartValuesAt(ChartState& s, double jd, float lonDm, float latDm);

// Header of the natal redisplay: the first line from the fields as held
// ("1961/9/30 7:09< 8 >": typed texts verbatim, numbers and the zone in
// print form, the zone not negated), lines 2 and 3 as the computation's.
std::vector<std::string> NatalRedisplayHeader(const ChartState& s);

// The redisplay of the saved natal chart (no astronomy): the header,
// NatalCuspText rebuilt from NatalCusp and NatalCuspDecl, the aspects of
// NatalLon and the parallels of PointDecl (no antiscia). The wheel then
// draws NatalLon, NatalCusp, NatalPlanetText and NatalCuspText, and the
// body list shows NatalPlanetText 1..11.
void NatalRedisplay(ChartState& s, NatalTexts& out);


}  // namespace xh
