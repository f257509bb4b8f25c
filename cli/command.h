// One xingheng-cli command: its name, its help and what it runs. Each
// cmd_*.cpp defines one and main.cpp lists it in its table.
#pragma once

#include <string_view>

namespace xh::cli {

struct Command {
  std::string_view name;
  std::string_view summaryZh;
  std::string_view summaryEn;
  // argv[first..argc) are the command's options; returns the exit status.
  int (*run)(int argc, char** argv, int first);
};

}  // namespace xh::cli
