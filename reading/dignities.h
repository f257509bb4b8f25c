// 必然尊貴: the essential dignities of each body by the table of essential
// dignities of the traditional astrologers (Ptolemy's Tetrabiblos I.17-24,
// Lilly's Christian Astrology, p. 104): domicile, exaltation, triplicity
// (Dorothean, by day and by night, with the participating lord), terms
// (Egyptian), faces (Chaldean), detriment and fall, or 外來 (peregrine);
// their scores and the almuten of the chief points.
#pragma once

#include <string>
#include <vector>

#include "reading/reading_chart.h"

namespace xh::reading {

// Which rulers the signs have: the seven traditional ones, or with
// 天王星 ruling 水瓶, 海王星 雙魚 and 冥王星 天蠍 (the domiciles of the seven
// stay, so Saturn still rules 水瓶 among the dignities).
enum class Rulers { Traditional, Modern };

// Domicile ruler of sign 0..11 (body 1..10).
int DomicileRuler(int sign, Rulers rulers = Rulers::Traditional);
// Sign of the exaltation of body 1..7 and its degree (Sun 白羊 19, Moon 金牛
// 3, Mercury 處女 15, Venus 雙魚 27, Mars 摩羯 28, Jupiter 巨蟹 15, Saturn
// 天秤 21); -1 for the others.
int ExaltationSign(int body);
// Triplicity lords of the element of sign 0..11: by day, by night and the
// participating lord (Dorothean).
struct TriplicityLords {
  int day, night, participating;
};
TriplicityLords Triplicity(int sign);
// Lord of the Egyptian term and of the Chaldean face at a longitude.
int TermLord(double lon);
int FaceLord(double lon);

enum class Dignity { Domicile, Exaltation, Triplicity, Term, Face, Detriment, Fall };
// Chinese name of a dignity (廟, 旺, 三分性, 界, 面, 陷, 落) and its score (5, 4,
// 3, 2, 1, -5, -4).
std::string DignityName(Dignity d);
int DignityScore(Dignity d);
// The English key of a dignity in JSON ("domicile" .. "fall").
std::string DignityKey(Dignity d);

struct BodyDignities {
  int body = 0;
  double lon = 0;
  std::vector<Dignity> dignities;  // in the order of the enum
  // The triplicity is held as the participating lord: it is named but
  // scores nothing (the score goes to the lord of the chart's sect).
  bool participatingTriplicity = false;
  // No domicile, exaltation, triplicity, term or face (Lilly's peregrine);
  // detriment and fall may still be there. The seven bodies only.
  bool peregrine = false;
  int score = 0;
};

// The dignities of bodies 1..10; Uranus, Neptune and Pluto take only the
// domicile and detriment of the modern rulers, and nothing under the
// traditional ones.
std::vector<BodyDignities> EssentialDignities(const ReadingChart& c,
                                              Rulers rulers = Rulers::Traditional);

// The points of a degree for each of the seven bodies: domicile 5,
// exaltation 4, triplicity of the sect 3, term 2, face 1.
std::array<int, 8> DegreePoints(double lon, bool day);

// 勝利星 (almuten) of one point: the body or bodies with the most points at
// its degree.
struct Almuten {
  std::string point;  // 上升, 中天, 太陽, 太陰, 福點
  double lon = 0;
  std::vector<int> bodies;  // more than one when they tie
  int points = 0;
};
std::vector<Almuten> Almutens(const ReadingChart& c);

// The listing: one line per body ("太陽 獅子 05°12' 廟 +5 三分性 +3 ... 計 +8")
// then one per almuten ("上升 勝利星 火星 (8)").
std::vector<std::string> DignityLines(const std::vector<BodyDignities>& rows);
std::vector<std::string> AlmutenLines(const std::vector<Almuten>& rows);
// "白羊 05°12'" of a longitude, rounded as the body list shows it.
std::string SignDegreeText(double lon);

}  // namespace xh::reading
