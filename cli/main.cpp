// xingheng-cli: the command-line companion of the window program. It runs
// the same computations and prints what the windows show; run it from the
// folder that holds planet.dat.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/command.h"
#include "cli/help.h"
#include "cli/common.h"
#include "core/data_files.h"
#include "core/text.h"
#include "core/utf8.h"

#ifdef XH_CLI_I18N
#include <QString>

#include "i18n/translations.h"
#endif

namespace xh::cli {

// One line per command.
const Command& NatalCommand();
const Command& TransitCommand();
const Command& ProgressCommand();
const Command& SolarArcCommand();
const Command& TertiaryCommand();
const Command& SynastryCommand();
const Command& CompositeCommand();
const Command& DavisonCommand();
const Command& MarksCommand();
const Command& ReturnCommand();
const Command& HarmonicCommand();
const Command& SaveCommand();
const Command& OpenCommand();
const Command& PlaceCommand();
const Command& ZoneCommand();
const Command& LunarCommand();
const Command& PillarsCommand();
const Command& TermsCommand();
const Command& LunationsCommand();
const Command& EclipsesCommand();
const Command& ProfectionsCommand();
const Command& FirdariaCommand();
const Command& LunationChartCommand();
const Command& PeriodsCommand();
const Command& PeriodContactsCommand();
const Command& LibraryCommand();
const Command& BatchCommand();
const Command& TimelineCommand();
const Command& GridCommand();
const Command& DignitiesCommand();
const Command& RulersCommand();
const Command& PatternsCommand();
const Command& BalanceCommand();
const Command& MidpointsCommand();
const Command& StarsCommand();

namespace {

using CommandFn = const Command& (*)();
// clang-format off
constexpr CommandFn kCommands[] = {
    NatalCommand,
    TransitCommand,
    ProgressCommand,
    TertiaryCommand,
    SolarArcCommand,
    SynastryCommand,
    CompositeCommand,
    DavisonCommand,
    MarksCommand,
    ReturnCommand,
    HarmonicCommand,
    SaveCommand,
    OpenCommand,
    PlaceCommand,
    ZoneCommand,
    LunarCommand,
    PillarsCommand,
    TermsCommand,
    LunationsCommand,
    EclipsesCommand,
    ProfectionsCommand,
    FirdariaCommand,
    LunationChartCommand,
    PeriodsCommand,
    PeriodContactsCommand,
    LibraryCommand,
    BatchCommand,
    TimelineCommand,
    GridCommand,
    DignitiesCommand,
    RulersCommand,
    PatternsCommand,
    BalanceCommand,
    MidpointsCommand,
    StarsCommand,
};
// clang-format on

std::string Padded(std::string_view name) {
  std::string s = "  " + std::string(name);
  s.resize(std::max<std::size_t>(s.size() + 1, 13), ' ');
  return s;
}

// The command list in the language of --lang alone (zh_HK, zh_CN, en).
void PrintTranslatedUsage(std::ostream& os) {
  os << XhTr("xh::cli::Help", "星衡占星程式命令列版") << '\n'
     << XhTr("xh::cli::Help",
             "用法: xingheng-cli 命令 [選項]   (xingheng-cli 命令 --help 看各命令的選項)")
     << "\n\n"
     << XhTr("xh::cli::Help", "命令:") << '\n';
  for (CommandFn c : kCommands) os << Padded(c().name) << HelpText(c().summaryZh, c().summaryEn) << '\n';
  os << "\n--lang zh_TW|zh_HK|zh_CN|en  " << XhTr("xh::cli::Help", "列表與說明的語言 (預設 zh_TW)")
     << '\n';
  os << '\n'
     << XhTr("xh::cli::Help",
             "結束碼: 0 成功,\n"
             "  1 planet.dat、輸出檔或系統錯誤 (權限、磁碟已滿),\n"
             "  2 輸入資料、選項或所給的檔案錯誤 (找不到、不是一般檔案、太大)")
     << "\n\n"
     << HelpText(kLicenceLineZh, kLicenceLineEn) << '\n';
}

void PrintUsage(std::ostream& os) {
  if (HelpTranslated()) {
    PrintTranslatedUsage(os);
    return;
  }
  os << "星衡占星程式命令列版\n用法: xingheng-cli 命令 [選項]   (xingheng-cli 命令 --help 看各命令的選項)\n\n命令:\n";
  for (CommandFn c : kCommands) os << Padded(c().name) << c().summaryZh << '\n';
  os << "\nXingHeng astrology, command line\nUsage: xingheng-cli COMMAND [options]"
        "   (xingheng-cli COMMAND --help for its options)\n\nCommands:\n";
  for (CommandFn c : kCommands) os << Padded(c().name) << c().summaryEn << '\n';
  os << "\n--lang zh_TW|zh_HK|zh_CN|en  列表的語言 (預設 zh_TW) / the language of the listings"
        " (zh_TW by default)\n";
  os << "\n結束碼 / exit status: 0 成功 ok,\n"
        "  1 planet.dat、輸出檔或系統錯誤 (權限、磁碟已滿) planet.dat, an output file or the system"
        " (permission, disk full),\n"
        "  2 輸入資料、選項或所給的檔案錯誤 (找不到、不是一般檔案、太大) bad input, option or"
        " given file (missing, not a regular file, too large)\n\n"
     << kLicenceLine << '\n';
}

// What a command printed must have reached standard output: a full disk or
// a closed output is a failure (exit status 1, told on standard error), not
// a success with the listing lost.
int Finished(int rc) {
  errno = 0;
  std::cout.flush();
  const bool ok = static_cast<bool>(std::cout) && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (ok) return rc;
  const int err = errno;
  std::cerr << XhTr("xh::cli::Message", "無法寫出標準輸出 / cannot write standard output");
  if (err != 0) std::cerr << ": " << xh::SystemErrorText(err);
  std::cerr << '\n';
  return kExitFailure;
}

constexpr std::string_view kLanguages[] = {"zh_TW", "zh_HK", "zh_CN", "en"};

// Takes --lang CODE (or --lang=CODE) out of the arguments, wherever it
// stands, and installs that language for the listings; zh_TW, the default,
// prints every text as written. False, with a message, for a code that is
// not one of the program's languages or a catalogue that is not built in.
bool TakeLanguage(int& argc, char** argv) {
  std::string_view code;
  bool given = false;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Which of two languages was meant cannot be told, as with every option.
    if (given && (a == "--lang" || a.starts_with("--lang="))) {
      std::cerr << "選項重複 / option given more than once: --lang\n";
      return false;
    }
    if (a == "--lang") {
      if (i + 1 >= argc) {
        std::cerr << "--lang 後面要有語言 / --lang needs a language: zh_TW, zh_HK, zh_CN, en\n";
        return false;
      }
      code = argv[++i];
      given = true;
      continue;
    }
    if (a.starts_with("--lang=")) {
      code = a.substr(7);
      given = true;
      continue;
    }
    argv[out++] = argv[i];
  }
  argc = out;
  argv[argc] = nullptr;
  if (!given) return true;
  if (std::find(std::begin(kLanguages), std::end(kLanguages), code) == std::end(kLanguages)) {
    std::cerr << "不認識的語言 / unknown language: " << code << " (zh_TW, zh_HK, zh_CN, en)\n";
    return false;
  }
  SetHelpLanguage(code);
  if (code == "zh_TW") return true;
#ifdef XH_CLI_I18N
  if (xh::InstallLayerLanguage(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()))))
    return true;
