// Eclipses (日食、月食): the solar and lunar eclipses of a span of years from
// the library's eclipse search, each with its kind and its moment of
// greatest eclipse (Greenwich time); and the marks the lunation table puts
// beside the new and full moons that are eclipses.
#pragma once

#include <string>
#include <vector>

#include "core/ephemeris/planets.h"
#include "core/precise/library_ephemeris.h"
#include "lunation/table.h"

namespace xh {

// The years an eclipse list may span: the library's analytic ephemeris
// reaches 3000 BC to AD 3000; a listing covers at most kMaxEclipseYears.
inline constexpr int kEarliestEclipseYear = -2999;
inline constexpr int kLatestEclipseYear = 2999;
inline constexpr int kMaxEclipseYears = 500;

// The kind's name: 日全食, 日環食, 日全環食, 日偏食, 月全食, 月偏食, 半影月食.
const char* EclipseKindName(EclipseKind k);
// The kind's key in --json: "solar-total", ... "lunar-penumbral".
const char* EclipseKindKey(EclipseKind k);

struct EclipseEntry {
  LibraryEclipse eclipse;
  std::string line;  // 日全食 2024/ 4/  8  18: 17 (greatest eclipse, to the minute)
};

// The eclipses with their greatest moment in [jdFrom, jdTo), solar and
// lunar in the order of time. On failure the status tells why and out is
// empty.
EphemerisStatus ListEclipses(double jdFrom, double jdTo, std::vector<EclipseEntry>& out);

// The eclipses of the whole years fromYear..toYear (Gregorian, Greenwich
// time). An empty status message and a problem text when the years are
// out of bounds or reversed: problem (Chinese) names the limits.
EphemerisStatus ListEclipseYears(int fromYear, int toYear, std::vector<EclipseEntry>& out);
// The problem with a span of years, or an empty text when it can be listed.
std::string EclipseYearsProblem(double fromYear, double toYear);

// For each phase of the table: the eclipse of that new (朔) or full (望)
// moon, its greatest moment within half a day of the phase, as
// "  日全食 食甚 2024/ 4/  8  18: 17"; an empty text for every other phase.
// The table's lines themselves are left as they are.
EphemerisStatus EclipseMarks(const LunationTable& t, std::vector<std::string>& marks,
                             std::vector<EclipseEntry>* found = nullptr);

}  // namespace xh
