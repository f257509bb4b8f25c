#include "cli/places.h"

#include <iostream>

#include "core/data_files.h"
#include "core/text.h"

namespace xh::cli {

std::optional<int> FindPlaces(const Args& args, const std::string& query, std::size_t limit,
                              Atlas& atlas, std::vector<const Place*>& found) {
  // An atlas the user named that is not one is bad input; the program's own
  // atlas missing or broken is a fault of the installation.
  if (const AtlasStatus st = atlas.Load(args.Get("atlas", FindDataFile("atlas.tsv").string())); !st.ok) {
    std::cerr << st.message << '\n';
    return args.Has("atlas") && st.badInput ? kExitBadInput : kExitFailure;
  }
  found = atlas.Search(query, limit);
  if (found.empty()) {
    std::cerr << XhTr("xh::cli::Message", "找不到地名 / no place matches: ") << query << '\n';
    return kExitBadInput;
  }
  return std::nullopt;
}

std::string PlaceLine(const Place& p) {
  return p.zh + '\t' + p.en + '\t' + p.country + '\t' + DmText(p.lonDeg) + '\t' + DmText(p.latDeg) +
         '\t' + p.zone;
}

}  // namespace xh::cli
