#include "cli/library_access.h"

#include <iostream>

#include "chart/birth_input.h"

namespace xh::cli {

// A command waits longer than the window for another program's write (an
// import of a large file in the window holds the library for many seconds):
// nothing on the screen is frozen meanwhile. Past that it is told to retry.
constexpr int kCommandWaitMs = 30000;

std::unique_ptr<library::ChartLibrary> OpenLibrary(const Args& args, library::Status& status) {
  return library::ChartLibrary::Open(args.Get("db", library::DefaultLibraryPath()), status,
                                     kCommandWaitMs);
}

std::optional<int> LoadLibraryChart(const Args& args, const char* idOption, ChartState& s) {
  int id = 0;
  if (!WholeNumber(args.Get(idOption), id) || id <= 0) {
    std::cerr << "--" << idOption << " 須為命盤資料庫的編號 (正整數) / --" << idOption
              << " must be a chart id of the library (a positive whole number)\n";
    return kExitBadInput;
  }
  library::Status st;
  std::unique_ptr<library::ChartLibrary> lib = OpenLibrary(args, st);
  if (!lib) {
    std::cerr << st.message << '\n';
    return kExitFailure;
  }
  const std::optional<library::ChartRecord> r = lib->Get(id, &st);
  if (!r) {
    std::cerr << st.message << '\n';
    return kExitBadInput;
  }
  if (std::optional<BirthDataProblem> p = StoreBirthFields(s, r->fields)) {
    std::cerr << BirthDataMessage(*p) << '\n';
    return kExitBadInput;
  }
  return std::nullopt;
}

}  // namespace xh::cli
