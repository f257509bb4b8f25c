#include "core/fixed_stars.h"

#include "core/precise/chart_ephemeris.h"
#include "core/precise/library_ephemeris.h"

namespace xh {

namespace {

// The Chinese names are the traditional asterism names of the stars as the
// Hong Kong Space Museum's table of Chinese star names gives them (the
// table also used by the IAU's Working Group on Star Names for Chinese
// names): the asterism and the star's number in it (軒轅十四, the fourteenth
// star of 軒轅), or a star's own name (大角, 天狼星, 北落師門). The keys are
// the Bayer nomenclature of the library's catalogue (sefstars.txt).
constexpr FixedStarName kStars[] = {
    {",beCet", "Diphda", "土司空"},
    {",gaPeg", "Algenib", "壁宿一"},
    {",alAnd", "Alpheratz", "壁宿二"},
    {",beAnd", "Mirach", "奎宿九"},
    {",beAri", "Sheratan", "婁宿一"},
    {",alAri", "Hamal", "婁宿三"},
    {",alCet", "Menkar", "天囷一"},
    {",bePer", "Algol", "大陵五"},
    {",etTau", "Alcyone", "昴宿六"},
    {",alTau", "Aldebaran", "畢宿五"},
    {",beOri", "Rigel", "參宿七"},
    {",gaOri", "Bellatrix", "參宿五"},
    {",alAur", "Capella", "五車二"},
    {",deOri", "Mintaka", "參宿三"},
    {",beTau", "Elnath", "五車五"},
    {",epOri", "Alnilam", "參宿二"},
    {",zeOri", "Alnitak", "參宿一"},
    {",alUMi", "Polaris", "勾陳一"},
    {",alOri", "Betelgeuse", "參宿四"},
    {",gaGem", "Alhena", "井宿三"},
    {",alCMa", "Sirius", "天狼星"},
    {",alCar", "Canopus", "老人星"},
    {",alGem", "Castor", "北河二"},
    {",beGem", "Pollux", "北河三"},
    {",alCMi", "Procyon", "南河三"},
    {",M44", "Praesepe Cluster", "積尸氣"},
    {",alUMa", "Dubhe", "天樞"},
    {",alHya", "Alphard", "星宿一"},
    {",ga-1Leo", "Algieba", "軒轅十二"},
    {",alLeo", "Regulus", "軒轅十四"},
    {",deLeo", "Zosma", "西上相"},
    {",beLeo", "Denebola", "五帝座一"},
    {",alCrt", "Alkes", "翼宿一"},
    {",etUMa", "Alkaid", "搖光"},
    {",epVir", "Vindemiatrix", "東次將"},
    {",deCrv", "Algorab", "軫宿三"},
    {",alVir", "Spica", "角宿一"},
    {",alBoo", "Arcturus", "大角"},
    {",alCru", "Acrux", "十字架二"},
    {",alCrB", "Alphecca", "貫索四"},
    {",al-2Lib", "Zubenelgenubi", "氐宿一"},
    {",beLib", "Zubeneshamali", "氐宿四"},
    {",alSer", "Unukalhai", "天市右垣七"},
    {",alCen", "Rigil Kentaurus", "南門二"},
    {",be-1Sco", "Acrab", "房宿四"},
    {",alSco", "Antares", "心宿二"},
    {",alHer", "Ras Algethi", "帝座"},
    {",etOph", "Sabik", "宋"},
    {",alOph", "Rasalhague", "候"},
    {",upSco", "Lesath", "尾宿九"},
    {",laSco", "Shaula", "尾宿八"},
    {",epSgr", "Kaus Australis", "箕宿三"},
    {",siSgr", "Nunki", "斗宿四"},
    {",zeSgr", "Ascella", "斗宿六"},
    {",alLyr", "Vega", "織女一"},
    {",alAql", "Altair", "河鼓二"},
    {",beAqr", "Sadalsuud", "虛宿一"},
    {",deCap", "Deneb Algedi", "壘壁陣四"},
    {",alAqr", "Sadalmelik", "危宿一"},
    {",alPsA", "Fomalhaut", "北落師門"},
    {",alCyg", "Deneb", "天津四"},
    {",alEri", "Achernar", "水委一"},
    {",alPeg", "Markab", "室宿一"},
    {",bePeg", "Scheat", "室宿二"},
};

}  // namespace

std::span<const FixedStarName> FixedStarNames() { return kStars; }

EphemerisStatus FixedStarsAt(double jdUt, std::vector<FixedStarPosition>& out, double zodiacShiftDeg) {
  out.clear();
  static const std::vector<const char*> keys = [] {
    std::vector<const char*> k;
    for (const FixedStarName& n : kStars) k.push_back(n.key);
    return k;
  }();
  std::vector<LibraryStarPosition> at;
  const EphemerisStatus st = LibraryFixedStars(keys, jdUt, at);
  if (!st.ok) return st;
  out.reserve(at.size());
  for (std::size_t i = 0; i < at.size(); ++i) out.push_back({&kStars[i], ToZodiac(at[i].lonDeg, zodiacShiftDeg), at[i].latDeg, at[i].magnitude});
  return {};
}

}  // namespace xh
