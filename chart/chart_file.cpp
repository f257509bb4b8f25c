#include "chart/chart_file.h"

#include <cmath>
#include <optional>
#include <vector>

#include "core/data_files.h"
#include "core/numtext.h"
#include "core/single.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "core/utf8.h"

namespace xh {

namespace {

constexpr const char* kCodePage = "CP950";
constexpr const char* kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A character of three or four bytes that a Chinese text in UTF-8 holds:
// CJK punctuation, radicals, kana, bopomofo and ideographs, Hangul,
// compatibility ideographs, full-width forms, the general punctuation
// (“ ” ’ …) and the supplementary ideographs.
bool ChineseTextCharacter(unsigned cp) {
  return (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x2E80 && cp <= 0x9FFF) ||
         (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Bytes that are well-formed UTF-8 and also Big5 (CP950): which reading was
// meant. Chinese text in UTF-8 is made of three- and four-byte characters
// of the Chinese ranges: 張德 is E5 BC B5 E5 BE B7, which Big5 reads as
// 撘萄噸. Big5 text read as UTF-8 gives characters of other scripts (鄔惠,
// E0 A9 B4 66, would be Gurmukhi) or two-byte letters and signs: Big5 of
// common characters is never UTF-8, and the few that are (蘇 C4 AC, 羅
// C3 B9, 簡 C2 B2, 聶 C2 BF) read as one two-byte letter or sign each. So
// UTF-8 is taken when every character beyond ASCII is of the Chinese ranges
// or an accented Latin letter inside a Latin word (José, Zürich).
bool MeantAsUtf8(std::string_view b) {
  for (std::size_t i = 0; i < b.size();) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = Utf8CharBytes(b, i);
    unsigned cp = c & (n == 2 ? 0x1Fu : n == 3 ? 0x0Fu : 0x07u);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3Fu);
    if (n >= 3) {
      if (!ChineseTextCharacter(cp)) return false;
    } else {
      // A Latin-1 letter (U+00C0..U+00FF without × and ÷) right after a
      // Latin letter, accented or not.
      const bool latinLetter = cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7;
      const bool afterLetter = i > 0 && (IsAsciiLetter(static_cast<unsigned char>(b[i - 1])) ||
                                         (i >= 2 && static_cast<unsigned char>(b[i - 2]) == 0xC3));
      if (!latinLetter || !afterLetter) return false;
    }
    i += n;
  }
  return true;
}

// A text is enclosed in quotes when the reader would otherwise change it:
// blanks at either end (the reader trims them) or quotes around it (the
// reader removes them).
std::string TextLine(const std::string& t) {
  if (t.empty()) return t;
  const bool blankEnd = IsBlank(t.front()) || IsBlank(t.back());
  const bool quoted = t.size() >= 2 && t.front() == '"' && t.back() == '"';
  return blankEnd || quoted ? "\"" + t + "\"" : t;
}

std::string FieldLine(const FieldValue& v) {
  return v.kind == FieldValue::Kind::Text ? TextLine(v.text) : FieldPrintText(v);
}

bool HasLineBreak(const std::string& t) { return t.find_first_of("\r\n") != std::string::npos; }

// One value of a line: blanks around it ignored, one pair of quotes
// removed when they enclose the whole value.
std::string LineValue(const std::string& line) {
  std::size_t b = 0, e = line.size();
  while (b < e && IsBlank(line[b])) ++b;
  while (e > b && IsBlank(line[e - 1])) --e;
  std::string v = line.substr(b, e - b);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

FileStatus SaveFailure(const std::string& path, const std::string& reason) {
  return {false, FillArgs(XhTr("xh::Files", "無法儲存檔案 %1: %2"), {path, reason})};
}

FileStatus OpenFailure(const std::string& name, const std::string& reason, bool badInput = true) {
  return {false, FillArgs(XhTr("xh::Files", "無法開啟檔案 %1: %2"), {name, reason}), badInput};
}

}  // namespace

FileStatus ChartFileBytes(const ChartState& s, std::string& bytes) {
  const std::pair<const char*, const std::string*> texts[] = {
      {XH_TR_NOOP("xh::Files", "姓名"), &s.PersonName},
      {XH_TR_NOOP("xh::Files", "出生地"), &s.BirthPlace.text}};
  for (const auto& [what, t] : texts) {
    if (HasLineBreak(*t))
      return {false,
              FillArgs(XhTr("xh::Files", "%1含有換行字元，無法存成一行"), {XhTr("xh::Files", what)}),
              true};
    if (!IsValidUtf8(*t))
      return {false, FillArgs(XhTr("xh::Files", "%1不是有效的文字 (UTF-8)"), {XhTr("xh::Files", what)}),
              true};
  }

  const std::string lines[10] = {
      TextLine(s.PersonName), FieldLine(s.BirthPlace), FieldLine(s.BirthYear),   FieldLine(s.BirthMonth),
      FieldLine(s.BirthDay),  FieldLine(s.BirthHour),  FieldLine(s.BirthMinute), FieldLine(s.BirthLong),
      FieldLine(s.BirthLat),  PrintForm(s.BirthZone)};
  std::string text;
  for (const auto& l : lines) {
    if (HasLineBreak(l)) return {false, XhTr("xh::Files", "資料含有換行字元，無法存成一行"), true};
    text += l + "\r\n";
  }
  // Seconds of the time (an import's 08:37:30) on an eleventh line, only
  // when there are any: a program that reads ten lines reads the file as
  // before, to the minute.
  const std::optional<float> sec = FieldToSingle(s.BirthSecond);
  const bool seconds = sec && *sec != 0;
  if (seconds || s.BirthTimeUnknown != TimeUnknown::Known) {
    const std::string l = seconds ? FieldLine(s.BirthSecond) : std::string();
    if (HasLineBreak(l)) return {false, XhTr("xh::Files", "資料含有換行字元，無法存成一行"), true};
    text += l + "\r\n";
  }
  // 時辰不詳 on a twelfth line (the eleventh then empty when there are no
  // seconds): a program that reads ten or eleven lines reads the chart of
  // the moment it was computed for (noon or sunrise).
  if (s.BirthTimeUnknown != TimeUnknown::Known)
    text += std::string(s.BirthTimeUnknown == TimeUnknown::Noon ? kTimeUnknownNoonLine
                                                                : kTimeUnknownSunriseLine) +
            "\r\n";
  // Big5 when the code page holds every character and the reader cannot
  // take the bytes for UTF-8 (A羅 is "A" C3 B9, also UTF-8 for Aù);
  // otherwise UTF-8 behind the mark.
  std::optional<std::string> big5 = ConvertText(text, kCodePage, "UTF-8");
  if (big5 && !(IsValidUtf8(*big5) && MeantAsUtf8(*big5))) {
    bytes = std::move(*big5);
  } else {
    bytes = kBom + text;
  }
  return {};
}

FileStatus SaveChartFile(const std::string& path, const ChartState& s) {
  if (path.empty()) {
    FileStatus f = SaveFailure(path, XhTr("xh::Files", "未輸入檔案名稱"));
    f.badInput = true;
    return f;
  }
  std::string bytes;
  if (FileStatus st = ChartFileBytes(s, bytes); !st.ok) {
    FileStatus f = SaveFailure(path, st.message);
    f.badInput = true;
    return f;
  }

  // A file that cannot be written is an output failure, never bad input.
  if (const FileResult r = WriteFileSafely(path, bytes); !r.ok()) return SaveFailure(path, r.reason);
  return {};
}

FileStatus ReadChartFileBytes(const std::string& bytes, const std::string& name, ChartState& s) {
  std::string text;
  if (bytes.compare(0, 3, kBom) == 0) {
    if (!IsValidUtf8(std::string_view(bytes).substr(3)))
      return OpenFailure(name, XhTr("xh::Files", "標明 UTF-8 卻不是有效的 UTF-8 文字"));
    text = bytes.substr(3);
  } else {
    const bool utf8 = IsValidUtf8(bytes);
    std::optional<std::string> big5 = ConvertText(bytes, "UTF-8", kCodePage);
    if (utf8 && (!big5 || MeantAsUtf8(bytes))) {
      text = bytes;
    } else if (big5) {
      text = std::move(*big5);
    } else {
      return OpenFailure(name, XhTr("xh::Files", "不是 Big5 或 UTF-8 的文字檔"));
    }
  }

  const std::vector<std::string> lines = SplitLines(text);
  if (lines.size() < 10)
    return OpenFailure(
        name, FillArgs(XhTr("xh::Files", "只有 %1 行，命盤檔應有十行"), {std::to_string(lines.size())}));
  std::string v[10];
  for (std::size_t i = 0; i < 10; ++i) v[i] = LineValue(lines[i]);

  // Lines 2 to 9: a number when the value reads as one; lines 3 to 9 must.
  FieldValue f[10];
  for (std::size_t i = 1; i <= 8; ++i) {
    if (const auto n = ParseNumber(v[i])) {
      f[i] = FieldValue::Double(*n);
    } else if (i == 1) {
      f[i] = FieldValue::Text(v[i]);
    } else {
      return OpenFailure(
          name, FillArgs(XhTr("xh::Files", "第 %1 行「%2」不是數字"), {std::to_string(i + 1), v[i]}));
    }
  }
  const auto zone = ParseNumber(v[9]);
  if (!zone || !std::isfinite(Sng(*zone)))
    return OpenFailure(name, FillArgs(XhTr("xh::Files", "第 %1 行「%2」不是數字"), {"10", v[9]}));

  s.PersonName = v[0];
  s.BirthPlace = f[1];
  s.BirthYear = f[2];
  s.BirthMonth = f[3];
  s.BirthDay = f[4];
  s.BirthHour = f[5];
  s.BirthMinute = f[6];
  s.BirthLong = f[7];
  s.BirthLat = f[8];
  s.BirthZone = Sng(*zone);
  // An eleventh line of seconds (0 to 59, whole), when the file has one.
  s.BirthSecond = FieldValue();
  if (lines.size() > 10) {
    const std::optional<double> sec = ParseNumber(LineValue(lines[10]));
    if (sec && *sec >= 0 && *sec < 60 && *sec == std::floor(*sec))
      s.BirthSecond = FieldValue::Double(*sec);
  }
  // A twelfth line of 時辰不詳, when the file has one; any other text is
  // none.
  s.BirthTimeUnknown = TimeUnknown::Known;
  if (lines.size() > 11) {
    const std::string l = LineValue(lines[11]);
    if (l == kTimeUnknownNoonLine) s.BirthTimeUnknown = TimeUnknown::Noon;
    if (l == kTimeUnknownSunriseLine) s.BirthTimeUnknown = TimeUnknown::Sunrise;
  }
  return {};
}

FileStatus OpenChartFile(const std::string& path, ChartState& s) {
  std::string bytes;
  if (const FileResult r = ReadRegularFile(path, kMaxChartFileBytes, bytes); !r.ok())
    return OpenFailure(path, r.reason, r.BadInput());
  return ReadChartFileBytes(bytes, path, s);
}

}  // namespace xh
