// Where the program's data files (planet.dat, atlas.tsv) are looked for.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace xh {

// The places a data file is looked for, in order: its bare name in the
// current directory, then beside the running program, in the install's
// share/xingheng folder, and in the data folder of a build tree.
std::vector<std::filesystem::path> DataFilePlaces(std::string_view name);

// The first of DataFilePlaces(name) that is a regular file; the bare name
// when none is, so that opening it reports the file as missing.
std::filesystem::path FindDataFile(std::string_view name);

}  // namespace xh
