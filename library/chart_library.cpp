#include "library/chart_library.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "chart/natal.h"
#include "civil/atlas.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/single.h"
#include "core/text.h"
#include "core/utf8.h"

namespace xh::library {

namespace {

// The statements of one prepared query, finalized on every path.
class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
  // A statement of the cache: reset, not finalized, at the end.
  explicit Stmt(sqlite3_stmt* cached, int rc) : st_(cached), rc_(rc), owned_(false) {}
  ~Stmt() {
    if (owned_) sqlite3_finalize(st_);
    else if (st_) Reset();
  }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  int prepared() const { return rc_; }
  void Text(int i, const std::string& v) {
    sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void Int(int i, std::int64_t v) { sqlite3_bind_int64(st_, i, v); }
  void Real(int i, std::optional<double> v) {
    if (v) sqlite3_bind_double(st_, i, *v);
    else sqlite3_bind_null(st_, i);
  }
  int Step() { return sqlite3_step(st_); }
  void Reset() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  std::string ColText(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, i))) : std::string();
  }
  std::int64_t ColInt(int i) const { return sqlite3_column_int64(st_, i); }

 private:
  sqlite3_stmt* st_ = nullptr;
  int rc_ = SQLITE_OK;
  bool owned_ = true;
};

Status NoSuchChart(std::int64_t id) {
  return {false, FillArgs(XhTr("xh::Library", "命盤資料庫裡沒有編號 %1 的命盤。"), {std::to_string(id)}),
          false, true};
}

Status Fail(sqlite3* db, int rc, const std::string& path) {
  Status s;
  s.ok = false;
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    s.busy = true;
    s.message = FillArgs(XhTr("xh::Library", "命盤資料庫正由另一個程式寫入，請稍後再試一次。\n%1"),
                         {path});
  } else if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
    s.message = FillArgs(
        XhTr("xh::Library",
             "命盤資料庫檔案已損壞，或不是命盤資料庫，無法使用：\n%1\n命盤檔仍可照常開啟與儲存。"),
        {path});
  } else if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
             primary == SQLITE_IOERR || primary == SQLITE_FULL) {
    const char* why = primary == SQLITE_READONLY ? XhTr("xh::Library", "檔案或所在的資料夾是唯讀的")
                      : primary == SQLITE_CANTOPEN ? XhTr("xh::Library", "無法開啟或建立檔案")
                      : primary == SQLITE_PERM     ? XhTr("xh::Library", "沒有存取權限")
                      : primary == SQLITE_FULL     ? XhTr("xh::Library", "磁碟已滿")
                                                   : XhTr("xh::Library", "讀寫檔案時發生錯誤");
    s.message = FillArgs(XhTr("xh::Library", "無法讀寫命盤資料庫檔案：\n%1\n(%2)"), {path, why});
  } else {
    s.message = FillArgs(XhTr("xh::Library", "命盤資料庫錯誤：%1\n%2"),
                         {db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), path});
  }
  return s;
}

Status Exec(sqlite3* db, const char* sql, const std::string& path) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Status{} : Fail(db, rc, path);
}

// A write transaction: BEGIN IMMEDIATE takes the write lock at once (so
// two writers queue instead of failing halfway); rolled back unless
// committed.
class Transaction {
 public:
  Transaction(sqlite3* db, const std::string& path) : db_(db), path_(path) {
    status_ = Exec(db_, "BEGIN IMMEDIATE", path_);
    open_ = status_.ok;
  }
  ~Transaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  const Status& begun() const { return status_; }
  Status Commit() {
    Status s = Exec(db_, "COMMIT", path_);
    if (s.ok) open_ = false;
    return s;
  }

 private:
  sqlite3* db_;
  const std::string& path_;
  Status status_;
  bool open_ = false;
};

// Tags no chart carries any more.
const char* const kDropUnusedTags =
    "DELETE FROM tags WHERE NOT EXISTS (SELECT 1 FROM chart_tags ct WHERE ct.tag_id = tags.id)";

const char* kColumns =
    "c.id, c.name, c.place, c.year, c.month, c.day, c.hour, c.minute, c.zone, c.longitude, "
    "c.latitude, c.atlas_place, c.iana_zone, c.zone_name, c.notes, c.created, c.modified, "
    "(SELECT group_concat(name, char(31)) FROM (SELECT t.name AS name FROM chart_tags ct "
    "JOIN tags t ON t.id = ct.tag_id WHERE ct.chart_id = c.id ORDER BY ct.pos)), c.second";

ChartRecord RowRecord(const Stmt& q) {
  ChartRecord r;
  r.id = q.ColInt(0);
  BirthFields& f = r.fields;
  f.name = q.ColText(1);
  f.place = q.ColText(2);
  f.year = q.ColText(3);
  f.month = q.ColText(4);
  f.day = q.ColText(5);
  f.hour = q.ColText(6);
  f.minute = q.ColText(7);
  f.zone = q.ColText(8);
  f.longitude = q.ColText(9);
  f.latitude = q.ColText(10);
  r.atlasPlace = q.ColText(11);
  r.ianaZone = q.ColText(12);
  r.zoneName = q.ColText(13);
  r.notes = q.ColText(14);
  r.created = q.ColText(15);
  r.modified = q.ColText(16);
  f.second = q.ColText(18);
  const std::string tags = q.ColText(17);
  std::size_t b = 0;
  while (b < tags.size()) {
    std::size_t e = tags.find('\x1f', b);
    if (e == std::string::npos) e = tags.size();
    r.tags.push_back(tags.substr(b, e - b));
    b = e + 1;
  }
  // The tag 時辰不詳 is the chart's flag; its time is the moment it was
  // computed for: noon when it holds 12:00, otherwise sunrise.
  if (TimeUnknown(r)) {
    const std::optional<double> h = ParseNumber(f.hour), m = ParseNumber(f.minute);
    f.timeUnknown = h && m && *h == 12 && *m == 0 ? TimeUnknown::Noon : TimeUnknown::Sunrise;
  }
  return r;
}

