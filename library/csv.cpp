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
#include <sstream>
#include <system_error>
#include <thread>

#include "chart/chart_file.h"
#include "civil/zone_names.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/data_files.h"
#include "core/numtext.h"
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
bool FormulaStart(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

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

std::vector<SourceRecord> ParseCsv(const std::string& bytes, const std::string& name) {
  std::vector<SourceRecord> out;
  const InputDecoding decoded = DecodeInput(bytes);
  if (!decoded.problem.empty()) return Unreadable(name, decoded.problem);
  const std::string& text = decoded.text;
  const std::string head = text.substr(0, text.find_first_of("\r\n"));
  char sep = ',';
  const auto count = [&](char c) { return std::count(head.begin(), head.end(), c); };
  if (count(';') > count(sep)) sep = ';';
  if (count('\t') > count(sep)) sep = '\t';
  std::vector<std::size_t> lineOf;
  const std::vector<std::vector<std::string>> rows = CsvRows(text, sep, lineOf);
  const auto fail = [&](const std::string& why) {
    SourceRecord r;
    r.source = name;
    r.problem = why;
    out.push_back(r);
    return out;
  };
  if (rows.empty()) return fail("CSV 檔是空的");
  // clang-format off
  static const std::map<std::string, std::string> kNames = {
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
  std::map<std::string, std::size_t> col;
  for (std::size_t i = 0; i < rows[0].size(); ++i) {
    const auto it = kNames.find(Lower(Trim(rows[0][i])));
    if (it != kNames.end() && !col.count(it->second)) col[it->second] = i;
  }
  static constexpr const char* kNeeded[] = {"year", "month", "day", "hour", "minute", "zone", "longitude", "latitude"};
  std::string missing;
  for (const char* need : kNeeded)
    if (!col.count(need)) missing += std::string(missing.empty() ? "" : ", ") + need;
  if (!missing.empty())
    return fail("CSV 的標題列缺少欄位：" + missing +
                " (標題列須列出 name, place, year, month, day, hour, minute, zone, longitude, latitude)");
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    const auto get = [&](const char* key) -> std::string {
      const auto it = col.find(key);
      if (it == col.end() || it->second >= row.size()) return {};
      return CellText(row[it->second]);
    };
    SourceRecord s;
    s.source = name + " 第 " + std::to_string(lineOf[r]) + " 行";
    // A row that ends early: the columns it lacks, not the first field
    // that then cannot be used.
    std::string absent;
    for (const char* need : kNeeded)
      if (col.at(need) >= row.size()) absent += std::string(absent.empty() ? "" : ", ") + need;
    if (!absent.empty()) {
      s.problem = "這一行只有 " + std::to_string(row.size()) + " 個欄位，缺少 " + absent;
      out.push_back(std::move(s));
      continue;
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
      s.note = "時區名稱「" + c.ianaZone + "」不在系統的時區資料中 (照樣保存)";
    c.zoneName = get("zone_name");
    ChartState check;
    if (std::optional<BirthDataProblem> p = StoreBirthFields(check, f)) {
      s.problem = BirthDataMessage(*p);
      std::replace(s.problem.begin(), s.problem.end(), '\n', ' ');
    } else {
      s.record = std::move(c);
    }
    out.push_back(std::move(s));
  }
  AddEncodingNote(out, decoded);
  return out;
}

std::string CsvText(const std::vector<ChartRecord>& charts) {
  // The seconds of the time have a column of their own, last, when a chart
  // has any (a library of whole minutes is written as before).
  const bool seconds =
      std::any_of(charts.begin(), charts.end(), [](const ChartRecord& c) { return !c.fields.second.empty(); });
  std::string out =
      "\xEF\xBB\xBFname,place,year,month,day,hour,minute,zone,longitude,latitude,atlas_place,"
      "iana_zone,zone_name,notes,tags";
  out += seconds ? ",second\r\n" : "\r\n";
  for (const ChartRecord& c : charts) {
    const BirthFields& f = c.fields;
    const std::string* v[] = {&f.name,      &f.place,    &f.year,       &f.month,    &f.day,
                              &f.hour,      &f.minute,   &f.zone,       &f.longitude, &f.latitude,
                              &c.atlasPlace, &c.ianaZone, &c.zoneName, &c.notes};
    for (const std::string* s : v) out += CsvField(*s) + ",";
    out += CsvField(JoinTags(c.tags));
    if (seconds) out += "," + CsvField(f.second);
    out += "\r\n";
  }
  return out;
}

}  // namespace xh::library
