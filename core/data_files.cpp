#include "core/data_files.h"

#include <system_error>

namespace xh {

std::vector<std::filesystem::path> DataFilePlaces(std::string_view name) {
  namespace fs = std::filesystem;
  std::vector<fs::path> places{fs::path(name)};
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) {
    const fs::path dir = exe.parent_path();
    places.push_back(dir / name);
    places.push_back(dir / ".." / "share" / "xingheng" / name);
    places.push_back(dir / ".." / "data" / name);
  }
  return places;
}

std::filesystem::path FindDataFile(std::string_view name) {
  for (const std::filesystem::path& p : DataFilePlaces(name)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::filesystem::path(name);
}

}  // namespace xh
