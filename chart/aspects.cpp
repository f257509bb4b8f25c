#include "chart/aspects.h"

#include <array>
#include <cmath>
#include <string_view>

#include "chart/field_value.h"
#include "chart/tables.h"
#include "core/angle.h"
#include "core/numtext.h"
#include "core/single.h"
#include "core/utf8.h"

namespace xh {

namespace {

std::string Str(double v) { return StrForm(v); }

// The first two characters of the body names 1..12, taken once.
const std::string& Name2(int body) {
  static const std::array<std::string, 13> names = [] {
    std::array<std::string, 13> n;
    for (std::size_t i = 1; i <= 12; ++i) n[i] = Utf8Left(PlanetName[i], 2);
    return n;
  }();
  return names[static_cast<std::size_t>(body)];
}

// The first four characters of the aspect labels 1..9, taken once.
const std::string& Label4(std::size_t k) {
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

// Appends Str(degrees) + "度" + Str(minutes) + "分".
void AppendDegMinText(std::string& line, double x) {
  const AspectDegMin dm = SplitAspectDegMin(x);
  line += Str(dm.deg);
  line += "度";
  line += Str(dm.min);
  line += "分";
}

// One antiscion or parallel line: the two points with their values in
// degrees.minutes, the word between them and the orb in minutes.
std::string PointPairLine(std::size_t p, double vp, std::string_view word, std::size_t q, double vq, double m) {
  std::string line;
  line.reserve(64);
  line += PointName[p];
  line += Str(SignedDegToDm(Sng(vp)));
  line += word;
  line += PointName[q];
  line += Str(SignedDegToDm(Sng(vq)));
  line += " 誤   ";
  line += Str(m);
  line += "分";
  return line;
}

}  // namespace

int AspectCodeAngle(std::string_view code) {
  return static_cast<int>(Val(Utf8Right(code, 3)));
}

int AspectCodeOrb(std::string_view code) {
  const std::size_t len = Utf8Length(code);
  if (len < 4) return 0;
  return static_cast<int>(Val(Utf8Mid(code, len - 3, 1)));
}

int AspectAngle(int k) {
  return k >= 1 && k <= 9 ? NatalAspects()[static_cast<std::size_t>(k)].angle : 0;
}

int AspectOrb(int k) {
  return k >= 1 && k <= 9 ? NatalAspects()[static_cast<std::size_t>(k)].orb : 0;
}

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

std::vector<std::string> ListAspects(const PosArray& lon) {
  std::vector<std::string> lines;
  const auto& defs = NatalAspects();
  for (int p = 1; p <= 10; ++p) {
    for (int q = p + 1; q <= 10; ++q) {
      const double s = Separation(lon[static_cast<std::size_t>(p)], lon[static_cast<std::size_t>(q)]);
      if (!std::isfinite(s)) continue;
      for (std::size_t k = 1; k <= 9; ++k) {
        const double e = std::fabs(s - defs[k].angle);
        if (!(e < defs[k].orb)) continue;
        std::string line;
        line.reserve(64);
        line += Name2(p);
        line += Label4(k);
        line += Name2(q);
        AppendDegMinText(line, s);
        line += "  誤差";
        AppendDegMinText(line, e);
        lines.push_back(std::move(line));
      }
    }
  }
  return lines;
}

std::vector<std::string> ListAntiscia(const PosArray& lon, const PosArray& antiscia) {
  std::vector<std::string> lines;
  for (std::size_t p = 1; p <= 10; ++p) {
    for (std::size_t q = p + 1; q <= 10; ++q) {
      const double a = std::fabs(lon[p]);
      const double b = std::fabs(antiscia[q]);
      double d = Norm360(a - b);
      if (d > 180) d = 360 - d;
      if (!(d <= 3)) continue;  // also skips a value that is not a number
      const double m = Int(60 * d);
      lines.push_back(PointPairLine(p, lon[p], " 映 ", q, lon[q], m));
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
  for (std::size_t p = 1; p <= 10; ++p) {
    for (std::size_t q = p + 1; q <= 10; ++q) {
      const double d = std::fabs(std::fabs(decl[p]) - std::fabs(decl[q]));
      const double m = Int(60 * d);
      if (!(m <= 60)) continue;  // also skips a value that is not a number
      lines.push_back(PointPairLine(p, decl[p], " 緯照 ", q, decl[q], m));
    }
  }
  return lines;
}

int AspectChordColour(int k) {
  static constexpr std::array<int, 7> colours = {0, 15, 12, 2, 9, 10, 10};
  return k >= 1 && k <= 6 ? colours[static_cast<std::size_t>(k)] : 0;
}

std::vector<AspectChord> FindAspectChords(const PosArray& lon) {
  std::vector<AspectChord> chords;
  const auto& defs = NatalAspects();
  for (int p = 1; p <= 10; ++p) {
    for (int q = p + 1; q <= 10; ++q) {
      const float s = Sng(Separation(lon[static_cast<std::size_t>(p)], lon[static_cast<std::size_t>(q)]));
      for (int k = 1; k <= 6; ++k) {
        const auto& def = defs[static_cast<std::size_t>(k)];
        if (std::fabs(static_cast<double>(s) - def.angle) < def.orb)
          chords.push_back({p, q, k, AspectChordColour(k)});
      }
    }
  }
  return chords;
}

}  // namespace xh
