#include <algorithm>
#include "chart/aspects.h"

#include <array>
#include <cmath>
#include <string_view>

#include "chart/field_value.h"
#include "chart/line_text.h"
#include "chart/listing_text.h"
#include "chart/tables.h"
#include "core/angle.h"
#include "core/numtext.h"
#include "core/single.h"
#include "core/text.h"
#include "core/utf8.h"

namespace xh {

namespace {

// The first two characters of the body names 1..12, taken once.
const std::string& Name2(int body) {
  if (TranslatingTexts()) return ListBodyName(body);
  static const std::array<std::string, 13> names = [] {
    std::array<std::string, 13> n;
    for (std::size_t i = 1; i <= 12; ++i) n[i] = Utf8Left(PlanetName[i], 2);
    return n;
  }();
  return names[static_cast<std::size_t>(body)];
}

// The first four characters of the aspect labels 1..9, taken once.
const std::string& Label4(std::size_t k) {
  if (TranslatingTexts()) return ListAspectLabel(static_cast<int>(k));
  static const std::array<std::string, 11> labels = [] {
    std::array<std::string, 11> l;
    for (std::size_t i = 1; i <= 9; ++i) l[i] = Utf8Left(AspectLabel[i], 4);
    return l;
  }();
  return labels[k];
}

// Angle and orb of the natal codes, read once from the table.
struct AspectDef {
  int angle, orb;
};
const std::array<AspectDef, 10>& NatalAspects() {
  static const std::array<AspectDef, 10> defs = [] {
    std::array<AspectDef, 10> d{};
    for (std::size_t k = 1; k <= 9; ++k)
      d[k] = {AspectCodeAngle(NatalAspectCode[k]), AspectCodeOrb(NatalAspectCode[k])};
    return d;
  }();
  return defs;
}

// For each whole degree b of a separation in [0, 180], the natal codes (in
// their order) whose window angle +/- orb comes within a degree of
// [b, b + 1]: the only codes a separation there can be in orb of. Each
// candidate is still tested exactly as every code is.
struct AspectCandidates {
  std::array<std::array<unsigned char, 10>, 181> codes{};
  std::array<unsigned char, 181> count{};
};
const AspectCandidates& CandidatesByDegree() {
  static const AspectCandidates table = [] {
    AspectCandidates t;
    const auto& defs = NatalAspects();
    for (int b = 0; b <= 180; ++b) {
      const auto bi = static_cast<std::size_t>(b);
      for (std::size_t k = 1; k <= 9; ++k)
        if (defs[k].angle - defs[k].orb - 1 <= b + 1 && defs[k].angle + defs[k].orb + 1 >= b)
          t.codes[bi][t.count[bi]++] = static_cast<unsigned char>(k);
    }
    return t;
  }();
  return table;
}

// The words of the lines in the installed language: the written ones
// without a translator (their lengths known to the compiler), else their
// translations, looked up once for each language in each thread.
struct LineWords {
  std::string_view deg, min, error, orb;
};
const LineWords& Words() {
  static constexpr LineWords kOwn{"度", "分", "  誤差", " 誤   "};
  if (!TranslatingTexts()) return kOwn;
  thread_local LineWords translated;
  thread_local unsigned madeFor = 0;  // TextLanguage() is at least 1 with a translator
  if (const unsigned now = TextLanguage(); madeFor != now) {
    translated = {XhTr("xh::Listing", "度"), XhTr("xh::Listing", "分"), XhTr("xh::Listing", "  誤差"),
                  XhTr("xh::Listing", " 誤   ")};
    madeFor = now;
  }
  return translated;
}

// Points 1..12 by their full names: the table's without a translator.
std::string_view PointText(std::size_t p) {
  return TranslatingTexts() ? std::string_view(ListPointName(static_cast<int>(p))) : PointName[p];
}

// A word between two points (映, 緯照) in the installed language.
std::string_view PairWord(std::string_view own, const char* translated) {
  return TranslatingTexts() ? std::string_view(translated) : own;
}

// Appends Str(degrees) + "度" + Str(minutes) + "分" (the added points' lines,
// whose names are the user's).
void AppendDegMinText(std::string& line, double x) {
  const AspectDegMin dm = SplitAspectDegMin(x);
  AppendStrForm(line, dm.deg);
  line += Words().deg;
  AppendStrForm(line, dm.min);
  line += Words().min;
}

// Adds Str(degrees) + "度" + Str(minutes) + "分".
void AddDegMinText(LineText& line, double x, const LineWords& w) {
  const AspectDegMin dm = SplitAspectDegMin(x);
  line.AddStr(dm.deg);
  line.Add(w.deg);
  line.AddStr(dm.min);
  line.Add(w.min);
}

// One aspect line of two bodies: their names, the label, the separation and
// the error.
std::string AspectLine(std::string_view p, std::size_t k, std::string_view q, double s, double e,
                       const LineWords& w) {
  LineText line;
  line.Add(p);
  line.Add(Label4(k));
  line.Add(q);
  AddDegMinText(line, s, w);
  line.Add(w.error);
  AddDegMinText(line, e, w);
  return line.Take();
}

// One antiscion or parallel line of two of the twelve points: the points with their values in
// degrees.minutes, the word between them and the orb in minutes.
std::string PointPairLine(std::string_view p, double vp, std::string_view word, std::string_view q,
                          double vq, double m, const LineWords& w) {
  LineText line;
  line.Add(p);
  line.AddStr(SignedDegToDm(Sng(vp)));
  line.Add(word);
  line.Add(q);
  line.AddStr(SignedDegToDm(Sng(vq)));
  line.Add(w.orb);
  line.AddStr(m);
  line.Add(w.min);
  return line.Take();
}

}  // namespace

int AspectCodeAngle(std::string_view code) { return static_cast<int>(Val(Utf8Right(code, 3))); }

int AspectCodeOrb(std::string_view code) {
  const std::size_t len = Utf8Length(code);
  if (len < 4) return 0;
  return static_cast<int>(Val(Utf8Mid(code, len - 3, 1)));
}

int AspectAngle(int k) {
  return k >= 1 && k <= 9 ? NatalAspects()[static_cast<std::size_t>(k)].angle : 0;
}

int AspectOrb(int k) { return k >= 1 && k <= 9 ? NatalAspects()[static_cast<std::size_t>(k)].orb : 0; }

double Separation(double a, double b) {
  double s = std::fabs(a - b);
  if (s > 180) s = 360 - s;
  return s;
}

AspectDegMin SplitAspectDegMin(double x) {
  // Callers pass angles below 360, so the whole numbers stay small.
  const double n = std::nearbyint(100 * x);
  double deg = std::trunc(n / 100);
  double min = std::nearbyint(60 * (x - deg));
  if (min == 60) {
    deg += 1;
    min = 0;
  }
  return {deg + 0.0, min + 0.0};  // + 0.0: no negative zero in the text
}

std::vector<std::string> ListAspects(const PosArray& lon, const OrbTable& orbs) {
  std::vector<std::string> lines;
  lines.reserve(32);  // a chart has some 10 to 25
  const auto& defs = NatalAspects();
  // The candidates by degree hold for the codes' own orbs only.
  const bool ownOrbs = orbs == DefaultOrbProfile().chart;
  const AspectCandidates& candidates = CandidatesByDegree();
  const LineWords& words = Words();
  static constexpr std::array<unsigned char, 9> kEveryCode = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int p = 1; p <= 10; ++p) {
    for (int q = p + 1; q <= 10; ++q) {
      const double s = Separation(lon[static_cast<std::size_t>(p)], lon[static_cast<std::size_t>(q)]);
      if (!std::isfinite(s)) continue;
      // Longitudes in [0, 360) part by 0..180; any other value tries every code.
      const unsigned char* codes = kEveryCode.data();
      std::size_t n = kEveryCode.size();
      if (ownOrbs && s >= 0 && s <= 180) {
        const auto b = static_cast<std::size_t>(s);
        codes = candidates.codes[b].data();
        n = candidates.count[b];
      }
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = codes[i];
        const double e = std::fabs(s - defs[k].angle);
        if (!(e < orbs.Of(static_cast<int>(k), ClassOfBody(p), ClassOfBody(q)))) continue;
        lines.push_back(AspectLine(Name2(p), k, Name2(q), s, e, words));
      }
    }
  }
  return lines;
}

