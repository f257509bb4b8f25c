// libFuzzer target: any bytes as an AAF file. Every record is read or
// refused with a reason, and what is read is text; the records it accepts,
// exported as AAF and read again, are as many charts with the same name,
// moment and place (the library's identity of a chart), and their export is
// read back once more to the same file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "library/chart_library.h"
#include "library/formats.h"

namespace {

using xh::library::ChartRecord;
using xh::library::SourceRecord;

std::vector<ChartRecord> Accepted(const std::vector<SourceRecord>& recs) {
  std::vector<ChartRecord> out;
  for (const SourceRecord& r : recs) {
    if (!r.record) {
      if (r.problem.empty() || !xh::IsValidUtf8(r.problem)) __builtin_trap();
      continue;
    }
    const xh::BirthFields& f = r.record->fields;
    for (const std::string* t : {&f.name, &f.place, &f.year, &f.zone, &f.longitude, &f.latitude,
                                 &r.record->notes, &r.record->zoneName})
      if (!xh::IsValidUtf8(*t)) __builtin_trap();
    out.push_back(*r.record);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<ChartRecord> first = Accepted(xh::library::ParseAaf(bytes, "fuzz.aaf"));
  if (first.empty()) return 0;
  const std::string written = xh::library::AafText(first);
  const std::vector<ChartRecord> again = Accepted(xh::library::ParseAaf(written, "again.aaf"));
  if (again.size() != first.size()) __builtin_trap();
  for (std::size_t i = 0; i < first.size(); ++i)
    if (xh::library::ChartIdentity(first[i].fields) != xh::library::ChartIdentity(again[i].fields))
      __builtin_trap();
  if (xh::library::AafText(again) != written) __builtin_trap();
  return 0;
}
