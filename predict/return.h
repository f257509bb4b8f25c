// Solar and lunar returns (太陽返照, 太陰返照), optionally in the sidereal
// zodiac (消歲差): the moment the Sun or the Moon comes back to its natal
// longitude, nearest before the chosen date, charted for the entered place
// and drawn as a bi-wheel around the natal bodies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "predict/contacts.h"
#include "predict/status.h"
#include "wheel/main_view.h"

namespace xh {

inline constexpr double kTropicalYearDays = 365.242198;
inline constexpr double kMeanMonthDays = 27.321582;
// Convergence tolerance of the search, degrees of longitude.
inline constexpr double kReturnToleranceDeg = 0.001;
// The search stops after this many passes; the solar search needs about
// three and the lunar one about six.
inline constexpr int kMaxReturnPasses = 60;

// Checks the return dialog's fields (texts of Year, Month, Date, Longitude,
// Latitude) before anything is computed.
std::optional<BirthDataProblem> CheckReturnFields(const std::string& year, const std::string& month,
                                                  const std::string& day, const std::string& longitude,
                                                  const std::string& latitude);

// The return dialog's 確定: ReturnYear, ReturnMonth, ReturnDay, ReturnLong,
// ReturnLat = the texts as singles. The fields must have passed
// CheckReturnFields.
void SetReturnFields(ChartState& s, const std::string& year, const std::string& month,
                     const std::string& day, const std::string& longitude, const std::string& latitude);

struct ReturnSearch {
  int passes = 0;          // refinements in the loop
  double lastDiffDeg = 0;  // the last correction d, degrees
  bool converged = false;
};

// The search alone: from noon UT of ReturnYear/ReturnMonth/ReturnDay back
// to the last whole number of mean periods since birth, then corrected
// until the body's longitude is within the tolerance of the natal one (plus
// the precession since birth when sidereal). Writes ChartJD, AuxT,
// PrecessionValue, PlanetLon(1..2), PlanetLat(1..2) and SunDailyMotion.
// Returns NotConverged (state unchanged) when kMaxReturnPasses passes do not
// reach the tolerance.
PredictStatus FindReturn(ChartState& s, int solar, bool sidereal, ReturnSearch& info);

// The four header lines: the return moment in universal time ("GMT"), the
// place, the technique, "內圈本命星". Reads ChartJD, ReturnLong, ReturnLat.
std::vector<std::string> ReturnHeader(const ChartState& s, int solar);

// The whole chart: the search, houses for ReturnLong/ReturnLat, the
// bodies, the header (font size 9) and the bi-wheel (the return on the
// main ring with its houses, the natal bodies on the inner ring against the
// return's houses), List1..List3 and the contact rows. On failure nothing is
// drawn and the state is left as it was.
PredictStatus ComputeReturnChart(ChartState& s, int solar, bool sidereal, MainView& view,
                                 std::vector<ContactRow>& contacts, ReturnSearch* info = nullptr);

}  // namespace xh
