// CSV files: rows read by the header's column names into charts, and
// charts written as rows a spreadsheet takes as text.
#include "library/format_parts.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "chart/chart_file.h"
#include "civil/zone_names.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/data_files.h"
#include "core/numtext.h"
#include "core/text.h"
#include "core/single.h"
#include "core/text_lines.h"
#include "core/utf8.h"


namespace xh::library {

namespace {

std::vector<std::vector<std::string>> CsvRows(const std::string& text, char sep,
                                              std::vector<std::size_t>& lineOf) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cur;
  bool quoted = false, any = false;
  std::size_t line = 1, rowLine = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cur += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        cur += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == sep) {
      row.push_back(cur);
      cur.clear();
      any = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !cur.empty()) {
        row.push_back(cur);
        rows.push_back(row);
        lineOf.push_back(rowLine);
      }
      row.clear();
      cur.clear();
      any = false;
      ++line;
      rowLine = line;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any || !cur.empty()) {
    row.push_back(cur);
    rows.push_back(row);
    lineOf.push_back(rowLine);
  }
  return rows;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A spreadsheet takes a cell that begins with = + - @ (or a tab or a
// carriage return) as a formula. Such a cell is written after an
// apostrophe, which makes it text; a plain number (-5, -73.59) is no
// formula and stays a number. A text that itself begins with apostrophes
// before one of those characters gets one more, so that reading the
// file takes exactly one off whatever the text was.
bool FormulaStart(char c) {
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

bool PlainNumber(const std::string& v) {
  std::size_t i = v[0] == '+' || v[0] == '-' ? 1 : 0;
  const std::size_t digits = i;
  while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) ++i;
  if (i == digits) return false;
  if (i < v.size() && v[i] == '.') {
    const std::size_t frac = ++i;
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) ++i;
    if (i == frac) return false;
  }
  return i == v.size();
}

// Whether v begins with apostrophes and then a formula's character.
bool GuardedFormula(const std::string& v) {
  const std::size_t k = v.find_first_not_of('\'');
  return k > 0 && k != std::string::npos && FormulaStart(v[k]);
}

std::string FormulaAsText(const std::string& v) {
  if (v.empty()) return v;
  if (GuardedFormula(v) || (FormulaStart(v[0]) && !PlainNumber(v))) return "'" + v;
  return v;
}

// A cell as its text: the apostrophe before a formula's character taken off.
std::string CellText(const std::string& v) { return GuardedFormula(v) ? v.substr(1) : v; }

std::string CsvField(const std::string& text) {
  const std::string v = FormulaAsText(text);
  const bool quote = v.find_first_of(",\"\r\n") != std::string::npos ||
                     (!v.empty() && (IsSpace(v.front()) || IsSpace(v.back())));
  if (!quote) return v;
  std::string out = "\"";
  for (char c : v) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

namespace {

// clang-format off
const std::map<std::string, std::string> kCsvNames = {
    {"name", "name"}, {"姓名", "name"}, {"place", "place"}, {"出生地", "place"},
    {"地點", "place"}, {"year", "year"}, {"年", "year"}, {"month", "month"},
    {"月", "month"}, {"day", "day"}, {"日", "day"}, {"hour", "hour"},
    {"時", "hour"}, {"minute", "minute"}, {"分", "minute"}, {"second", "second"}, {"秒", "second"}, {"zone", "zone"},
    {"timezone", "zone"}, {"時區", "zone"}, {"longitude", "longitude"}, {"long", "longitude"},
    {"lon", "longitude"}, {"經度", "longitude"}, {"latitude", "latitude"}, {"lat", "latitude"},
    {"緯度", "latitude"}, {"notes", "notes"}, {"note", "notes"}, {"備註", "notes"},
    {"tags", "tags"}, {"標籤", "tags"}, {"atlas_place", "atlas_place"}, {"iana_zone", "iana_zone"},
    {"zone_name", "zone_name"}};
// clang-format on
constexpr const char* kCsvNeeded[] = {"year",   "month", "day",       "hour",
                                      "minute", "zone",  "longitude", "latitude"};

using CsvColumns = std::map<std::string, std::size_t>;

// The separator, from the first line: the one of , ; and tab it has most.
char CsvSeparator(const std::string& head) {
  char sep = ',';
  const auto count = [&](char c) { return std::count(head.begin(), head.end(), c); };
  if (count(';') > count(sep)) sep = ';';
  if (count('\t') > count(sep)) sep = '\t';
  return sep;
}

// The columns the header row names; the message when a needed one is not
// among them.
std::optional<std::string> CsvColumnsOf(const std::vector<std::string>& header, CsvColumns& col) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    const auto it = kCsvNames.find(Lower(Trim(header[i])));
    if (it != kCsvNames.end() && !col.count(it->second)) col[it->second] = i;
  }
  std::string missing;
  for (const char* need : kCsvNeeded)
    if (!col.count(need)) missing += std::string(missing.empty() ? "" : ", ") + need;
  if (missing.empty()) return std::nullopt;
  return FillArgs(XhTr("xh::Import",
                       "CSV 的標題列缺少欄位：%1 (標題列須列出 name, place, year, month, day, "
                       "hour, minute, zone, longitude, latitude)"),
                  {missing});
}

