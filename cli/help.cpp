#include "cli/help.h"

#include <ostream>
#include <string>

#include "core/utf8.h"

namespace xh::cli {

namespace {

// Prints text padded to 23 display columns (a Chinese character takes two).
void Column(std::ostream& os, const std::string& text) {
  const std::size_t columns = DisplayWidth(text);
  os << text << std::string(columns < 23 ? 23 - columns : 1, ' ');
}

}  // namespace

void PrintCommandHelp(std::ostream& os, std::string_view command, std::string_view summaryZh,
                      std::string_view summaryEn,
                      std::initializer_list<std::span<const OptionInfo>> optionLists) {
  auto options = [&](bool zh) {
    for (std::span<const OptionInfo> list : optionLists) {
      for (const OptionInfo& o : list) {
        Column(os, "  --" + std::string(o.name) + (o.takesValue ? (zh ? " 值" : " VALUE") : ""));
        os << (zh ? o.helpZh : o.helpEn) << '\n';
      }
    }
    Column(os, "  --help");
    os << (zh ? kHelpOption.helpZh : kHelpOption.helpEn) << '\n';
  };
  os << "用法: xingheng-cli " << command << " [選項]\n" << summaryZh << "\n\n選項:\n";
  options(true);
  os << "\nUsage: xingheng-cli " << command << " [options]\n" << summaryEn << "\n\nOptions:\n";
  options(false);
  os << '\n' << kLicenceLine << '\n';
}

}  // namespace xh::cli
