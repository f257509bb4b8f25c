/*
 * Builds a map from zone and link names to their targets out of tzdata.zi text, and answers a name
 * by walking that map until an entry points to itself. The system's file is parsed at the first
 * query and the result, even an empty one, is kept for the life of the process.
 * CanonicalZoneNameIn bypasses that table and parses the text it is given on each call.
 */
#include "civil/zone_names.h"

#include <cstdlib>
#include <map>

#include "core/data_files.h"

namespace xh {
namespace {

// Zones map to themselves, links to their target.
struct ZoneTable {
  std::map<std::string, std::string, std::less<>> target;
  bool read = false;
};

ZoneTable ParseTable(std::string_view text) {
  ZoneTable t;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    // Comments, rules and the continuation lines of a zone fail this test, so a zone counts only
    // by its Z line.
    if (line.size() < 3 || line[1] != ' ' || (line[0] != 'Z' && line[0] != 'L')) continue;
    const char kind = line[0];
    line.remove_prefix(2);
    const std::size_t sp = line.find(' ');
    const std::string_view first = line.substr(0, sp);
    if (first.empty()) continue;
    if (kind == 'Z') {
      t.target.emplace(std::string(first), std::string(first));
    } else if (sp != std::string_view::npos) {
      // L TARGET ALIAS
      std::string_view alias = line.substr(sp + 1);
      if (const std::size_t e = alias.find_first_of(" \t\r"); e != std::string_view::npos)
        alias = alias.substr(0, e);
      // Assignment replaces an entry already there, whereas emplace for a Z line keeps it: a link
      // wins over a zone of the same name in either order.
      if (!alias.empty()) t.target[std::string(alias)] = std::string(first);
    }
  }
  t.read = !t.target.empty();
  return t;
}

std::optional<std::string> Resolve(const ZoneTable& t, std::string_view name) {
  std::string at(name);
  // Eight lookups allow a chain of seven links, since the last lookup must find the zone mapping
  // to itself. With Old/Name to Asia/Calcutta to Asia/Kolkata, the third lookup returns.
  for (int hops = 0; hops < 8; ++hops) {
    const auto it = t.target.find(at);
    if (it == t.target.end()) return std::nullopt;
    if (it->second == at) return at;
    at = it->second;
  }
  return std::nullopt;  // a loop of links: no zone
}

const ZoneTable& SystemTable() {
  static const ZoneTable table = [] {
    const char* dir = std::getenv("TZDIR");
    const std::string path = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/tzdata.zi";
    std::string bytes;
    if (!ReadRegularFile(path, 4 << 20, bytes).ok()) return ZoneTable{};
    return ParseTable(bytes);
  }();
  return table;
}

}  // namespace

std::optional<std::string> CanonicalZoneNameIn(std::string_view tzdataZi, std::string_view name) {
  return Resolve(ParseTable(tzdataZi), name);
}

std::optional<std::string> CanonicalZoneName(std::string_view name) {
  return Resolve(SystemTable(), name);
}

bool ZoneNamesAvailable() { return SystemTable().read; }

}  // namespace xh
