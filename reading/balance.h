// 元素與模式的平衡: the count of bodies (Sun .. Pluto) by element (火土風水),
// by mode (基本、固定、變動), by hemisphere (東西南北, from the houses) and by
// quadrant, as a list and as a small picture drawn through the canvas.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "reading/reading_chart.h"
#include "wheel/canvas.h"

namespace xh::reading {

struct BalanceGroup {
  std::string name;         // 火, 土, ..., 第一象限
  std::vector<int> bodies;  // bodies 1..10 in it
};

struct Balance {
  std::array<BalanceGroup, 4> elements;  // 火 土 風 水
  std::array<BalanceGroup, 3> modes;     // 基本 固定 變動
  // 東 (houses 10..3, the Ascendant's side), 西 (4..9), 南 (above the
  // horizon, 7..12), 北 (1..6).
  std::array<BalanceGroup, 4> hemispheres;
  std::array<BalanceGroup, 4> quadrants;  // houses 1-3, 4-6, 7-9, 10-12
};

Balance ChartBalance(const ReadingChart& c);

// "元素 火 3  太陽 火星 木星" one line per group, in the order above.
std::vector<std::string> BalanceLines(const Balance& b);

// The picture's extent, user units (one unit a pixel at 96 dpi).
inline constexpr double kBalanceTwipsPerUnit = 15;
struct BalancePicture {
  double width = 0, height = 0;
};
// Clears the canvas and draws bars of the elements and modes and the four
// quadrants as a square about the horizon and meridian, each with its
// count, under title.
BalancePicture DrawBalance(Canvas& c, const Balance& b, const std::string& title);

}  // namespace xh::reading
