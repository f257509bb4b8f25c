// The text of an input file as UTF-8, whatever of UTF-8, Big5 or
// Windows-1252 it was written in.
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

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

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

// The note each record of a file gets when the file is not UTF-8.
std::string EncodingNote(const InputDecoding& d) {
  if (d.encoding == "UTF-8") return {};
  return FillArgs(d.mixed ? XhTr("xh::Import", "檔案混有 UTF-8 與 %1 的行：逐行讀入")
                          : XhTr("xh::Import", "檔案以 %1 讀入"),
                  {d.encoding});
}

}  // namespace

InputDecoding DecodeInput(const std::string& bytes) {
  InputDecoding d;
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0 || IsValidUtf8(bytes)) {
    d.text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    d.encoding = "UTF-8";
    if (!IsValidUtf8(d.text)) {
      d.problem = XhTr("xh::Import", "標明 UTF-8 卻不是有效的 UTF-8 文字");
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
      d.problem = FillArgs(
          XhTr("xh::Import", "第 %1 行不是 UTF-8、Big5 或 Windows-1252 的文字 (以 %2 也讀不通)"),
          {std::to_string(i + 1), d.encoding});
      d.text.clear();
      return d;
    }
    d.text += *t;
    if (i + 1 < lines.size()) d.text += '\n';
  }
  d.mixed = utf8Lines;
  return d;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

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
    if (r.record) r.note = note + (r.note.empty() ? "" : XhTr("xh::Import", "；") + r.note);
}

}  // namespace xh::library