std::vector<std::string> ListAntiscia(const PosArray& lon, const PosArray& antiscia) {
  std::vector<std::string> lines;
  lines.reserve(16);
  const LineWords& words = Words();
  const std::string_view word = PairWord(" 映 ", XhTr("xh::Listing", " 映 "));
  for (std::size_t p = 1; p <= 10; ++p) {
    for (std::size_t q = p + 1; q <= 10; ++q) {
      const double a = std::fabs(lon[p]);
      const double b = std::fabs(antiscia[q]);
      double d = Norm360(a - b);
      if (d > 180) d = 360 - d;
      if (!(d <= 3)) continue;  // also skips a value that is not a number
      const double m = Int(60 * d);
      lines.push_back(PointPairLine(PointText(p), lon[p], word, PointText(q), lon[q], m, words));
    }
  }
  return lines;
}

std::vector<std::string> ListBodyAntiscia(const PosArray& lon) {
  PosArray antiscia{};
  for (std::size_t i = 1; i <= 10; ++i) antiscia[i] = Norm360(540 - lon[i]);
  return ListAntiscia(lon, antiscia);
}

std::vector<std::string> ListParallels(const PosArray& decl) {
  std::vector<std::string> lines;
  lines.reserve(16);
  const LineWords& words = Words();
  const std::string_view word = PairWord(" 緯照 ", XhTr("xh::Listing", " 緯照 "));
  for (std::size_t p = 1; p <= 10; ++p) {
    for (std::size_t q = p + 1; q <= 10; ++q) {
      const double d = std::fabs(std::fabs(decl[p]) - std::fabs(decl[q]));
      const double m = Int(60 * d);
      if (!(m <= 60)) continue;  // also skips a value that is not a number
      lines.push_back(PointPairLine(PointText(p), decl[p], word, PointText(q), decl[q], m, words));
    }
  }
  return lines;
}

