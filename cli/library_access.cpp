#include "cli/library_access.h"

#include <filesystem>
#include <iostream>

#include "chart/birth_input.h"
#include "predict/unknown_time.h"
#include "core/text.h"

namespace xh::cli {

// A command waits longer than the window for another program's write (an
// import of a large file in the window holds the library for many seconds):
// nothing on the screen is frozen meanwhile. Past that it is told to retry.
constexpr int kCommandWaitMs = 30000;

std::unique_ptr<library::ChartLibrary> OpenLibrary(const Args& args, library::Status& status,
                                                   bool create) {
  const std::string path = args.Get("db", library::DefaultLibraryPath());
  std::error_code ec;
  const bool missing = !path.empty() && !std::filesystem::exists(path, ec) &&
                       ec != std::errc::too_many_symbolic_link_levels;
  if (!create && missing && args.Has("db")) {
    status = {
        false,
        XhTr("xh::cli::Message", "找不到命盤資料庫檔案 / no such library file: ") + path +
            XhTr(
                "xh::cli::Message",
                "\n(library add 與 library import 才會建立新的資料庫 / only library add and library import make a new one)"),
        false};
    status.badPath = true;
    return nullptr;
  }
  if (!create && missing) {
    // The user's library before its first chart: empty, and not made by
    // a command that only reads.
    status = {
        false,
        XhTr("xh::cli::Message", "命盤資料庫裡還沒有命盤 / the library holds no chart yet: ") + path,
        false};
    status.noSuchChart = true;
    return nullptr;
  }
  std::unique_ptr<library::ChartLibrary> lib = library::ChartLibrary::Open(path, status, kCommandWaitMs);
  if (lib || create || status.badPath || status.busy) return lib;
  // A file (or a folder) that cannot be written is read as it is: its list,
  // search, export and batch work; a write is refused by the library.
  library::Status readOnly;
  lib = library::ChartLibrary::Open(path, readOnly, kCommandWaitMs, true);
  if (lib) status = {};
  return lib;
}

int LibraryFailure(const library::Status& status) {
  std::cerr << status.message << '\n';
  return status.badPath || status.noSuchChart ? kExitBadInput : kExitFailure;
}

std::optional<std::int64_t> LibraryId(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t id = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  if (id <= 0) return std::nullopt;
  return id;
}

std::optional<int> LoadLibraryChart(const Args& args, const char* idOption, ChartState& s) {
  const std::optional<std::int64_t> id = LibraryId(args.Get(idOption));
  if (!id) {
    std::cerr
        << FillArgs(
               XhTr(
                   "xh::cli::Message",
                   "--%1 須為命盤資料庫的編號 (正整數) / --%1 must be a chart id of the library (a positive whole number)"),
               {idOption})
        << '\n';
    return kExitBadInput;
  }
  library::Status st;
  std::unique_ptr<library::ChartLibrary> lib = OpenLibrary(args, st, false);
  if (!lib) return LibraryFailure(st);
  // A chart of a damaged file may be one whose fields the damage changed.
  if (!(st = lib->Check())) {
    std::cerr << st.message << '\n';
    return kExitFailure;
  }
  const std::optional<library::ChartRecord> r = lib->Get(*id, &st);
  if (!r) {
    std::cerr << st.message << '\n';
    return kExitBadInput;
  }
  if (std::optional<BirthDataProblem> p = StoreBirthFields(s, r->fields)) {
    std::cerr << BirthDataMessage(*p) << '\n';
    return kExitBadInput;
  }
  // A chart without its birth time (時辰不詳) is computed for the moment of
  // its day it was kept for.
  if (!SetTimeUnknownMoment(s)) {
    std::cerr << XhTr("xh::cli::Message",
                      "這一天在出生地太陽不升起, 無法以日出計 / the Sun does not rise there that day")
              << '\n';
    return kExitBadInput;
  }
  return std::nullopt;
}

}  // namespace xh::cli
