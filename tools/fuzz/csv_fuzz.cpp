// libFuzzer target: any bytes as a CSV file of charts. Every row is read or
// refused with a reason, and what is read is text; the rows it accepts,
// exported as CSV (spreadsheet formulas written as text) and read again,
// give every field, the notes and the tags exactly as they were.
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
    out.push_back(*r.record);
  }
  return out;
}

bool Same(const ChartRecord& a, const ChartRecord& b) {
  const xh::BirthFields &f = a.fields, &g = b.fields;
  return f.name == g.name && f.place == g.place && f.year == g.year && f.month == g.month &&
         f.day == g.day && f.hour == g.hour && f.minute == g.minute && f.zone == g.zone &&
         f.longitude == g.longitude && f.latitude == g.latitude && a.notes == b.notes &&
         a.tags == b.tags && a.atlasPlace == b.atlasPlace && a.ianaZone == b.ianaZone &&
         a.zoneName == b.zoneName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<ChartRecord> first = Accepted(xh::library::ParseCsv(bytes, "fuzz.csv"));
  for (const ChartRecord& r : first)
    for (const std::string* t : {&r.fields.name, &r.fields.place, &r.notes, &r.atlasPlace})
      if (!xh::IsValidUtf8(*t)) __builtin_trap();
  if (first.empty()) return 0;
  const std::string written = xh::library::CsvText(first);
  const std::vector<ChartRecord> again = Accepted(xh::library::ParseCsv(written, "again.csv"));
  if (again.size() != first.size()) __builtin_trap();
  for (std::size_t i = 0; i < first.size(); ++i)
    if (!Same(first[i], again[i])) __builtin_trap();
  return 0;
}
