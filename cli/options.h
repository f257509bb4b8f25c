// The options of xingheng-cli's commands: their lists, parsing them and
// reading the values every chart command shares.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/chart_options.h"
#include "core/text.h"
#include "wheel/wheel_look.h"

namespace xh {
struct ChartState;
}

namespace xh::cli {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;   // planet.dat, an output file
inline constexpr int kExitBadInput = 2;  // a field that cannot be used, a wrong option

struct OptionInfo {
  std::string_view name;  // without the leading "--"
  bool takesValue;
  std::string_view helpZh;
  std::string_view helpEn;
};

// "--help" (and "-h"), known to every command.
inline constexpr OptionInfo kHelpOption = {"help", false, XH_TR_NOOP("xh::cli::Help", "顯示說明"),
                                           "show this help"};

// --json alone, for the commands that list without drawing.
std::span<const OptionInfo> JsonOption();

struct Args {
  std::map<std::string, std::string, std::less<>> values;  // options with a value
  std::map<std::string, bool, std::less<>> flags;          // options without one
  bool Has(std::string_view name) const;
  // The value of an option, or fallback when it was not given.
  std::string Get(std::string_view name, std::string_view fallback = {}) const;
};

// Options of every chart command: --precise, --houses NAME, --points LIST,
// --sidereal NAME, --orbs NAME-or-FILE, --contact-orbs.
std::span<const OptionInfo> ChartOptionOptions();
// The same for the return command, whose --sidereal is its 消歲差: the
// zodiac is --ayanamsa NAME there.
std::span<const OptionInfo> ReturnChartOptionOptions();
// The same for the reading commands (dignities, rulers, patterns, balance,
// midpoints, stars), whose --points is told as refused: they read the ten
// bodies, the Ascendant and the Midheaven only.
std::span<const OptionInfo> ReadingChartOptionOptions();
// An exit status when --points is given to such a command (told on
// standard error).
std::optional<int> RefuseAddedPoints(const Args& args, std::string_view command);
// Reads them into o (the default when none is given); an exit status when a
// house system or a point name is unknown (told on standard error).
std::optional<int> ReadChartOptions(const Args& args, ChartOptions& o);
// The same into s.Options, with --orbs (s.Orbs: 預設, a file or a stored
// profile) and --contact-orbs (s.ContactsFollowOrbs); an exit status for an
// unknown profile or a file that does not read.
std::optional<int> ReadChartOptions(const Args& args, ChartState& s);

// Options of the commands that draw a wheel: --style classic|modern and
// --palette light|dark|contrast (the defaults: the program's own wheel).
std::span<const OptionInfo> WheelLookOptions();
// Reads them into look; an exit status when a name is unknown (told on
// standard error).
std::optional<int> ReadWheelLook(const Args& args, WheelLook& look);

// Parses argv[first..argc) against the option lists; "--help" (and "-h")
// is always known. Returns an error text (in both languages) for an unknown option or
// a missing value.
std::optional<std::string> ParseArgs(int argc, char** argv, int first,
                                     std::initializer_list<std::span<const OptionInfo>> optionLists,
                                     Args& out);

// An option value that is a whole number (no sign of a fraction, within a
// million either way).
bool WholeNumber(const std::string& text, int& out);
// Reads each named option, which must be given, as a whole number into its
// target; an exit status at the first that is missing or not one (told on
// standard error).
std::optional<int> ReadWholeNumbers(const Args& args,
                                    std::initializer_list<std::pair<const char*, int*>> fields);

}  // namespace xh::cli
