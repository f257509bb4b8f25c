/*
 * Finds solar and lunar eclipses by stepping the library's next-eclipse search through a span of
 * time, and pairs them with the new and full moons of a lunation table. ListEclipses does the
 * searching and ordering; ListEclipseYears puts a check of the years in front of it, and
 * EclipseMarks takes the span from the table's own moments. A failed search hands its status
 * straight back to the caller, and entries reach the output list only once both kinds have been
 * searched to the end.
 */
#include "lunation/eclipses.h"

#include <algorithm>
#include <cmath>

#include "core/calendar.h"
#include "core/numtext.h"
#include "core/text.h"

namespace xh {

const char* EclipseKindName(EclipseKind k) {
  switch (k) {
    case EclipseKind::SolarTotal: return XhTr("xh::Eclipses", "日全食");
    case EclipseKind::SolarAnnular: return XhTr("xh::Eclipses", "日環食");
    case EclipseKind::SolarHybrid: return XhTr("xh::Eclipses", "日全環食");
    case EclipseKind::SolarPartial: return XhTr("xh::Eclipses", "日偏食");
    case EclipseKind::LunarTotal: return XhTr("xh::Eclipses", "月全食");
    case EclipseKind::LunarPartial: return XhTr("xh::Eclipses", "月偏食");
    case EclipseKind::LunarPenumbral: return XhTr("xh::Eclipses", "半影月食");
  }
  return "";
}

// Plain literals that do not go through XhTr, so a key stays the same whatever text the display
// name takes.
const char* EclipseKindKey(EclipseKind k) {
  switch (k) {
    case EclipseKind::SolarTotal: return "solar-total";
    case EclipseKind::SolarAnnular: return "solar-annular";
    case EclipseKind::SolarHybrid: return "solar-hybrid";
    case EclipseKind::SolarPartial: return "solar-partial";
    case EclipseKind::LunarTotal: return "lunar-total";
    case EclipseKind::LunarPartial: return "lunar-partial";
    case EclipseKind::LunarPenumbral: return "lunar-penumbral";
  }
  return "";
}

namespace {

// The moment as the lunation table shows it: date and clock to the minute,
// the moment rounded to the minute first so the date and clock agree.
std::string MomentText(double jd) {
  // There are 1440 minutes in a day. A moment at 23:59:40 becomes 0:00 of the next day here,
  // before the date is split off, so the day moves on together with the clock.
  const double jdMinute = std::nearbyint(jd * 1440) / 1440;
  const CivilDate c = CalendarDate(jdMinute);
  const Hms hms = HoursToHms(c.hours);
  return StrForm(c.year) + "/" + StrForm(c.month) + "/" + StrForm(c.day) + " " +
         StrForm(static_cast<double>(hms.hour)) + ":" + StrForm(static_cast<double>(hms.minute));
}

}  // namespace

EphemerisStatus ListEclipses(double jdFrom, double jdTo, std::vector<EclipseEntry>& out) {
  out.clear();
  std::vector<EclipseEntry> found;
  // One full pass per kind, each with its own cursor; the lists are merged by the sort below.
  for (const bool solar : {true, false}) {
    double jd = jdFrom;
    while (jd < jdTo) {
      LibraryEclipse e;
      // The search starts just before the span so an eclipse at its first
      // moment is found.
      const EphemerisStatus st = LibraryNextEclipse(solar, jd - 1e-6, e);
      if (!st.ok) return st;
      // The end is exclusive, so two adjoining spans never both list an eclipse on their shared
      // boundary.
      if (e.jdUt >= jdTo) break;
      // The early start may return an eclipse just before jdFrom. It is left out, but still moves
      // the cursor on.
      if (e.jdUt >= jdFrom)
        found.push_back({e, std::string(EclipseKindName(e.kind)) + MomentText(e.jdUt)});
      jd = e.jdUt + 20;  // eclipses of one kind are a month or more apart
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const EclipseEntry& a, const EclipseEntry& b) {
    return a.eclipse.jdUt < b.eclipse.jdUt;
  });
  out = std::move(found);
  return {};
}

std::string EclipseYearsProblem(double fromYear, double toYear) {
  const auto whole = [](double y) {
    return std::isfinite(y) && y == std::floor(y) && y >= kEarliestEclipseYear &&
           y <= kLatestEclipseYear;
  };
  if (!whole(fromYear) || !whole(toYear))
    return FillArgs(XhTr("xh::Messages", "年份須為西元 %1 到 %2 年之間的整數"),
                    {std::to_string(kEarliestEclipseYear), std::to_string(kLatestEclipseYear)});
  if (toYear < fromYear) return XhTr("xh::Messages", "結束年不可早於起始年");
  // Both end years count: 2001 to 2500 is 500 years and passes, 2001 to 2501 is 501 and is
  // refused.
  if (toYear - fromYear + 1 > kMaxEclipseYears)
    return FillArgs(XhTr("xh::Messages", "一次最多列出 %1 年"), {std::to_string(kMaxEclipseYears)});
  return {};
}

EphemerisStatus ListEclipseYears(int fromYear, int toYear, std::vector<EclipseEntry>& out) {
  out.clear();
  const std::string problem = EclipseYearsProblem(fromYear, toYear);
  if (!problem.empty()) {
    EphemerisStatus st{false, problem};
    st.momentOutOfReach = true;
    return st;
  }
  // Ends at 1 January of the year after toYear, which ListEclipses excludes, so the whole of
  // toYear is covered.
  return ListEclipses(JulianDay(fromYear, 1, 1, 0), JulianDay(toYear + 1, 1, 1, 0), out);
}

EphemerisStatus EclipseMarks(const LunationTable& t, std::vector<std::string>& marks,
                             std::vector<EclipseEntry>* foundOut) {
  // Sized before anything can return, so every phase has a text, if an empty one, even when the
  // search fails.
  marks.assign(t.lune1.size(), std::string());
  double first = INFINITY, last = -INFINITY;
  for (const double jd : t.jd)
    if (std::isfinite(jd)) {
      first = std::min(first, jd);
      last = std::max(last, jd);
    }
  // With no finite moment in the table, first stays +infinity and last -infinity, and there is
  // nothing to search.
  if (!(first <= last)) return {};
  std::vector<EclipseEntry> found;
  const EphemerisStatus st = ListEclipses(first - 1, last + 1, found);
  if (!st.ok) return st;
  for (std::size_t i = 0; i < t.lune1.size() && i < t.jd.size(); ++i) {
    // rfind with position 0 can match only at the start of the text, so this is a prefix test.
    const bool newMoon = t.lune1[i].rfind("朔", 0) == 0;
    const bool fullMoon = t.lune1[i].rfind("望", 0) == 0;
    if (!newMoon && !fullMoon) continue;
    for (const EclipseEntry& e : found) {
      // Solar eclipses pair only with new moons and lunar ones with full moons. An eclipse 0.3 day
      // from its phase is marked, one 0.6 day away is not.
      if (IsSolar(e.eclipse.kind) != newMoon || std::fabs(e.eclipse.jdUt - t.jd[i]) > 0.5) continue;
      marks[i] = std::string("  ") + EclipseKindName(e.eclipse.kind) + XhTr("xh::Eclipses", " 食甚") +
                 MomentText(e.eclipse.jdUt);
      if (foundOut) foundOut->push_back(e);
    }
  }
  return {};
}

}  // namespace xh
