// xingheng-cli stars: the bright and traditional fixed stars at the natal
// moment (positions of date from the Swiss Ephemeris' star catalogue) with
// their Chinese names and magnitudes, and the bodies and angles within the
// orb (--orb D.MM, default 1.00: 1°) of each; --json for the values.
#include <iostream>

#include "chart/natal.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "core/precise/chart_ephemeris.h"
#include "cli/reading_options.h"
#include "core/json_text.h"
#include "reading/midpoints.h"
#include "reading/stars.h"

namespace xh::cli {

namespace {

using namespace xh::reading;

// The orb is written as degrees.minutes and not as a decimal fraction: 1.30 means 1°30', which is
// 1.5 degrees.
constexpr OptionInfo kStarOptions[] = {
    {"json", false, XH_TR_NOOP("xh::cli::Help", "以 JSON 輸出"), "JSON output"},
    {"orb", true, XH_TR_NOOP("xh::cli::Help", "容許度, 度.分 (預設 1.00 即 1°, 至多 10 度)"),
     "orb in degrees.minutes (default 1.00: 1°; at most 10 degrees)"},
};

// Computes the natal chart, takes the star positions for its moment from the ephemeris, pairs them
// with the natal points in StarReadings, and prints the rows as text or JSON. No drawing is
// involved, so it does not go through DrawContactChart as the chart commands do.
int RunStars(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "stars",
          XH_TR_NOOP(
              "xh::cli::Help",
              "恆星: 約六十顆亮星及傳統恆星 (瑞士星曆的恆星表), 中文星名、星等及出生時刻的\n"
              "黃經 (真春分點); 各列黃經在容許度內的本命星體、上升與中天 (會合; 時辰不詳的本命盤不列上升與中天)。"),
          "Fixed stars: about sixty bright and traditional stars (the Swiss Ephemeris'\n"
          "star catalogue) with their Chinese names, magnitudes and longitudes of date\n"
          "at the birth; each with the natal bodies, Ascendant and Midheaven within\n"
          "the orb in longitude (conjunctions; without the birth time, the bodies only).",
          {NatalSourceOptions(), TimeUnknownOptions(), ReadingChartOptionOptions(),
           std::span<const OptionInfo>(kStarOptions)},
          args))
    return *done;
  if (std::optional<int> rc = RefuseAddedPoints(args, "stars")) return *rc;
  // Holds the default, which stays in force when --orb is not given. The 10 passed below is the
  // upper limit in degrees.
  double orb = kStarOrbDeg;
  if (std::optional<int> rc = ReadOrbOption(args, "orb", 10, orb)) return *rc;
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  NoteUncheckedYears({&s});
  std::vector<FixedStarPosition> stars;
  // The zodiac shift is worked out from the chart's own options and moment, so that the star
  // longitudes are counted from the same zero point as the natal ones. Without it a sidereal chart
  // would be compared with tropical stars and the contacts would be wrong.
  if (const EphemerisStatus st = FixedStarsAt(s.NatalJD, stars, ZodiacShiftDeg(s.Options, s.NatalJD));
      !st.ok)
    return TellEphemerisFailure(st);
  // The last argument is true only for a known birth time; otherwise the Ascendant and Midheaven
  // are kept out of the contacts, in the JSON as well as in the text.
  const std::vector<StarReading> rows = StarReadings(NatalReadingChart(s), stars, orb,
                                                     s.BirthTimeUnknown == TimeUnknown::Known);
  if (!args.Has("json")) {
    if (s.BirthTimeUnknown == TimeUnknown::Known) {
      PrintChoicesHeader(s, false);
    } else {
      // Without the birth time the Ascendant and the Midheaven are left out.
      std::vector<std::string> lines;
      // This branch does not call PrintChoicesHeader, so a sidereal zodiac has to be named here. A
      // tropical chart gets no such line.
      if (s.Options.zodiac.sidereal) lines.push_back(ZodiacLine(s.Options.zodiac));
      lines.push_back(TimeUnknownNote(s) + "  " + XhTr("xh::Listing", "不列上升與中天"));
      PrintSection(std::cout, "header", lines);
    }
    PrintSection(std::cout, "stars", StarLines(rows));
    PrintSection(std::cout, "contacts", StarContactLines(rows));
    return kExitOk;
  }
  // The orb is written in decimal degrees, not in the form of the option: --orb 1.30 appears as
  // 1.5.
  std::string out = "{\"chart\": " + JsonString(s.PersonName) + ",\n \"orb\": " + JsonNumber(orb) +
                    ",\n \"stars\": [";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const StarReading& r = rows[i];
    // The comma goes before each star except the first, so none trails after the last, and an
    // empty list still closes properly.
    out += (i ? ",\n  " : "\n  ");
    // name is a pointer and is followed without a test, so each row must carry a star with its
    // name set.
    out += "{\"name\": " + JsonString(r.star.name->zh) +
           ", \"latin\": " + JsonString(r.star.name->latin) +
           ", \"longitude\": " + JsonNumber(r.star.lonDeg) +
           ", \"latitude\": " + JsonNumber(r.star.latDeg) +
           ", \"magnitude\": " + JsonNumber(r.star.magnitude) + ", \"contacts\": [";
    // A star with no point within the orb keeps its entry with an empty contacts array. The
    // std::string around the literal is needed because the conditional yields a plain character
    // pointer, and two such pointers cannot be added.
    for (std::size_t k = 0; k < r.contacts.size(); ++k)
      out += (k ? ", " : "") + std::string("{\"point\": ") +
             JsonString(MidPointName(r.contacts[k].point)) +
             ", \"orb\": " + JsonNumber(r.contacts[k].orb) + "}";
    out += "]}";
  }
  out += "\n ]}\n";
  std::cout << out;
  return kExitOk;
}

}  // namespace

// The reference stays valid for the rest of the run, as the static object is built once, on the
// first call.
const Command& StarsCommand() {
  static const Command c{
      "stars", XH_TR_NOOP("xh::cli::Help", "恆星: 亮星及傳統恆星的中文星名、星等、黃經及會合的本命點"),
      "fixed stars: Chinese names, magnitudes, longitudes and the natal points on them", RunStars};
  return c;
}

}  // namespace xh::cli
