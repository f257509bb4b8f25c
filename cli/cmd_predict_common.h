// What the chart commands share (natal and the predictive charts): the
// natal chart from the birth options or a chart file, the messages of what
// cannot be used, and the printed sections.
#pragma once

#include <functional>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "cli/common.h"
#include "predict/contacts.h"
#include "predict/status.h"
#include "predict/transit.h"
#include "chart/birth_input.h"
#include "wheel/main_view.h"

namespace xh::cli {

// The birth data options of natal, --chart FILE, --library-id ID and --db.
std::span<const OptionInfo> NatalSourceOptions();
// The birth data options and the library's (natal takes no chart file).
std::span<const OptionInfo> BirthOptions();

// --clock zone|lmt|solar: the clock the birth time is read in (natal,
// pillars).
std::span<const OptionInfo> ClockOptions();

// --t-year .. --t-zone: the moment of the date dialog (transit, progress,
// solar-arc), and --converse (逆向).
std::span<const OptionInfo> DateOptions();
std::span<const OptionInfo> ConverseOptions();

// --time-unknown and --time-unknown-at (時辰不詳): the natal chart without its
// birth time, at noon or sunrise, drawn without houses, Ascendant or
// Midheaven (LoadBirthData sets it; a chart file or library chart kept so
// has it already).
std::span<const OptionInfo> TimeUnknownOptions();
// --time-unknown of a command whose technique needs the birth time, named
// in its help as refused.
std::span<const OptionInfo> TimeUnknownRefusedOption();
// Nothing when the natal chart s has its birth time and --time-unknown is
// not given; otherwise tells on standard error that technique needs it and
// gives exit status 2.
std::optional<int> RefuseTimeUnknown(const Args& args, const ChartState& s, std::string_view zh,
                                     std::string_view en);

// Tells on standard error why a field cannot be used; the exit status.
int TellBadField(const BirthDataProblem& p);
// Tells on standard error why the chart could not be computed; the exit
// status (a moment out of reach is input, planet.dat a failure).
// A listing over the moments first..last (UT) of a chart drawn by
// source: nothing when they stay within the years every chart takes
// (told on standard error, exit status 2); the note of the unchecked years
// on standard error when they leave 1600..2400 with the program's own
// ephemeris.
std::optional<int> CheckListedYears(double first, double last, EphemerisSource source);
// The note of the unchecked years on standard error when any of the charts
// a listing is read from falls outside 1600..2400 (own ephemeris).
void NoteUncheckedYears(std::initializer_list<const ChartState*> charts);
// The [header] of a reading listing (patterns, rulers, dignities, balance,
// midpoints, stars) when its chart is not of the program's choices: the
// zodiac ("恆星黃道 (Lahiri)") and, for a listing that takes them (orbs),
// the orb profile ("容許度: 寬鬆"), one a line; nothing for the program's
// own, whose listings stay as they were.
void PrintChoicesHeader(const ChartState& s, bool orbs);

int TellEphemerisFailure(const EphemerisStatus& st);
// The value of a date option, or the whole number dflt as the dialogs
// show it.
std::string DateFieldOr(const Args& args, const char* opt, int dflt);
// The contact rows as printed in [Form5]: items separated by a tab.
std::vector<std::string> ContactTableLines(const std::vector<ContactRow>& rows);

// Reads a chart file into s; when it cannot be read, tells why on standard
// error and gives the exit status (a chart file is input).
std::optional<int> ReadChartFile(const std::string& path, ChartState& s);

// The birth data from --library-id ID, from --chart FILE, from the birth options (as the birth
// data dialog stores them), or the start-up chart; with --time-unknown
// (when the command takes it) the chart without its birth time at noon or
// --time-unknown-at sunrise; nothing computed. An
// exit status when they cannot be used (told on standard error).
std::optional<int> LoadBirthData(const Args& args, ChartState& s);
// The same, with --clock: a birth time typed in local mean or true solar
// time is stored with the zone that clock amounts to, and clockLine says
// so (empty for the zone's own time). --clock with --chart is refused (a
// chart file holds its zone).
std::optional<int> LoadBirthData(const Args& args, ChartState& s, std::string& clockLine);

// LoadBirthData and the natal computation, as the main window has it before
// a predictive chart is chosen.
std::optional<int> ComputeNatalFromArgs(const Args& args, ChartState& s);

// The sections of a predictive chart: [header] (view.header, the lines
// the chart computed for above and below its wheel, then "容許度: NAME" for an
// orb profile other than 預設), [List1], [List2], [List3], and [Form5] (the contact rows,
// items separated by a tab) when rows is given; with --json the same
// sections and the chart's numbers, with the natal arrays unless natal is
// false (the natal chart itself, or a chart drawn without one); more adds numbers of a chart
// that the chart state does not hold.
void PrintPredictiveChart(const Args& args, const ChartState& s, const MainView& view,
                          const std::vector<ContactRow>* rows, bool natal = true,
                          const std::function<void(JsonObject&)>& more = {});

// With --json, what drew a chart that is not the default: "Ephemeris"
// (planet.dat, swiss-ephemeris, swiss-ephemeris-analytic), "Houses" (the
// command-line name of the system), "HouseNote" when the cusps fell back to
// Porphyry, and "Points" (the added points' lon, lat, decl by name).
void AddOptionsJson(JsonObject& j, const ChartState& s);

// A chart drawn around the natal chart with its contact table (transit,
// progression, return, synastry): draw computes it into the view and the
// rows; then its sections ([header] of four lines) and the image files.
// Gives the exit status. more: numbers the --json output adds.
int DrawContactChart(const Args& args, ChartState& s,
                     const std::function<PredictStatus(MainView&, std::vector<ContactRow>&)>& draw,
                     const std::function<void(JsonObject&)>& more = {});

// --second FILE and --second-library-id ID: the second chart of synastry
// (and of the aspect grid).
std::span<const OptionInfo> SecondChartOptions();
// True when either is given.
bool HasSecondChart(const Args& args);
// Exactly one of the two must be given: an exit status otherwise (told on
// standard error). Checked before the natal chart is computed.
std::optional<int> CheckSecondChartOptions(const Args& args);
// The second chart read beside the natal chart and checked as a birth chart
// is, and its request (its birth moment as the outer chart); an exit status
// when it cannot be used (told on standard error).
std::optional<int> LoadSecondChart(const Args& args, ChartState& second,
                                   std::optional<TransitRequest>& req);

}  // namespace xh::cli
