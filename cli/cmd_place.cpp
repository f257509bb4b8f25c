// xingheng-cli place: the birth places of the atlas that match a few letters
// or characters of their name, as the birth data dialog offers them.
#include <iostream>

#include "cli/command.h"
#include "cli/common.h"
#include "cli/places.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kPlaceOptions[] = {
    {"atlas", true,
     XH_TR_NOOP("xh::cli::Help", "地名資料檔 (預設 atlas.tsv, 在目前的資料夾或程式的資料夾)"),
     "atlas file (default atlas.tsv in the current folder or the program's)"},
    {"limit", true, XH_TR_NOOP("xh::cli::Help", "最多列出幾個 (預設 20)"),
     "at most this many places (default 20)"},
};

constexpr std::string_view kSummaryZh = XH_TR_NOOP(
    "xh::cli::Help",
    "地名寫在 place 之後: xingheng-cli place 地名 [選項]\n"
    "列出名稱相符的出生地 (中文名的開頭或其中一段, 台臺不分; 英文名或其中一字的開頭),\n"
    "每行: 中文名 英文名 國家 經度(度度度.分分) 緯度(度度.分分) 時區。");
constexpr std::string_view kSummaryEn =
    "The query follows the command: xingheng-cli place QUERY [options]\n"
    "Lists the birth places whose name matches (the start or any part of the Chinese\n"
    "name, 台 and 臺 alike; the start of the English name or of one of its words),\n"
    "one per line: Chinese name, English name, country, longitude (ddd.mm),\n"
    "latitude (dd.mm), IANA time zone.";

int RunPlace(int argc, char** argv, int first) {
  // The query is the first word that is not an option.
  std::string query;
  if (first < argc && std::string_view(argv[first]).substr(0, 2) != "--" &&
      std::string_view(argv[first]) != "-h")
    query = argv[first++];
  Args args;
  if (std::optional<int> done = StartCommand(argc, argv, first, "place", kSummaryZh, kSummaryEn,
                                             {kPlaceOptions, JsonOption()}, args))
    return *done;
  if (query.empty()) {
    std::cerr << XhTr("xh::cli::Message", "請給地名 / a place name is needed: xingheng-cli place 地名")
              << '\n';
    return kExitBadInput;
  }
  std::size_t limit = 20;
  if (args.Has("limit")) {
    int n = 0;
    if (!WholeNumber(args.Get("limit"), n) || n < 1 || n > 10000) {
      std::cerr << XhTr("xh::cli::Message",
                        "--limit 須為 1 到 10000 的整數 / --limit must be a whole number 1 to 10000")
                << '\n';
      return kExitBadInput;
    }
    limit = static_cast<std::size_t>(n);
  }
  Atlas atlas;
  std::vector<const Place*> found;
  if (std::optional<int> rc = FindPlaces(args, query, limit, atlas, found)) return *rc;
  if (args.Has("json")) {
    std::string out = "[";
    for (const Place* p : found) {
      out += out.size() > 1 ? ",\n  " : "\n  ";
      out += "{\"name\": " + JsonString(p->zh) + ", \"english\": " + JsonString(p->en) +
             ", \"country\": " + JsonString(p->country) + ", \"longitude\": " + JsonNumber(p->lonDeg) +
             ", \"latitude\": " + JsonNumber(p->latDeg) + ", \"zone\": " + JsonString(p->zone) + "}";
    }
    std::cout << out << (found.empty() ? "]\n" : "\n]\n");
    return kExitOk;
  }
  std::vector<std::string> lines;
  for (const Place* p : found) lines.push_back(PlaceLine(*p));
  PrintSection(std::cout, "places", lines);
  return kExitOk;
}

}  // namespace

const Command& PlaceCommand() {
  static const Command c{"place", XH_TR_NOOP("xh::cli::Help", "查出生地的經緯度與時區"),
                         "look up a birth place's coordinates and zone", RunPlace};
  return c;
}

}  // namespace xh::cli
