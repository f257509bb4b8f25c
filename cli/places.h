// The atlas as the place and zone commands read it: the file of --atlas or
// atlas.tsv from the data folders, the places that match a name, and a
// place's printed line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "civil/atlas.h"
#include "cli/common.h"

namespace xh::cli {

// Loads the atlas and finds at most limit places matching query (the
// pointers point into atlas). An exit status when the atlas cannot be read
// or no place matches (told on standard error).
std::optional<int> FindPlaces(const Args& args, const std::string& query, std::size_t limit,
                              Atlas& atlas, std::vector<const Place*>& found);

// Chinese name, English name, country, longitude and latitude (d.mm) and
// zone, separated by tabs.
std::string PlaceLine(const Place& p);

}  // namespace xh::cli
