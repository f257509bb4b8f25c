// The chart library: every chart a practitioner keeps, in one SQLite
// database file. A chart row keeps the ten birth fields exactly as typed
// (texts) and the seconds of the time when an import gave them, the atlas place and IANA zone when the atlas filled them, the
// zone's abbreviation when an import named one, notes, tags, and the
// created and modified times.
//
// The file's schema carries its version (user_version) and is upgraded step
// by step when it is opened; a file of a newer version, or one that is not
// a chart library, is refused with a message and left untouched. Foreign
// keys are on, the write-ahead log lets the window and the command line use
// the same file at once, and a writer waits up to a few seconds for the
// other before it is told to retry. SQLite's write lock is no queue: a
// waiting writer gets it only when it asks in a gap between two of the
// other's transactions, so the wait asks every millisecond (SQLite's own
// sleeps grow to a tenth of a second and can miss every gap of a writer
// that commits and begins again at once). Every change is one transaction.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/birth_input.h"

struct sqlite3;

namespace xh::library {

struct StatementCache;

// One chart of the library.
struct ChartRecord {
  std::int64_t id = 0;     // 0 until stored
  BirthFields fields;      // the ten fields as typed
  std::string atlasPlace;  // the atlas entry that filled the place, or empty
  std::string ianaZone;    // the IANA zone the atlas gave, or empty
  std::string zoneName;    // the zone's abbreviation (CET, LMT) of an import, or empty
  std::string notes;
  std::vector<std::string> tags;
  std::string created, modified;  // UTC, "2026-12-22T07:15:00Z"
};

// Outcome of a library operation: ok, or a message for the user (in the
// window's language). busy marks a write that could not wait for another
// program's: the user may simply retry.
struct Status {
  bool ok = true;
  std::string message;
  bool busy = false;
  bool noSuchChart = false;  // the id asked for is not in the library
  // The path names nothing that can be a library file (a folder, a device,
  // a loop of links): the user's to mend, not the system's.
  bool badPath = false;
  explicit operator bool() const { return ok; }
};

// Name: by the characters' code points (the order of earlier versions);
// Stroke: by the number of strokes (ICU's stroke collation of Chinese);
// Pinyin: by the names' pinyin (ICU's pinyin collation).
enum class SortBy { Name, BirthDate, Modified, Stroke, Pinyin };

// The rows of a search the window shows at first (more as it is scrolled).
inline constexpr std::size_t kFindPage = 200;

// A chart whose birth time is not known (時辰不詳) carries this tag: its time
// fields hold the moment it is computed for (noon, or sunrise: a time other
// than 12:00), and an AAF export writes its time as unknown (*). The tag is
// the chart's flag: a chart read with it has fields.timeUnknown set, and a
// chart added with fields.timeUnknown set gets it. True when either says so.
inline constexpr const char* kTimeUnknownTag = "時辰不詳";
bool TimeUnknown(const ChartRecord& c);

// The schema version this program writes.
inline constexpr int kSchemaVersion = 4;

// The SQL of each upgrade step: element k brings a file from version k to
// version k + 1 (element 0 creates the first version).
const std::vector<std::string>& SchemaSteps();

// The library file of the user's data folder: $XDG_DATA_HOME (or
// ~/.local/share) /xingheng/charts.sqlite.
std::string DefaultLibraryPath();

// "Same name, moment and place": the name, the birth moment in universal
// time to the minute, longitude and latitude to the minute. Empty when the
// fields cannot be computed.
std::string ChartIdentity(const BirthFields& f);

// The Julian day (UT) of the birth fields as the natal computation reads
// them, or nothing when they cannot be computed.
std::optional<double> BirthJulianDay(const BirthFields& f);

class ChartLibrary {
 public:
  // Opens (and creates, with its folder, when missing) the library at path,
  // upgrading an older schema. Nothing on failure, with status saying why.
  // A write waits up to busyMs for another program's write to end.
  // readOnly: the file is only read (it may not be written, nor its folder:
  // a library on a read-only disk); nothing is created, an older schema is
  // refused instead of upgraded, and every write fails.
  static std::unique_ptr<ChartLibrary> Open(const std::string& path, Status& status, int busyMs = 5000,
                                            bool readOnly = false);
  ~ChartLibrary();
  ChartLibrary(const ChartLibrary&) = delete;
  ChartLibrary& operator=(const ChartLibrary&) = delete;

  const std::string& Path() const { return path_; }

