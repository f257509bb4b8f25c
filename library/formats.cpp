#include "library/formats.h"

#include <fcntl.h>
#include <unistd.h>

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

namespace fs = std::filesystem;

constexpr std::size_t kMaxInputBytes = std::size_t{256} << 20;

// The text of an input file as UTF-8, told apart for the whole file: UTF-8
// (with or without a byte order mark), else Big5 (CP950), else
// Windows-1252, the code page of European exports. Big5 and Windows-1252
// both take most bytes; a file is Big5 when most of its two-byte pairs
// begin in Big5's symbols and frequent characters (A1 to C6), where
// Windows-1252's letters with accents (à to ÿ, E0 to FF) do not lie. A
// file with lines of UTF-8 among lines of another code page (a Big5 file
// that a UTF-8 tool added to) is read line by line. A line that fits
// neither its file's code page nor UTF-8 refuses the file: problem names
// it. Whatever is returned is valid UTF-8.
bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct InputDecoding {
  std::string text;
  std::string encoding;  // "UTF-8", "Big5", "Windows-1252"
  bool mixed = false;    // lines of UTF-8 among lines of the code page
  std::string problem;   // the file cannot be read as text
};

bool LooksLikeBig5(std::string_view bytes) {
  std::size_t frequent = 0, other = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x81 || lead == 0xFF) continue;
    const auto trail = static_cast<unsigned char>(bytes[i + 1]);
    if ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE)) {
      (lead >= 0xA1 && lead <= 0xC6 ? frequent : other)++;
      ++i;
    } else {
      ++other;
    }
  }
  return frequent > other;
}

InputDecoding DecodeInput(const std::string& bytes) {
  InputDecoding d;
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0 || IsValidUtf8(bytes)) {
    d.text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    d.encoding = "UTF-8";
    if (!IsValidUtf8(d.text)) {
      d.problem = "標明 UTF-8 卻不是有效的 UTF-8 文字";
      d.text.clear();
    }
    return d;
  }
  // The lines that are not UTF-8 choose the code page for all of them.
  std::vector<std::string_view> lines;
  for (std::size_t b = 0; b <= bytes.size();) {
    std::size_t e = bytes.find('\n', b);
    if (e == std::string::npos) e = bytes.size();
    lines.push_back(std::string_view(bytes).substr(b, e - b));
    b = e + 1;
  }
  std::string legacy;
  bool utf8Letters = false;  // a line of UTF-8 beyond ASCII
  for (const std::string_view l : lines) {
    if (!IsValidUtf8(l)) legacy.append(l).push_back('\n');
    else if (!IsAscii(l)) utf8Letters = true;
  }
  const char* page = LooksLikeBig5(legacy) ? "CP950" : "CP1252";
  d.encoding = std::string(page) == "CP950" ? "Big5" : "Windows-1252";
  if (!utf8Letters) {
    // The whole file in the one code page: converted at once.
    if (std::optional<std::string> t = ConvertText(bytes, "UTF-8", page); t && IsValidUtf8(*t)) {
      d.text = std::move(*t);
      return d;
    }
  }
  bool utf8Lines = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line(lines[i]);
    std::optional<std::string> t;
    if (IsValidUtf8(line)) {
      t = line;
      if (!IsAscii(line)) utf8Lines = true;
    } else {
      t = ConvertText(line, "UTF-8", page);
    }
    if (!t || !IsValidUtf8(*t)) {
      d.problem = "第 " + std::to_string(i + 1) + " 行不是 UTF-8、Big5 或 Windows-1252 的文字 (以 " +
                  d.encoding + " 也讀不通)";
      d.text.clear();
      return d;
    }
    d.text += *t;
    if (i + 1 < lines.size()) d.text += '\n';
  }
  d.mixed = utf8Lines;
  return d;
}

// The note each record of a file gets when the file is not UTF-8.
std::string EncodingNote(const InputDecoding& d) {
  if (d.encoding == "UTF-8") return {};
  return d.mixed ? "檔案混有 UTF-8 與 " + d.encoding + " 的行：逐行讀入" : "檔案以 " + d.encoding + " 讀入";
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::vector<std::string> SplitFields(const std::string& s) {
  std::vector<std::string> out;
  std::size_t b = 0;
  while (true) {
    const std::size_t e = s.find(',', b);
    out.push_back(Trim(s.substr(b, e == std::string::npos ? std::string::npos : e - b)));
    if (e == std::string::npos) break;
    b = e + 1;
  }
  return out;
}

bool Unknown(const std::string& v) { return v.empty() || v == "*"; }

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Shortest text of a number that reads back to the same double.
std::string NumberText(double v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Degrees, minutes and seconds as the ddd.mm form of the birth fields.
std::string DmText(bool negative, long deg, long min, long sec) {
  std::string t;
  if (sec == 0) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%ld.%02ld", deg, min);
    t = buf;
    // "8.00" reads as 8; keep the typed-looking form.
  } else {
    t = NumberText(static_cast<double>(deg) + (static_cast<double>(min) + static_cast<double>(sec) / 60) / 100);
  }
  return (negative && (deg || min || sec) ? "-" : "") + t;
}

// 49n05, 8e11, 49n05:30, 122w25 -> "49.05", "8.11", ... ; nothing for a
// malformed value.
std::optional<std::string> AafCoordinate(const std::string& v, char pos, char neg) {
  std::size_t i = 0;
  while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) ++i;
  if (i == 0 || i >= v.size()) return std::nullopt;
  const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(v[i])));
  if (d != pos && d != neg) return std::nullopt;
  const std::string deg = v.substr(0, i);
  std::string rest = v.substr(i + 1);
  std::string min = rest, sec;
  if (const std::size_t colon = rest.find(':'); colon != std::string::npos) {
    min = rest.substr(0, colon);
    sec = rest.substr(colon + 1);
    if (!AllDigits(sec)) return std::nullopt;
  }
  if (min.empty()) min = "0";
  // At most 180 degrees: more than three digits is no coordinate.
  if (!AllDigits(min) || !AllDigits(deg) || deg.size() > 3 || min.size() > 2 || sec.size() > 2)
    return std::nullopt;
  const long m = std::stol(min), s = sec.empty() ? 0 : std::stol(sec);
  if (m >= 60 || s >= 60) return std::nullopt;
  return DmText(d == neg, std::stol(deg), m, s);
}