// The birth fields stored into a chart state as the birth data dialog
// stores them; nothing when a field cannot be used.
std::optional<ChartState> FieldsState(const BirthFields& f) {
  ChartState s;
  if (StoreBirthFields(s, f)) return std::nullopt;
  return s;
}

// A term of the search as an FTS5 phrase.
std::string Phrase(const std::string& term) {
  std::string out = "\"";
  for (char c : term) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string LikePattern(const std::string& term) {
  std::string out = "%";
  for (char c : term) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out + "%";
}

// Characters that take part in a word of the search: letters and digits
// of any script, not the blanks and punctuation.
bool WordChar(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (c >= 0x2000 && c <= 0x206F) return false;  // general punctuation
  if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation, the ideographic space
  if (c >= 0xFF00 && c <= 0xFF0F) return false;  // full-width punctuation
  if (c >= 0xFF1A && c <= 0xFF20) return false;
  return c != 0xA0;
}

char32_t CodePoint(std::string_view s, std::size_t i, std::size_t n) {
  const auto b = [&](std::size_t k) {
    return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]));
  };
  if (n == 1) return b(0);
  if (n == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (n == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// The search index holds two texts of a chart (its name, place, notes and
// tags): the pairs of neighbouring characters of each word, in order, and
// the single characters. A word of two characters or more is found as the
// phrase of its pairs, a single character as itself, so a surname of one
// character and a place of many are both looked up in the index. A token
// no query forms stands between words so that no phrase runs across them.
constexpr const char* kWordBreak = "xhwordbreak";

// The words of a text: runs of letters and digits.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8CharBytes(s, i);
    if (WordChar(CodePoint(s, i, n))) {
      if (start == std::string_view::npos) start = i;
    } else if (start != std::string_view::npos) {
      out.push_back(s.substr(start, i - start));
      start = std::string_view::npos;
    }
    i += n;
  }
  if (start != std::string_view::npos) out.push_back(s.substr(start));
  return out;
}

// The pairs of a word ("王小明" -> "王小 小明"); a word of one character is
// itself.
std::string Pairs(std::string_view w) {
  std::string out;
  std::size_t prev = std::string_view::npos;
  for (std::size_t i = 0; i < w.size();) {
    const std::size_t n = Utf8CharBytes(w, i);
    if (prev != std::string_view::npos) {
      if (!out.empty()) out += ' ';
      out.append(w.substr(prev, i + n - prev));
    }
    prev = i;
    i += n;
  }
  return out.empty() ? std::string(w) : out;
}

std::string SingleChars(std::string_view w) {
  std::string out;
  for (std::size_t i = 0; i < w.size();) {
    const std::size_t n = Utf8CharBytes(w, i);
    if (!out.empty()) out += ' ';
    out.append(w.substr(i, n));
    i += n;
  }
  return out;
}

// xh_pairs(text) and xh_chars(text): the two texts of the index. A search
// row asks for both of the same text, one after the other: the words are
// split once for the two.
void IndexFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  struct Texts {
    std::string text, pairs, chars;
    bool made = false;
  };
  thread_local Texts last;
  const bool pairs = sqlite3_user_data(ctx) != nullptr;
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const std::string_view text = p ? std::string_view(
                                        p, static_cast<std::size_t>(sqlite3_value_bytes(argv[0])))
                                  : std::string_view();
  if (!last.made || text != last.text) {
    last.made = false;
    last.text.assign(text);
    last.pairs.clear();
    last.chars.clear();
    const std::string folded = FoldTai(text);
    for (std::string_view w : Words(folded)) {
      if (!last.chars.empty()) {
        last.pairs += std::string(" ") + kWordBreak + " ";
        last.chars += ' ';
      }
      last.pairs += Pairs(w);
      last.chars += SingleChars(w);
    }
    last.made = true;
  }
  const std::string& out = pairs ? last.pairs : last.chars;
  sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// The index query of one typed term: each of its words, as the phrase of
// its pairs or as one character.
std::string TermQuery(const std::string& typed) {
  const std::string term = FoldTai(typed);
  std::string q;
  for (std::string_view w : Words(term)) {
    if (!q.empty()) q += " AND ";
    q += Utf8Length(w) == 1 ? "uni : " + Phrase(std::string(w)) : "bi : " + Phrase(Pairs(w));
  }
  return q;
}

}  // namespace

// The statements an import runs for every record, prepared once.
struct StatementCache {
  // Looked up by the text itself, without a copy of it for each statement
  // run.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, sqlite3_stmt*, Hash, std::equal_to<>> statements;
  ~StatementCache() {
    for (auto& [sql, st] : statements) sqlite3_finalize(st);
  }
};

namespace {

Stmt Cached(sqlite3* db, StatementCache& cache, const char* sql) {
  const std::string_view key(sql);
  auto it = cache.statements.find(key);
  if (it == cache.statements.end()) it = cache.statements.emplace(std::string(key), nullptr).first;
  sqlite3_stmt*& st = it->second;
  int rc = SQLITE_OK;
  if (!st) rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    cache.statements.erase(it);
    return Stmt(nullptr, rc);
  }
  return Stmt(st, rc);
}

}  // namespace