  // Adds a chart in one transaction; its id is put into r. A chart of the
  // same name, moment and place is not added again: duplicateOf then holds
  // the id of the one already there.
  Status Add(ChartRecord& r, std::int64_t* duplicateOf = nullptr);

  // Adds many charts in one transaction (an import). For each record,
  // added(i, id) or skipped(i, existing id) is called; progress(done,
  // total) between records may return false to stop (nothing is then
  // kept). On failure nothing of the batch is kept.
  struct AddManyCallbacks {
    std::function<void(std::size_t index, std::int64_t id)> added;
    std::function<void(std::size_t index, std::int64_t existing)> duplicate;
    std::function<bool(std::size_t done, std::size_t total)> progress;
  };
  Status AddMany(std::vector<ChartRecord>& records, const AddManyCallbacks& cb);

  // An import too large to hold at once, in one transaction all the same:
  // BeginImport, ImportOne for each record (a chart already there is not
  // added: existing then holds its id), then EndImport(true) keeps them and
  // EndImport(false), or closing the library first, keeps none. The file's
  // pages are not mapped into memory meanwhile, so that the import's
  // memory stays that of the cache.
  Status BeginImport();
  Status ImportOne(ChartRecord& r, std::int64_t& existing, bool& inserted);
  Status EndImport(bool keep);

  std::optional<ChartRecord> Get(std::int64_t id, Status* status = nullptr);
  Status Remove(std::int64_t id);
  // Replaces the notes and tags of a chart (one transaction).
  Status SetNotesAndTags(std::int64_t id, const std::string& notes,
                         const std::vector<std::string>& tags);

  // Charts whose name, place, notes or tags hold every word of query (all
  // charts for an empty query), sorted; at most limit rows (0: all). The
  // variants the atlas folds (台 and 臺) find each other.
  std::vector<ChartRecord> Find(const std::string& query, SortBy sort, std::size_t limit,
                                Status* status = nullptr);
  std::int64_t Count();

  // The recently opened charts, the latest first.
  Status MarkOpened(std::int64_t id);
  std::vector<ChartRecord> Recent(std::size_t count = 10);

  // Every chart in id order, one at a time.
  Status ForEach(const std::function<void(const ChartRecord&)>& fn);

  // SQLite's check of the file's pages and indexes (PRAGMA quick_check):
  // a damaged file is told with the first fault found. Every write checks
  // the file first (once per opening): a damaged file takes no writes,
  // which would spread the damage or be lost with it.
  Status Check();

 private:
  ChartLibrary(sqlite3* db, std::string path);
  Status Upgrade();
  // The checks of Upgrade() without a write: the schema must be this
  // program's.
  Status CheckReadOnlySchema();
  // The search rows of the charts an import adds, made together when the
  // last is in (one statement of the full-text index instead of one per
  // chart, each of which writes the index out): the charts after the
  // highest id there was, and any added below it.
  struct PendingSearch {
    std::int64_t after = 0;
    std::vector<std::int64_t> below;
    std::int64_t nextChange = 1;  // the change_seq of the next chart added
  };
  Status StartPendingSearch(PendingSearch& p);
  Status WritePendingSearch(const PendingSearch& p);
  // pending: the search row waits there; nullptr: it is made at once.
  Status InsertOne(ChartRecord& r, std::int64_t* duplicateOf, bool& inserted,
                   PendingSearch* pending = nullptr);
  // fresh: the chart was just added (no old tags to replace).
  Status WriteTags(std::int64_t id, const std::vector<std::string>& tags, bool fresh);
  Status RefreshSearchRow(std::int64_t id);
  // Check(), once per opening, inside a write transaction.
  Status CheckedForWrite();

  // Waits while another connection writes: polls every millisecond until
  // busyMs have passed since the wait began.
  static int WaitForWriter(void* self, int count);

  sqlite3* db_;
  std::string path_;
  std::unique_ptr<StatementCache> cache_;
  int busyMs_ = 0;
  std::chrono::steady_clock::time_point waitStart_;
  bool checked_ = false;
  bool importing_ = false;
  PendingSearch importSearch_;
};

// Whether a search holds a letter or a digit of any script: one of only
// punctuation and blanks ("，", "-") looks for nothing a user means.
bool HasSearchWords(const std::string& query);

// Tags typed as one text: separated by commas, semicolons or the Chinese
// comma, blanks around each removed, empty ones and repeats dropped.
std::vector<std::string> SplitTags(const std::string& text);
std::string JoinTags(const std::vector<std::string>& tags);

}  // namespace xh::library
