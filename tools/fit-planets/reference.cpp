#include "tools/fit-planets/reference.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace xh::fit {

std::vector<RefMoment> LoadReference(const std::string& path, std::string& error) {
  std::vector<RefMoment> out;
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return {};
  }
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    RefMoment m;
    s >> m.jdUt >> m.jdTt >> m.dpsi;
    s >> m.helio[1].x >> m.helio[1].y >> m.helio[1].z;
    for (int b = 3; b <= 10; ++b) s >> m.helio[b].x >> m.helio[b].y >> m.helio[b].z;
    for (int b = 1; b <= 10; ++b) s >> m.lon[b] >> m.lat[b];
    if (!s) {
      error = path + ": bad line " + std::to_string(lineNo);
      return {};
    }
    out.push_back(m);
  }
  if (out.empty()) error = path + ": no moments";
  return out;
}

double LonDiff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace xh::fit
