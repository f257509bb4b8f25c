// Makes planet.dat: starts from the published mean elements and fits them,
// with the correction terms of Jupiter .. Pluto, to reference positions.
//
//   fit-planets mean OUT            the mean elements alone
//   fit-planets fit REF OUT [IN]    fit to the reference file REF

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/fit-planets/elements.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "mean") == 0) {
    if (!WriteFile(argv[2], xh::fit::FormatPlanetDat(xh::fit::MeanElements()))) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "usage: fit-planets mean OUT | fit REF OUT [IN]\n");
  return 2;
}