// Zone forms: 1he, 5hw30, 1he00, 0e21:48, 1, -5, 5.5 -> hours east.
std::optional<double> AafZoneHours(const std::string& v) {
  // A plain number only without the letters of the zone forms ("0e21" is
  // 21 minutes east, not zero times ten to the 21st).
  if (v.find_first_of("hHeEwW") == std::string::npos) return ParseNumber(v);
  std::size_t i = 0;
  while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) ++i;
  if (i == 0 || i > 2) return std::nullopt;  // hours of a zone have one or two digits
  const double h = std::stod(v.substr(0, i));
  std::size_t j = i;
  if (j < v.size() && (v[j] == 'h' || v[j] == 'H')) ++j;
  if (j >= v.size()) return std::nullopt;
  const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(v[j])));
  if (d != 'e' && d != 'w') return std::nullopt;
  std::string rest = v.substr(j + 1), min = rest, sec;
  if (const std::size_t colon = rest.find(':'); colon != std::string::npos) {
    min = rest.substr(0, colon);
    sec = rest.substr(colon + 1);
  }
  if ((!min.empty() && !AllDigits(min)) || (!sec.empty() && !AllDigits(sec))) return std::nullopt;
  if (min.size() > 2 || sec.size() > 2) return std::nullopt;
  const double m = min.empty() ? 0 : std::stod(min), s = sec.empty() ? 0 : std::stod(sec);
  if (m >= 60 || s >= 60) return std::nullopt;
  const double hours = h + m / 60 + s / 3600;
  return d == 'e' ? hours : -hours;
}

// Hours east as the zone field (h.mm, minutes with a fraction for seconds).
std::string ZoneText(double hours) {
  const bool neg = hours < 0;
  const long totalSec = std::lround(std::fabs(hours) * 3600);
  return DmText(neg, totalSec / 3600, (totalSec / 60) % 60, totalSec % 60).c_str();
}

// The zone field (h.mm) as hours east; nothing when not a number.
std::optional<double> ZoneFieldHours(const std::string& zone) {
  const std::optional<double> z = ParseNumber(zone);
  if (!z) return std::nullopt;
  return static_cast<double>(DmToDeg(Sng(*z)));
}

// The local date and time of a Julian day (UT) in a zone, to the minute.
void FieldsFromJd(double jd, double zoneHours, BirthFields& f) {
  double local = jd + zoneHours / 24;
  local = std::round((local - 0.5) * 1440) / 1440 + 0.5;  // whole minutes
  CivilDate c = CalendarDate(local + 1.0 / 86400 / 10);
  const long minutes = static_cast<long>(std::floor(c.hours * 60 + 1e-6));
  f.year = NumberText(c.year);
  f.month = NumberText(c.month);
  f.day = NumberText(c.day);
  f.hour = std::to_string(minutes / 60);
  f.second.clear();
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02ld", minutes % 60);
  f.minute = buf;
}

// d.m.y, with an optional g or j after the year.
bool ParseAafDate(std::string v, BirthFields& f) {
  if (!v.empty() && (v.back() == 'g' || v.back() == 'j' || v.back() == 'G' || v.back() == 'J')) v.pop_back();
  const std::size_t a = v.find('.');
  const std::size_t b = a == std::string::npos ? a : v.find('.', a + 1);
  if (b == std::string::npos) return false;
  const std::string d = Trim(v.substr(0, a)), m = Trim(v.substr(a + 1, b - a - 1)), y = Trim(v.substr(b + 1));
  if (!AllDigits(d) || !AllDigits(m)) return false;
  if (!AllDigits(y) && !(y.size() > 1 && y[0] == '-' && AllDigits(y.substr(1)))) return false;
  f.day = d;
  f.month = m;
  f.year = y;
  return true;
}

// The clock time of #A93: h:mm, h:mm:ss, hhHmm, hhHmm:ss (the letter h in
// either case), h.mm, or whole hours. seconds holds the seconds given (0
// when none). Nothing is checked against the clock here: the birth data
// checks tell an hour of 25.
bool ParseAafTime(const std::string& v, BirthFields& f, long& seconds) {
  seconds = 0;
  const std::size_t a = v.find_first_of(":.hH");
  if (a == std::string::npos) {
    if (!AllDigits(v) || v.size() > 2) return false;
    f.hour = v;
    f.minute = "00";
    return true;
  }
  const std::string h = v.substr(0, a);
  std::string m = v.substr(a + 1), s;
  if (const std::size_t b = m.find(':'); b != std::string::npos) {
    if (v[a] == '.') return false;  // h.mm takes no seconds
    s = m.substr(b + 1);
    m = m.substr(0, b);
    if (s.empty()) return false;
  }
  if (m.empty() && (v[a] == 'h' || v[a] == 'H')) m = "00";  // "22h"
  if (!AllDigits(h) || !AllDigits(m) || (!s.empty() && !AllDigits(s))) return false;
  if (h.size() > 2 || m.size() > 2 || s.size() > 2) return false;
  f.hour = h;
  f.minute = m;
  if (!s.empty()) seconds = std::stol(s);
  return seconds < 60;
}

// "Last,First" as the name is said: the first name first with a blank
// between (Jürgen Müller, Иван Петров), except for names written in Chinese,
// Japanese or Korean characters, whose family name comes first with
// nothing between (李四).
bool HasEastAsianLetters(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF))
      return true;
  }
  return false;
}

