// The chart library as the commands reach it: --db PATH (or the user's
// library) and --library-id ID in place of the birth options.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "chart/chart_state.h"
#include "cli/common.h"
#include "library/chart_library.h"

namespace xh::cli {

// Opens the library of --db, or the user's library. Unless create, a --db
// file that does not exist is refused rather than made (a command that only
// reads tells of a mistyped path instead of answering from a new, empty
// library).
std::unique_ptr<library::ChartLibrary> OpenLibrary(const Args& args, library::Status& status,
                                                   bool create);

// A chart id of the library typed on the command line; nothing when it is
// not a positive whole number.
std::optional<std::int64_t> LibraryId(const std::string& text);

// Stores the birth fields of chart `idOption` of the library into s, as the
// birth data dialog stores them. An exit status when it cannot (told on
// standard error).
std::optional<int> LoadLibraryChart(const Args& args, const char* idOption, ChartState& s);

}  // namespace xh::cli
