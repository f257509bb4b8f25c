#include "core/chart_options.h"

#include <cctype>

#include "core/precise/library_ephemeris.h"
#include "core/text.h"

namespace xh {

namespace {

constexpr HouseSystemName kHouseNames[] = {
    {HouseSystem::Own, "topocentric", "地誌制 (本程式)", "Topocentric (the program's own)"},
    {HouseSystem::Placidus, "placidus", "普拉西度制", "Placidus"},
    {HouseSystem::Koch, "koch", "科赫制", "Koch"},
    {HouseSystem::Regiomontanus, "regiomontanus", "芮氏制", "Regiomontanus"},
    {HouseSystem::Campanus, "campanus", "坎氏制", "Campanus"},
    {HouseSystem::Porphyry, "porphyry", "波菲利制", "Porphyry"},
    {HouseSystem::Equal, "equal", "等宮制", "Equal"},
    {HouseSystem::WholeSign, "whole-sign", "整宮制", "Whole Sign"},
    {HouseSystem::Alcabitius, "alcabitius", "阿卡比特制", "Alcabitius"},
    {HouseSystem::LibraryTopocentric, "topocentric-library", "地誌制 (瑞士星曆)",
     "Topocentric (the library's)"},
};

constexpr AddedPointName kPointNames[] = {
    {AddedPoint::Chiron, "chiron", "凱龍星", "凱", "Chiron"},
    {AddedPoint::Lilith, "lilith", "莉莉絲", "莉", "Lilith (mean Black Moon)"},
    {AddedPoint::TrueNode, "true-node", "真羅喉", "真", "true node"},
    {AddedPoint::Fortune, "fortune", "福點", "福", "Part of Fortune"},
};

}  // namespace

std::span<const HouseSystemName> HouseSystemNames() { return kHouseNames; }

const HouseSystemName& NameOf(HouseSystem h) {
  for (const HouseSystemName& n : kHouseNames)
    if (n.system == h) return n;
  return kHouseNames[0];
}

std::optional<HouseSystem> HouseSystemFromCli(std::string_view name) {
  for (const HouseSystemName& n : kHouseNames)
    if (name == n.cli) return n.system;
  return std::nullopt;
}

std::span<const AddedPointName> AddedPointNames() { return kPointNames; }

const AddedPointName& NameOf(AddedPoint p) {
  for (const AddedPointName& n : kPointNames)
    if (n.point == p) return n;
  return kPointNames[0];
}

bool IsOn(const AddedPoints& on, AddedPoint p) {
  switch (p) {
    case AddedPoint::Chiron: return on.chiron;
    case AddedPoint::Lilith: return on.lilith;
    case AddedPoint::TrueNode: return on.trueNode;
    case AddedPoint::Fortune: return on.fortune;
  }
  return false;
}

void SetOn(AddedPoints& on, AddedPoint p, bool value) {
  switch (p) {
    case AddedPoint::Chiron: on.chiron = value; break;
    case AddedPoint::Lilith: on.lilith = value; break;
    case AddedPoint::TrueNode: on.trueNode = value; break;
    case AddedPoint::Fortune: on.fortune = value; break;
  }
}

std::optional<AddedPoints> AddedPointsFromCli(std::string_view list) {
  AddedPoints out;
  if (list.empty()) return std::nullopt;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    bool known = false;
    for (const AddedPointName& n : kPointNames) {
      if (item == n.cli) {
        SetOn(out, n.point, true);
        known = true;
      }
    }
    if (!known) return std::nullopt;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return out;
}

std::string EphemerisLine(EphemerisSource source) {
  switch (source) {
    case EphemerisSource::Own: return XhTr("xh::Listing", "星曆: 本程式星曆 (planet.dat)");
    case EphemerisSource::LibraryFiles: return XhTr("xh::Listing", "星曆: 精密星曆 (瑞士星曆表)");
    case EphemerisSource::LibraryAnalytic:
      return XhTr("xh::Listing", "星曆: 精密星曆 (瑞士星曆庫內建解析星曆, 1800-2400年星曆檔以外)");
    case EphemerisSource::LibraryLongFiles:
      return XhTr("xh::Listing", "星曆: 精密星曆 (瑞士長期星曆表 swe-standard-data, 1800-2400年以外)");
  }
  return {};
}

std::string OptionsLine(const ChartOptions& o, EphemerisSource source) {
  std::string line = EphemerisLine(source);
  if (o.houses != HouseSystem::Own)
    line += FillArgs(XhTr("xh::Listing", "  宮位: %1"), {XhTr("xh::Terms", NameOf(o.houses).zh)});
  if (o.zodiac.sidereal) line += "  " + ZodiacLine(o.zodiac);
  return line;
}

const std::vector<AyanamsaName>& AyanamsaNames() {
  static const std::vector<AyanamsaName> names = [] {
    std::vector<AyanamsaName> v;
    for (int i = 0; i < LibraryAyanamsaCount(); ++i) {
      AyanamsaName n{i, LibraryAyanamsaName(i), {}};
      for (const char c : n.name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
          n.cli += static_cast<char>(std::tolower(u));
        } else if (!n.cli.empty() && n.cli.back() != '-') {
          n.cli += '-';
        }
      }
      while (!n.cli.empty() && n.cli.back() == '-') n.cli.pop_back();
      if (n.name.empty() || n.cli.empty()) continue;
      v.push_back(std::move(n));
    }
    return v;
  }();
  return names;
}

std::optional<int> AyanamsaFromCli(std::string_view name) {
  const auto lower = [](std::string_view s) {
    std::string out;
    for (const char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const std::string want = lower(name);
  for (const AyanamsaName& n : AyanamsaNames())
    if (n.cli == want || lower(n.name) == want || std::to_string(n.number) == want) return n.number;
  return std::nullopt;
}

std::string ZodiacLine(const Zodiac& z) {
  if (!z.sidereal) return XhTr("xh::Listing", "回歸黃道");
  std::string name = std::to_string(z.ayanamsa);
  for (const AyanamsaName& n : AyanamsaNames())
    if (n.number == z.ayanamsa) name = n.name;
  return FillArgs(XhTr("xh::Listing", "恆星黃道 (%1)"), {name});
}

}  // namespace xh
