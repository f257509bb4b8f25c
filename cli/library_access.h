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
// library), the user's library is not made either (status.noSuchChart
// then says so), and a file that cannot be written is opened to be read.
std::unique_ptr<library::ChartLibrary> OpenLibrary(const Args& args, library::Status& status,
                                                   bool create);

// Tells the failure on standard error and gives its exit status: a path
// that names no library, or the user's library before its first chart, is
// the user's (2); the file or the system failing is 1.
int LibraryFailure(const library::Status& status);

// A chart id of the library typed on the command line; nothing when it is
// not a positive whole number.
std::optional<std::int64_t> LibraryId(const std::string& text);

// Stores the birth fields of chart `idOption` of the library into s, as the
// birth data dialog stores them. An exit status when it cannot (told on
// standard error).
std::optional<int> LoadLibraryChart(const Args& args, const char* idOption, ChartState& s);

}  // namespace xh::cli