// The record of a row after the header, on line `line` of file `name`.
SourceRecord CsvRecordOfRow(const std::vector<std::string>& row, std::size_t line, const CsvColumns& col,
                            const std::string& name) {
  const auto get = [&](const char* key) -> std::string {
    const auto it = col.find(key);
    if (it == col.end() || it->second >= row.size()) return {};
    return CellText(row[it->second]);
  };
  SourceRecord s;
  s.source = FillArgs(XhTr("xh::Import", "%1 第 %2 行"), {name, std::to_string(line)});
  // A row that ends early: the columns it lacks, not the first field
  // that then cannot be used.
  std::string absent;
  for (const char* need : kCsvNeeded)
    if (col.at(need) >= row.size()) absent += std::string(absent.empty() ? "" : ", ") + need;
  if (!absent.empty()) {
    s.problem = FillArgs(XhTr("xh::Import", "這一行只有 %1 個欄位，缺少 %2"),
                         {std::to_string(row.size()), absent});
    return s;
  }
  ChartRecord c;
  BirthFields& f = c.fields;
  f.name = get("name");
  f.place = get("place");
  f.year = Trim(get("year"));
  f.month = Trim(get("month"));
  f.day = Trim(get("day"));
  f.hour = Trim(get("hour"));
  f.minute = Trim(get("minute"));
  f.second = Trim(get("second"));
  if (f.second == "0") f.second.clear();
  f.zone = Trim(get("zone"));
  f.longitude = Trim(get("longitude"));
  f.latitude = Trim(get("latitude"));
  c.notes = get("notes");
  c.tags = SplitTags(get("tags"));
  c.atlasPlace = get("atlas_place");
  c.ianaZone = Trim(get("iana_zone"));
  // Kept as given; a name the tz database lacks is told.
  if (!c.ianaZone.empty() && ZoneNamesAvailable() && !CanonicalZoneName(c.ianaZone))
    s.note = FillArgs(XhTr("xh::Import", "時區名稱「%1」不在系統的時區資料中 (照樣保存)"), {c.ianaZone});
  c.zoneName = get("zone_name");
  ChartState check;
  if (std::optional<BirthDataProblem> p = StoreBirthFields(check, f)) {
    s.problem = BirthDataMessage(*p);
    std::replace(s.problem.begin(), s.problem.end(), '\n', ' ');
  } else {
    s.record = std::move(c);
  }
  return s;
}

SourceRecord CsvFailure(const std::string& name, const std::string& why) {
  SourceRecord r;
  r.source = name;
  r.problem = why;
  return r;
}

}  // namespace

std::vector<SourceRecord> ParseCsv(const std::string& bytes, const std::string& name) {
  std::vector<SourceRecord> out;
  const InputDecoding decoded = DecodeInput(bytes);
  if (!decoded.problem.empty()) return Unreadable(name, decoded.problem);
  const std::string& text = decoded.text;
  const char sep = CsvSeparator(text.substr(0, text.find_first_of("\r\n")));
  std::vector<std::size_t> lineOf;
  const std::vector<std::vector<std::string>> rows = CsvRows(text, sep, lineOf);
  if (rows.empty()) return {CsvFailure(name, XhTr("xh::Import", "CSV 檔是空的"))};
  CsvColumns col;
  if (std::optional<std::string> why = CsvColumnsOf(rows[0], col)) return {CsvFailure(name, *why)};
  for (std::size_t r = 1; r < rows.size(); ++r)
    out.push_back(CsvRecordOfRow(rows[r], lineOf[r], col, name));
  AddEncodingNote(out, decoded);
  return out;
}