std::string JoinedName(const std::string& last, const std::string& first) {
  if (first.empty()) return last;
  if (last.empty()) return first;
  if (HasEastAsianLetters(first) || HasEastAsianLetters(last)) return last + first;
  return first + " " + last;
}

std::string SourceName(const std::string& file, std::size_t n, std::size_t line) {
  return file + " 第 " + std::to_string(n) + " 筆 (第 " + std::to_string(line) + " 行)";
}

// One AAF record from its chunks.
SourceRecord AafRecord(const std::map<std::string, std::vector<std::string>>& chunks,
                       const std::string& source) {
  SourceRecord out;
  out.source = source;
  ChartRecord r;
  BirthFields& f = r.fields;
  std::vector<std::string> a = SplitFields(chunks.at("A93").front());
  // The sex may be left out: then the third field is the date.
  if (a.size() == 6 && a[2].find('.') != std::string::npos) a.insert(a.begin() + 2, "*");
  if (a.size() < 7) {
    out.problem = "#A93 應有 7 個欄位 (姓, 名, 性別, 日期, 時間, 地點, 國家)，這裡只有 " +
                  std::to_string(a.size()) + " 個";
    return out;
  }
  f.name = JoinedName(Unknown(a[0]) ? "" : a[0], Unknown(a[1]) ? "" : a[1]);
  f.place = Unknown(a[5]) ? "" : a[5];
  if (!Unknown(a[6])) f.place += (f.place.empty() ? "" : ", ") + a[6];
  const bool dateKnown = !Unknown(a[3]);
  const bool timeKnown = !Unknown(a[4]);
  if (dateKnown && !ParseAafDate(a[3], f)) {
    out.problem = "#A93 的日期「" + a[3] + "」看不懂 (應為 日.月.年)";
    return out;
  }
  long seconds = 0;
  if (timeKnown && !ParseAafTime(a[4], f, seconds)) {
    out.problem = "#A93 的時間「" + a[4] + "」看不懂 (應為 時:分、時:分:秒、時h分 或 時h分:秒)";
    return out;
  }
  // The seconds are kept (a Julian day that disagrees gives the moment to
  // the minute instead, below).
  if (seconds != 0) f.second = std::to_string(seconds);
  bool unknownTime = false;
  const auto b93 = chunks.find("B93");
  if (b93 == chunks.end()) {
    out.problem = "沒有 #B93 (經緯度與時區)，無法計算";
    return out;
  }
  std::vector<std::string> b = SplitFields(b93->second.front());
  b.resize(std::max<std::size_t>(b.size(), 5));
  std::optional<double> jd;
  if (!Unknown(b[0])) {
    jd = ParseNumber(b[0]);
    if (!jd) {
      out.problem = "#B93 的儒略日「" + b[0] + "」不是數字";
      return out;
    }
  }
  if (Unknown(b[1]) || Unknown(b[2])) {
    out.problem = "#B93 的經緯度不明 (*)";
    return out;
  }
  const auto lat = AafCoordinate(b[1], 'n', 's');
  const auto lon = AafCoordinate(b[2], 'e', 'w');
  if (!lat) {
    out.problem = "#B93 的緯度「" + b[1] + "」看不懂 (應如 49n05)";
    return out;
  }
  if (!lon) {
    out.problem = "#B93 的經度「" + b[2] + "」看不懂 (應如 8e11)";
    return out;
  }
  f.latitude = *lat;
  f.longitude = *lon;
  std::optional<double> zone;
  if (!Unknown(b[3])) {
    zone = AafZoneHours(b[3]);
    if (!zone) {
      out.problem = "#B93 的時區「" + b[3] + "」看不懂 (應如 1he、5hw30、0e21:48)";
      return out;
    }
    // Daylight-saving hours, when given as a number, put the clock ahead.
    if (std::optional<double> dst = ParseNumber(b[4])) *zone += *dst;
  }
  if (zone) f.zone = ZoneText(*zone);

  if (jd) {
    // The Julian day wins over the civil fields.
    if (!zone) {
      if (dateKnown && timeKnown) {
        // The zone from the clock time and the Julian day (local mean time).
        BirthFields ut = f;
        ut.zone = "0";
        const std::optional<double> clock = BirthJulianDay(ut);
        if (!clock) {
          out.problem = "#A93 的日期時間無法使用";
          return out;
        }
        zone = (*clock - *jd) * 24;
        if (!(std::fabs(*zone) <= 14)) {
          out.problem = "#A93 的時間與 #B93 的儒略日相差超過 14 小時，且時區不明";
          return out;
        }
        f.zone = ZoneText(*zone);
        out.note = "時區不明：由 #A93 的時間與 #B93 的儒略日算出時區 " + f.zone;
      } else {
        zone = 0;
        f.zone = "0";
        out.note = "時區不明：以世界時記錄";
      }
    }
    const std::optional<double> fieldsJd = dateKnown && timeKnown ? BirthJulianDay(f) : std::nullopt;
    const double zoneUsed = ZoneFieldHours(f.zone).value_or(*zone);
    if (!fieldsJd || std::fabs(*fieldsJd - *jd) * 1440 > 1.0) {
      FieldsFromJd(*jd, zoneUsed, f);
      if (dateKnown && timeKnown)
        out.note += std::string(out.note.empty() ? "" : "；") +
                    "#A93 的日期時間與 #B93 的儒略日不符，以儒略日為準：" + f.year + "/" + f.month +
                    "/" + f.day + " " + f.hour + ":" + f.minute;
    }
  } else {
    if (!dateKnown) {
      out.problem = "出生日期不明 (*)，也沒有儒略日";
      return out;
    }
    if (!zone) {
      out.problem = "#B93 的時區不明 (*)，也沒有儒略日";
      return out;
    }
    if (!timeKnown) {
      // A time marked unknown is taken as noon, the middle of the day, and
      // the chart says so in its notes.
      f.hour = "12";
      f.minute = "00";
      unknownTime = true;
      out.note = "出生時間不明 (*)：以正午 12:00 記錄，備註中註明";
    }
  }
  // The name and place whole, as this program writes them beside an #A93
  // that cannot hold them (a comma, a number sign, blanks around them).
  if (const auto n = chunks.find("XHNAME"); n != chunks.end()) f.name = n->second.front();
  if (const auto p = chunks.find("XHPLACE"); p != chunks.end()) f.place = p->second.front();
  if (const auto z = chunks.find("ZNAM"); z != chunks.end() && !Unknown(Trim(z->second.front())))
    r.zoneName = Trim(z->second.front());
  if (const auto c = chunks.find("COM"); c != chunks.end()) {
    for (const std::string& com : c->second) r.notes += (r.notes.empty() ? "" : "\n") + com;
  }
  if (unknownTime) {
    // (Once: a chart this program wrote with its time unknown has it
    // already.)
    const std::string said = "出生時間不明：以正午 12:00 記錄 (AAF 的時間為 *)";
    if (r.notes.rfind(said, 0) != 0) r.notes = said + (r.notes.empty() ? "" : "\n") + r.notes;
    r.tags.push_back(kTimeUnknownTag);
  }
  ChartState check;
  if (std::optional<BirthDataProblem> p = StoreBirthFields(check, f)) {
    out.problem = BirthDataMessage(*p);
    std::replace(out.problem.begin(), out.problem.end(), '\n', ' ');
    return out;
  }
  out.record = std::move(r);
  return out;
}

