// xingheng-cli library: the chart library from the command line (list,
// find, add, import, export, remove), and batch: the natal chart of every
// record of AAF or CSV files or of the library, one JSON line each.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <set>
#include <thread>
#include <utility>

#include "chart/chart_file.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "cli/library_access.h"
#include "core/json_text.h"
#include "core/numtext.h"
#include "library/batch.h"
#include "library/formats.h"

namespace xh::cli {

namespace {

using library::ChartLibrary;
using library::ChartRecord;

constexpr OptionInfo kDbOption[] = {
    {"db", true,
     XH_TR_NOOP("xh::cli::Help", "命盤資料庫檔 (預設 ~/.local/share/xingheng/charts.sqlite)"),
     "library file (default ~/.local/share/xingheng/charts.sqlite)"},
};

constexpr OptionInfo kLibraryOptions[] = {
    {"sort", true,
     XH_TR_NOOP("xh::cli::Help",
                "list/find 的排序: name 姓名 (字碼)、stroke 姓名筆畫、pinyin 姓名拼音、date 出生日期、\n"
                "                       modified 最後修改 (預設 name)"),
     "list/find order: name (by code point), stroke (name by strokes), pinyin (name by\n"
     "                       pinyin), date (birth) or modified (last change; default name)"},
    {"json", false, XH_TR_NOOP("xh::cli::Help", "list/find: 以 JSON 輸出每張命盤的全部欄位"),
     "list/find: every field of each chart as JSON"},
    {"notes", true, XH_TR_NOOP("xh::cli::Help", "add: 備註"), "add: notes"},
    {"tags", true, XH_TR_NOOP("xh::cli::Help", "add: 標籤, 以逗號分開"),
     "add: tags, separated by commas"},
    {"aaf", true, XH_TR_NOOP("xh::cli::Help", "export: 匯出成 AAF 檔"), "export: write an AAF file"},
    {"csv", true, XH_TR_NOOP("xh::cli::Help", "export: 匯出成 CSV 檔"), "export: write a CSV file"},
    {"charts", true, XH_TR_NOOP("xh::cli::Help", "export: 匯出成命盤檔的資料夾"),
     "export: write a folder of chart files"},
};

constexpr std::string_view kLibraryZh = XH_TR_NOOP(
    "xh::cli::Help",
    "命盤資料庫:\n"
    "  library list                 列出全部命盤 (編號、姓名、出生地、出生時間、標籤)\n"
    "  library find 文字            姓名、出生地、備註或標籤含有這些字的命盤\n"
    "  library add 出生資料選項     加入一張命盤 (或 --chart 命盤檔), 印出編號\n"
    "  library import 路徑…         匯入命盤檔的資料夾、AAF 檔或 CSV 檔, 逐筆列出匯入或略過及原因\n"
    "  library export --aaf 檔|--csv 檔|--charts 資料夾   匯出全部命盤\n"
    "  library remove 編號          刪除一張命盤\n"
    "--db 可放在子命令前後。");
constexpr std::string_view kLibraryEn =
    "The chart library:\n"
    "  library list                 every chart (id, name, place, birth time, tags)\n"
    "  library find TEXT            charts whose name, place, notes or tags hold the words\n"
    "  library add BIRTH-OPTIONS    add a chart (or --chart FILE); prints its id\n"
    "  library import PATH...       import a folder of chart files, AAF or CSV files; tells\n"
    "                               for each record whether it was imported or why not\n"
    "  library export --aaf FILE|--csv FILE|--charts DIR   export every chart\n"
    "  library remove ID            delete a chart\n"
    "--db may stand before or after the subcommand.";

// Options (with their values) apart from the other arguments.
struct SplitArgs {
  std::vector<std::string> positional;
  std::vector<char*> options;  // argv[0] first, as ParseArgs expects an argv
};

SplitArgs Split(int argc, char** argv, int first,
                std::initializer_list<std::span<const OptionInfo>> lists) {
  SplitArgs out;
  out.options.push_back(argv[0]);
  for (int i = first; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.substr(0, 2) != "--" && a != "-h") {
      out.positional.emplace_back(a);
      continue;
    }
    out.options.push_back(argv[i]);
    const std::string_view name = a.substr(2);
    if (name.find('=') != std::string_view::npos) continue;
    for (std::span<const OptionInfo> l : lists)
      for (const OptionInfo& o : l)
        if (o.name == name && o.takesValue && i + 1 < argc) out.options.push_back(argv[++i]);
  }
  return out;
}

std::string RecordLine(const ChartRecord& r) {
  const BirthFields& f = r.fields;
  // The minute in two digits, as the window shows it (a chart file gives 8 for 08).
  const std::string minute = f.minute.size() == 1 ? "0" + f.minute : f.minute;
  // Seconds, when an import gave them: 8:37:30.
  const std::string second = f.second.empty() ? ""
                                              : ":" + (f.second.size() == 1 ? "0" + f.second : f.second);
  return std::to_string(r.id) + "\t" + f.name + "\t" + f.place + "\t" + f.year + "/" + f.month + "/" +
         f.day + " " + f.hour + ":" + minute + second + "\t" + f.zone + "\t" + f.longitude + "\t" +
         f.latitude + "\t" + library::JoinTags(r.tags);
}

library::SortBy SortOf(const std::string& s, bool& ok) {
  ok = true;
  if (s == "name") return library::SortBy::Name;
  if (s == "date") return library::SortBy::BirthDate;
  if (s == "modified") return library::SortBy::Modified;
  if (s == "stroke") return library::SortBy::Stroke;
  if (s == "pinyin") return library::SortBy::Pinyin;
  ok = false;
  return library::SortBy::Name;
}

// A line on the terminal every so many records of an import.
constexpr std::size_t kImportProgressEvery = 5000;

int TellStatus(const library::Status& st) { return LibraryFailure(st); }

std::string RecordJson(const ChartRecord& r) {
  const BirthFields& f = r.fields;
  std::string tags = "[";
  for (const std::string& t : r.tags) tags += (tags.size() > 1 ? ", " : "") + JsonString(t);
  // clang-format off
  const std::pair<const char*, const std::string*> texts[] = {
      {"name", &f.name},          {"place", &f.place},         {"year", &f.year},
      {"month", &f.month},        {"day", &f.day},             {"hour", &f.hour},
      {"minute", &f.minute},      {"zone", &f.zone},           {"longitude", &f.longitude},
      {"latitude", &f.latitude},  {"atlas_place", &r.atlasPlace}, {"iana_zone", &r.ianaZone},
      {"zone_name", &r.zoneName}, {"notes", &r.notes},         {"created", &r.created},
      {"modified", &r.modified}};
  // clang-format on
  std::string out = "{\"id\": " + std::to_string(r.id);
  for (const auto& [key, v] : texts) out += std::string(", \"") + key + "\": " + JsonString(*v);
  return out + ", \"tags\": " + tags + "]}";
}

// The options each subcommand takes (besides --db and --help): another's
// would be passed over unread.
bool TakesOption(const std::string& sub, std::string_view option) {
  if (option == "db" || option == "help") return true;
  if (sub == "list" || sub == "find") return option == "sort" || option == "json";
  if (sub == "export") return option == "aaf" || option == "csv" || option == "charts";
  if (sub == "add") {
    if (option == "notes" || option == "tags") return true;
    for (const OptionInfo& o : NatalSourceOptions())
      if (o.name == option && o.name != "library-id") return true;
  }
  return false;
}

int RunLibrary(int argc, char** argv, int first) {
  const auto lists = {std::span<const OptionInfo>(kLibraryOptions), NatalSourceOptions()};
  SplitArgs split = Split(argc, argv, first, lists);
  Args args;
  if (std::optional<std::string> err = ParseArgs(static_cast<int>(split.options.size()),
                                                 split.options.data(), 1, lists, args)) {
    std::cerr << *err << '\n';
    return kExitBadInput;
  }
  if (args.Has("help") || split.positional.empty()) {
    PrintCommandHelp(split.positional.empty() && !args.Has("help") ? std::cerr : std::cout, "library",
                     kLibraryZh, kLibraryEn, lists);
    return args.Has("help") ? kExitOk : kExitBadInput;
  }
  const std::string sub = split.positional.front();
  const std::vector<std::string> rest(split.positional.begin() + 1, split.positional.end());
  const auto needArgs = [&](std::size_t lo, std::size_t hi) {
    if (rest.size() >= lo && rest.size() <= hi) return true;
    std::cerr << FillArgs(
                     XhTr("xh::cli::Message", "library %1: 參數數目不對 / wrong number of arguments"),
                     {sub})
              << '\n';
    return false;
  };
  static const std::set<std::string> kSubcommands = {"list",   "find",   "add",
                                                     "import", "export", "remove"};
  if (!kSubcommands.count(sub)) {
    std::cerr << XhTr("xh::cli::Message", "不認識的子命令 / unknown subcommand: library ") << sub
              << '\n';
    return kExitBadInput;
  }
  std::vector<std::string> given;
  for (const auto& v : args.values) given.push_back(v.first);
  for (const auto& f : args.flags) given.push_back(f.first);
  for (const std::string& name : given) {
    if (TakesOption(sub, name)) continue;
    std::cerr << FillArgs(XhTr("xh::cli::Message", "library %1 不接受 --%2 / library %1 takes no --%2"),
                          {sub, name})
              << '\n';
    return kExitBadInput;
  }
  if (sub == "find") {
    std::string all;
    for (const std::string& w : rest) all += w + " ";
    if (!rest.empty() && !library::HasSearchWords(all)) {
      std::cerr << XhTr("xh::cli::Message",
                        "library find: 請輸入要找的字 (只有標點或空白, 找不到什麼) / give a word to "
                        "look for (punctuation alone finds nothing)")
                << '\n';
      return kExitBadInput;
    }
  }
  // The order is checked before the library is opened: a wrong word is the
  // user's, whatever state the library file is in.
  library::SortBy sort = library::SortBy::Name;
  if (args.Has("sort")) {
    bool ok = true;
    sort = SortOf(args.Get("sort"), ok);
    if (!ok) {
      std::cerr << XhTr("xh::cli::Message",
                        "--sort 須為 name、stroke、pinyin、date 或 modified / --sort must be name, "
                        "stroke, pinyin, date or modified")
                << '\n';
      return kExitBadInput;
    }
  }
  // The chart to add is read first: birth data that cannot be used make no
  // new library file.
  ChartState s;
  if (sub == "add") {
    if (!needArgs(0, 0)) return kExitBadInput;
    if (std::optional<int> rc = LoadBirthData(args, s)) return *rc;
  }
  library::Status st;
  std::unique_ptr<ChartLibrary> lib = OpenLibrary(args, st, sub == "add" || sub == "import");
  // The user's library before its first chart lists, finds and exports
  // nothing (and is not made by it).
  const bool none = !lib && st.noSuchChart && (sub == "list" || sub == "find" || sub == "export");
  if (!lib && !none) return TellStatus(st);

  if (sub == "list" || sub == "find") {
    if (sub == "list" ? !needArgs(0, 0) : !needArgs(1, 1000)) return kExitBadInput;
    std::string query;
    for (const std::string& w : rest) query += w + " ";
    std::vector<ChartRecord> found;
    if (lib) found = lib->Find(query, sort, 0, &st);
    if (!st && lib) return TellStatus(st);
    if (args.Has("json")) {
      std::cout << '[';
      for (std::size_t i = 0; i < found.size(); ++i)
        std::cout << (i ? ",\n  " : "\n  ") << RecordJson(found[i]);
      std::cout << (found.empty() ? "]\n" : "\n]\n");
      return kExitOk;
    }
    for (const ChartRecord& r : found) std::cout << RecordLine(r) << '\n';
    return kExitOk;
  }
  if (sub == "add") {
    ChartRecord r;
    r.fields = BirthFieldsOf(
        s, args.Has("chart") || !args.Has("zone") ? PlainForm(s.BirthZone) : args.Get("zone"));
    r.notes = args.Get("notes");
    r.tags = library::SplitTags(args.Get("tags"));
    std::int64_t dup = 0;
    if (!(st = lib->Add(r, &dup))) return TellStatus(st);
    if (dup)
      std::cout << XhTr("xh::cli::Message", "已在資料庫中 / already in the library") << '\t' << dup
                << '\n';
    else std::cout << XhTr("xh::cli::Message", "已加入 / added") << '\t' << r.id << '\n';
    return kExitOk;
  }
  if (sub == "import") {
    if (!needArgs(1, 100000)) return kExitBadInput;
    // A long import tells how far it has come, on a terminal only (a file or
    // a pipe that stderr goes to gets the messages alone).
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    const auto progress = [terminal](std::size_t done, std::size_t total) {
      if (terminal && done > 0 && done < total && done % kImportProgressEvery == 0)
        std::cerr << FillArgs(XhTr("xh::cli::Message", "匯入中 %1 / %2 筆 / importing %1 of %2 records"),
                              {std::to_string(done), std::to_string(total)})
                  << std::endl;
    };
    // The files are read a piece at a time: a file of a million records is
    // imported without holding them all.
    const library::StreamedImport rep = library::ImportPaths(
        *lib, rest, progress, [](const std::string& line) { std::cout << line << '\n'; });
    if (!rep.status) return TellStatus(rep.status);
    // Nothing kept because every record was refused (none was already in
    // the library): a fault of the input, told with the count; each
    // record's reason is in its line above.
    const std::size_t records = rep.imported + rep.skipped;
    if (rep.imported == 0 && records > 0 && rep.existing == 0) {
      std::cerr << FillArgs(XhTr("xh::cli::Message",
                                 "沒有匯入任何命盤：%1 筆都無法使用 (原因見各行) / nothing imported: "
                                 "all %1 records refused (reasons in their lines)"),
                            {std::to_string(records)})
                << '\n';
      return kExitBadInput;
    }
    return rep.unreadablePath ? kExitBadInput : kExitOk;
  }
  if (sub == "export") {
    if (!needArgs(0, 0)) return kExitBadInput;
    if (!args.Has("aaf") && !args.Has("csv") && !args.Has("charts")) {
      std::cerr << XhTr("xh::cli::Message",
                        "export 需要 --aaf 檔、--csv 檔或 --charts 資料夾 / export needs --aaf FILE, "
                        "--csv FILE or --charts DIR")
                << '\n';
      return kExitBadInput;
    }
    for (const char* name : {"aaf", "csv", "charts"}) {
      if (args.Has(name) && args.Get(name).empty()) {
        std::cerr << FillArgs(XhTr("xh::cli::Message", "--%1 需要檔名 / needs a file name"), {name})
                  << '\n';
        return kExitBadInput;
      }
    }
    std::vector<ChartRecord> all;
    if (lib && !(st = lib->ForEach([&](const ChartRecord& r) { all.push_back(r); })))
      return TellStatus(st);
    if (args.Has("aaf") && !(st = library::WriteFileAtomically(args.Get("aaf"), library::AafText(all))))
      return TellStatus(st);
    if (args.Has("csv") && !(st = library::WriteFileAtomically(args.Get("csv"), library::CsvText(all))))
      return TellStatus(st);
    if (args.Has("charts")) {
      if (!(st = library::WriteChartFolder(args.Get("charts"), all))) return TellStatus(st);
      if (!st.message.empty()) std::cerr << st.message << '\n';
    }
    std::cout << FillArgs(XhTr("xh::cli::Message", "已匯出 %1 張命盤 / exported %1 charts"),
                          {std::to_string(all.size())})
              << '\n';
    return kExitOk;
  }
  if (sub == "remove") {
    if (!needArgs(1, 1)) return kExitBadInput;
    const std::optional<std::int64_t> id = LibraryId(rest[0]);
    if (!id) {
      std::cerr << XhTr("xh::cli::Message", "編號須為正整數 / the id must be a positive whole number: ")
                << rest[0] << '\n';
      return kExitBadInput;
    }
    if (!(st = lib->Remove(*id))) {
      std::cerr << st.message << '\n';
      // An id that is not there is the user's; a file that cannot be
      // written (read-only, another program's lock) the system's.
      return st.noSuchChart ? kExitBadInput : kExitFailure;
    }
    std::cout << XhTr("xh::cli::Message", "已刪除 / removed") << '\t' << *id << '\n';
    return kExitOk;
  }
  std::cerr << XhTr("xh::cli::Message", "不認識的子命令 / unknown subcommand: library ") << sub << '\n';
  return kExitBadInput;
}

constexpr OptionInfo kBatchOptions[] = {
    {"threads", true, XH_TR_NOOP("xh::cli::Help", "同時計算的執行緒數 (預設為全部核心)"),
     "worker threads (default: every core)"},
};

int RunBatch(int argc, char** argv, int first) {
  const auto lists = {std::span<const OptionInfo>(kDbOption),
                      std::span<const OptionInfo>(kBatchOptions)};
  SplitArgs split = Split(argc, argv, first, lists);
  Args args;
  if (std::optional<std::string> err = ParseArgs(static_cast<int>(split.options.size()),
                                                 split.options.data(), 1, lists, args)) {
    std::cerr << *err << '\n';
    return kExitBadInput;
  }
  if (args.Has("help")) {
    PrintCommandHelp(
        std::cout, "batch",
        XH_TR_NOOP("xh::cli::Help",
                   "xingheng-cli batch 檔案… (AAF 或 CSV) 或 xingheng-cli batch --db 資料庫:\n"
                   "以全部核心計算每筆記錄的本命盤, 每張命盤印一行 JSON (natal --json 的欄位,\n"
                   "前面加上 id 與 name)。無法計算的記錄印出含 error 的一行, 其餘照算;\n"
                   "有這種記錄時結束碼為 2。"),
        "xingheng-cli batch FILE... (AAF or CSV) or xingheng-cli batch --db PATH:\n"
        "the natal chart of every record on every core, one JSON line per chart (the\n"
        "members of natal --json after id and name). A record that cannot be\n"
        "computed gives a line with its error and the run goes on; the exit status\n"
        "is then 2.",
        lists);
    return kExitOk;
  }
  int threads = 0;
  if (args.Has("threads") && (!WholeNumber(args.Get("threads"), threads) || threads < 1)) {
    std::cerr << XhTr("xh::cli::Message",
                      "--threads 須為正整數 / --threads must be a positive whole number")
              << '\n';
    return kExitBadInput;
  }
  if (split.positional.empty() && !args.Has("db")) {
    std::cerr << XhTr("xh::cli::Message",
                      "batch 需要 AAF/CSV 檔或 --db 資料庫 / batch needs AAF or CSV files, or --db PATH")
              << '\n';
    return kExitBadInput;
  }
  // The records are read on one thread, computed on the others and written
  // here in their order, a few pieces of each at a time: a library or a
  // file of a million charts is computed without holding them all.
  library::Status st;
  std::unique_ptr<ChartLibrary> lib;
  if (split.positional.empty()) {
    lib = OpenLibrary(args, st, false);
    if (!lib) return TellStatus(st);
  }
  const auto read = [&](const library::BatchHand& hand) {
    if (lib) {
      library::BatchPiece piece;
      st = lib->ForEach([&](const ChartRecord& r) {
        piece.records.push_back({r.id, r.fields.name, r.fields, {}});
        if (piece.records.size() == library::kBatchPieceRecords) hand(std::exchange(piece, {}));
      });
      if (!piece.records.empty()) hand(std::move(piece));
      return;
    }
    const auto batchRecord = [](std::int64_t id, library::SourceRecord& s) {
      library::BatchRecord b;
      b.id = id;
      if (s.record) {
        b.name = s.record->fields.name;
        b.fields = std::move(s.record->fields);
      } else {
        b.name = s.source;
        b.problem = s.problem;
      }
      return b;
    };
    std::int64_t n = 0;
    for (const std::string& p : split.positional) {
      library::StreamInputPath(p, library::kBatchPieceRecords, [&](library::InputPiece&& in) {
        library::BatchPiece piece;
        const std::int64_t first = n;
        n += static_cast<std::int64_t>(in.records);
        if (in.parse) {
          // Parsed on the worker that computes it.
          piece.make = [parse = std::move(in.parse), first, batchRecord] {
            std::vector<library::SourceRecord> src = parse();
            std::vector<library::BatchRecord> out;
            out.reserve(src.size());
            for (std::size_t k = 0; k < src.size(); ++k)
              out.push_back(batchRecord(first + static_cast<std::int64_t>(k) + 1, src[k]));
            return out;
          };
        } else {
          piece.records.reserve(in.parsed.size());
          for (std::size_t k = 0; k < in.parsed.size(); ++k)
            piece.records.push_back(batchRecord(first + static_cast<std::int64_t>(k) + 1, in.parsed[k]));
        }
        hand(std::move(piece));
        return true;
      });
    }
  };
  const std::size_t errors = library::RunBatchStream(
      read, static_cast<unsigned>(threads),
      [](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); });
  std::fflush(stdout);
  if (!st) return TellStatus(st);
  return errors ? kExitBadInput : kExitOk;
}

}  // namespace

const Command& LibraryCommand() {
  static const Command c{
      "library", XH_TR_NOOP("xh::cli::Help", "命盤資料庫: list、find、add、import、export、remove"),
      "the chart library: list, find, add, import, export, remove", RunLibrary};
  return c;
}

const Command& BatchCommand() {
  static const Command c{
      "batch",
      XH_TR_NOOP("xh::cli::Help", "以全部核心計算 AAF/CSV 檔或資料庫每筆記錄的本命盤 (JSON 行)"),
      "natal charts of every record of AAF/CSV files or the library, as JSON lines", RunBatch};
  return c;
}

}  // namespace xh::cli
