// The chart library's speed: importing AAF records, searching a library of
// 100,000 charts as the window does, and the batch computation over many
// records and threads. The births (date, time, place, zone) are drawn from a
// fixed table of different charts (chart/tests/varied_births.h); the names
// and places named follow a pattern the searches look for. Run from data/
// (planet.dat).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>


#include <filesystem>
#include <thread>

#include "chart/tests/varied_births.h"
#include "library/batch.h"
#include "library/chart_library.h"
#include "library/formats.h"

namespace {

namespace fs = std::filesystem;
using namespace xh::library;

fs::path TempDir() {
  const fs::path d = fs::temp_directory_path() / ("xh-library-bench-" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

const char* const kSurnames[] = {"王", "李", "張", "劉", "陳", "楊", "黃", "趙", "吳", "周",
                                 "徐", "孫", "馬", "朱", "胡", "郭", "何", "林", "高", "羅"};
const char* const kGiven[] = {"小明", "美玲", "志強", "淑芬", "建國", "雅婷", "俊傑", "怡君",
                              "家豪", "佳穎", "冠宇", "欣怡", "承恩", "詩涵", "宗翰", "思妤"};
const char* const kPlaces[] = {"台北市",        "高雄市", "台中市", "Taipei", "Kandel/Pfalz, D",
                               "New York, USA", "香港",   "上海市", "台南市", "新竹市"};

const std::vector<xh::testing::VariedBirth>& Births() {
  static const std::vector<xh::testing::VariedBirth> births = xh::testing::VariedBirths();
  return births;
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// #B93's coordinates and zone: 25n03, 121e31, 8he.
std::string AafPlace(const xh::testing::VariedBirth& b) {
  const auto abs = [](int v) { return v < 0 ? -v : v; };
  return std::to_string(abs(b.latDeg)) + (b.latDeg < 0 ? "s" : "n") + TwoDigits(b.latMin) + "," +
         std::to_string(abs(b.lonDeg)) + (b.lonDeg < 0 ? "w" : "e") + TwoDigits(b.lonMin) + "," +
         std::to_string(abs(b.zone)) + (b.zone < 0 ? "hw" : "he");
}

std::string AafRecords(int n, int salt) {
  const auto& births = Births();
  std::string aaf;
  for (int i = 0; i < n; ++i) {
    const xh::testing::VariedBirth& b = births[static_cast<std::size_t>(i + salt) % births.size()];
    aaf += std::string("#A93:") + kSurnames[i % 20] + "," + kGiven[(i / 20) % 16] + std::to_string(i) +
           ",f," + std::to_string(b.day) + "." + std::to_string(b.month) + "." + std::to_string(b.year) +
           "," + std::to_string(b.hour) + ":" + TwoDigits(b.minute) + "," + kPlaces[i % 10] +
           ",TW\n#B93:*," + AafPlace(b) + ",0\n#COM:客戶 " + std::to_string(i) + "\n";
  }
  return aaf;
}

void RemoveLibraryFile(const std::string& db) {
  fs::remove(db);
  fs::remove(db + "-wal");
  fs::remove(db + "-shm");
}

// The import of the command line and the window: the AAF text read and
// each record checked and stored with its search row, in one transaction.
void BM_ImportAaf(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const fs::path dir = TempDir();
  const std::string aaf = AafRecords(static_cast<int>(n), 0);
  int run = 0;
  for (auto _ : state) {
    const std::string db = (dir / ("import" + std::to_string(run++) + ".sqlite")).string();
    Status st;
    auto lib = ChartLibrary::Open(db, st);
    const ImportReport rep = ImportRecords(*lib, ParseAaf(aaf, "bench.aaf"));
    if (rep.imported != n) state.SkipWithError("not every record was imported");
    state.PauseTiming();
    lib.reset();
    RemoveLibraryFile(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
  fs::remove_all(dir);
}
BENCHMARK(BM_ImportAaf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows of every table of a library, as plain values.
struct TableRows {
  std::string insert;                             // the INSERT with one parameter per column
  std::vector<std::vector<sqlite3_value*>> rows;  // each value with its type
  TableRows() = default;
  TableRows(TableRows&&) = default;
  TableRows(const TableRows&) = delete;
  ~TableRows() {
    for (auto& row : rows)
      for (sqlite3_value* v : row) sqlite3_value_free(v);
  }
};

// The rows an import of n records leaves, read back from a library made
// by the import.
std::vector<TableRows> ImportedRows(std::size_t n) {
  const fs::path dir = TempDir();
  const std::string db = (dir / "floor-source.sqlite").string();
  {
    Status st;
    auto lib = ChartLibrary::Open(db, st);
    ImportRecords(*lib, ParseAaf(AafRecords(static_cast<int>(n), 0), "bench.aaf"));
  }
  sqlite3* h = nullptr;
  sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  std::vector<TableRows> out;
  // The search index's own content table is filled by the INSERT into the
  // index itself.
  for (const auto& [table, select] :
       {std::pair<std::string, std::string>{"charts", "SELECT * FROM charts ORDER BY id"},
        {"tags", "SELECT * FROM tags ORDER BY id"},
        {"chart_tags", "SELECT * FROM chart_tags ORDER BY chart_id, pos"},
        {"charts_search(rowid, bi, uni)", "SELECT id, c0, c1 FROM charts_search_content ORDER BY id"}}) {
    TableRows t;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(h, select.c_str(), -1, &q, nullptr);
    const int cols = sqlite3_column_count(q);
    t.insert = "INSERT INTO " + table + " VALUES(";
    for (int c = 0; c < cols; ++c) t.insert += c ? ", ?" : "?";
    t.insert += ")";
    while (sqlite3_step(q) == SQLITE_ROW) {
      std::vector<sqlite3_value*>& row = t.rows.emplace_back();
      for (int c = 0; c < cols; ++c) row.push_back(sqlite3_value_dup(sqlite3_column_value(q, c)));
    }
    sqlite3_finalize(q);
    out.push_back(std::move(t));
  }
  sqlite3_close(h);
  fs::remove_all(dir);
  return out;
}

// The floor of the import: the same rows of the same tables and indexes
// inserted by plain SQLite, prepared statements in one transaction, on a
// connection set up as the library's (write-ahead log, cache, foreign keys).
// BM_ImportAaf over this is what the import costs beyond SQLite itself.
void BM_ImportFloor(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<TableRows> tables = ImportedRows(n);
  if (tables.front().rows.size() != n) state.SkipWithError("the import left other rows");
  const fs::path dir = TempDir();
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string db = (dir / ("floor" + std::to_string(run++) + ".sqlite")).string();
    {
      Status st;
      ChartLibrary::Open(db, st);  // the schema
    }
    state.ResumeTiming();
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(h, "PRAGMA foreign_keys = ON; PRAGMA cache_size = -65536; BEGIN IMMEDIATE", nullptr,
                 nullptr, nullptr);
    bool ok = true;
    for (const TableRows& t : tables) {
      sqlite3_stmt* ins = nullptr;
      ok = ok && sqlite3_prepare_v2(h, t.insert.c_str(), -1, &ins, nullptr) == SQLITE_OK;
      for (const std::vector<sqlite3_value*>& row : t.rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
          sqlite3_bind_value(ins, static_cast<int>(c + 1), row[c]);
        ok = ok && sqlite3_step(ins) == SQLITE_DONE;
        sqlite3_reset(ins);
      }
      sqlite3_finalize(ins);
    }
    ok = ok && sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) state.SkipWithError(sqlite3_errmsg(h));
    sqlite3_close(h);
    state.PauseTiming();
    RemoveLibraryFile(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
  fs::remove_all(dir);
}
BENCHMARK(BM_ImportFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A library of 100,000 charts, made once and removed at the end.
struct Library100kFile {
  fs::path dir = TempDir();
  std::unique_ptr<ChartLibrary> lib;
  Library100kFile() {
    Status st;
    lib = ChartLibrary::Open((dir / "search.sqlite").string(), st);
    ImportRecords(*lib, ParseAaf(AafRecords(100000, 3), "bench.aaf"));
  }
  ~Library100kFile() {
    lib.reset();
    fs::remove_all(dir);
  }
};

ChartLibrary& Library100k() {
  static Library100kFile file;
  return *file.lib;
}

// The window asks for this many rows of a search at a time (more as the
// list is scrolled).
constexpr std::size_t kWindowRows = kFindPage;

void BM_Search100k(benchmark::State& state, const char* query, SortBy sort) {
  ChartLibrary& lib = Library100k();
  if (lib.Count() != 100000) state.SkipWithError("library not filled");
  std::size_t rows = 0;
  for (auto _ : state) rows = lib.Find(query, sort, kWindowRows).size();
  // A search that finds nothing measures nothing.
  if (rows == 0) state.SkipWithError("the search found no chart");
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(BM_Search100k, surname_1_char, "王", SortBy::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search100k, surname_by_date, "王", SortBy::BirthDate)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search100k, place_by_name, "Kandel", SortBy::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search100k, name_2_chars, "王小", SortBy::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search100k, name_3_chars, "王小明", SortBy::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search100k, full_name, "王小明12480", SortBy::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search100k, place, "Kandel", SortBy::BirthDate)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search100k, notes_two_words, "客戶 1234", SortBy::Modified)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search100k, everything_by_name, "", SortBy::Name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search100k, everything_by_date, "", SortBy::BirthDate)
    ->Unit(benchmark::kMillisecond);

// Batch: args are the number of records and of threads (0: every core).
void BM_Batch(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto threads = static_cast<unsigned>(state.range(1));
  std::vector<BatchRecord> recs;
  const auto& births = Births();
  for (std::size_t i = 0; i < n; ++i) {
    const xh::BirthFields f = xh::testing::FieldsOf(births[i % births.size()]);
    recs.push_back({static_cast<std::int64_t>(i + 1), "測試", f, {}});
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    RunBatch(recs, threads, [&](std::string_view piece) { bytes += piece.size(); });
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Batch)
    ->ArgsProduct({{10000, 100000, 300000}, {1, 5, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