namespace {

struct Named {
  std::string_view name;
  double value;
  int body = 0;  // 1..10 for a body, 0 for an added point
};

// The pairs of the added points' lines: each point with bodies 1..10, then
// with the points before it.
template <typename F>
void ForEachExtraPair(const std::vector<NamedValue>& extra, const PosArray& bodies,
                      std::string_view (*bodyName)(std::size_t), F f) {
  for (std::size_t e = 0; e < extra.size(); ++e) {
    const Named p{extra[e].name, extra[e].value};
    for (std::size_t q = 1; q <= 10; ++q) f(p, Named{bodyName(q), bodies[q], static_cast<int>(q)});
    for (std::size_t o = 0; o < e; ++o) f(Named{extra[o].name, extra[o].value}, p);
  }
}

std::string_view BodyName2(std::size_t q) { return Name2(static_cast<int>(q)); }
std::string_view BodyPointName(std::size_t q) { return PointText(q); }

std::string NamedPairLine(const Named& p, std::string_view word, const Named& q, double m) {
  std::string line;
  line += p.name;
  AppendStrForm(line, SignedDegToDm(Sng(p.value)));
  line += word;
  line += q.name;
  AppendStrForm(line, SignedDegToDm(Sng(q.value)));
  line += Words().orb;
  AppendStrForm(line, m);
  line += Words().min;
  return line;
}

}  // namespace

std::vector<std::string> ListExtraAspects(const std::vector<NamedValue>& extra, const PosArray& lon,
                                          const OrbTable& orbs) {
  std::vector<std::string> lines;
  const auto& defs = NatalAspects();
  ForEachExtraPair(extra, lon, BodyName2, [&](const Named& p, const Named& q) {
    const double s = Separation(std::fabs(p.value), std::fabs(q.value));
    if (!std::isfinite(s)) return;
    for (std::size_t k = 1; k <= 9; ++k) {
      const double e = std::fabs(s - defs[k].angle);
      if (!(e < orbs.Of(static_cast<int>(k), BodyClass::Point, ClassOfBody(q.body)))) continue;
      std::string line;
      line += p.name;
      line += Label4(k);
      line += q.name;
      AppendDegMinText(line, s);
      line += Words().error;
      AppendDegMinText(line, e);
      lines.push_back(std::move(line));
    }
  });
  return lines;
}

std::vector<std::string> ListExtraAntiscia(const std::vector<NamedValue>& extra, const PosArray& lon) {
  std::vector<std::string> lines;
  ForEachExtraPair(extra, lon, BodyPointName, [&](const Named& p, const Named& q) {
    double d = Norm360(std::fabs(p.value) - Norm360(540 - std::fabs(q.value)));
    if (d > 180) d = 360 - d;
    if (!(d <= 3)) return;
    lines.push_back(NamedPairLine(p, XhTr("xh::Listing", " 映 "), q, Int(60 * d)));
  });
  return lines;
}

std::vector<std::string> ListExtraParallels(const std::vector<NamedValue>& extraDecl,
                                            const PosArray& decl) {
  std::vector<std::string> lines;
  ForEachExtraPair(extraDecl, decl, BodyPointName, [&](const Named& p, const Named& q) {
    const double m = Int(60 * std::fabs(std::fabs(p.value) - std::fabs(q.value)));
    if (!(m <= 60)) return;
    lines.push_back(NamedPairLine(p, XhTr("xh::Listing", " 緯照 "), q, m));
  });
  return lines;
}

int AspectChordColour(int k) {
  static constexpr std::array<int, 7> colours = {0, 15, 12, 2, 9, 10, 10};
  return k >= 1 && k <= 6 ? colours[static_cast<std::size_t>(k)] : 0;
}

std::vector<AspectChord> FindAspectChords(const PosArray& lon, int lastKind) {
  std::vector<AspectChord> chords;
  const auto& defs = NatalAspects();
  for (int p = 1; p <= 10; ++p) {
    for (int q = p + 1; q <= 10; ++q) {
      const float s = Sng(
          Separation(lon[static_cast<std::size_t>(p)], lon[static_cast<std::size_t>(q)]));
      for (int k = 1; k <= std::min(lastKind, 9); ++k) {
        const auto& def = defs[static_cast<std::size_t>(k)];
        if (std::fabs(static_cast<double>(s) - def.angle) < def.orb)
          chords.push_back({p, q, k, AspectChordColour(k)});
      }
    }
  }
  return chords;
}

}  // namespace xh
