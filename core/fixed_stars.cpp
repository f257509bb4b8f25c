#include "core/fixed_stars.h"

#include "core/precise/chart_ephemeris.h"
#include "core/precise/library_ephemeris.h"
#include "core/text.h"

namespace xh {

namespace {

// The Chinese names are the traditional asterism names of the stars as the
// Hong Kong Space Museum's table of Chinese star names gives them (the
// table also used by the IAU's Working Group on Star Names for Chinese
// names): the asterism and the star's number in it (軒轅十四, the fourteenth
// star of 軒轅), or a star's own name (大角, 天狼星, 北落師門). The keys are
// the Bayer nomenclature of the library's catalogue (sefstars.txt).
constexpr FixedStarName kStars[] = {
    {",beCet", "Diphda", XH_TR_NOOP("xh::Stars", "土司空")},
    {",gaPeg", "Algenib", XH_TR_NOOP("xh::Stars", "壁宿一")},
    {",alAnd", "Alpheratz", XH_TR_NOOP("xh::Stars", "壁宿二")},
    {",beAnd", "Mirach", XH_TR_NOOP("xh::Stars", "奎宿九")},
    {",beAri", "Sheratan", XH_TR_NOOP("xh::Stars", "婁宿一")},
    {",alAri", "Hamal", XH_TR_NOOP("xh::Stars", "婁宿三")},
    {",alCet", "Menkar", XH_TR_NOOP("xh::Stars", "天囷一")},
    {",bePer", "Algol", XH_TR_NOOP("xh::Stars", "大陵五")},
    {",etTau", "Alcyone", XH_TR_NOOP("xh::Stars", "昴宿六")},
    {",alTau", "Aldebaran", XH_TR_NOOP("xh::Stars", "畢宿五")},
    {",beOri", "Rigel", XH_TR_NOOP("xh::Stars", "參宿七")},
    {",gaOri", "Bellatrix", XH_TR_NOOP("xh::Stars", "參宿五")},
    {",alAur", "Capella", XH_TR_NOOP("xh::Stars", "五車二")},
    {",deOri", "Mintaka", XH_TR_NOOP("xh::Stars", "參宿三")},
    {",beTau", "Elnath", XH_TR_NOOP("xh::Stars", "五車五")},
    {",epOri", "Alnilam", XH_TR_NOOP("xh::Stars", "參宿二")},
    {",zeOri", "Alnitak", XH_TR_NOOP("xh::Stars", "參宿一")},
    {",alUMi", "Polaris", XH_TR_NOOP("xh::Stars", "勾陳一")},
    {",alOri", "Betelgeuse", XH_TR_NOOP("xh::Stars", "參宿四")},
    {",gaGem", "Alhena", XH_TR_NOOP("xh::Stars", "井宿三")},
    {",alCMa", "Sirius", XH_TR_NOOP("xh::Stars", "天狼星")},
    {",alCar", "Canopus", XH_TR_NOOP("xh::Stars", "老人星")},
    {",alGem", "Castor", XH_TR_NOOP("xh::Stars", "北河二")},
    {",beGem", "Pollux", XH_TR_NOOP("xh::Stars", "北河三")},
    {",alCMi", "Procyon", XH_TR_NOOP("xh::Stars", "南河三")},
    {",M44", "Praesepe Cluster", XH_TR_NOOP("xh::Stars", "積尸氣")},
    {",alUMa", "Dubhe", XH_TR_NOOP("xh::Stars", "天樞")},
    {",alHya", "Alphard", XH_TR_NOOP("xh::Stars", "星宿一")},
    {",ga-1Leo", "Algieba", XH_TR_NOOP("xh::Stars", "軒轅十二")},
    {",alLeo", "Regulus", XH_TR_NOOP("xh::Stars", "軒轅十四")},
    {",deLeo", "Zosma", XH_TR_NOOP("xh::Stars", "西上相")},
    {",beLeo", "Denebola", XH_TR_NOOP("xh::Stars", "五帝座一")},
    {",alCrt", "Alkes", XH_TR_NOOP("xh::Stars", "翼宿一")},
    {",etUMa", "Alkaid", XH_TR_NOOP("xh::Stars", "搖光")},
    {",epVir", "Vindemiatrix", XH_TR_NOOP("xh::Stars", "東次將")},
    {",deCrv", "Algorab", XH_TR_NOOP("xh::Stars", "軫宿三")},
    {",alVir", "Spica", XH_TR_NOOP("xh::Stars", "角宿一")},
    {",alBoo", "Arcturus", XH_TR_NOOP("xh::Stars", "大角")},
    {",alCru", "Acrux", XH_TR_NOOP("xh::Stars", "十字架二")},
    {",alCrB", "Alphecca", XH_TR_NOOP("xh::Stars", "貫索四")},
    {",al-2Lib", "Zubenelgenubi", XH_TR_NOOP("xh::Stars", "氐宿一")},
    {",beLib", "Zubeneshamali", XH_TR_NOOP("xh::Stars", "氐宿四")},
    {",alSer", "Unukalhai", XH_TR_NOOP("xh::Stars", "天市右垣七")},
    {",alCen", "Rigil Kentaurus", XH_TR_NOOP("xh::Stars", "南門二")},
    {",be-1Sco", "Acrab", XH_TR_NOOP("xh::Stars", "房宿四")},
    {",alSco", "Antares", XH_TR_NOOP("xh::Stars", "心宿二")},
    {",alHer", "Ras Algethi", XH_TR_NOOP("xh::Stars", "帝座")},
    {",etOph", "Sabik", XH_TR_NOOP("xh::Stars", "宋")},
    {",alOph", "Rasalhague", XH_TR_NOOP("xh::Stars", "候")},
    {",upSco", "Lesath", XH_TR_NOOP("xh::Stars", "尾宿九")},
    {",laSco", "Shaula", XH_TR_NOOP("xh::Stars", "尾宿八")},
    {",epSgr", "Kaus Australis", XH_TR_NOOP("xh::Stars", "箕宿三")},
    {",siSgr", "Nunki", XH_TR_NOOP("xh::Stars", "斗宿四")},
    {",zeSgr", "Ascella", XH_TR_NOOP("xh::Stars", "斗宿六")},
    {",alLyr", "Vega", XH_TR_NOOP("xh::Stars", "織女一")},
    {",alAql", "Altair", XH_TR_NOOP("xh::Stars", "河鼓二")},
    {",beAqr", "Sadalsuud", XH_TR_NOOP("xh::Stars", "虛宿一")},
    {",deCap", "Deneb Algedi", XH_TR_NOOP("xh::Stars", "壘壁陣四")},
    {",alAqr", "Sadalmelik", XH_TR_NOOP("xh::Stars", "危宿一")},
    {",alPsA", "Fomalhaut", XH_TR_NOOP("xh::Stars", "北落師門")},
    {",alCyg", "Deneb", XH_TR_NOOP("xh::Stars", "天津四")},
    {",alEri", "Achernar", XH_TR_NOOP("xh::Stars", "水委一")},
    {",alPeg", "Markab", XH_TR_NOOP("xh::Stars", "室宿一")},
    {",bePeg", "Scheat", XH_TR_NOOP("xh::Stars", "室宿二")},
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
  for (std::size_t i = 0; i < at.size(); ++i)
    out.push_back({&kStars[i], ToZodiac(at[i].lonDeg, zodiacShiftDeg), at[i].latDeg, at[i].magnitude});
  return {};
}

}  // namespace xh
