// libFuzzer target: any bytes as the atlas file and as a query. Reading must
// neither crash nor refuse without a reason; an atlas it accepts holds
// places with coordinates on the globe, and a search returns at most the
// limit, only places of the atlas, each once, and finds a place by its own
// Chinese name.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "civil/atlas.h"

namespace {

bool IsAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether a name holds something a search can find: not only blanks,
// hyphens and apostrophes (' ’ ‘), which the search passes over.
bool Searchable(std::string s) {
  for (const std::string_view quote : {"’", "‘"})
    for (std::size_t at; (at = s.find(quote)) != std::string::npos;) s.erase(at, quote.size());
  return std::any_of(s.begin(), s.end(), [](char c) { return !Blank(c) && c != '-' && c != '\''; });
}

void CheckSearch(const xh::Atlas& atlas, const std::string& query, std::size_t limit) {
  const std::vector<const xh::Place*> found = atlas.Search(query, limit);
  if (found.size() > limit) __builtin_trap();
  std::set<const xh::Place*> seen;
  const xh::Place* first = atlas.Places().data();
  const xh::Place* end = first + atlas.Places().size();
  for (const xh::Place* p : found) {
    if (p < first || p >= end) __builtin_trap();
    if (!seen.insert(p).second) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string query = in.ConsumeRandomLengthString(64);
  const std::size_t limit = in.ConsumeIntegralInRange<std::size_t>(0, 50);
  const std::string text = in.ConsumeRemainingBytesAsString();

  xh::Atlas atlas;
  const xh::AtlasStatus st = atlas.Parse(text, "fuzz.tsv");
  if (!st.ok) {
    if (st.message.empty() || !atlas.Places().empty()) __builtin_trap();
    return 0;
  }
  if (atlas.Places().empty()) __builtin_trap();
  for (const xh::Place& p : atlas.Places()) {
    if (!std::isfinite(p.latDeg) || !std::isfinite(p.lonDeg)) __builtin_trap();
    if (std::fabs(p.latDeg) > 90 || std::fabs(p.lonDeg) > 180) __builtin_trap();
    if (xh::DmText(p.latDeg).empty() || xh::DmText(p.lonDeg).empty()) __builtin_trap();
  }
  CheckSearch(atlas, query, limit);
  // Each place is found by its Chinese name (a name beyond ASCII with
  // something to search for) when the limit lets every place be offered.
  for (const xh::Place& p : atlas.Places()) {
    if (IsAscii(p.zh) || !Searchable(p.zh)) continue;
    const auto found = atlas.Search(p.zh, atlas.Places().size());
    if (std::find(found.begin(), found.end(), &p) == found.end()) __builtin_trap();
    CheckSearch(atlas, p.zh, limit);
  }
  return 0;
}
