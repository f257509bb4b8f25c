// What every xingheng-cli command shares: options, help texts in
// Traditional Chinese and English, the printed sections, JSON, and the
// canvas (recorded for the text output, rendered to PNG, SVG or PDF files
// through the window's painter).
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/arrays.h"
#include "core/chart_options.h"
#include "core/json_text.h"
#include "wheel/canvas.h"
#include "wheel/wheel_look.h"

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

// --json alone, for the commands that list without drawing.
std::span<const OptionInfo> JsonOption();

// Options of the commands that draw into the main window's canvas:
// --json, --png, --svg, --pdf, --scale.
std::span<const OptionInfo> DrawingOptions();

// The licence line of the help texts.
inline constexpr std::string_view kLicenceLine =
    "授權 / licence: GNU Affero General Public License 3.0 或更新版 (AGPL-3.0-or-later);"
    " 使用瑞士星曆庫 / uses the Swiss Ephemeris library";

struct Args {
  std::map<std::string, std::string, std::less<>> values;  // options with a value
  std::map<std::string, bool, std::less<>> flags;          // options without one
  bool Has(std::string_view name) const;
  // The value of an option, or fallback when it was not given.
  std::string Get(std::string_view name, std::string_view fallback = {}) const;
};

// Options of every chart command: --precise, --houses NAME, --points LIST.
std::span<const OptionInfo> ChartOptionOptions();
// Reads them into o (the default when none is given); an exit status when a
// house system or a point name is unknown (told on standard error).
std::optional<int> ReadChartOptions(const Args& args, ChartOptions& o);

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

// Help of one command: usage lines and the options, Chinese then English.
void PrintCommandHelp(std::ostream& os, std::string_view command, std::string_view summaryZh,
                      std::string_view summaryEn,
                      std::initializer_list<std::span<const OptionInfo>> optionLists);

// A section: "[name]" and then one line per entry.
void PrintSection(std::ostream& os, std::string_view name, const std::vector<std::string>& lines);

// A small JSON writer for one object of sections and numbers. Numbers are
// written with the shortest digits that read back to the same double;
// values that are not finite become null.
class JsonObject {
 public:
  void Number(std::string_view key, double v);
  void Lines(std::string_view key, const std::vector<std::string>& lines);
  void String(std::string_view key, std::string_view text);
  // A value already written as JSON text (an object, an array).
  void Raw(std::string_view key, std::string json);
  // Elements first..last of a 1-based array, as a JSON array.
  void Array(std::string_view key, const PosArray& a, int first = 1, int last = 12);
  std::string Text() const;

 private:
  std::vector<std::pair<std::string, std::string>> members_;
};

// The canvas a command draws into. When --png, --svg or --pdf is given it
// is the window's persistent image (the Qt offscreen platform is started),
// otherwise a canvas that only measures texts; WriteFiles renders it.
// The user scale and the extent of what a session draws; the default is the
// main window's image (the wheel with its header and the angle lines, 600 x
// 600 user units).
struct PictureSize {
  double twipsPerUnitX = kMainTwipsPerUnitX;
  double twipsPerUnitY = kMainTwipsPerUnitY;
  double unitsX = 600;
  double unitsY = 600;
};

class DrawingSession {
 public:
  explicit DrawingSession(const Args& args, const PictureSize& size = {});
  // The extent of the drawing, user units, when it is known only after
  // drawing.
  void SetExtent(double unitsX, double unitsY);
  ~DrawingSession();
  DrawingSession(const DrawingSession&) = delete;
  DrawingSession& operator=(const DrawingSession&) = delete;

  Canvas& canvas();
  // Writes the requested files; on failure a message for standard error.
  std::optional<std::string> WriteFiles() const;

  // True when this build can write image files.
  static bool CanRender();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Checks --scale and the file options before any work; an error text for
// standard error, or nothing.
std::optional<std::string> CheckDrawingOptions(const Args& args);

// Parses the options, answers --help and checks the drawing options.
// Returns an exit status when the command is done (help, or an error
// already told on standard error), nothing when it should go on.
std::optional<int> StartCommand(int argc, char** argv, int first, std::string_view name,
                                std::string_view summaryZh, std::string_view summaryEn,
                                std::initializer_list<std::span<const OptionInfo>> optionLists,
                                Args& args);

// Writes the image files and gives the exit status.
int FinishDrawing(const DrawingSession& session);

// An option value that is a whole number (no sign of a fraction, within a
// million either way).
bool WholeNumber(const std::string& text, int& out);
// Reads each named option, which must be given, as a whole number into its
// target; an exit status at the first that is missing or not one (told on
// standard error).
std::optional<int> ReadWholeNumbers(
    const Args& args, std::initializer_list<std::pair<const char*, int*>> fields);

}  // namespace xh::cli