void CsvStreamPieces(const std::function<long(std::string&)>& read, std::size_t blockBytes,
                     const std::string& name, bool byteOrderMark, std::size_t pieceRecords,
                     const std::function<bool(InputPiece&&)>& piece) {
  std::string text, block(blockBytes, '\0');
  bool end = false, stopped = false;
  std::string failure;
  const auto more = [&] {
    const long n = read(block);
    if (n < 0) failure = std::strerror(errno);
    if (n <= 0) end = true;
    else text.append(block.data(), static_cast<std::size_t>(n));
  };
  // The byte order mark, then the first line for the separator.
  while (!end && text.size() < 3) more();
  std::size_t pos = byteOrderMark ? 3 : 0;
  while (!end && text.find_first_of("\r\n", pos) == std::string::npos) more();
  const std::size_t headEnd = text.find_first_of("\r\n", pos);
  const char sep = CsvSeparator(
      text.substr(pos, headEnd == std::string::npos ? std::string::npos : headEnd - pos));
  // Rows as CsvRows reads them: a line break outside quotes ends a row, a
  // row with nothing in it is none, lines counted from 1 (a line break in
  // quotes counted when it is \n).
  std::size_t from = pos, fromLine = 1, line = 1;  // the text not yet handed on, and its line
  std::size_t rowsIn = 0;                          // rows of something in it
  bool quoted = false, rowHasAny = false, haveHeader = false, any = false;
  CsvColumns col;
  std::size_t handed = 0;
  const auto hand = [&](std::size_t upTo) {
    InputPiece p;
    p.records = rowsIn;
    p.parse = [piece = text.substr(from, upTo - from), base = fromLine, sep, col, name] {
      std::vector<std::size_t> lineOf;
      const std::vector<std::vector<std::string>> rows = CsvRows(piece, sep, lineOf);
      std::vector<SourceRecord> out;
      out.reserve(rows.size());
      for (std::size_t r = 0; r < rows.size(); ++r)
        out.push_back(CsvRecordOfRow(rows[r], base + lineOf[r] - 1, col, name));
      return out;
    };
    handed += rowsIn;
    rowsIn = 0;
    from = upTo;
    fromLine = line;
    stopped = !piece(std::move(p));
  };
  // A row ended at upTo (after its line break).
  const auto rowEnded = [&](std::size_t upTo) {
    if (!rowHasAny) {
      if (!haveHeader) {
        from = upTo;
        fromLine = line;
      }
      return;
    }
    any = true;
    if (!haveHeader) {
      std::vector<std::size_t> lineOf;
      const std::vector<std::vector<std::string>> rows = CsvRows(text.substr(from, upTo - from), sep,
                                                                 lineOf);
      haveHeader = true;
      if (std::optional<std::string> why = CsvColumnsOf(rows.at(0), col)) {
        InputPiece p;
        p.parsed = {CsvFailure(name, *why)};
        p.records = 1;
        piece(std::move(p));
        stopped = true;
        return;
      }
      from = upTo;
      fromLine = line;
      return;
    }
    if (++rowsIn == pieceRecords) hand(upTo);
  };
  while (!stopped) {
    while (pos < text.size() && !stopped) {
      const char c = text[pos];
      const bool last = pos + 1 == text.size();
      if (quoted) {
        if (c == '"') {
          if (last && !end) break;  // "" or the closing quote: the next byte tells
          if (!last && text[pos + 1] == '"') ++pos;
          else quoted = false;
        } else if (c == '\n') {
          ++line;
        }
        ++pos;
        continue;
      }
      if (c == '\r' || c == '\n') {
        if (c == '\r' && last && !end) break;  // \r\n or \r alone
        if (c == '\r' && !last && text[pos + 1] == '\n') ++pos;
        ++pos;
        ++line;
        rowEnded(pos);
        rowHasAny = false;
        continue;
      }
      if (c == '"') quoted = true;
      rowHasAny = true;
      ++pos;
    }
    if (stopped || end) break;
    // What is handed on is let go.
    if (from >= blockBytes) {
      text.erase(0, from);
      pos -= from;
      from = 0;
    }
    more();
  }
  if (stopped) return;
  if (rowHasAny) {  // the last row, without a line break
    rowEnded(text.size());
    if (stopped) return;
  }
  if (rowsIn > 0) hand(text.size());
  if (stopped) return;
  if (!failure.empty()) {
    InputPiece p;
    p.parsed = Unreadable(name, FillArgs(XhTr("xh::Import", "讀取檔案時出錯: %1"), {failure}));
    p.records = p.parsed.size();
    piece(std::move(p));
  } else if (!any) {
    InputPiece p;
    p.parsed = {CsvFailure(name, XhTr("xh::Import", "CSV 檔是空的"))};
    p.records = 1;
    piece(std::move(p));
  }
}

std::string CsvText(const std::vector<ChartRecord>& charts) {
  // The seconds of the time have a column of their own, last, when a chart
  // has any (a library of whole minutes is written as before).
  const bool seconds = std::any_of(charts.begin(), charts.end(),
                                   [](const ChartRecord& c) { return !c.fields.second.empty(); });
  std::string out =
      "\xEF\xBB\xBFname,place,year,month,day,hour,minute,zone,longitude,latitude,atlas_place,"
      "iana_zone,zone_name,notes,tags";
  out += seconds ? ",second\r\n" : "\r\n";
  for (const ChartRecord& c : charts) {
    const BirthFields& f = c.fields;
    const std::string* v[] = {&f.name,       &f.place,    &f.year,     &f.month,     &f.day,
                              &f.hour,       &f.minute,   &f.zone,     &f.longitude, &f.latitude,
                              &c.atlasPlace, &c.ianaZone, &c.zoneName, &c.notes};
    for (const std::string* s : v) out += CsvField(*s) + ",";
    out += CsvField(JoinTags(c.tags));
    if (seconds) out += "," + CsvField(f.second);
    out += "\r\n";
  }
  return out;
}

}  // namespace xh::library
