// Name and aspect tables of the chart state. They are constants: element 0
// is unused, the empty elements are those no procedure fills.
#pragma once

#include <array>
#include <string_view>

namespace xh {

inline constexpr std::array<std::string_view, 13> PlanetName = {
    "",     "太陽",   "太陰",   "水星",   "金星", "火星", "木星",
    "土星", "天王星", "海王星", "冥王星", "羅喉", ""};

inline constexpr std::array<std::string_view, 13> PointName = {
    "",     "太陽",   "太陰",   "水星",   "金星", "火星", "木星",
    "土星", "天王星", "海王星", "冥王星", "中天", "東昇"};

// Name (four display columns), orb digit, three-digit angle.
inline constexpr std::array<std::string_view, 11> NatalAspectCode = {
    "",         " 會 9000", " 沖 6180", " 拱 4120", " 刑 4090", "半刑2045",
    "半刑2135", "半合2060", "四合1030", "四合1150", ""};

inline constexpr std::array<std::string_view, 13> TransitAspectCode = {
    "",         " 會 3000", " 沖 2180", " 拱 2120", " 刑 2090", "半刑1045", "半刑1135",
    "半合1060", "四合1150", "四合1030", "",         "",         ""};

inline constexpr std::array<std::string_view, 11> AspectLabel = {
    "", " 會  ", " 沖  ", " 拱  ", " 刑  ", "半刑 ", "半刑 ", "半合 ", "四合 ", "四合 ", ""};

inline constexpr std::array<double, 11> TransitOrb = {0, 4, 3, 1.5, 1.5, 1.5, 1.5, 1, 1, 1, 0};

// Twelve signs from 白羊 to 雙魚, three characters each: the two-character
// sign name and its earthly branch.
inline constexpr std::string_view SignBranchText =
    "白羊戌金牛酉雙子申巨蟹未獅子午處女巳天秤辰天蠍卯射手寅摩羯丑水瓶子雙魚亥";

}  // namespace xh
