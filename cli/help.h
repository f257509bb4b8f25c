// The help texts of xingheng-cli's commands: Traditional Chinese then
// English, or with --lang (zh_HK, zh_CN, en) in that language alone, from
// the catalogues (context xh::cli::Help).
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string_view>

#include "cli/options.h"
#include "core/text.h"

namespace xh::cli {

// The licence line of the help texts.
inline constexpr std::string_view kLicenceLine =
    "授權 / licence: GNU Affero General Public License 3.0 或更新版 (AGPL-3.0-or-later);"
    " 使用瑞士星曆庫 / uses the Swiss Ephemeris library";

// The catalogues' context of the help texts.
inline constexpr const char* kHelpContext = "xh::cli::Help";

// The licence line in one language (for the --lang help).
inline constexpr std::string_view kLicenceLineZh = XH_TR_NOOP(
    "xh::cli::Help",
    "授權: GNU Affero General Public License 3.0 或更新版 (AGPL-3.0-or-later); 使用瑞士星曆庫");
inline constexpr std::string_view kLicenceLineEn =
    "licence: GNU Affero General Public License 3.0 or later (AGPL-3.0-or-later); uses the Swiss "
    "Ephemeris library";

// The language of the help (the code given with --lang; zh_TW or none:
// Chinese then English).
void SetHelpLanguage(std::string_view code);
// True when the help is in one language of the catalogues.
bool HelpTranslated();
// A help text (NUL-terminated literal zh, marked for the catalogues) in the
// help's language: zh itself under zh_TW, its catalogue text otherwise, en
// when the English catalogue has none.
std::string_view HelpText(std::string_view zh, std::string_view en);

// Help of one command: usage lines and the options, Chinese then English.
void PrintCommandHelp(std::ostream& os, std::string_view command, std::string_view summaryZh,
                      std::string_view summaryEn,
                      std::initializer_list<std::span<const OptionInfo>> optionLists);

}  // namespace xh::cli