std::string ReadWholeFile(const std::string& path, Status& st) {
  st = {};
  std::string bytes;
  if (const FileResult r = ReadRegularFile(path, kMaxInputBytes, bytes); !r.ok()) {
    st = {false, "無法開啟檔案 " + path + ": " + r.reason, false};
    return {};
  }
  return bytes;
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

// CSV ------------------------------------------------------------------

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

std::string AafSafe(std::string v) {
  // A field of AAF holds no comma and no number sign.
  std::replace(v.begin(), v.end(), ',', ';');
  std::replace(v.begin(), v.end(), '#', ' ');
  std::replace(v.begin(), v.end(), '\n', ' ');
  std::replace(v.begin(), v.end(), '\r', ' ');
  v = Trim(v);
  return v.empty() ? "*" : v;
}

// ddd.mm as 49n05 / 8e11 / 49n05:30.
std::string AafCoordinateText(const std::string& field, char pos, char neg) {
  const std::optional<double> v = ParseNumber(field);
  if (!v) return "*";
  const double deg = static_cast<double>(DmToDeg(Sng(std::fabs(*v))));
  const long sec = std::lround(deg * 3600);
  char buf[48];
  if (sec % 60 == 0)
    std::snprintf(buf, sizeof buf, "%ld%c%02ld", sec / 3600, *v < 0 ? neg : pos, (sec / 60) % 60);
  else
    std::snprintf(buf, sizeof buf, "%ld%c%02ld:%02ld", sec / 3600, *v < 0 ? neg : pos, (sec / 60) % 60,
                  sec % 60);
  return buf;
}

std::string AafZoneText(const std::string& zone) {
  const std::optional<double> h = ZoneFieldHours(zone);
  if (!h) return "*";
  const long sec = std::lround(std::fabs(*h) * 3600);
  const char d = *h < 0 ? 'w' : 'e';
  char buf[48];
  if (sec % 60 != 0)
    std::snprintf(buf, sizeof buf, "%ld%c%02ld:%02ld", sec / 3600, d, (sec / 60) % 60, sec % 60);
  else if ((sec / 60) % 60 != 0)
    std::snprintf(buf, sizeof buf, "%ldh%c%02ld", sec / 3600, d, (sec / 60) % 60);
  else
    std::snprintf(buf, sizeof buf, "%ldh%c", sec / 3600, d);
  return buf;
}

std::string SafeFileName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    out += (c == '/' || c == '\\' || u < 0x20 || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
               ? '_'
               : c;
  }
  out = Trim(out);
  while (!out.empty() && out.front() == '.') out.erase(out.begin());
  Utf8CutToBytes(out, 120);
  return out.empty() ? "chart" : out;
}

}  // namespace

namespace {

// The id of a chunk line ("#b93:..." -> "B93"), or nothing for a comment
// line, a line without a colon and any other line.
std::optional<std::string> ChunkId(const std::string& l) {
  if (l.empty() || l[0] != '#' || l.rfind("#:", 0) == 0) return std::nullopt;
  const std::size_t colon = l.find(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string id = l.substr(1, colon - 1);
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return id;
}

// The record of lines [begin, end), the first its #A93.
SourceRecord AafRecordOfLines(const std::vector<std::string>& lines, std::size_t begin,
                              std::size_t end, const std::string& source) {
  std::map<std::string, std::vector<std::string>> chunks;
  std::string current;  // id of the chunk that continuation lines extend
  for (std::size_t i = begin; i < end; ++i) {
    const std::string& l = lines[i];
    if (l.rfind("#:", 0) == 0) continue;  // a comment line
    if (!l.empty() && l[0] == '#') {
      std::optional<std::string> id = ChunkId(l);
      if (!id) continue;
      chunks[*id].push_back(l.substr(l.find(':') + 1));
      current = std::move(*id);
      continue;
    }
    if (current.empty() || Trim(l).empty()) continue;
    // A continuation of the chunk above: a new line of a comment, further
    // fields of any other chunk.
    std::string& last = chunks[current].back();
    if (current == "COM") last += "\n" + l;
    else last += Trim(l);
  }
  return AafRecord(chunks, source);
}

}  // namespace

// The records of a file that cannot be read as text: one, saying why.
std::vector<SourceRecord> Unreadable(const std::string& name, const std::string& why) {
  SourceRecord r;
  r.source = name;
  r.problem = why;
  return {r};
}

// The note of the file's encoding put before each record's own.
void AddEncodingNote(std::vector<SourceRecord>& recs, const InputDecoding& d) {
  const std::string note = EncodingNote(d);
  if (note.empty()) return;
  for (SourceRecord& r : recs)
    if (r.record) r.note = note + (r.note.empty() ? "" : "；" + r.note);
}

namespace {

// Calls parse(k) for every k below n: a large file (a batch of many
// thousand records) is read on every core, each record standing on its own;
// as many readers as the system gives, this thread reading too (all of it
// when no thread can be made).
void ForEachRecord(std::size_t n, const std::function<void(std::size_t)>& parse) {
  constexpr std::size_t kPiece = 512;
  const unsigned threads = n < 4 * kPiece ? 1 : std::max(1u, std::thread::hardware_concurrency());
  if (threads == 1) {
    for (std::size_t k = 0; k < n; ++k) parse(k);
    return;
  }
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t b; (b = next.fetch_add(kPiece)) < n;)
      for (std::size_t k = b; k < std::min(n, b + kPiece); ++k) parse(k);
  };
  std::vector<std::jthread> pool;
  try {
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
  }
  work();
}

}  // namespace

