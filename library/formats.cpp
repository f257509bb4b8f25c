// The import of records into the library and its report.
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
#include "core/text.h"
#include "core/single.h"
#include "core/text_lines.h"
#include "core/utf8.h"

namespace xh::library {

namespace {
const char* const kNotStored = XH_TR_NOOP("xh::Import", "沒有存入命盤資料庫 (原因見最後)");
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
    l.reason = FillArgs(XhTr("xh::Import", "同名、同時刻、同地點的命盤已在資料庫中 (編號 %1)"),
                        {std::to_string(id)});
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
      l.reason = XhTr("xh::Import", kNotStored) +
                 (l.reason.empty() ? std::string() : XhTr("xh::Import", "；") + l.reason);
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
  // The first column names the outcome in both languages as written (a
  // script may match either word); English has its word alone.
  if (l.imported)
    return std::string(XhTr("xh::Import", "匯入 imported")) + "\t" + std::to_string(l.id) + "\t" +
           l.name + "\t" + l.source + (l.reason.empty() ? "" : "\t" + l.reason);
  return std::string(XhTr("xh::Import", "略過 skipped")) + "\t" +
         (l.id ? std::to_string(l.id) : std::string("-")) + "\t" + l.name + "\t" + l.source + "\t" +
         l.reason;
}

std::string ImportCountsText(std::size_t imported, std::size_t skipped) {
  return FillArgs(XhTr("xh::Import", "共匯入 %1 筆，略過 %2 筆 / imported %1, skipped %2"),
                  {std::to_string(imported), std::to_string(skipped)});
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
    out.status = {false, XhTr("xh::Import", "無法建立暫存檔，沒有匯入任何命盤。"), false};
    return out;
  }
  if (!(out.status = lib.BeginImport())) return out;
  std::size_t done = 0, known = 0;
  for (const std::string& path : paths) {
    bool first = true;
    ReadInputPathInPieces(
        path,
        [&](std::vector<SourceRecord>&& piece) {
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
              l.reason = FillArgs(XhTr("xh::Import", "同名、同時刻、同地點的命盤已在資料庫中 (編號 %1)"),
                                  {std::to_string(existing)});
            }
            store.Put(l, true);
          }
          return true;
        },
        [&](std::size_t n) { known += n; });
    if (!out.status) break;
  }
  const Status ended = lib.EndImport(out.status.ok);
  if (out.status) out.status = ended;
  const bool kept = out.status.ok;
  const bool read = store.Each([&](ImportLine& l, bool usable) {
    if (!kept && usable) {
      l.imported = false;
      l.id = 0;
      l.reason = XhTr("xh::Import", kNotStored) +
                 (l.reason.empty() ? std::string() : XhTr("xh::Import", "；") + l.reason);
    }
    if (l.imported) ++out.imported;
    else ++out.skipped;
    if (!l.imported && l.id) ++out.existing;
    told(ImportLineText(l));
  });
  if (!read && out.status)
    out.status = {false, XhTr("xh::Import", "匯入的命盤已存入，但暫存的報告無法讀回。"), false};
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
