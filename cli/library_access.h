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

// Opens the library of --db, or the user's library.
std::unique_ptr<library::ChartLibrary> OpenLibrary(const Args& args, library::Status& status);

// Stores the birth fields of chart `idOption` of the library into s, as the
// birth data dialog stores them. An exit status when it cannot (told on
// standard error).
std::optional<int> LoadLibraryChart(const Args& args, const char* idOption, ChartState& s);

}  // namespace xh::cli
