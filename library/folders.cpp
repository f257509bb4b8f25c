// Paths: folders of chart files and single files read as records, charts
// written as a folder of chart files.
#include "library/format_parts.h"

#include <fcntl.h>
#include <sys/stat.h>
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
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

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

namespace fs = std::filesystem;

constexpr std::size_t kMaxInputBytes = std::size_t{256} << 20;

std::string ReadWholeFile(const std::string& path, Status& st) {
  st = {};
  std::string bytes;
  if (const FileResult r = ReadRegularFile(path, kMaxInputBytes, bytes); !r.ok()) {
    st = {false, FillArgs(XhTr("xh::Import", "無法開啟檔案 %1: %2"), {path, r.reason}), false};
    return {};
  }
  return bytes;
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
      return false;
  return true;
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

namespace {

// A regular file of at most kMaxInputBytes opened for reading, or -1.
int OpenInputFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
      static_cast<unsigned long long>(st.st_size) > kMaxInputBytes) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads what comes next into block (at most its size); the bytes read, 0 at
// the end, -1 on a failure (its errno kept).
long ReadBlock(int fd, std::string& block) {
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// The end of the last whole UTF-8 character of s: what follows may be the
// start of one that the next block completes.
std::size_t WholeCharactersEnd(std::string_view s) {
  std::size_t j = s.size();
  while (j > 0 && s.size() - j < 4 && (static_cast<unsigned char>(s[j - 1]) & 0xC0) == 0x80) --j;
  if (j == 0) return s.size();
  const auto c = static_cast<unsigned char>(s[j - 1]);
  const std::size_t n = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
  return n > s.size() - (j - 1) ? j - 1 : s.size();
}

// What a pass over a file of UTF-8 found: whether it begins with a byte
// order mark, and whether its first byte that is no blank is '#'. Nothing
// when it cannot be opened, is too large, or is not UTF-8 throughout
// (ReadInputPath then reads it whole and tells why), found a block at a time.
struct Utf8File {
  bool byteOrderMark = false;
  bool hash = false;
};

std::optional<Utf8File> ScanUtf8File(const std::string& path) {
  const int fd = OpenInputFile(path);
  if (fd < 0) return std::nullopt;
  std::string block(kBlockBytes, '\0'), head, carry;
  bool valid = true, nonBlankSeen = false, hash = false;
  for (;;) {
    const long n = ReadBlock(fd, block);
    if (n < 0) valid = false;
    if (n <= 0) break;
    const std::string_view got(block.data(), static_cast<std::size_t>(n));
    if (head.size() < 3) head.append(got.substr(0, 3 - head.size()));
    if (!nonBlankSeen) {
      const std::size_t first = got.find_first_not_of(" \t\r\n");
      if (first != std::string_view::npos) {
        nonBlankSeen = true;
        hash = got[first] == '#';
      }
    }
    carry.append(got);
    const std::size_t whole = WholeCharactersEnd(carry);
    if (!IsValidUtf8(std::string_view(carry).substr(0, whole))) {
      valid = false;
      break;
    }
    carry.erase(0, whole);
  }
  ::close(fd);
  if (!valid || !carry.empty()) return std::nullopt;
  return Utf8File{head == "\xEF\xBB\xBF", hash};
}

}  // namespace

namespace {

// The entries of a folder read as inputs: sorted, the hidden ones left out.
std::vector<fs::path> FolderEntries(const std::string& path, std::error_code& ec) {
  std::vector<fs::path> files;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string fname = it->path().filename().string();
    if (fname.empty() || fname[0] == '.') continue;
    files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// An entry of a folder that is an AAF or CSV file: its records are read.
bool IsRecordsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) &&
         (EndsWithNoCase(p.string(), ".aaf") || EndsWithNoCase(p.string(), ".csv"));
}

// The record of any other entry of a folder: a chart file's, or why it is
// not read.
SourceRecord FolderEntryRecord(const fs::path& p) {
  SourceRecord r;
  r.source = p.string();
  std::error_code e2;
  if (!fs::is_regular_file(p, e2)) {
    // Told, not passed over: the charts of a folder inside are not
    // imported with this one.
    r.problem = fs::is_directory(p, e2)
                    ? XhTr("xh::Import", "是資料夾，裡面的檔案沒有匯入 (請另外匯入這個資料夾)")
                    : XhTr("xh::Import", "不是一般檔案 (或連結的檔案不存在)，沒有匯入");
    return r;
  }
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
  return r;
}

}  // namespace

