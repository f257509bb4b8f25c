// 相位格局: the configurations of a chart's bodies (Sun .. Pluto) found with
// the chart's aspect orbs: 大三角, 大十字, T三角, 風箏, 上帝之指 (Yod), 神秘矩形,
// and 星群 (three or more bodies in one sign or one house).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reading/reading_chart.h"

namespace xh::reading {

// The orbs an aspect is taken with, whole or fractional degrees; a pair is
// in aspect when its separation differs from the angle by less than the
// orb. ChartAspectOrbs() gives those of the aspect list (會 9, 沖 6, 拱 4,
// 刑 4, 半合 2, 四合 150 1); an orb profile passes its own.
struct PatternOrbs {
  double conjunction = 9, opposition = 6, trine = 4, square = 4, sextile = 2, quincunx = 1;
  // When set, each pair's orb from these orbs within one chart by the
  // classes of its bodies (the numbers above are then not read).
  std::optional<OrbTable> byClass;
};
PatternOrbs ChartAspectOrbs();
// The orbs of a profile's chart table.
PatternOrbs PatternOrbsOf(const OrbTable& chart);

enum class PatternKind {
  GrandTrine,
  GrandCross,
  TSquare,
  Kite,
  Yod,
  MysticRectangle,
  SignStellium,
  HouseStellium
};

// One aspect of a configuration: bodies a and b, its angle and how far the
// separation is from it (degrees).
struct PatternAspect {
  int a = 0, b = 0;
  int angle = 0;
  double orb = 0;
};

struct Pattern {
  PatternKind kind = PatternKind::GrandTrine;
  std::vector<int> bodies;  // ascending; for a T三角 and a Yod the apex last
  std::vector<PatternAspect> aspects;
  int where = -1;  // a stellium's sign 0..11 or house 1..12
};

// Every configuration, in the order of PatternKind, each once. A T三角 or
// a grand trine that is part of a 大十字 or a 風箏 found is listed too (a
// practitioner reads both).
std::vector<Pattern> FindPatterns(const ReadingChart& c, const PatternOrbs& orbs = ChartAspectOrbs());

// 大三角, 大十字, T三角, 風箏, 上帝之指, 神秘矩形, 星群 (星座), 星群 (宮位).
std::string PatternName(PatternKind k);
// "grandTrine" .. "houseStellium".
std::string PatternKey(PatternKind k);
// "大三角  太陽 火星 木星  (太陽 拱 火星 1°05' ...)" / "星群 (星座) 天秤  太陽 水星 火星".
std::vector<std::string> PatternLines(const std::vector<Pattern>& patterns);
// "太陽 拱 火星 1°05'".
std::string PatternAspectText(const PatternAspect& a);

}  // namespace xh::reading
