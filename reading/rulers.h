// 宮主星: the ruler of the Ascendant (命主星), each house's ruler and the
// house it falls in (宮主星飛入), mutual receptions (互容) by domicile and by
// exaltation, and the dispositor chains with the final dispositor.
#pragma once

#include <string>
#include <vector>

#include "reading/dignities.h"

namespace xh::reading {

struct HouseRuler {
  int house = 0;    // 1..12
  int sign = 0;     // sign 0..11 on its cusp
  int ruler = 0;    // body 1..10
  int fallsIn = 0;  // house 1..12 of the ruler
};

enum class Reception { Domicile, Exaltation };
struct MutualReception {
  int a = 0, b = 0;  // bodies, a < b
  Reception by = Reception::Domicile;
};

struct RulerReading {
  int chartRuler = 0;              // ruler of the Ascendant's sign
  std::vector<HouseRuler> houses;  // houses 1..12
  std::vector<MutualReception> receptions;
  // Per body 1..10 (index body - 1): the chain of dispositors from the body
  // until one repeats ("火星 → 金星 → 月亮 → 月亮").
  std::vector<std::vector<int>> chains;
  // The one body in its own domicile that every chain ends at; 0 when the
  // chains end in more than one body or in a loop of receptions.
  int finalDispositor = 0;
};

// The bodies taking part: 1..7 with the traditional rulers, 1..10 with the
// modern ones.
RulerReading HouseRulers(const ReadingChart& c, Rulers rulers = Rulers::Traditional);

// "命主星 火星 (白羊上升) 飛入 第10宮", "第1宮主 火星 飛入 第10宮", "互容 (廟) 金星 與 火星",
// "定位鏈 水星 → 金星 → 火星", "最終定位星 火星" (or "無最終定位星").
std::vector<std::string> RulerLines(const RulerReading& r, const ReadingChart& c);
std::string ReceptionName(Reception r);

}  // namespace xh::reading