const std::vector<std::string>& SchemaSteps() {
  static const std::vector<std::string> steps = {
      // Version 1: the charts and their tags.
      "CREATE TABLE charts ("
      "  id INTEGER PRIMARY KEY,"
      "  name TEXT NOT NULL, place TEXT NOT NULL,"
      "  year TEXT NOT NULL, month TEXT NOT NULL, day TEXT NOT NULL,"
      "  hour TEXT NOT NULL, minute TEXT NOT NULL, zone TEXT NOT NULL,"
      "  longitude TEXT NOT NULL, latitude TEXT NOT NULL,"
      "  atlas_place TEXT NOT NULL DEFAULT '', iana_zone TEXT NOT NULL DEFAULT '',"
      "  notes TEXT NOT NULL DEFAULT '',"
      "  birth_jd REAL,"
      "  identity TEXT NOT NULL UNIQUE,"
      "  created TEXT NOT NULL, modified TEXT NOT NULL,"
      "  change_seq INTEGER NOT NULL DEFAULT 0);"
      "CREATE INDEX charts_name ON charts(name COLLATE NOCASE);"
      "CREATE INDEX charts_birth ON charts(birth_jd);"
      "CREATE INDEX charts_changed ON charts(change_seq);"
      "CREATE TABLE tags (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
      "CREATE TABLE chart_tags ("
      "  chart_id INTEGER NOT NULL REFERENCES charts(id) ON DELETE CASCADE,"
      "  tag_id INTEGER NOT NULL REFERENCES tags(id) ON DELETE CASCADE,"
      "  pos INTEGER NOT NULL,"
      "  PRIMARY KEY (chart_id, tag_id)) WITHOUT ROWID;"
      "CREATE INDEX chart_tags_tag ON chart_tags(tag_id);",
      // Version 2: the zone's abbreviation, the recently opened charts and
      // the full-text search over names, places, notes and tags.
      "ALTER TABLE charts ADD COLUMN zone_name TEXT NOT NULL DEFAULT '';"
      "CREATE TABLE recent ("
      "  chart_id INTEGER PRIMARY KEY REFERENCES charts(id) ON DELETE CASCADE,"
      "  seq INTEGER NOT NULL);"
      "CREATE INDEX recent_seq ON recent(seq);"
      "CREATE VIRTUAL TABLE charts_search USING fts5(bi, uni, tokenize = 'unicode61');"
      "INSERT INTO charts_search(rowid, bi, uni)"
      "  SELECT id, xh_pairs(words), xh_chars(words) FROM"
      "  (SELECT c.id AS id, c.name || char(10) || c.place || char(10) || c.notes || char(10) ||"
      "     coalesce((SELECT group_concat(t.name, char(10)) FROM chart_tags ct"
      "               JOIN tags t ON t.id = ct.tag_id WHERE ct.chart_id = c.id), '') AS words"
      "   FROM charts c);"
      "CREATE TRIGGER charts_search_delete AFTER DELETE ON charts BEGIN"
      "  DELETE FROM charts_search WHERE rowid = old.id;"
      "END;",
      // Version 3: the seconds of the birth time (an import's 08:37:30);
      // empty for every chart before.
      "ALTER TABLE charts ADD COLUMN second TEXT NOT NULL DEFAULT '';",
      // Version 4: the search index again, its texts with the variants
      // folded (台 for 臺), so that either finds both.
      "DELETE FROM charts_search;"
      "INSERT INTO charts_search(rowid, bi, uni)"
      "  SELECT id, xh_pairs(words), xh_chars(words) FROM"
      "  (SELECT c.id AS id, c.name || char(10) || c.place || char(10) || c.notes || char(10) ||"
      "     coalesce((SELECT group_concat(t.name, char(10)) FROM chart_tags ct"
      "               JOIN tags t ON t.id = ct.tag_id WHERE ct.chart_id = c.id), '') AS words"
      "   FROM charts c);",
  };
  return steps;
}

std::string DefaultLibraryPath() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute()) {
    base = x;
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    base = fs::path(h) / ".local" / "share";
  } else {
    base = fs::current_path();
  }
  return (base / "xingheng" / "charts.sqlite").string();
}

namespace {

// The Julian day (UT) of birth fields already stored into a chart state,
// read as the natal computation reads them.
double StateJulianDay(const ChartState& s) {
  const float y = *FieldToSingle(s.BirthYear);
  const float mo = *FieldToSingle(s.BirthMonth);
  const float d = *FieldToSingle(s.BirthDay);
  const float hour = *FieldToSingle(s.BirthHour);
  const float minute = *FieldToSingle(s.BirthMinute);
  const float t = Sng(static_cast<double>(hour) + static_cast<double>(minute) / 100);
  double ut = static_cast<double>(DmToDeg(t)) - static_cast<double>(DmToDeg(s.BirthZone));
  if (const std::optional<float> sec = FieldToSingle(s.BirthSecond); sec && *sec != 0)
    ut += static_cast<double>(*sec) / 3600;
  return JulianDay(y, mo, d, Sng(ut));
}

std::string StateIdentity(const std::string& name, const ChartState& s, double jd) {
  const auto minutes = [](const FieldValue& v) {
    return std::llround(static_cast<double>(DmToDeg(*FieldToSingle(v))) * 60);
  };
  return name + '\x1f' + std::to_string(std::llround(jd * 1440)) + '\x1f' +
         std::to_string(minutes(s.BirthLong)) + '\x1f' + std::to_string(minutes(s.BirthLat));
}

}  // namespace

std::optional<double> BirthJulianDay(const BirthFields& f) {
  const std::optional<ChartState> s = FieldsState(f);
  if (!s) return std::nullopt;
  return StateJulianDay(*s);
}

std::string ChartIdentity(const BirthFields& f) {
  const std::optional<ChartState> s = FieldsState(f);
  if (!s) return {};
  return StateIdentity(f.name, *s, StateJulianDay(*s));
}