std::vector<SourceRecord> ParseAaf(const std::string& bytes, const std::string& name) {
  const InputDecoding decoded = DecodeInput(bytes);
  if (!decoded.problem.empty()) return Unreadable(name, decoded.problem);
  const std::vector<std::string> lines = SplitLines(decoded.text);
  // Where each record begins (lines before the first are no record's).
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty() && lines[i][0] == '#' && ChunkId(lines[i]) == "A93") starts.push_back(i);
  std::vector<SourceRecord> out(starts.size());
  const auto parse = [&](std::size_t k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : lines.size();
    out[k] = AafRecordOfLines(lines, starts[k], end, SourceName(name, k + 1, starts[k] + 1));
  };
  ForEachRecord(starts.size(), parse);
  if (out.empty()) {
    SourceRecord none;
    none.source = name;
    none.problem = "找不到任何 #A93 記錄，不是 AAF 檔";
    out.push_back(none);
  }
  AddEncodingNote(out, decoded);
  return out;
}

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

namespace {

// Records of an AAF file read a piece at a time.
constexpr std::size_t kPieceRecords = 4096;

// Hands the records of the AAF text on kPieceRecords at a time, numbered
// and noted as ParseAaf numbers and notes them.
void AafPieces(const std::string& text, const std::string& name, const InputDecoding& decoded,
               const std::function<bool(std::vector<SourceRecord>&&)>& piece,
               const std::function<void(std::size_t)>& counted) {
  // Where each record begins: its offset and its line (from 0), with the
  // line breaks SplitLines takes (\r\n, \r, \n).
  std::vector<std::pair<std::size_t, std::size_t>> starts;
  std::size_t line = 0;
  for (std::size_t i = 0; i < text.size(); ++line) {
    if (text[i] == '#' && i + 4 < text.size() && text[i + 4] == ':' &&
        std::toupper(static_cast<unsigned char>(text[i + 1])) == 'A' && text[i + 2] == '9' &&
        text[i + 3] == '3')
      starts.emplace_back(i, line);
    const std::size_t e = text.find_first_of("\r\n", i);
    if (e == std::string::npos) break;
    i = e + (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n' ? 2 : 1);
  }
  if (counted) counted(std::max<std::size_t>(starts.size(), 1));
  if (starts.empty()) {
    SourceRecord none;
    none.source = name;
    none.problem = "找不到任何 #A93 記錄，不是 AAF 檔";
    piece({none});
    return;
  }
  for (std::size_t k0 = 0; k0 < starts.size(); k0 += kPieceRecords) {
    const std::size_t k1 = std::min(starts.size(), k0 + kPieceRecords);
    const std::size_t end = k1 < starts.size() ? starts[k1].first : text.size();
    const std::vector<std::string> lines =
        SplitLines(text.substr(starts[k0].first, end - starts[k0].first));
    const std::size_t base = starts[k0].second;
    std::vector<SourceRecord> out(k1 - k0);
    ForEachRecord(k1 - k0, [&](std::size_t j) {
      const std::size_t k = k0 + j;
      const std::size_t b = starts[k].second - base;
      const std::size_t e = k + 1 < k1 ? starts[k + 1].second - base : lines.size();
      out[j] = AafRecordOfLines(lines, b, std::max(b, std::min(e, lines.size())),
                                SourceName(name, k + 1, starts[k].second + 1));
    });
    AddEncodingNote(out, decoded);
    if (!piece(std::move(out))) return;
  }
}

}  // namespace

void ReadInputPathInPieces(const std::string& path,
                           const std::function<bool(std::vector<SourceRecord>&&)>& piece,
                           const std::function<void(std::size_t)>& counted) {
  const auto whole = [&] {
    std::vector<SourceRecord> all = ReadInputPath(path);
    if (counted) counted(all.size());
    piece(std::move(all));
  };
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || EndsWithNoCase(path, ".csv")) {
    whole();
    return;
  }
  Status st;
  std::string bytes = ReadWholeFile(path, st);
  const std::size_t bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  const std::size_t first = bytes.find_first_not_of(" \t\r\n", bom);
  if (!st || !(EndsWithNoCase(path, ".aaf") || (first != std::string::npos && bytes[first] == '#'))) {
    bytes = {};
    whole();
    return;
  }
  const std::string name = fs::path(path).filename().string();
  // A file of UTF-8 is its own text (no copy of a large file is made).
  InputDecoding decoded;
  if (bom == 0 && IsValidUtf8(bytes)) {
    decoded.encoding = "UTF-8";
    decoded.text = std::move(bytes);
  } else {
    decoded = DecodeInput(bytes);
  }
  bytes = {};
  if (!decoded.problem.empty()) {
    if (counted) counted(1);
    piece(Unreadable(name, decoded.problem));
    return;
  }
  const std::string text = std::move(decoded.text);
  decoded.text = {};
  AafPieces(text, name, decoded, piece, counted);
}

