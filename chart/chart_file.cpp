#include "chart/chart_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "core/numtext.h"
#include "core/single.h"

namespace xh {

namespace {

constexpr const char* kCodePage = "CP950";
constexpr const char* kBom = "\xEF\xBB\xBF";
// A chart file is ten short lines; anything this large is some other file.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Converts between character sets; nullopt when some character has no
// place in the target set or the input is malformed.
std::optional<std::string> Convert(const std::string& in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(in.size() * 4 + 16, '\0');
  char* inp = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outp = out.data();
  std::size_t outLeft = out.size();
  std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  if (r != static_cast<std::size_t>(-1)) r = iconv(cd, nullptr, nullptr, &outp, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

// Lines ended by CR LF (a lone LF or CR is accepted too); text after the
// last line break is a line when it is not empty.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

// The reason of a failed file operation in the window's language, with the
// system's own words after it.
std::string ErrnoText(int err) {
  const char* zh = nullptr;
  switch (err) {
    case ENOENT: zh = "找不到這個檔案或目錄"; break;
    case ENOTDIR: zh = "路徑中有一項不是目錄"; break;
    case EISDIR: zh = "這是一個目錄，不是檔案"; break;
    case EACCES:
    case EPERM: zh = "沒有權限"; break;
    case EROFS: zh = "唯讀的檔案系統"; break;
    case ENOSPC: zh = "磁碟已滿"; break;
    case EDQUOT: zh = "超過磁碟配額"; break;
    case EFBIG: zh = "檔案超過允許的大小"; break;
    case ENAMETOOLONG: zh = "檔名太長"; break;
    case EIO: zh = "磁碟讀寫錯誤"; break;
    default: break;
  }
  const std::string sys = std::strerror(err);
  return zh ? std::string(zh) + " (" + sys + ")" : sys;
}

FileStatus SaveFailure(const std::string& path, const std::string& reason) {
  return {false, "無法儲存檔案 " + path + ": " + reason};
}

FileStatus OpenFailure(const std::string& name, const std::string& reason) {
  return {false, "無法開啟檔案 " + name + ": " + reason};
}

bool WriteAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileStatus ChartFileBytes(const ChartState& s, std::string& bytes) {
  const std::pair<const char*, const std::string*> texts[] = {
      {"姓名", &s.PersonName}, {"出生地", &s.BirthPlace.text}};
  for (const auto& [what, t] : texts)
    if (HasLineBreak(*t)) return {false, std::string(what) + "含有換行字元，無法存成一行"};

  const std::string lines[10] = {TextLine(s.PersonName), FieldLine(s.BirthPlace), FieldLine(s.BirthYear),
                                 FieldLine(s.BirthMonth), FieldLine(s.BirthDay),  FieldLine(s.BirthHour),
                                 FieldLine(s.BirthMinute), FieldLine(s.BirthLong), FieldLine(s.BirthLat),
                                 PrintForm(s.BirthZone)};
  std::string text;
  for (const auto& l : lines) {
    if (HasLineBreak(l)) return {false, "資料含有換行字元，無法存成一行"};
    text += l + "\r\n";
  }
  if (auto big5 = Convert(text, kCodePage, "UTF-8")) {
    bytes = std::move(*big5);
  } else {
    bytes = kBom + text;  // a character the code page cannot hold
  }
  return {};
}

FileStatus SaveChartFile(const std::string& path, const ChartState& s) {
  if (path.empty()) return SaveFailure(path, "未輸入檔案名稱");
  std::string bytes;
  if (FileStatus st = ChartFileBytes(s, bytes); !st.ok) return SaveFailure(path, st.message);

  // Keep the permissions of the file replaced; a new file gets the usual.
  mode_t mode;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return SaveFailure(path, ErrnoText(errno));
  int err = 0;
  if (!WriteAll(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return SaveFailure(path, ErrnoText(err));
  }
  return {};
}

FileStatus ReadChartFileBytes(const std::string& bytes, const std::string& name, ChartState& s) {
  std::string text;
  if (bytes.compare(0, 3, kBom) == 0) {
    text = bytes.substr(3);
  } else if (auto t = Convert(bytes, "UTF-8", kCodePage)) {
    text = std::move(*t);
  } else if (auto u = Convert(bytes, "UTF-8", "UTF-8")) {
    text = std::move(*u);
  } else {
    return OpenFailure(name, "不是 Big5 或 UTF-8 的文字檔");
  }

  const std::vector<std::string> lines = SplitLines(text);
  if (lines.size() < 10)
    return OpenFailure(name, "只有 " + std::to_string(lines.size()) + " 行，命盤檔應有十行");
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
      return OpenFailure(name, "第 " + std::to_string(i + 1) + " 行「" + v[i] + "」不是數字");
    }
  }
  const auto zone = ParseNumber(v[9]);
  if (!zone || !std::isfinite(Sng(*zone)))
    return OpenFailure(name, "第 10 行「" + v[9] + "」不是數字");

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
  return {};
}

FileStatus OpenChartFile(const std::string& path, ChartState& s) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return OpenFailure(path, ErrnoText(errno));
  std::string bytes;
  char buf[4096];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxFileBytes) return OpenFailure(path, "檔案太大，不是命盤檔");
  }
  if (in.bad()) return OpenFailure(path, ErrnoText(errno));
  return ReadChartFileBytes(bytes, path, s);
}

}  // namespace xh