bool TimeUnknown(const ChartRecord& c) {
  if (c.fields.timeUnknown != xh::TimeUnknown::Known) return true;
  for (const std::string& t : c.tags)
    if (t == kTimeUnknownTag) return true;
  return false;
}

bool HasSearchWords(const std::string& query) { return !Words(query).empty(); }

std::vector<std::string> SplitTags(const std::string& text) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  std::string cur;
  const auto flush = [&] {
    std::size_t b = 0, e = cur.size();
    while (b < e && (cur[b] == ' ' || cur[b] == '\t')) ++b;
    while (e > b && (cur[e - 1] == ' ' || cur[e - 1] == '\t')) --e;
    std::string t = cur.substr(b, e - b);
    if (!t.empty() && seen.insert(t).second) out.push_back(t);
    cur.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8CharBytes(text, i);
    const std::string_view ch(text.data() + i, n);
    if (ch == "," || ch == ";" || ch == "，" || ch == "、" || ch == "；" || ch == "\n" || ch == "\r")
      flush();
    else cur.append(ch);
    i += n;
  }
  flush();
  return out;
}

std::string JoinTags(const std::vector<std::string>& tags) {
  std::string out;
  for (const std::string& t : tags) out += (out.empty() ? "" : ", ") + t;
  return out;
}