std::vector<SourceRecord> ReadInputPath(const std::string& path) {
  std::error_code ec;
  const auto single = [&](const std::string& why) {
    SourceRecord r;
    r.source = path;
    r.problem = why;
    return std::vector<SourceRecord>{r};
  };
  if (fs::is_directory(path, ec)) {
    std::vector<fs::path> files;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string fname = it->path().filename().string();
      if (fname.empty() || fname[0] == '.') continue;
      files.push_back(it->path());
    }
    if (ec) return single("無法讀取資料夾：" + ec.message());
    std::sort(files.begin(), files.end());
    std::vector<SourceRecord> out;
    for (const fs::path& p : files) {
      std::error_code e2;
      if (!fs::is_regular_file(p, e2)) {
        // Told, not passed over: the charts of a folder inside are not
        // imported with this one.
        SourceRecord r;
        r.source = p.string();
        r.problem = fs::is_directory(p, e2) ? "是資料夾，裡面的檔案沒有匯入 (請另外匯入這個資料夾)"
                                            : "不是一般檔案 (或連結的檔案不存在)，沒有匯入";
        out.push_back(std::move(r));
        continue;
      }
      if (EndsWithNoCase(p.string(), ".aaf") || EndsWithNoCase(p.string(), ".csv")) {
        // An AAF or CSV file among the chart files: its records.
        std::vector<SourceRecord> more = ReadInputPath(p.string());
        out.insert(out.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        continue;
      }
      SourceRecord r;
      r.source = p.string();
      ChartState s;
      const FileStatus st = OpenChartFile(p.string(), s);
      if (!st.ok) {
        r.problem = st.message;
      } else {
        ChartRecord c;
        c.fields = BirthFieldsOf(s);
        ChartState check;
        if (std::optional<BirthDataProblem> p2 = StoreBirthFields(check, c.fields)) {
          r.problem = BirthDataMessage(*p2);
          std::replace(r.problem.begin(), r.problem.end(), '\n', ' ');
        } else {
          r.record = std::move(c);
        }
      }
      out.push_back(std::move(r));
    }
    if (out.empty()) return single("資料夾裡沒有檔案");
    return out;
  }
  Status st;
  const std::string bytes = ReadWholeFile(path, st);
  if (!st) return single(st.message);
  const std::string name = fs::path(path).filename().string();
  if (EndsWithNoCase(path, ".csv")) return ParseCsv(bytes, name);
  // "#" is the same byte in each code page read.
  const std::size_t bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  const std::size_t first = bytes.find_first_not_of(" \t\r\n", bom);
  if (EndsWithNoCase(path, ".aaf") || (first != std::string::npos && bytes[first] == '#'))
    return ParseAaf(bytes, name);
  // One chart file: no larger than a chart file is, also when named alone.
  if (bytes.size() > kMaxChartFileBytes)
    return single("檔案大於 " + std::to_string(kMaxChartFileBytes / 1024) + " kB，不是命盤檔 (也不是 AAF 或 CSV)");
  std::vector<SourceRecord> out;
  SourceRecord r;
  r.source = path;
  ChartState s;
  const FileStatus fsSt = ReadChartFileBytes(bytes, path, s);
  if (!fsSt.ok) {
    r.problem = fsSt.message + " (不是命盤檔、AAF 或 CSV)";
  } else {
    ChartRecord c;
    c.fields = BirthFieldsOf(s);
    ChartState check;
    if (std::optional<BirthDataProblem> p = StoreBirthFields(check, c.fields)) r.problem = BirthDataMessage(*p);
    else r.record = std::move(c);
  }
  out.push_back(std::move(r));
  return out;
}

