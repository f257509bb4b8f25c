// AAF files: their #A93 records read into charts (a piece at a time for a
// large file) and charts written as them.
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
#include "core/text.h"
#include "core/single.h"
#include "core/text_lines.h"
#include "core/utf8.h"


namespace xh::library {

namespace {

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
    t = NumberText(static_cast<double>(deg) +
                   (static_cast<double>(min) + static_cast<double>(sec) / 60) / 100);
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
  if (!v.empty() && (v.back() == 'g' || v.back() == 'j' || v.back() == 'G' || v.back() == 'J'))
    v.pop_back();
  const std::size_t a = v.find('.');
  const std::size_t b = a == std::string::npos ? a : v.find('.', a + 1);
  if (b == std::string::npos) return false;
  const std::string d = Trim(v.substr(0, a)), m = Trim(v.substr(a + 1, b - a - 1)),
                    y = Trim(v.substr(b + 1));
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
    if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
        (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
        (cp >= 0x20000 && cp <= 0x3FFFF))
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
  return FillArgs(XhTr("xh::Import", "%1 第 %2 筆 (第 %3 行)"),
                  {file, std::to_string(n), std::to_string(line)});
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
    out.problem = FillArgs(
        XhTr("xh::Import", "#A93 應有 7 個欄位 (姓, 名, 性別, 日期, 時間, 地點, 國家)，這裡只有 %1 個"),
        {std::to_string(a.size())});
    return out;
  }
  f.name = JoinedName(Unknown(a[0]) ? "" : a[0], Unknown(a[1]) ? "" : a[1]);
  f.place = Unknown(a[5]) ? "" : a[5];
  if (!Unknown(a[6])) f.place += (f.place.empty() ? "" : ", ") + a[6];
  const bool dateKnown = !Unknown(a[3]);
  const bool timeKnown = !Unknown(a[4]);
  if (dateKnown && !ParseAafDate(a[3], f)) {
    out.problem = FillArgs(XhTr("xh::Import", "#A93 的日期「%1」看不懂 (應為 日.月.年)"), {a[3]});
    return out;
  }
  long seconds = 0;
  if (timeKnown && !ParseAafTime(a[4], f, seconds)) {
    out.problem = FillArgs(
        XhTr("xh::Import", "#A93 的時間「%1」看不懂 (應為 時:分、時:分:秒、時h分 或 時h分:秒)"), {a[4]});
    return out;
  }
  // The seconds are kept (a Julian day that disagrees gives the moment to
  // the minute instead, below).
  if (seconds != 0) f.second = std::to_string(seconds);
  bool unknownTime = false;
  const auto b93 = chunks.find("B93");
  if (b93 == chunks.end()) {
    out.problem = XhTr("xh::Import", "沒有 #B93 (經緯度與時區)，無法計算");
    return out;
  }
  std::vector<std::string> b = SplitFields(b93->second.front());
  b.resize(std::max<std::size_t>(b.size(), 5));
  std::optional<double> jd;
  if (!Unknown(b[0])) {
    jd = ParseNumber(b[0]);
    if (!jd) {
      out.problem = FillArgs(XhTr("xh::Import", "#B93 的儒略日「%1」不是數字"), {b[0]});
      return out;
    }
  }
  if (Unknown(b[1]) || Unknown(b[2])) {
    out.problem = XhTr("xh::Import", "#B93 的經緯度不明 (*)");
    return out;
  }
  const auto lat = AafCoordinate(b[1], 'n', 's');
  const auto lon = AafCoordinate(b[2], 'e', 'w');
  if (!lat) {
    out.problem = FillArgs(XhTr("xh::Import", "#B93 的緯度「%1」看不懂 (應如 49n05)"), {b[1]});
    return out;
  }
  if (!lon) {
    out.problem = FillArgs(XhTr("xh::Import", "#B93 的經度「%1」看不懂 (應如 8e11)"), {b[2]});
    return out;
  }
  f.latitude = *lat;
  f.longitude = *lon;
  std::optional<double> zone;
  if (!Unknown(b[3])) {
    zone = AafZoneHours(b[3]);
    if (!zone) {
      out.problem = FillArgs(XhTr("xh::Import", "#B93 的時區「%1」看不懂 (應如 1he、5hw30、0e21:48)"),
                             {b[3]});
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
          out.problem = XhTr("xh::Import", "#A93 的日期時間無法使用");
          return out;
        }
        zone = (*clock - *jd) * 24;
        if (!(std::fabs(*zone) <= 14)) {
          out.problem = XhTr("xh::Import", "#A93 的時間與 #B93 的儒略日相差超過 14 小時，且時區不明");
          return out;
        }
        f.zone = ZoneText(*zone);
        out.note = FillArgs(XhTr("xh::Import", "時區不明：由 #A93 的時間與 #B93 的儒略日算出時區 %1"),
                            {f.zone});
      } else {
        zone = 0;
        f.zone = "0";
        out.note = XhTr("xh::Import", "時區不明：以世界時記錄");
      }
    }
    const std::optional<double> fieldsJd = dateKnown && timeKnown ? BirthJulianDay(f) : std::nullopt;
    const double zoneUsed = ZoneFieldHours(f.zone).value_or(*zone);
    if (!fieldsJd || std::fabs(*fieldsJd - *jd) * 1440 > 1.0) {
      FieldsFromJd(*jd, zoneUsed, f);
      if (dateKnown && timeKnown)
        out.note += std::string(out.note.empty() ? "" : XhTr("xh::Import", "；")) +
                    FillArgs(XhTr("xh::Import", "#A93 的日期時間與 #B93 的儒略日不符，以儒略日為準：%1"),
                             {f.year + "/" + f.month + "/" + f.day + " " + f.hour + ":" + f.minute});
    }
  } else {
    if (!dateKnown) {
      out.problem = XhTr("xh::Import", "出生日期不明 (*)，也沒有儒略日");
      return out;
    }
    if (!zone) {
      out.problem = XhTr("xh::Import", "#B93 的時區不明 (*)，也沒有儒略日");
      return out;
    }
    if (!timeKnown) {
      // A time marked unknown is taken as noon, the middle of the day, and
      // the chart says so in its notes.
      f.hour = "12";
      f.minute = "00";
      unknownTime = true;
      out.note = XhTr("xh::Import", "出生時間不明 (*)：以正午 12:00 記錄，備註中註明");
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
    f.timeUnknown = xh::TimeUnknown::Noon;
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
  else std::snprintf(buf, sizeof buf, "%ldh%c", sec / 3600, d);
  return buf;
}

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
SourceRecord AafRecordOfLines(const std::vector<std::string>& lines, std::size_t begin, std::size_t end,
                              const std::string& source) {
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

// Records of an AAF file read a piece at a time.
constexpr std::size_t kPieceRecords = 4096;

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
    none.problem = XhTr("xh::Import", "找不到任何 #A93 記錄，不是 AAF 檔");
    out.push_back(none);
  }
  AddEncodingNote(out, decoded);
  return out;
}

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
    none.problem = XhTr("xh::Import", "找不到任何 #A93 記錄，不是 AAF 檔");
    piece({none});
    return;
  }
  for (std::size_t k0 = 0; k0 < starts.size(); k0 += kPieceRecords) {
    const std::size_t k1 = std::min(starts.size(), k0 + kPieceRecords);
    const std::size_t end = k1 < starts.size() ? starts[k1].first : text.size();
    const std::vector<std::string> lines = SplitLines(
        text.substr(starts[k0].first, end - starts[k0].first));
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

void AafStreamPieces(const std::function<long(std::string&)>& read, std::size_t blockBytes,
                     const std::string& name, std::size_t pieceRecords,
                     const std::function<bool(InputPiece&&)>& piece) {
  std::string text, block(blockBytes, '\0');
  // Where each record not yet handed on begins in text: offset and line
  // (from 0), with the line breaks SplitLines takes (\r\n, \r, \n).
  std::vector<std::pair<std::size_t, std::size_t>> starts;
  std::size_t pos = 0, line = 0, handed = 0, checked = std::string::npos;
  bool end = false, stopped = false;
  std::string failure;
  const auto hand = [&](std::size_t count, std::size_t upTo) {
    InputPiece p;
    p.records = count;
    std::vector<std::size_t> lineOf(count);
    for (std::size_t j = 0; j < count; ++j) lineOf[j] = starts[j].second;
    p.parse = [piece = text.substr(starts[0].first, upTo - starts[0].first), lineOf = std::move(lineOf),
               first = handed, name] {
      const std::vector<std::string> lines = SplitLines(piece);
      std::vector<SourceRecord> out(lineOf.size());
      for (std::size_t j = 0; j < lineOf.size(); ++j) {
        const std::size_t b = lineOf[j] - lineOf[0];
        const std::size_t e = j + 1 < lineOf.size() ? lineOf[j + 1] - lineOf[0] : lines.size();
        out[j] = AafRecordOfLines(lines, b, std::max(b, std::min(e, lines.size())),
                                  SourceName(name, first + j + 1, lineOf[j] + 1));
      }
      return out;
    };
    handed += count;
    starts.erase(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(count));
    stopped = !piece(std::move(p));
    return !stopped;
  };
  while (!stopped) {
    // The whole lines of text from pos: a line is looked at once its
    // first five bytes are there, passed once its line break is known.
    while (pos < text.size()) {
      if (checked != pos) {
        if (!end && pos + 4 >= text.size()) break;
        if (text[pos] == '#' && pos + 4 < text.size() && text[pos + 4] == ':' &&
            std::toupper(static_cast<unsigned char>(text[pos + 1])) == 'A' && text[pos + 2] == '9' &&
            text[pos + 3] == '3')
          starts.emplace_back(pos, line);
        checked = pos;
      }
      const std::size_t e = text.find_first_of("\r\n", pos);
      if (e == std::string::npos || (!end && text[e] == '\r' && e + 1 == text.size())) {
        if (end) pos = text.size();
        break;
      }
      pos = e + (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n' ? 2 : 1);
      ++line;
      if (starts.size() > pieceRecords && !hand(pieceRecords, starts[pieceRecords].first)) break;
    }
    if (stopped || end) break;
    // What is handed on, and what comes before the first record, is let go.
    const std::size_t keep = starts.empty() ? pos : starts.front().first;
    if (keep >= blockBytes) {
      text.erase(0, keep);
      pos -= keep;
      if (checked != std::string::npos) checked -= keep;
      for (auto& s : starts) s.first -= keep;
    }
    const long n = read(block);
    if (n < 0) failure = std::strerror(errno);
    if (n <= 0) end = true;
    else text.append(block.data(), static_cast<std::size_t>(n));
  }
  while (!stopped && !starts.empty()) {
    const std::size_t count = std::min(pieceRecords, starts.size());
    if (!hand(count, count < starts.size() ? starts[count].first : text.size())) return;
  }
  if (stopped) return;
  if (!failure.empty() || handed == 0) {
    InputPiece p;
    p.parsed = failure.empty()
                   ? std::vector<SourceRecord>(1)
                   : Unreadable(name, FillArgs(XhTr("xh::Import", "讀取檔案時出錯: %1"), {failure}));
    if (failure.empty()) {
      p.parsed[0].source = name;
      p.parsed[0].problem = XhTr("xh::Import", "找不到任何 #A93 記錄，不是 AAF 檔");
    }
    p.records = p.parsed.size();
    piece(std::move(p));
  }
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
        timeUnknown
            ? std::string("*")
            : AafSafe(f.hour) + ":" + AafSafe(minute) +
                  (f.second.empty() ? ""
                                    : ":" + AafSafe(f.second.size() == 1 ? "0" + f.second : f.second));
    out += "\n#A93:" + AafSafe(f.name) + ",*,*," + AafSafe(f.day) + "." + AafSafe(f.month) + "." +
           AafSafe(f.year) + "," + clock + "," + AafSafe(place) + "," + AafSafe(country) + "\n";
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
      if (v != read && v.find_first_of("\r\n") == std::string::npos)
        out += std::string(chunk) + v + "\n";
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

}  // namespace xh::library