namespace {

// ICU's collations of Chinese names: by strokes and by pinyin (where ICU
// cannot make a collator the names stay in code point order).
int CodePointOrder(void*, int na, const void* a, int nb, const void* b) {
  const int c = std::memcmp(a, b, static_cast<std::size_t>(std::min(na, nb)));
  return c != 0 ? c : na - nb;
}

int Collate(void* collator, int na, const void* a, int nb, const void* b) {
  UErrorCode err = U_ZERO_ERROR;
  const UCollationResult r = ucol_strcollUTF8(static_cast<UCollator*>(collator),
                                              static_cast<const char*>(a), na,
                                              static_cast<const char*>(b), nb, &err);
  if (U_FAILURE(err)) return CodePointOrder(nullptr, na, a, nb, b);
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

void CloseCollator(void* collator) { ucol_close(static_cast<UCollator*>(collator)); }

void AddCollations(sqlite3* db) {
  for (const auto& [name, locale] : {std::pair{"xh_stroke", "zh_Hant@collation=stroke"},
                                     std::pair{"xh_pinyin", "zh@collation=pinyin"}}) {
    UErrorCode err = U_ZERO_ERROR;
    UCollator* c = ucol_open(locale, &err);
    if (U_FAILURE(err) || !c) {
      ucol_close(c);
      sqlite3_create_collation_v2(db, name, SQLITE_UTF8, nullptr, CodePointOrder, nullptr);
    } else {
      sqlite3_create_collation_v2(db, name, SQLITE_UTF8, c, Collate, CloseCollator);
    }
  }
}

// The URI of a file that nobody writes while it is open (a library on a
// read-only disk): SQLite then reads it without the write-ahead log's
// shared-memory file, which it could not make there.
std::string ImmutableUri(const std::string& path) {
  std::string out = "file:";
  for (const char c : std::filesystem::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char esc[4];
      std::snprintf(esc, sizeof esc, "%%%02X", static_cast<unsigned char>(c));
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "?immutable=1";
}

}  // namespace

std::unique_ptr<ChartLibrary> ChartLibrary::Open(const std::string& path, Status& status, int busyMs,
                                                 bool readOnly) {
  namespace fs = std::filesystem;
  status = {};
  // SQLite takes an empty name, and ":memory:", for a database that lives
  // in memory only: every chart added to it would be lost.
  if (path.empty()) {
    status = {false, XhTr("xh::Library", "沒有指定命盤資料庫檔案的路徑。"), false};
    status.badPath = true;
    return nullptr;
  }
  std::error_code ec;
  const fs::path p(path);
  (void)fs::status(p, ec);
  if (ec == std::errc::too_many_symbolic_link_levels) {
    status = {false,
              FillArgs(XhTr("xh::Library", "命盤資料庫的路徑是繞成一圈的連結，沒有指向任何檔案：\n%1"),
                       {path}),
              false};
    status.badPath = true;
    return nullptr;
  }
  if (!readOnly && p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  if (fs::exists(p, ec) && !fs::is_regular_file(p, ec)) {
    status = {false, FillArgs(XhTr("xh::Library", "命盤資料庫不是一般檔案：\n%1"), {path}), false};
    status.badPath = true;
    return nullptr;
  }
  sqlite3* db = nullptr;
  const std::string file = path == ":memory:" ? "./" + path : path;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK && readOnly) {
    // The write-ahead log's shared memory cannot be made beside a file on a
    // read-only disk: the file is then read as it is.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_READONLY) {
      sqlite3_close(db);
      db = nullptr;
      rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
  }
  if (rc != SQLITE_OK) {
    status = Fail(db, rc, path);
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<ChartLibrary> lib(new ChartLibrary(db, path));
  lib->busyMs_ = busyMs;
  sqlite3_busy_handler(db, &ChartLibrary::WaitForWriter, lib.get());
  sqlite3_extended_result_codes(db, 1);
  if (!(status = Exec(db, "PRAGMA foreign_keys = ON", path))) return nullptr;
  // A search of a large library reads many rows: keep them in memory.
  Exec(db, "PRAGMA cache_size = -65536", path);
  Exec(db, "PRAGMA mmap_size = 268435456", path);
  static int pairsTag = 1;
  sqlite3_create_function(db, "xh_pairs", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &pairsTag,
                          IndexFunction, nullptr, nullptr);
  sqlite3_create_function(db, "xh_chars", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, IndexFunction,
                          nullptr, nullptr);
  AddCollations(db);
  if (!(status = readOnly ? lib->CheckReadOnlySchema() : lib->Upgrade())) return nullptr;
  return lib;
}

ChartLibrary::ChartLibrary(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)), cache_(std::make_unique<StatementCache>()) {}

ChartLibrary::~ChartLibrary() {
  cache_.reset();
  sqlite3_close(db_);
}

int ChartLibrary::WaitForWriter(void* self, int count) {
  auto* lib = static_cast<ChartLibrary*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) lib->waitStart_ = now;
  if (now - lib->waitStart_ >= std::chrono::milliseconds(lib->busyMs_)) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}


Status ChartLibrary::Upgrade() {
  const auto version = [this](int& v) -> Status {
    Stmt q(db_, "PRAGMA user_version");
    if (q.prepared() != SQLITE_OK) return Fail(db_, q.prepared(), path_);
    const int rc = q.Step();
    if (rc != SQLITE_ROW) return Fail(db_, rc, path_);
    v = static_cast<int>(q.ColInt(0));
    return {};
  };
  int v = 0;
  if (Status s = version(v); !s) return s;
  if (v > kSchemaVersion) {
    return {false,
            FillArgs(XhTr("xh::Library",
                          "命盤資料庫是較新版本的程式建立的 (資料庫版本 %1，本程式只認得到 %2)，"
                          "為免損壞資料，不開啟它：\n%3\n請更新本程式；命盤檔仍可照常使用。"),
                     {std::to_string(v), std::to_string(kSchemaVersion), path_}),
            false};
  }
  // Another program's database is left exactly as it is (not even put
  // into the write-ahead log): a file of no version with tables, or one of
  // a version without the charts.
  {
    Stmt q(db_, v == 0
                    ? "SELECT count(*) FROM sqlite_schema"
                    : "SELECT count(*) = 0 FROM sqlite_schema WHERE type = 'table' AND name = 'charts'");
    const int rc = q.prepared() == SQLITE_OK ? q.Step() : q.prepared();
    if (rc != SQLITE_ROW) return Fail(db_, rc, path_);
    if (q.ColInt(0) != 0)
      return {false,
              FillArgs(XhTr("xh::Library", "這個檔案是別的資料庫，不是命盤資料庫，不會更動它：\n%1"),
                       {path_}),
              false};
  }
  // The write-ahead log, so that a reader never waits for a writer.
  {
    Stmt q(db_, "PRAGMA journal_mode = WAL");
    const int rc = q.prepared() == SQLITE_OK ? q.Step() : q.prepared();
    if (rc != SQLITE_ROW) return Fail(db_, rc, path_);
  }
  if (v == kSchemaVersion) return {};
  Transaction tx(db_, path_);
  if (!tx.begun()) return tx.begun();
  if (Status s = version(v); !s) return s;  // another program may have upgraded it meanwhile
  if (v == 0) {
    Stmt q(db_, "SELECT count(*) FROM sqlite_schema");
    if (q.prepared() != SQLITE_OK || q.Step() != SQLITE_ROW) return Fail(db_, q.prepared(), path_);
    if (q.ColInt(0) != 0)
      return {false,
              FillArgs(XhTr("xh::Library", "這個檔案是別的資料庫，不是命盤資料庫，不會更動它：\n%1"),
                       {path_}),
              false};
  }
  const std::vector<std::string>& steps = SchemaSteps();
  for (int k = v; k < kSchemaVersion; ++k) {
    if (Status s = Exec(db_, steps[static_cast<std::size_t>(k)].c_str(), path_); !s) return s;
    const std::string set = "PRAGMA user_version = " + std::to_string(k + 1);
    if (Status s = Exec(db_, set.c_str(), path_); !s) return s;
  }
  return tx.Commit();
}

Status ChartLibrary::CheckReadOnlySchema() {
  Stmt q(db_,
         "SELECT (SELECT user_version FROM pragma_user_version), "
         "(SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'charts')");
  const int rc = q.prepared() == SQLITE_OK ? q.Step() : q.prepared();
  if (rc != SQLITE_ROW) return Fail(db_, rc, path_);
  const std::int64_t v = q.ColInt(0);
  if (v == kSchemaVersion && q.ColInt(1) == 1) return {};
  if (v > kSchemaVersion)
    return {false,
            FillArgs(XhTr("xh::Library",
                          "命盤資料庫是較新版本的程式建立的，本程式無法讀取：\n%1\n請更新本程式。"),
                     {path_}),
            false};
  if (v > 0 && q.ColInt(1) == 1)
    return {false,
            FillArgs(XhTr("xh::Library",
                          "命盤資料庫是舊版的，須先升級才能讀取，但檔案是唯讀的：\n%1\n"
                          "請在可寫入的地方開啟一次 (例如複製一份)。"),
                     {path_}),
            false};
  return {false, FillArgs(XhTr("xh::Library", "這個檔案是別的資料庫，不是命盤資料庫：\n%1"), {path_}),
          false};
}

Status ChartLibrary::WriteTags(std::int64_t id, const std::vector<std::string>& tags, bool fresh) {
  if (fresh && tags.empty()) return {};
  if (!fresh) {
    Stmt del = Cached(db_, *cache_, "DELETE FROM chart_tags WHERE chart_id = ?1");
    del.Int(1, id);
    if (int rc = del.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
  }
  Stmt addTag = Cached(db_, *cache_, "INSERT INTO tags(name) VALUES(?1) ON CONFLICT(name) DO NOTHING");
  Stmt link = Cached(db_, *cache_,
                     "INSERT OR IGNORE INTO chart_tags(chart_id, tag_id, pos) "
                     "SELECT ?1, id, ?3 FROM tags WHERE name = ?2");
  std::int64_t pos = 0;
  for (const std::string& t : tags) {
    addTag.Text(1, t);
    if (int rc = addTag.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
    addTag.Reset();
    link.Int(1, id);
    link.Text(2, t);
    link.Int(3, pos++);
    if (int rc = link.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
    link.Reset();
  }
  if (fresh) return {};
  return Exec(db_, kDropUnusedTags, path_);
}

namespace {

// The search row of the charts the condition picks (?1), from their name,
// place, notes and tags.
std::string SearchRowsInsert(const char* condition) {
  return std::string(
             "INSERT INTO charts_search(rowid, bi, uni) "
             "SELECT id, xh_pairs(words), xh_chars(words) FROM "
             "(SELECT c.id AS id, c.name || char(10) || c.place || char(10) || c.notes || "
             "   char(10) || coalesce((SELECT group_concat(t.name, char(10)) FROM chart_tags ct "
             "   JOIN tags t ON t.id = ct.tag_id WHERE ct.chart_id = c.id), '') AS words "
             " FROM charts c WHERE ") +
         condition + ")";
}

}  // namespace

Status ChartLibrary::RefreshSearchRow(std::int64_t id) {
  {
    Stmt del = Cached(db_, *cache_, "DELETE FROM charts_search WHERE rowid = ?1");
    del.Int(1, id);
    if (int rc = del.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
  }
  static const std::string sql = SearchRowsInsert("c.id = ?1");
  Stmt ins = Cached(db_, *cache_, sql.c_str());
  ins.Int(1, id);
  if (int rc = ins.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
  return {};
}

Status ChartLibrary::StartPendingSearch(PendingSearch& p) {
  p = {};
  Stmt q = Cached(db_, *cache_,
                  "SELECT coalesce(max(id), 0), coalesce(max(change_seq), 0) + 1 FROM charts");
  if (q.prepared() != SQLITE_OK) return Fail(db_, q.prepared(), path_);
  if (int rc = q.Step(); rc != SQLITE_ROW) return Fail(db_, rc, path_);
  p.after = q.ColInt(0);
  p.nextChange = q.ColInt(1);
  return {};
}

Status ChartLibrary::WritePendingSearch(const PendingSearch& p) {
  // New charts take the id after the highest (only at the very end of the
  // ids does SQLite pick free ones below): the range holds this import's.
  {
    Stmt del = Cached(db_, *cache_, "DELETE FROM charts_search WHERE rowid > ?1");
    del.Int(1, p.after);
    if (int rc = del.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
  }
  static const std::string sql = SearchRowsInsert("c.id > ?1");
  Stmt ins = Cached(db_, *cache_, sql.c_str());
  if (ins.prepared() != SQLITE_OK) return Fail(db_, ins.prepared(), path_);
  ins.Int(1, p.after);
  if (int rc = ins.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
  for (const std::int64_t id : p.below)
    if (Status s = RefreshSearchRow(id); !s) return s;
  return {};
}

Status ChartLibrary::InsertOne(ChartRecord& r, std::int64_t* duplicateOf, bool& inserted,
                               PendingSearch* pending) {
  inserted = false;
  const BirthFields& f = r.fields;
  ChartState check;
  if (std::optional<BirthDataProblem> p = StoreBirthFields(check, f))
    return {false, BirthDataMessage(*p), false};
  const double jd = StateJulianDay(check);
  const std::string identity = StateIdentity(f.name, check, jd);
  Stmt ins = Cached(
      db_, *cache_,
      "INSERT INTO charts(name, place, year, month, day, hour, minute, zone, longitude, "
      "latitude, atlas_place, iana_zone, zone_name, notes, birth_jd, identity, created, "
      "modified, change_seq, second) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
      "?14, ?15, ?16, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), "
      "strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), "
      "coalesce(?18, (SELECT coalesce(max(change_seq), 0) + 1 FROM charts)), ?17) "
      "ON CONFLICT(identity) DO NOTHING");
  if (ins.prepared() != SQLITE_OK) return Fail(db_, ins.prepared(), path_);
  // clang-format off
  const std::string* texts[] = {&f.name,      &f.place,    &f.year,       &f.month,
                                &f.day,       &f.hour,     &f.minute,     &f.zone,
                                &f.longitude, &f.latitude, &r.atlasPlace, &r.ianaZone,
                                &r.zoneName,  &r.notes};
  // clang-format on
  for (int i = 0; i < 14; ++i) ins.Text(i + 1, *texts[i]);
  ins.Real(15, jd);
  ins.Text(16, identity);
  ins.Text(17, f.second);
  if (pending) ins.Int(18, pending->nextChange);
  if (int rc = ins.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
  if (sqlite3_changes(db_) == 0) {
    Stmt q = Cached(db_, *cache_, "SELECT id FROM charts WHERE identity = ?1");
    q.Text(1, identity);
    if (int rc = q.Step(); rc != SQLITE_ROW) return Fail(db_, rc, path_);
    if (duplicateOf) *duplicateOf = q.ColInt(0);
    return {};
  }
  r.id = sqlite3_last_insert_rowid(db_);
  inserted = true;
  // A chart without its birth time keeps that as its tag.
  if (f.timeUnknown != TimeUnknown::Known &&
      std::find(r.tags.begin(), r.tags.end(), kTimeUnknownTag) == r.tags.end())
    r.tags.push_back(kTimeUnknownTag);
  if (Status s = WriteTags(r.id, r.tags, true); !s) return s;
  if (!pending) return RefreshSearchRow(r.id);
  ++pending->nextChange;
  if (r.id <= pending->after) pending->below.push_back(r.id);
  return {};
}

Status ChartLibrary::Add(ChartRecord& r, std::int64_t* duplicateOf) {
  if (duplicateOf) *duplicateOf = 0;
  Transaction tx(db_, path_);
  if (!tx.begun()) return tx.begun();
  if (Status s = CheckedForWrite(); !s) return s;
  bool inserted = false;
  if (Status s = InsertOne(r, duplicateOf, inserted); !s) return s;
  return tx.Commit();
}

Status ChartLibrary::AddMany(std::vector<ChartRecord>& records, const AddManyCallbacks& cb) {
  Transaction tx(db_, path_);
  if (!tx.begun()) return tx.begun();
  if (Status s = CheckedForWrite(); !s) return s;
  std::vector<std::pair<std::size_t, std::int64_t>> added, dup;
  PendingSearch pending;
  if (Status s = StartPendingSearch(pending); !s) return s;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (cb.progress && !cb.progress(i, records.size()))
      return {false, XhTr("xh::Library", "匯入已取消，沒有存入任何命盤。"), false};
    std::int64_t existing = 0;
    bool inserted = false;
    if (Status s = InsertOne(records[i], &existing, inserted, &pending); !s) return s;
    if (inserted) added.emplace_back(i, records[i].id);
    else dup.emplace_back(i, existing);
  }
  if (Status s = WritePendingSearch(pending); !s) return s;
  if (Status s = tx.Commit(); !s) return s;
  // Told only once the records are kept.
  for (const auto& [i, id] : added)
    if (cb.added) cb.added(i, id);
  for (const auto& [i, id] : dup)
    if (cb.duplicate) cb.duplicate(i, id);
  if (cb.progress) cb.progress(records.size(), records.size());
  return {};
}

Status ChartLibrary::BeginImport() {
  if (importing_) return {false, XhTr("xh::Library", "匯入已在進行中。"), false};
  Exec(db_, "PRAGMA mmap_size = 0", path_);
  if (Status s = Exec(db_, "BEGIN IMMEDIATE", path_); !s) {
    Exec(db_, "PRAGMA mmap_size = 268435456", path_);
    return s;
  }
  importing_ = true;
  if (Status s = CheckedForWrite(); !s) {
    EndImport(false);
    return s;
  }
  if (Status s = StartPendingSearch(importSearch_); !s) {
    EndImport(false);
    return s;
  }
  return {};
}

Status ChartLibrary::ImportOne(ChartRecord& r, std::int64_t& existing, bool& inserted) {
  existing = 0;
  if (!importing_) return {false, XhTr("xh::Library", "匯入沒有開始。"), false};
  return InsertOne(r, &existing, inserted, &importSearch_);
}

Status ChartLibrary::EndImport(bool keep) {
  if (!importing_) return {false, XhTr("xh::Library", "匯入沒有開始。"), false};
  Status s;
  if (keep) s = WritePendingSearch(importSearch_);
  if (keep && s) s = Exec(db_, "COMMIT", path_);
  if (!keep || !s) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  importing_ = false;
  Exec(db_, "PRAGMA mmap_size = 268435456", path_);
  return s;
}

std::optional<ChartRecord> ChartLibrary::Get(std::int64_t id, Status* status) {
  const std::string sql = std::string("SELECT ") + kColumns + " FROM charts c WHERE c.id = ?1";
  Stmt q(db_, sql.c_str());
  q.Int(1, id);
  const int rc = q.Step();
  if (status) *status = {};
  if (rc == SQLITE_ROW) return RowRecord(q);
  if (status) {
    *status = rc == SQLITE_DONE ? NoSuchChart(id) : Fail(db_, rc, path_);
  }
  return std::nullopt;
}

Status ChartLibrary::Remove(std::int64_t id) {
  Transaction tx(db_, path_);
  if (!tx.begun()) return tx.begun();
  if (Status s = CheckedForWrite(); !s) return s;
  Stmt del(db_, "DELETE FROM charts WHERE id = ?1");
  del.Int(1, id);
  if (int rc = del.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
  if (sqlite3_changes(db_) == 0) return NoSuchChart(id);
  if (Status s = Exec(db_, kDropUnusedTags, path_); !s) return s;
  return tx.Commit();
}

Status ChartLibrary::SetNotesAndTags(std::int64_t id, const std::string& notes,
                                     const std::vector<std::string>& tags) {
  Transaction tx(db_, path_);
  if (!tx.begun()) return tx.begun();
  if (Status s = CheckedForWrite(); !s) return s;
  Stmt up(db_,
          "UPDATE charts SET notes = ?2, modified = strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), "
          "change_seq = (SELECT coalesce(max(change_seq), 0) + 1 FROM charts) WHERE id = ?1");
  up.Int(1, id);
  up.Text(2, notes);
  if (int rc = up.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
  if (sqlite3_changes(db_) == 0) return NoSuchChart(id);
  if (Status s = WriteTags(id, tags, false); !s) return s;
  if (Status s = RefreshSearchRow(id); !s) return s;
  return tx.Commit();
}

std::vector<ChartRecord> ChartLibrary::Find(const std::string& query, SortBy sort, std::size_t limit,
                                            Status* status) {
  std::vector<std::string> terms;
  {
    std::string cur;
    for (char c : query + " ") {
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        if (!cur.empty()) terms.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
  }
  std::string sql = std::string("SELECT ") + kColumns + " FROM charts c";
  std::vector<std::string> binds;
  // The words of every term in one query of the index; a term without
  // letters or digits ("%", "/") is looked for row by row.
  std::string match;
  std::vector<std::string> others;
  for (const std::string& t : terms) {
    const std::string q = TermQuery(t);
    if (q.empty()) others.push_back(t);
    else match += (match.empty() ? "" : " AND ") + q;
  }
  std::string where;
  bool many = false;
  if (!match.empty()) {
    where = "c.id IN (SELECT rowid FROM charts_search WHERE charts_search MATCH ?1)";
    binds.push_back(match);
    // Many charts match (a surname, a city) and the order is by birth date
    // or last change, which the matches are spread over: walk the index of
    // the order and stop at the limit, rather than sort every match. (Names
    // that match share their first characters, so in name order they stand
    // together, maybe at the end: there sorting the matches is quicker.)
    if (limit > 0 && (sort == SortBy::BirthDate || sort == SortBy::Modified)) {
      Stmt n = Cached(db_, *cache_,
                      "SELECT count(*) FROM (SELECT 1 FROM charts_search WHERE charts_search "
                      "MATCH ?1 LIMIT 2001)");
      n.Text(1, match);
      many = n.Step() == SQLITE_ROW && n.ColInt(0) > 2000;
    }
  }
  for (const std::string& t : others) {
    const std::string n = std::to_string(binds.size() + 1);
    where += std::string(where.empty() ? "" : " AND ") + "(c.name LIKE ?" + n +
             " ESCAPE '\\' OR c.place LIKE ?" + n + " ESCAPE '\\' OR c.notes LIKE ?" + n +
             " ESCAPE '\\' OR EXISTS (SELECT 1 FROM chart_tags ct JOIN tags t ON t.id = ct.tag_id "
             "WHERE ct.chart_id = c.id AND t.name LIKE ?" +
             n + " ESCAPE '\\'))";
    binds.push_back(LikePattern(t));
  }
  if (many) {
    static constexpr const char* kOrderIndex[] = {"charts_name", "charts_birth", "charts_changed"};
    sql += std::string(" INDEXED BY ") + kOrderIndex[static_cast<int>(sort)];
  }
  if (!where.empty()) sql += " WHERE " + where;
  switch (sort) {
    case SortBy::Name: sql += " ORDER BY c.name COLLATE NOCASE, c.id"; break;
    case SortBy::BirthDate: sql += " ORDER BY c.birth_jd, c.id"; break;
    case SortBy::Modified: sql += " ORDER BY c.change_seq DESC, c.id DESC"; break;
    case SortBy::Stroke: sql += " ORDER BY c.name COLLATE xh_stroke, c.id"; break;
    case SortBy::Pinyin: sql += " ORDER BY c.name COLLATE xh_pinyin, c.id"; break;
  }
  if (limit > 0) sql += " LIMIT " + std::to_string(limit);
  std::vector<ChartRecord> out;
  Stmt q(db_, sql.c_str());
  if (status) *status = {};
  if (q.prepared() != SQLITE_OK) {
    if (status) *status = Fail(db_, q.prepared(), path_);
    return out;
  }
  for (std::size_t i = 0; i < binds.size(); ++i) q.Text(static_cast<int>(i + 1), binds[i]);
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) out.push_back(RowRecord(q));
  if (rc != SQLITE_DONE && status) *status = Fail(db_, rc, path_);
  return out;
}

std::int64_t ChartLibrary::Count() {
  Stmt q(db_, "SELECT count(*) FROM charts");
  return q.Step() == SQLITE_ROW ? q.ColInt(0) : 0;
}

Status ChartLibrary::MarkOpened(std::int64_t id) {
  Transaction tx(db_, path_);
  if (!tx.begun()) return tx.begun();
  if (Status s = CheckedForWrite(); !s) return s;
  Stmt up(db_,
          "INSERT INTO recent(chart_id, seq) SELECT ?1, coalesce(max(seq), 0) + 1 FROM recent "
          "WHERE EXISTS (SELECT 1 FROM charts WHERE id = ?1) "
          "ON CONFLICT(chart_id) DO UPDATE SET seq = excluded.seq");
  up.Int(1, id);
  if (int rc = up.Step(); rc != SQLITE_DONE) return Fail(db_, rc, path_);
  if (Status s = Exec(db_,
                      "DELETE FROM recent WHERE chart_id NOT IN "
                      "(SELECT chart_id FROM recent ORDER BY seq DESC LIMIT 50)",
                      path_);
      !s)
    return s;
  return tx.Commit();
}

std::vector<ChartRecord> ChartLibrary::Recent(std::size_t count) {
  const std::string sql = std::string("SELECT ") + kColumns +
                          " FROM recent r JOIN charts c ON c.id = r.chart_id ORDER BY r.seq DESC "
                          "LIMIT " +
                          std::to_string(count);
  Stmt q(db_, sql.c_str());
  std::vector<ChartRecord> out;
  while (q.Step() == SQLITE_ROW) out.push_back(RowRecord(q));
  return out;
}

Status ChartLibrary::Check() {
  Stmt q(db_, "PRAGMA quick_check(1)");
  if (q.prepared() != SQLITE_OK) return Fail(db_, q.prepared(), path_);
  const int rc = q.Step();
  if (rc != SQLITE_ROW) return Fail(db_, rc, path_);
  const std::string answer = q.ColText(0);
  if (answer == "ok") return {};
  return {false,
          FillArgs(XhTr("xh::Library",
                        "命盤資料庫檔案已損壞，為免損壞擴大，不寫入也不取出命盤：\n%1\n(%2)\n"
                        "命盤檔仍可照常開啟與儲存。"),
                   {path_, answer}),
          false};
}

Status ChartLibrary::CheckedForWrite() {
  if (checked_) return {};
  Status s = Check();
  checked_ = s.ok;
  return s;
}

Status ChartLibrary::ForEach(const std::function<void(const ChartRecord&)>& fn) {
  const std::string sql = std::string("SELECT ") + kColumns + " FROM charts c ORDER BY c.id";
  Stmt q(db_, sql.c_str());
  if (q.prepared() != SQLITE_OK) return Fail(db_, q.prepared(), path_);
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) fn(RowRecord(q));
  return rc == SQLITE_DONE ? Status{} : Fail(db_, rc, path_);
}

}  // namespace xh::library