#endif
  std::cerr << "這個版本沒有 " << code << " 的翻譯 / this build has no catalogue for " << code << '\n';
  return false;
}

}  // namespace
}  // namespace xh::cli

int main(int argc, char** argv) {
  using namespace xh::cli;
  using xh::XhTr;
  if (argc < 2) {
    PrintUsage(std::cerr);
    return kExitBadInput;
  }
  // Every argument must be text: a malformed one would end up in a chart
  // file or in JSON.
  for (int i = 1; i < argc; ++i) {
    if (xh::IsValidUtf8(argv[i])) continue;
    std::cerr << "參數不是有效的 UTF-8 文字 / argument is not valid UTF-8";
    if (i > 1 && std::string_view(argv[i - 1]).starts_with("--")) std::cerr << ": " << argv[i - 1];
    std::cerr << '\n';
    return kExitBadInput;
  }
  if (!TakeLanguage(argc, argv)) return kExitBadInput;
  if (argc < 2) {
    PrintUsage(std::cerr);
    return kExitBadInput;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(std::cout);
    return Finished(kExitOk);
  }
  for (CommandFn c : kCommands) {
    if (c().name != name) continue;
    // Memory or threads that run out end the command with a message and
    // status 1, not an abort (what a write had begun is rolled back).
    try {
      return Finished(c().run(argc, argv, 2));
    } catch (const std::bad_alloc&) {
      std::cerr << XhTr("xh::cli::Message", "記憶體不足，無法完成 / out of memory") << '\n';
    } catch (const std::system_error& e) {
      std::cerr << XhTr("xh::cli::Message",
                        "系統資源不足，無法完成 / the system could not give what the command needs: ")
                << e.what() << '\n';
    }
    return kExitFailure;
  }
  std::cerr << XhTr("xh::cli::Message", "不認識的命令 / unknown command: ") << name << "\n\n";
  PrintUsage(std::cerr);
  return kExitBadInput;
}
