// What every xingheng-cli command shares: the options (cli/options.h),
// help texts in Traditional Chinese and English (cli/help.h), the printed
// sections, JSON, and the canvas (cli/pictures.h: recorded for the text
// output, rendered to PNG, SVG or PDF files through the window's painter).
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/help.h"
#include "cli/options.h"
#include "cli/pictures.h"
#include "core/arrays.h"
#include "core/json_text.h"

namespace xh::cli {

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

// Parses the options, answers --help and checks the drawing options.
// Returns an exit status when the command is done (help, or an error
// already told on standard error), nothing when it should go on.
std::optional<int> StartCommand(int argc, char** argv, int first, std::string_view name,
                                std::string_view summaryZh, std::string_view summaryEn,
                                std::initializer_list<std::span<const OptionInfo>> optionLists,
                                Args& args);

}  // namespace xh::cli
