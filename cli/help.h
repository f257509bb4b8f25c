// The help texts of xingheng-cli's commands, Traditional Chinese then
// English.
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string_view>

#include "cli/options.h"

namespace xh::cli {

// The licence line of the help texts.
inline constexpr std::string_view kLicenceLine =
    "授權 / licence: GNU Affero General Public License 3.0 或更新版 (AGPL-3.0-or-later);"
    " 使用瑞士星曆庫 / uses the Swiss Ephemeris library";

// Help of one command: usage lines and the options, Chinese then English.
void PrintCommandHelp(std::ostream& os, std::string_view command, std::string_view summaryZh,
                      std::string_view summaryEn,
                      std::initializer_list<std::span<const OptionInfo>> optionLists);

}  // namespace xh::cli
