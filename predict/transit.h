// Transits (流年星法), secondary progressions (次限法, with 逆向) and
// synastry (合盤): the bodies of a second moment on the outer ring of a
// bi-wheel around the saved natal chart, with the contact table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "chart/field_value.h"
#include "predict/contacts.h"
#include "predict/status.h"
#include "wheel/main_view.h"

namespace xh {

// Days of life per day of progression.
inline constexpr double kProgressionDaysPerDay = 366.2423;
// Days of life per day of the tertiary progression: the Moon's return
// (sidereal) month.
inline constexpr double kTertiaryDaysPerDay = 27.321582;

// The techniques of a request (TransitRequest::technique).
inline constexpr int kTechniqueTransit = 0;      // transit or synastry
inline constexpr int kTechniqueProgression = 1;  // 次限法
inline constexpr int kTechniqueTertiary = 2;     // 三限法
inline constexpr int kTechniqueSolarArc = 3;     // 太陽弧 (predict/solar_arc.h)

// The second moment. year..minute keep the form in which they came (the
// texts of the date dialog, or numbers for synastry); a progression writes
// the progressed moment back into them, so they become what the header
// shows.
struct TransitRequest {
  FieldValue year, month, day, hour, minute;
  float zone = 0;     // hours east of Greenwich, h.mm
  int technique = 0;  // kTechnique...: 1 secondary progression, 2 tertiary, 3 solar arc;
                      // anything else: transit or synastry
  int reverse = 0;    // 1: converse (only with techniques 1 to 3)
};

// Checks the date dialog's fields (texts of Tyear, Tmonth, Tdate, Thour,
// Tminute, Tzone) before anything is computed.
std::optional<BirthDataProblem> CheckTransitFields(const std::string& year, const std::string& month,
                                                   const std::string& day, const std::string& hour,
                                                   const std::string& minute, const std::string& zone);

// The request of the date dialog's 確定: each of the five date and time
// texts replaced by the plain text of its value as a single ("09" becomes
// "9"), the zone text as a single, technique 1 when 次限法 is selected,
// reverse 1 when 逆向 is ticked. The fields must have passed
// CheckTransitFields.
TransitRequest TransitDialogRequest(const std::string& year, const std::string& month,
                                    const std::string& day, const std::string& hour,
                                    const std::string& minute, const std::string& zone, bool progression,
                                    bool converse);
// The same with the technique given (kTechnique...).
TransitRequest TransitDialogRequest(const std::string& year, const std::string& month,
                                    const std::string& day, const std::string& hour,
                                    const std::string& minute, const std::string& zone, int technique,
                                    bool converse);

// The synastry request from the birth data just read from a second chart
// file: its year..minute as singles, its zone, technique 0. nullopt when one
// of them is not a number.
std::optional<TransitRequest> SynastryRequest(const ChartState& s);

// Julian day (UT) of a date and clock time in a zone (hours east of
// Greenwich, h.mm), as the transit chart converts the date dialog's fields:
// the clock time and the zone each as degrees.minutes in single precision.
double TransitMomentJD(float year, float month, float day, float hour, float minute, float zone);

// Steps without drawing: universal time, Julian day, the progressed moment
// (written back into req; the tertiary progression's one day after birth
// for each 27.321582 days of life), ChartT, the positions, their declinations and
// ChartPlanetText. Writes ChartJD, ChartT, PlanetLonSigned, PlanetLat,
// PlanetLon, PlanetRA, PlanetDecl, ChartPlanetText, SunDailyMotion. On
// failure state and req are left as they were.
PredictStatus ComputeTransitPositions(ChartState& s, TransitRequest& req);

// The four header lines: date, time and zone, technique, "內圈本命星".
std::vector<std::string> TransitHeader(const TransitRequest& req);

// The page of a chart drawn around the natal houses (transits,
// progressions, synastry, directions, relationship charts): s.PlanetLon on
// the main ring against NatalCusp with its added points and angles, the
// natal bodies and points on the inner ring; List1 the outer bodies' texts
// and then `outerAngles` (a solar arc's directed angles), List3 their
// aspects, antiscia and parallels.
void DrawAroundNatal(ChartState& s, MainView& view, const std::vector<std::string>& outerAngles = {});

// The whole chart: positions as above; the header (font size 10, black)
// and the bi-wheel (outer bodies on the main ring against the natal houses,
// natal bodies on the inner ring) drawn into view.canvas; List1, List2 the
// outer bodies' texts and the natal cusp texts, List3 their aspects,
// antiscia and parallels; contacts the rows of the contact table. On
// failure nothing is drawn or changed. A solar arc request
// (kTechniqueSolarArc) draws ComputeSolarArcChart and leaves req as typed.
PredictStatus ComputeTransitChart(ChartState& s, TransitRequest& req, MainView& view,
                                  std::vector<ContactRow>& contacts);

}  // namespace xh