std::string AafText(const std::vector<ChartRecord>& charts) {
  std::string out = "#: 星衡占星程式匯出的命盤 (AAF)\n";
  for (const ChartRecord& c : charts) {
    const BirthFields& f = c.fields;
    std::string place = f.place, country = "*";
    if (const std::size_t k = place.rfind(", "); k != std::string::npos) {
      country = place.substr(k + 2);
      place = place.substr(0, k);
    }
    std::string minute = f.minute;
    if (minute.size() == 1) minute = "0" + minute;
    // A chart of unknown time is written with its time unknown, and no
    // Julian day (its noon is no moment of birth).
    const bool timeUnknown = TimeUnknown(c);
    const std::string clock =
        timeUnknown ? std::string("*")
                    : AafSafe(f.hour) + ":" + AafSafe(minute) +
                          (f.second.empty() ? "" : ":" + AafSafe(f.second.size() == 1 ? "0" + f.second : f.second));
    out += "\n#A93:" + AafSafe(f.name) + ",*,*," + AafSafe(f.day) + "." + AafSafe(f.month) + "." +
           AafSafe(f.year) + "," + clock + "," +
           AafSafe(place) +
           "," + AafSafe(country) + "\n";
    // A name or place that the #A93 fields would not give back as typed is
    // written whole beside them too: the chart then comes back as itself
    // (a changed name would be a second chart).
    const auto back = [](const std::string& v) {
      const std::string t = AafSafe(v);
      return Unknown(t) ? std::string() : t;
    };
    std::string placeBack = back(place);
    if (!back(country).empty()) placeBack += (placeBack.empty() ? "" : ", ") + back(country);
    const auto whole = [&](const char* chunk, const std::string& v, const std::string& read) {
      if (v != read && v.find_first_of("\r\n") == std::string::npos) out += std::string(chunk) + v + "\n";
    };
    whole("#XHNAME:", f.name, back(f.name));
    whole("#XHPLACE:", f.place, placeBack);
    const std::optional<double> jd = timeUnknown ? std::nullopt : BirthJulianDay(f);
    char jdText[48] = "*";
    if (jd) std::snprintf(jdText, sizeof jdText, "%.6f", *jd);
    out += std::string("#B93:") + jdText + "," + AafCoordinateText(f.latitude, 'n', 's') + "," +
           AafCoordinateText(f.longitude, 'e', 'w') + "," + AafZoneText(f.zone) + ",0\n";
    // A zone name the file would read as unknown (*) is not written.
    if (const std::string zoneName = AafSafe(c.zoneName); !zoneName.empty() && !Unknown(zoneName))
      out += "#ZNAM:" + zoneName + "\n";
    if (!c.notes.empty()) {
      std::string notes;
      for (const std::string& l : SplitLines(c.notes)) {
        // A blank line is passed over where the file is read: it is not
        // written, so the file reads back to the notes it was written from.
        if (Trim(l).empty()) continue;
        notes += (notes.empty() ? "" : "\n") + (l.rfind('#', 0) == 0 ? " " + l : l);
      }
      if (!notes.empty()) out += "#COM:" + notes + "\n";
    }
  }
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

Status WriteFileAtomically(const std::string& path, const std::string& bytes) {
  if (const FileResult r = WriteFileSafely(path, bytes); !r.ok())
    return {false, "無法寫入檔案 " + path + ": " + r.reason, false};
  return {};
}

Status WriteChartFolder(const std::string& folder, const std::vector<ChartRecord>& charts,
                        std::size_t* written,
                        const std::function<bool(std::size_t, std::size_t)>& progress) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return {false, "無法建立資料夾 " + folder, false};
  if (written) *written = 0;
  std::size_t done = 0;
  // Charts that cannot be chart files (a line break in a name) are told at
  // the end; the others are written all the same.
  std::string unsaved, cut;
  std::size_t unsavedCount = 0;
  for (const ChartRecord& c : charts) {
    if (progress && !progress(done, charts.size()))
      return {false, "匯出已停止；已寫出的命盤檔留在資料夾裡。", false};
    ++done;
    const BirthFields& f = c.fields;
    ChartState s;
    SetBirthFields(s, f, Sng(ParseNumber(f.zone).value_or(0)));
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%05lld ", static_cast<long long>(c.id));
    std::string bytes;
    FileStatus st = ChartFileBytes(s, bytes);
    if (st.ok && bytes.size() > kMaxChartFileBytes) {
      // A chart file is read back only up to its size limit: the name and
      // place are cut to fit, and told.
      Utf8CutToBytes(s.PersonName, kMaxChartFileBytes / 4);
      Utf8CutToBytes(s.BirthPlace.text, kMaxChartFileBytes / 4);
      st = ChartFileBytes(s, bytes);
      cut += std::string(cut.empty() ? "" : "、") + "編號 " + std::to_string(c.id);
    }
    if (!st.ok) {
      if (++unsavedCount <= 10)
        unsaved += "\n「" + Utf8Left(f.name, 40) + "」(編號 " + std::to_string(c.id) + "): " + st.message;
      continue;
    }
    // A file of the same name that holds another chart (an export of
    // another library into the same folder, a file of the user's) is kept:
    // this chart gets a name of its own. The same chart is written again.
    const std::string stem = prefix + SafeFileName(f.name);
    fs::path p = fs::path(folder) / (stem + ".txt");
    for (int n = 2; fs::exists(fs::symlink_status(p, ec)); ++n) {
      std::string old;
      if (ReadRegularFile(p, kMaxChartFileBytes, old).ok() && old == bytes) break;
      p = fs::path(folder) / (stem + " (" + std::to_string(n) + ").txt");
    }
    if (const FileResult r = WriteFileSafely(p, bytes); !r.ok())
      return {false, "無法儲存檔案 " + p.string() + ": " + r.reason, false};
    if (written) ++*written;
  }
  const std::string cutNote =
      cut.empty() ? "" : "姓名或出生地太長，命盤檔裡已截短 (" + cut + ")";
  if (unsavedCount > 0)
    return {false,
            std::to_string(unsavedCount) + " 張命盤無法存成命盤檔，其餘的已寫出:" + unsaved +
                (unsavedCount > 10 ? "\n……" : "") + (cutNote.empty() ? "" : "\n" + cutNote),
            false};
  return {true, cutNote, false};
}

namespace {
const char* const kNotStored = "沒有存入命盤資料庫 (原因見最後)";
}  // namespace

ImportReport ImportRecords(ChartLibrary& lib, const std::vector<SourceRecord>& records,
                           const std::function<bool(std::size_t, std::size_t)>& progress) {
  ImportReport rep;
  rep.lines.resize(records.size());
  std::vector<ChartRecord> usable;
  std::vector<std::size_t> where;
  usable.reserve(records.size());
  where.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    ImportLine& l = rep.lines[i];
    l.source = records[i].source;
    if (records[i].record) {
      l.name = records[i].record->fields.name;
      l.reason = records[i].note;
      usable.push_back(*records[i].record);
      where.push_back(i);
    } else {
      l.reason = records[i].problem;
    }
  }
  ChartLibrary::AddManyCallbacks cb;
  cb.added = [&](std::size_t k, std::int64_t id) {
    ImportLine& l = rep.lines[where[k]];
    l.imported = true;
    l.id = id;
  };
  cb.duplicate = [&](std::size_t k, std::int64_t id) {
    ImportLine& l = rep.lines[where[k]];
    l.id = id;
    l.reason = "同名、同時刻、同地點的命盤已在資料庫中 (編號 " + std::to_string(id) + ")";
  };
  cb.progress = progress;
  rep.status = lib.AddMany(usable, cb);
  if (!rep.status) {
    // Each record that could have gone in says that it did not (the reason
    // of the library follows the records).
    for (const std::size_t i : where) {
      ImportLine& l = rep.lines[i];
      l.imported = false;
      l.id = 0;
      l.reason = kNotStored + (l.reason.empty() ? std::string() : "；" + l.reason);
    }
  }
  for (const ImportLine& l : rep.lines) (l.imported ? rep.imported : rep.skipped)++;
  return rep;
}