void StreamInputPath(const std::string& path, std::size_t pieceRecords,
                     const std::function<bool(InputPiece&&)>& piece) {
  std::error_code ec;
  if (pieceRecords > 0 && fs::is_directory(path, ec)) {
    // A folder: its AAF and CSV files streamed in turn, the records of its
    // other entries handed on between them, in the folder's order.
    const std::vector<fs::path> files = FolderEntries(path, ec);
    InputPiece pending;
    std::size_t records = 0;
    bool goOn = true;
    const auto counted = [&](InputPiece&& p) {
      records += p.records;
      goOn = piece(std::move(p));
      return goOn;
    };
    const auto flush = [&] {
      if (pending.parsed.empty()) return true;
      pending.records = pending.parsed.size();
      return counted(std::exchange(pending, {}));
    };
    if (ec) {
      SourceRecord r;
      r.source = path;
      r.problem = FillArgs(XhTr("xh::Import", "無法讀取資料夾：%1"), {ec.message()});
      pending.parsed.push_back(std::move(r));
      flush();
      return;
    }
    for (const fs::path& p : files) {
      if (IsRecordsFile(p)) {
        if (!flush()) return;
        StreamInputPath(p.string(), pieceRecords, counted);
        if (!goOn) return;
        continue;
      }
      pending.parsed.push_back(FolderEntryRecord(p));
      if (pending.parsed.size() >= pieceRecords && !flush()) return;
    }
    if (!flush()) return;
    if (records == 0) {
      SourceRecord r;
      r.source = path;
      r.problem = XhTr("xh::Import", "資料夾裡沒有檔案");
      pending.parsed.push_back(std::move(r));
      flush();
    }
    return;
  }
  if (pieceRecords > 0 && fs::is_regular_file(path, ec)) {
    // A CSV file of UTF-8, and an AAF file of UTF-8 as it stands (an AAF
    // file with a byte order mark goes the way of the other encodings).
    const bool csv = EndsWithNoCase(path, ".csv");
    const std::optional<Utf8File> scan = ScanUtf8File(path);
    if (scan && (csv || (!scan->byteOrderMark && (EndsWithNoCase(path, ".aaf") || scan->hash)))) {
      const std::string name = fs::path(path).filename().string();
      const int fd = OpenInputFile(path);
      if (fd < 0) {
        InputPiece p;
        p.parsed = Unreadable(name, FillArgs(XhTr("xh::Import", "無法開啟檔案 %1"), {path}));
        p.records = p.parsed.size();
        piece(std::move(p));
        return;
      }
      const auto read = [fd](std::string& block) { return ReadBlock(fd, block); };
      if (csv) CsvStreamPieces(read, kBlockBytes, name, scan->byteOrderMark, pieceRecords, piece);
      else AafStreamPieces(read, kBlockBytes, name, pieceRecords, piece);
      ::close(fd);
      return;
    }
  }
  ReadInputPathInPieces(path, [&](std::vector<SourceRecord>&& records) {
    InputPiece p;
    p.records = records.size();
    p.parsed = std::move(records);
    return piece(std::move(p));
  });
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
    const std::vector<fs::path> files = FolderEntries(path, ec);
    if (ec) return single(FillArgs(XhTr("xh::Import", "無法讀取資料夾：%1"), {ec.message()}));
    std::vector<SourceRecord> out;
    for (const fs::path& p : files) {
      if (IsRecordsFile(p)) {
        // An AAF or CSV file among the chart files: its records.
        std::vector<SourceRecord> more = ReadInputPath(p.string());
        out.insert(out.end(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
        continue;
      }
      out.push_back(FolderEntryRecord(p));
    }
    if (out.empty()) return single(XhTr("xh::Import", "資料夾裡沒有檔案"));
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
    return single(FillArgs(XhTr("xh::Import", "檔案大於 %1 kB，不是命盤檔 (也不是 AAF 或 CSV)"),
                           {std::to_string(kMaxChartFileBytes / 1024)}));
  std::vector<SourceRecord> out;
  SourceRecord r;
  r.source = path;
  ChartState s;
  const FileStatus fsSt = ReadChartFileBytes(bytes, path, s);
  if (!fsSt.ok) {
    r.problem = FillArgs(XhTr("xh::Import", "%1 (不是命盤檔、AAF 或 CSV)"), {fsSt.message});
  } else {
    ChartRecord c;
    c.fields = BirthFieldsOf(s);
    ChartState check;
    if (std::optional<BirthDataProblem> p = StoreBirthFields(check, c.fields))
      r.problem = BirthDataMessage(*p);
    else r.record = std::move(c);
  }
  out.push_back(std::move(r));
  return out;
}

Status WriteFileAtomically(const std::string& path, const std::string& bytes) {
  if (const FileResult r = WriteFileSafely(path, bytes); !r.ok())
    return {false, FillArgs(XhTr("xh::Import", "無法寫入檔案 %1: %2"), {path, r.reason}), false};
  return {};
}

Status WriteChartFolder(const std::string& folder, const std::vector<ChartRecord>& charts,
                        std::size_t* written,
                        const std::function<bool(std::size_t, std::size_t)>& progress) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec))
    return {false, FillArgs(XhTr("xh::Import", "無法建立資料夾 %1"), {folder}), false};
  if (written) *written = 0;
  std::size_t done = 0;
  // Charts that cannot be chart files (a line break in a name) are told at
  // the end; the others are written all the same.
  std::string unsaved, cut;
  std::size_t unsavedCount = 0;
  for (const ChartRecord& c : charts) {
    if (progress && !progress(done, charts.size()))
      return {false, XhTr("xh::Import", "匯出已停止；已寫出的命盤檔留在資料夾裡。"), false};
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
      cut += std::string(cut.empty() ? "" : XhTr("xh::Import", "、")) +
             FillArgs(XhTr("xh::Import", "編號 %1"), {std::to_string(c.id)});
    }
    if (!st.ok) {
      if (++unsavedCount <= 10)
        unsaved += "\n" + FillArgs(XhTr("xh::Import", "「%1」(編號 %2): %3"),
                                   {Utf8Left(f.name, 40), std::to_string(c.id), st.message});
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
      return {false, FillArgs(XhTr("xh::Import", "無法儲存檔案 %1: %2"), {p.string(), r.reason}), false};
    if (written) ++*written;
  }
  const std::string cutNote =
      cut.empty() ? "" : FillArgs(XhTr("xh::Import", "姓名或出生地太長，命盤檔裡已截短 (%1)"), {cut});
  if (unsavedCount > 0)
    return {false,
            FillArgs(XhTr("xh::Import", "%1 張命盤無法存成命盤檔，其餘的已寫出:"),
                     {std::to_string(unsavedCount)}) +
                unsaved + (unsavedCount > 10 ? "\n……" : "") + (cutNote.empty() ? "" : "\n" + cutNote),
            false};
  return {true, cutNote, false};
}

}  // namespace xh::library
