/*
 * Holds the option tables that the commands share and turns the command line into checked
 * settings. ParseArgs fills an Args from argv, accepting just the names in the tables it is
 * handed; the same tables supply the help listings. The Read functions then convert the stored
 * text to typed values, so they must run after ParseArgs. The two stages report differently:
 * ParseArgs returns its message for the caller to print, while the Read functions print to
 * standard error themselves and return an exit status, with an empty result meaning go on.
 */
#include "cli/options.h"

#include <iostream>

namespace xh::cli {

namespace {

// The shared entries are macros because three constexpr tables below are built from them and
// differ only in the points and zodiac entries. A macro may expand to more than one entry and
// leaves off the last comma, which the table supplies. The spaces after a line break inside a help
// text bring the next line under the description, which Column in cli/help.cpp starts at column
// 23; change both together.
#define XH_CHART_OPTION_COMMON                                                                          \
  {"precise", false, XH_TR_NOOP("xh::cli::Help", "精密星曆: 行星位置、宮位與 ΔT 取自瑞士星曆庫"),       \
   "precise positions: bodies, cusps and Delta T from the Swiss Ephemeris library"},                    \
  {                                                                                                     \
    "houses", true,                                                                                     \
        XH_TR_NOOP("xh::cli::Help",                                                                     \
                   "宮位制: placidus, koch, regiomontanus, campanus, porphyry, equal, whole-sign,\n" \
                   "                       alcabitius, topocentric-library (預設本程式的地誌制)"),      \
        "house system: placidus, koch, regiomontanus, campanus, porphyry, equal,\n"                     \
        "                       whole-sign, alcabitius, topocentric-library (default: the\n"            \
        "                       program's own Topocentric)"                                             \
  }
#define XH_POINTS_OPTION                                                                                \
  {                                                                                                     \
    "points", true, XH_TR_NOOP("xh::cli::Help", "附加點, 以逗號分隔: chiron,lilith,true-node,fortune"), \
        "added points, separated by commas: chiron,lilith,true-node,fortune"                            \
  }
#define XH_SIDEREAL_OPTION                                                                  \
  {                                                                                         \
    "sidereal", true,                                                                       \
        XH_TR_NOOP("xh::cli::Help",                                                         \
                   "恆星黃道, 以此歲差 (ayanamsa): lahiri, fagan-bradley, raman,\n" \
                   "                       krishnamurti … (名稱見 README; 預設回歸黃道)"),  \
        "sidereal zodiac with this ayanamsa: lahiri, fagan-bradley, raman,\n"               \
        "                       krishnamurti ... (the names: README; default: tropical)"    \
  }
#define XH_ORB_OPTIONS                                                                      \
  {"orbs", true,                                                                            \
   XH_TR_NOOP("xh::cli::Help", "容許度設定: 預設、已存設定的名稱或設定檔 (格式見 README)"), \
   "orb profile: 預設, a stored profile's name or a profile file (see README)"},            \
  {                                                                                         \
    "contact-orbs", false,                                                                  \
        XH_TR_NOOP("xh::cli::Help", "交角表也依 --orbs 的容許度 (否則用其固定容許度)"),     \
        "the contact table takes the --orbs profile too (otherwise its own orbs)"           \
  }

constexpr OptionInfo kChartOptionInfos[] = {
    XH_CHART_OPTION_COMMON,
    XH_POINTS_OPTION,
    XH_SIDEREAL_OPTION,
    XH_ORB_OPTIONS,
};

// The readings take the ten bodies, the Ascendant and the Midheaven: an
// added point would go unread.
constexpr OptionInfo kReadingChartOptionInfos[] = {
    XH_CHART_OPTION_COMMON,
    {"points", true,
     XH_TR_NOOP("xh::cli::Help", "不適用: 此解讀只用十星、上升與中天, 不用附加點; 給了即拒絕, 結束碼 2"),
     "not accepted: this reading takes the ten bodies, the Ascendant and the\n"
     "                       Midheaven, not the added points; refused, exit status 2"},
    XH_SIDEREAL_OPTION,
    XH_ORB_OPTIONS,
};

// The return command keeps its --sidereal (消歲差): the zodiac is --ayanamsa there.
constexpr OptionInfo kReturnChartOptionInfos[] = {
    XH_CHART_OPTION_COMMON,
    XH_POINTS_OPTION,
    {"ayanamsa", true, XH_TR_NOOP("xh::cli::Help", "恆星黃道, 以此歲差 (他命令的 --sidereal)"),
     "sidereal zodiac with this ayanamsa (--sidereal of the other commands)"},
    XH_ORB_OPTIONS,
};
#undef XH_CHART_OPTION_COMMON
#undef XH_POINTS_OPTION
#undef XH_SIDEREAL_OPTION
#undef XH_ORB_OPTIONS

// The values named here are for the reader only; what is accepted is decided by the FromCli calls
// in ReadWheelLook, whose error messages repeat the lists. A new style or palette has to be added
// in all of these places.
constexpr OptionInfo kWheelLookInfos[] = {
    {"style", true, XH_TR_NOOP("xh::cli::Help", "盤面風格: classic (經典, 預設) 或 modern (現代)"),
     "wheel style: classic (the default) or modern"},
    {"palette", true,
     XH_TR_NOOP("xh::cli::Help", "配色: light (淺色, 預設), dark (深色) 或 contrast (高對比)"),
     "palette: light (the default), dark or contrast"},
};

// Looks a name up without its leading dashes. The result points into the caller's tables or at
// kHelpOption, so nothing is copied and nobody frees it; null means the command does not know the
// option.
const OptionInfo* Find(std::initializer_list<std::span<const OptionInfo>> optionLists,
                       std::string_view name) {
  // Tested before the lists, so every command knows --help without having it in a table.
  if (name == kHelpOption.name) return &kHelpOption;
  for (std::span<const OptionInfo> list : optionLists) {
    for (const OptionInfo& o : list) {
      if (o.name == name) return &o;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const OptionInfo> JsonOption() {
  // Static, because the returned span only refers to the array and would dangle if the array ended
  // with the call.
  static constexpr OptionInfo kJson[] = {{"json", false,
                                          XH_TR_NOOP("xh::cli::Help", "以 JSON 輸出 (數值為全精度)"),
                                          "print as JSON (numbers at full precision)"}};
  return kJson;
}

std::span<const OptionInfo> ChartOptionOptions() { return kChartOptionInfos; }

std::span<const OptionInfo> ReturnChartOptionOptions() { return kReturnChartOptionInfos; }

std::span<const OptionInfo> ReadingChartOptionOptions() { return kReadingChartOptionInfos; }

// For commands that use the reading table. That table still lists --points, so ParseArgs lets it
// through and the user gets this explanation instead of an unknown option message.
std::optional<int> RefuseAddedPoints(const Args& args, std::string_view command) {
  if (!args.Has("points")) return std::nullopt;
  std::cerr << FillArgs(XhTr("xh::cli::Message",
                             "%1 只用十星、上升與中天, 不用附加點 (--points) / %1 reads the ten bodies, "
                             "the Ascendant and the Midheaven, not the added points (--points)"),
                        {command})
            << '\n';
  return kExitBadInput;
}

std::span<const OptionInfo> WheelLookOptions() { return kWheelLookInfos; }

// Starts from the defaults, so an option that was not given keeps its default. A failure can leave
// look half filled: with a good --style and a bad --palette the style is already stored. Callers
// should use look only when nothing is returned.
std::optional<int> ReadWheelLook(const Args& args, WheelLook& look) {
  look = {};
  if (args.Has("style")) {
    const std::optional<WheelStyle> st = WheelStyleFromCli(args.Get("style"));
    if (!st) {
      std::cerr << XhTr("xh::cli::Message", "--style 不認識的盤面風格 / unknown wheel style: ")
                << args.Get("style") << " (classic, modern)\n";
      return kExitBadInput;
    }
    look.style = *st;
  }
  if (args.Has("palette")) {
    const std::optional<WheelPalette> p = WheelPaletteFromCli(args.Get("palette"));
    if (!p) {
      std::cerr << XhTr("xh::cli::Message", "--palette 不認識的配色 / unknown palette: ")
                << args.Get("palette") << " (light, dark, contrast)\n";
      return kExitBadInput;
    }
    look.palette = *p;
  }
  return std::nullopt;
}

// Resets o first, so settings from an earlier call do not linger, and stops at the first value it
// cannot convert, leaving the earlier ones stored. The orb options sit in the same tables but are
// not read here.
std::optional<int> ReadChartOptions(const Args& args, ChartOptions& o) {
  o = {};
  if (args.Has("precise")) o.ephemeris = EphemerisChoice::Precise;
  if (args.Has("houses")) {
    const std::optional<HouseSystem> h = HouseSystemFromCli(args.Get("houses"));
    if (!h) {
      std::cerr << XhTr("xh::cli::Message", "--houses 不認識的宮位制 / unknown house system: ")
                << args.Get("houses")
                << " (placidus, koch, regiomontanus, campanus, porphyry, equal, whole-sign,"
                   " alcabitius, topocentric-library, topocentric)\n";
      return kExitBadInput;
    }
    o.houses = *h;
  }
  // A value: the zodiac (the return command's --sidereal without one is its
  // 消歲差; its zodiac is --ayanamsa).
  const char* zodiacOption = args.values.count("sidereal") != 0   ? "sidereal"
                             : args.values.count("ayanamsa") != 0 ? "ayanamsa"
                                                                  : nullptr;
  // The choice above looks in values alone, not through Has, since Has would also match a
  // --sidereal stored as a flag and send an empty name to AyanamsaFromCli.
  if (zodiacOption != nullptr) {
    const std::optional<int> a = AyanamsaFromCli(args.Get(zodiacOption));
    if (!a) {
      std::string names;
      for (const AyanamsaName& n : AyanamsaNames())
        names += std::string(n.number == AyanamsaNames().front().number ? "" : ", ") + n.cli;
      std::cerr << FillArgs(XhTr("xh::cli::Message", "--%1 不認識的歲差 / unknown ayanamsa: %2 (%3)"),
                            {zodiacOption, args.Get(zodiacOption), names})
                << '\n';
      return kExitBadInput;
    }
    o.zodiac = {true, *a};
  }
  if (args.Has("points")) {
    const std::optional<AddedPoints> p = AddedPointsFromCli(args.Get("points"));
    if (!p) {
      std::cerr << XhTr("xh::cli::Message", "--points 不認識的附加點 / unknown added point: ")
                << args.Get("points") << " (chiron, lilith, true-node, fortune)\n";
      return kExitBadInput;
    }
    o.points = *p;
  }
  return std::nullopt;
}

// True for an option of either kind, with or without a value.
bool Args::Has(std::string_view name) const {
  return values.find(name) != values.end() || flags.find(name) != flags.end();
}

// Flags have no text, so asking for one gives the fallback, as for an absent option. An option
// given with an empty value, as in --style=, returns the empty text and not the fallback.
std::string Args::Get(std::string_view name, std::string_view fallback) const {
  auto it = values.find(name);
  return it != values.end() ? it->second : std::string(fallback);
}

// Reads argv from index first, past the command name. Valued options go to out.values and the
// others to out.flags, both under the name without dashes. out should start empty, because
// anything already in it counts as a repeated option. On an error the options read so far stay in
// out.
std::optional<std::string> ParseArgs(int argc, char** argv, int first,
                                     std::initializer_list<std::span<const OptionInfo>> optionLists,
                                     Args& out) {
  for (int i = first; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h") {  // as xingheng-cli -h
      out.flags["help"] = true;
      continue;
    }
    if (arg.substr(0, 2) != "--") {
      return XhTr("xh::cli::Message", "多餘的參數 / unexpected argument: ") + std::string(arg);
    }
    std::string_view name = arg.substr(2);
    std::optional<std::string> inlineValue;
    // Only the first equals sign splits: --db=a=b gives the name db and the value a=b. The name
    // must be cut before the lookup, or it would never match a table entry.
    if (auto eq = name.find('='); eq != std::string_view::npos) {
      inlineValue = std::string(name.substr(eq + 1));
      name = name.substr(0, eq);
    }
    const OptionInfo* option = Find(optionLists, name);
    if (option == nullptr)
      return XhTr("xh::cli::Message", "不認識的選項 / unknown option: --") + std::string(name);
    // Which of two values was meant cannot be told: the later one would
    // silently win.
    if (name != kHelpOption.name && out.Has(name))
      return XhTr("xh::cli::Message", "選項重複 / option given more than once: --") + std::string(name);
    // A value attached to a flag, as in --json=1, is refused rather than dropped. A separate word
    // after a flag is not consumed here and fails on the next turn as an unexpected argument.
    if (!option->takesValue) {
      if (inlineValue)
        return XhTr("xh::cli::Message", "選項不接受值 / option takes no value: --") + std::string(name);
      out.flags[std::string(name)] = true;
      continue;
    }
    if (inlineValue) {
      out.values[std::string(name)] = *inlineValue;
    } else if (i + 1 < argc) {
      // The next argument is taken as it stands, even with a leading dash, so a negative number
      // can be a value. Advancing i keeps it from being parsed again as an option.
      out.values[std::string(name)] = argv[++i];
    } else {
      return XhTr("xh::cli::Message", "選項缺少值 / option needs a value: --") + std::string(name);
    }
  }
  return std::nullopt;
}

// Accepts a decimal whole number from -1000000 to 1000000 and writes out only on success.
bool WholeNumber(const std::string& text, int& out) {
  std::size_t used = 0;
  try {
    const long n = std::stol(text, &used);
    // stol stops quietly at the first character that is not a digit, so "12a" gives 12 with used
    // at 2 of 3 characters and is refused here. The range check also makes the cast to int
    // lossless.
    if (used != text.size() || n < -1000000 || n > 1000000) return false;
    out = static_cast<int>(n);
    return true;
  } catch (...) {
    return false;
  }
}

// Every field listed is required. They are checked in the order given and the first bad one ends
// the call, so the targets before it have already been written.
std::optional<int> ReadWholeNumbers(const Args& args,
                                    std::initializer_list<std::pair<const char*, int*>> fields) {
  for (const auto& [name, target] : fields) {
    if (!args.Has(name)) {
      std::cerr << FillArgs(XhTr("xh::cli::Message", "需要 --%1 / --%1 is required"), {name}) << '\n';
      return kExitBadInput;
    }
    if (!WholeNumber(args.Get(name), *target)) {
      std::cerr << FillArgs(XhTr("xh::cli::Message", "--%1 須為整數 / must be a whole number"), {name})
                << '\n';
      return kExitBadInput;
    }
  }
  return std::nullopt;
}

}  // namespace xh::cli
