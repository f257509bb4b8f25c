/*
 * Prints the help of one command and picks the wording of each help text. SetHelpLanguage stores a
 * code that HelpTranslated and HelpText read on every call, so it has to run before any help is
 * printed. PrintCommandHelp then takes one of two routes: a listing in a single language through
 * the catalogue, or a Chinese block followed by an English one. Both routes walk the same option
 * lists in the order given and add --help themselves.
 */
#include "cli/help.h"

#include <ostream>
#include <string>

#include "core/text.h"
#include "core/utf8.h"

namespace xh::cli {

namespace {

// Prints text padded to 23 display columns (a Chinese character takes two).
void Column(std::ostream& os, const std::string& text) {
  // Width counts columns, not bytes: "  --style 值" takes 12 and gets 11 spaces; a text of 23 or
  // more still gets one.
  const std::size_t columns = DisplayWidth(text);
  os << text << std::string(columns < 23 ? 23 - columns : 1, ' ');
}

std::string& Language() {
  static std::string code;
  return code;
}

// The help in one language of the catalogues (any but zh_TW, whose help is
// Chinese then English): the Chinese texts through the catalogue; English
// keeps a text's own English where the catalogue has none.
void PrintTranslatedHelp(std::ostream& os, std::string_view command, std::string_view summaryZh,
                         std::string_view summaryEn,
                         std::initializer_list<std::span<const OptionInfo>> optionLists) {
  os << FillArgs(XhTr("xh::cli::Help", "用法: xingheng-cli %1 [選項]"), {command}) << '\n'
     << HelpText(summaryZh, summaryEn) << "\n\n"
     << XhTr("xh::cli::Help", "選項:") << '\n';
  const std::string value = XhTr("xh::cli::Help", "值");
  for (std::span<const OptionInfo> list : optionLists) {
    for (const OptionInfo& o : list) {
      Column(os, "  --" + std::string(o.name) + (o.takesValue ? " " + value : ""));
      os << HelpText(o.helpZh, o.helpEn) << '\n';
    }
  }
  Column(os, "  --help");
  os << HelpText(kHelpOption.helpZh, kHelpOption.helpEn) << '\n';
  os << '\n' << HelpText(kLicenceLineZh, kLicenceLineEn) << '\n';
}

}  // namespace

void SetHelpLanguage(std::string_view code) { Language() = code; }

bool HelpTranslated() { return !Language().empty() && Language() != "zh_TW"; }

std::string_view HelpText(std::string_view zh, std::string_view en) {
  if (zh.empty()) return HelpTranslated() && Language() == "en" ? en : zh;
  // The lookup takes a pointer without a length, so zh must end in NUL as a literal does; a
  // substring would be read past its end.
  const char* source = zh.data();
  const char* text = XhTr(kHelpContext, source);
  // Getting zh back unchanged counts as no translation: English falls back to en, while zh_HK and
  // zh_CN keep the Chinese.
  if (zh == text && Language() == "en") return en;
  return text;
}

void PrintCommandHelp(std::ostream& os, std::string_view command, std::string_view summaryZh,
                      std::string_view summaryEn,
                      std::initializer_list<std::span<const OptionInfo>> optionLists) {
  if (HelpTranslated()) {
    PrintTranslatedHelp(os, command, summaryZh, summaryEn, optionLists);
    return;
  }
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
