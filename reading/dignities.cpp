/*
 * Rates how strongly each body stands at its longitude, and which body rules a given degree best.
 * Fixed tables and small lookups (domicile, exaltation, triplicity, term, face) feed two separate
 * calculations: EssentialDignities goes body by body and lists what each one holds, while
 * DegreePoints goes by degree and shares out points among the seven traditional bodies, from which
 * Almutens picks the highest. The two Lines functions only format those results. Nothing is kept
 * between calls, and the day or night flag of the chart decides which triplicity lord scores.
 */
#include "reading/dignities.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "chart/format.h"
#include "core/text.h"

namespace xh::reading {

namespace {

// Indexed by sign 0..11 and limited to the seven traditional bodies; DegreePoints relies on that,
// since it uses the entry as an index into an array of eight.
constexpr std::array<int, 12> kDomicile = {kMars,  kVenus, kMercury, kMoon,   kSun,    kMercury,
                                           kVenus, kMars,  kJupiter, kSaturn, kSaturn, kJupiter};
// Exaltation sign of bodies 1..7 (index 0 unused).
constexpr std::array<int, 8> kExaltSign = {-1, 0, 1, 5, 11, 9, 3, 6};

// Egyptian terms (Ptolemy, Tetrabiblos I.21): per sign five lords and the
// degree each term ends at.
struct Term {
  // The term runs up to end but does not include it, in degrees within the sign.
  int lord, end;
};
// The ends must rise within each row and finish at 30, because TermLord takes the first one above
// the degree.
constexpr std::array<std::array<Term, 5>, 12> kTerms = {{
    {{{kJupiter, 6}, {kVenus, 12}, {kMercury, 20}, {kMars, 25}, {kSaturn, 30}}},
    {{{kVenus, 8}, {kMercury, 14}, {kJupiter, 22}, {kSaturn, 27}, {kMars, 30}}},
    {{{kMercury, 6}, {kJupiter, 12}, {kVenus, 17}, {kMars, 24}, {kSaturn, 30}}},
    {{{kMars, 7}, {kVenus, 13}, {kMercury, 19}, {kJupiter, 26}, {kSaturn, 30}}},
    {{{kJupiter, 6}, {kVenus, 11}, {kSaturn, 18}, {kMercury, 24}, {kMars, 30}}},
    {{{kMercury, 7}, {kVenus, 17}, {kJupiter, 21}, {kMars, 28}, {kSaturn, 30}}},
    {{{kSaturn, 6}, {kMercury, 14}, {kJupiter, 21}, {kVenus, 28}, {kMars, 30}}},
    {{{kMars, 7}, {kVenus, 11}, {kMercury, 19}, {kJupiter, 24}, {kSaturn, 30}}},
    {{{kJupiter, 12}, {kVenus, 17}, {kMercury, 21}, {kSaturn, 26}, {kMars, 30}}},
    {{{kMercury, 7}, {kJupiter, 14}, {kVenus, 22}, {kSaturn, 26}, {kMars, 30}}},
    {{{kMercury, 7}, {kVenus, 13}, {kJupiter, 20}, {kMars, 25}, {kSaturn, 30}}},
    {{{kVenus, 12}, {kJupiter, 16}, {kMercury, 19}, {kMars, 28}, {kSaturn, 30}}},
}};

// The Chaldean order, from the slowest: the faces run through it from Mars
// at 0 白羊.
constexpr std::array<int, 7> kChaldean = {kSaturn, kJupiter, kMars, kSun, kVenus, kMercury, kMoon};

double DegreeInSign(double lon) { return Fold360(lon) - 30.0 * SignOf(lon); }

}  // namespace

int DomicileRuler(int sign, Rulers rulers) {
  // 0 is no body's number, so a sign out of range matches none.
  if (sign < 0 || sign > 11) return 0;
  if (rulers == Rulers::Modern) {
    if (sign == 7) return kPluto;
    if (sign == 10) return kUranus;
    if (sign == 11) return kNeptune;
  }
  return kDomicile[static_cast<std::size_t>(sign)];
}

int ExaltationSign(int body) {
  // The -1 for other bodies equals no sign, so callers can compare the result with a sign without
  // checking the body first.
  return body >= 1 && body <= 7 ? kExaltSign[static_cast<std::size_t>(body)] : -1;
}

TriplicityLords Triplicity(int sign) {
  // The second % 4 brings a negative sign into 0..3 as well: -1 gives 3, water.
  switch (((sign % 4) + 4) % 4) {
    case 0: return {kSun, kJupiter, kSaturn};      // fire
    case 1: return {kVenus, kMoon, kMars};         // earth
    case 2: return {kSaturn, kMercury, kJupiter};  // air
    default: return {kVenus, kMars, kMoon};        // water
  }
}

int TermLord(double lon) {
  const double d = DegreeInSign(lon);
  // A degree equal to an end belongs to the next term. At 157.69 the degree in 處女 is 7.69: not
  // below Mercury's 7 but below 17, so Venus is the lord.
  for (const Term& t : kTerms[static_cast<std::size_t>(SignOf(lon))])
    if (d < t.end) return t.lord;
  // Reached only if no end lies above the degree; the last term then stands in.
  return kTerms[static_cast<std::size_t>(SignOf(lon))][4].lord;
}

int FaceLord(double lon) {
  int face = static_cast<int>(Fold360(lon) / 10.0);
  // Keeps a longitude that comes out as a full 360 in the last face.
  if (face > 35) face = 35;
  // The 2 is the place of Mars in kChaldean, where face 0 starts. 157.69 is face 15, and (2 + 15)
  // % 7 = 3 gives the Sun.
  return kChaldean[static_cast<std::size_t>((2 + face) % 7)];
}

std::string DignityName(Dignity d) {
  switch (d) {
    case Dignity::Domicile: return XhTr("xh::Reading", "廟");
    case Dignity::Exaltation: return XhTr("xh::Reading", "旺");
    case Dignity::Triplicity: return XhTr("xh::Reading", "三分性");
    case Dignity::Term: return XhTr("xh::Reading", "界");
    case Dignity::Face: return XhTr("xh::Reading", "面");
    case Dignity::Detriment: return XhTr("xh::Reading", "陷");
    case Dignity::Fall: return XhTr("xh::Reading", "落");
  }
  return {};
}

int DignityScore(Dignity d) {
  switch (d) {
    case Dignity::Domicile: return 5;
    case Dignity::Exaltation: return 4;
    case Dignity::Triplicity: return 3;
    case Dignity::Term: return 2;
    case Dignity::Face: return 1;
    case Dignity::Detriment: return -5;
    case Dignity::Fall: return -4;
  }
  return 0;
}

// These keys do not pass through XhTr, so they stay the same in every language, unlike
// DignityName.
std::string DignityKey(Dignity d) {
  switch (d) {
    case Dignity::Domicile: return "domicile";
    case Dignity::Exaltation: return "exaltation";
    case Dignity::Triplicity: return "triplicity";
    case Dignity::Term: return "term";
    case Dignity::Face: return "face";
    case Dignity::Detriment: return "detriment";
    case Dignity::Fall: return "fall";
  }
  return {};
}

std::vector<BodyDignities> EssentialDignities(const ReadingChart& c, Rulers rulers) {
  std::vector<BodyDignities> out;
  for (int b = 1; b <= kBodies; ++b) {
    BodyDignities d;
    d.body = b;
    d.lon = c.lon[static_cast<std::size_t>(b)];
    const int sign = SignOf(d.lon);
    const int opposite = (sign + 6) % 12;
    if (b <= 7) {
      // Reads the traditional table even under Rulers::Modern, so Saturn keeps 水瓶 while Uranus
      // gains it in the branch below.
      if (kDomicile[static_cast<std::size_t>(sign)] == b) d.dignities.push_back(Dignity::Domicile);
      if (ExaltationSign(b) == sign) d.dignities.push_back(Dignity::Exaltation);
      const TriplicityLords t = Triplicity(sign);
      // Only the lord of the chart's sect scores. The lord of the other sect gets no entry at all,
      // the participating lord an entry without points.
      if ((c.day ? t.day : t.night) == b) {
        d.dignities.push_back(Dignity::Triplicity);
      } else if (t.participating == b) {
        d.dignities.push_back(Dignity::Triplicity);
        d.participatingTriplicity = true;
      }
      if (TermLord(d.lon) == b) d.dignities.push_back(Dignity::Term);
      if (FaceLord(d.lon) == b) d.dignities.push_back(Dignity::Face);
      // Must come before detriment and fall are added, since those do not end the peregrine state.
      // The Sun at 186.55 holds none of the five dignities, so it is peregrine, yet 天秤 lies
      // opposite its exaltation: it also gets Fall and scores -4.
      d.peregrine = d.dignities.empty();
      if (kDomicile[static_cast<std::size_t>(opposite)] == b) d.dignities.push_back(Dignity::Detriment);
      if (ExaltationSign(b) == opposite) d.dignities.push_back(Dignity::Fall);
    } else if (rulers == Rulers::Modern) {
      // Bodies 8..10 are never marked peregrine. Under the traditional rulers they skip this
      // branch and keep an empty list and score 0, but still get a row.
      if (DomicileRuler(sign, rulers) == b) d.dignities.push_back(Dignity::Domicile);
      if (DomicileRuler(opposite, rulers) == b) d.dignities.push_back(Dignity::Detriment);
    }
    for (Dignity x : d.dignities)
      if (!(x == Dignity::Triplicity && d.participatingTriplicity)) d.score += DignityScore(x);
    out.push_back(std::move(d));
  }
  return out;
}

std::array<int, 8> DegreePoints(double lon, bool day) {
  std::array<int, 8> p{};
  const int sign = SignOf(lon);
  p[static_cast<std::size_t>(kDomicile[static_cast<std::size_t>(sign)])] += 5;
  for (int b = 1; b <= 7; ++b)
    if (ExaltationSign(b) == sign) p[static_cast<std::size_t>(b)] += 4;
  const TriplicityLords t = Triplicity(sign);
  p[static_cast<std::size_t>(day ? t.day : t.night)] += 3;
  p[static_cast<std::size_t>(TermLord(lon))] += 2;
  p[static_cast<std::size_t>(FaceLord(lon))] += 1;
  return p;
}

std::vector<Almuten> Almutens(const ReadingChart& c) {
  const std::array<std::pair<const char*, double>, 5> points = {
      {{XhTr("xh::Reading", "上升"), c.asc},
       {XhTr("xh::Reading", "中天"), c.mc},
       {XhTr("xh::Reading", "太陽"), c.lon[kSun]},
       {XhTr("xh::Reading", "太陰"), c.lon[kMoon]},
       {XhTr("xh::Reading", "福點"), PartOfFortune(c)}}};
  std::vector<Almuten> out;
  for (const auto& [name, lon] : points) {
    Almuten a;
    a.point = name;
    a.lon = lon;
    const std::array<int, 8> p = DegreePoints(lon, c.day);
    for (int b = 1; b <= 7; ++b) {
      const int v = p[static_cast<std::size_t>(b)];
      // A higher total starts the list afresh and an equal one joins it, so ties stay in body
      // order. The domicile ruler always has at least 5, so the list never ends up empty.
      if (v > a.points) {
        a.points = v;
        a.bodies.assign(1, b);
      } else if (v == a.points && v > 0) {
        a.bodies.push_back(b);
      }
    }
    out.push_back(std::move(a));
  }
  return out;
}

std::string SignDegreeText(double lon) {
  // As the body list shows the position (FormatPosition's rounding).
  const PositionParts p = SplitPositionParts(Fold360(lon));
  if (!p.finite) return "--";
  char buf[16];
  std::snprintf(buf, sizeof buf, " %02d°%02d'", p.deg, p.min);
  // Sign and degrees both come from the same rounded split, so they cannot disagree near a sign
  // boundary. p.sign counts from 1, SignName from 0.
  return std::string(SignName(p.sign - 1)) + buf;
}

std::vector<std::string> DignityLines(const std::vector<BodyDignities>& rows) {
  std::vector<std::string> out;
  for (const BodyDignities& d : rows) {
    std::string line = std::string(BodyName(d.body)) + " " + SignDegreeText(d.lon);
    for (Dignity x : d.dignities) {
      line += "  " + DignityName(x);
      if (x == Dignity::Triplicity && d.participatingTriplicity) {
        line += std::string(XhTr("xh::Reading", "(參與)")) + " 0";
      } else {
        const int s = DignityScore(x);
        // Negative scores bring their own minus sign, so only positive ones need a plus.
        line += (s > 0 ? " +" : " ") + std::to_string(s);
      }
    }
    if (d.peregrine) line += std::string("  ") + XhTr("xh::Reading", "外來");
    // For Uranus, Neptune and Pluto an empty list means that nothing applies, so they get a dash
    // instead of 外來.
    if (d.body > 7 && d.dignities.empty()) line += "  —";
    line += "  " +
            FillArgs(XhTr("xh::Reading", "計 %1"), {(d.score > 0 ? "+" : "") + std::to_string(d.score)});
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> AlmutenLines(const std::vector<Almuten>& rows) {
  std::vector<std::string> out;
  for (const Almuten& a : rows) {
    std::string line = a.point + " " + SignDegreeText(a.lon) + "  " + XhTr("xh::Reading", "勝利星");
    // The list's separator: 、 in Chinese, ", " in English.
    const std::string comma = XhTr("xh::Reading", "、");
    // The first name follows a blank; tied ones after it are joined by the separator.
    for (std::size_t i = 0; i < a.bodies.size(); ++i)
      line += (i ? comma : std::string(" ")) + std::string(BodyName(a.bodies[i]));
    line += " (" + std::to_string(a.points) + ")";
    out.push_back(line);
  }
  return out;
}

}  // namespace xh::reading