namespace {

std::string ImportLineText(ImportLine l) {
  // One line per record: the message of a birth field that cannot be used
  // has a line break before its 請輸入.
  std::replace(l.reason.begin(), l.reason.end(), '\n', ' ');
  if (l.imported)
    return "匯入 imported\t" + std::to_string(l.id) + "\t" + l.name + "\t" + l.source +
           (l.reason.empty() ? "" : "\t" + l.reason);
  return "略過 skipped\t" + (l.id ? std::to_string(l.id) : std::string("-")) + "\t" + l.name + "\t" +
         l.source + "\t" + l.reason;
}

std::string ImportCountsText(std::size_t imported, std::size_t skipped) {
  return "共匯入 " + std::to_string(imported) + " 筆，略過 " + std::to_string(skipped) +
         " 筆 / imported " + std::to_string(imported) + ", skipped " + std::to_string(skipped);
}

// The lines of a streamed import wait here until it has ended.
class LineStore {
 public:
  LineStore() : f_(std::tmpfile()) {}
  ~LineStore() {
    if (f_) std::fclose(f_);
  }
  LineStore(const LineStore&) = delete;
  LineStore& operator=(const LineStore&) = delete;
  bool ok() const { return f_ != nullptr; }
  void Put(const ImportLine& l, bool usable) {
    const unsigned char flags = static_cast<unsigned char>((l.imported ? 1 : 0) | (usable ? 2 : 0));
    std::fwrite(&flags, 1, 1, f_);
    std::fwrite(&l.id, sizeof l.id, 1, f_);
    for (const std::string* s : {&l.source, &l.name, &l.reason}) {
      const auto n = static_cast<std::uint32_t>(s->size());
      std::fwrite(&n, sizeof n, 1, f_);
      std::fwrite(s->data(), 1, n, f_);
    }
  }
  // Each line in order; false when the file could not be written or read.
  bool Each(const std::function<void(ImportLine&, bool usable)>& fn) {
    if (std::fflush(f_) != 0 || std::ferror(f_)) return false;
    std::rewind(f_);
    unsigned char flags = 0;
    while (std::fread(&flags, 1, 1, f_) == 1) {
      ImportLine l;
      if (std::fread(&l.id, sizeof l.id, 1, f_) != 1) return false;
      for (std::string* s : {&l.source, &l.name, &l.reason}) {
        std::uint32_t n = 0;
        if (std::fread(&n, sizeof n, 1, f_) != 1) return false;
        s->resize(n);
        if (n && std::fread(s->data(), 1, n, f_) != n) return false;
      }
      l.imported = (flags & 1) != 0;
      fn(l, (flags & 2) != 0);
    }
    return !std::ferror(f_);
  }

 private:
  std::FILE* f_;
};

}  // namespace

StreamedImport ImportPaths(ChartLibrary& lib, const std::vector<std::string>& paths,
                           const std::function<void(std::size_t, std::size_t)>& progress,
                           const std::function<void(const std::string&)>& told) {
  StreamedImport out;
  LineStore store;
  if (!store.ok()) {
    out.status = {false, "無法建立暫存檔，沒有匯入任何命盤。", false};
    return out;
  }
  if (!(out.status = lib.BeginImport())) return out;
  std::size_t done = 0, known = 0;
  for (const std::string& path : paths) {
    bool first = true;
    ReadInputPathInPieces(path, [&](std::vector<SourceRecord>&& piece) {
      if (first && piece.size() == 1 && !piece[0].record && piece[0].source == path)
        out.unreadablePath = true;
      first = false;
      for (SourceRecord& r : piece) {
        if (progress) progress(done, known);
        ++done;
        ImportLine l;
        l.source = std::move(r.source);
        if (!r.record) {
          l.reason = std::move(r.problem);
          store.Put(l, false);
          continue;
        }
        l.name = r.record->fields.name;
        l.reason = std::move(r.note);
        std::int64_t existing = 0;
        bool inserted = false;
        if (!(out.status = lib.ImportOne(*r.record, existing, inserted))) return false;
        if (inserted) {
          l.imported = true;
          l.id = r.record->id;
        } else {
          l.id = existing;
          l.reason = "同名、同時刻、同地點的命盤已在資料庫中 (編號 " + std::to_string(existing) + ")";
        }
        store.Put(l, true);
      }
      return true;
    }, [&](std::size_t n) { known += n; });
    if (!out.status) break;
  }
  const Status ended = lib.EndImport(out.status.ok);
  if (out.status) out.status = ended;
  const bool kept = out.status.ok;
  const bool read = store.Each([&](ImportLine& l, bool usable) {
    if (!kept && usable) {
      l.imported = false;
      l.id = 0;
      l.reason = kNotStored + (l.reason.empty() ? std::string() : "；" + l.reason);
    }
    if (l.imported) ++out.imported;
    else ++out.skipped;
    if (!l.imported && l.id) ++out.existing;
    told(ImportLineText(l));
  });
  if (!read && out.status)
    out.status = {false, "匯入的命盤已存入，但暫存的報告無法讀回。", false};
  told(ImportCountsText(out.imported, out.skipped));
  return out;
}

std::vector<std::string> ImportReportLines(const ImportReport& r, bool withFailure) {
  std::vector<std::string> out;
  for (const ImportLine& l : r.lines) out.push_back(ImportLineText(l));
  if (!r.status && withFailure) out.push_back(r.status.message);
  out.push_back(ImportCountsText(r.imported, r.skipped));
  return out;
}

}  // namespace xh::library
