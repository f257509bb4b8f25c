/*
 * Searches a chart's ten bodies for figures closed by aspects and for crowding in one sign or
 * house, and writes the finds as text. FindPatterns binds the chart and the orbs into a Finder,
 * and each figure's test comes down to OrbOf, where a negative value means no aspect. Grand trines
 * are also kept aside, because the kites are built out of them. The stelliums rest on SignOf and
 * HouseOf alone and use no orbs. PatternLines turns the result into lines without looking at the
 * chart again.
 */
#include "reading/patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/aspects.h"
#include "core/text.h"

namespace xh::reading {

namespace {

// The aspect of a pair with angle, or nothing: its orb, or a negative value.
double OrbOf(const ReadingChart& c, int a, int b, int angle, const PatternOrbs& o) {
  double allowed = 0;
  switch (angle) {
    case 0: allowed = o.conjunction; break;
    case 180: allowed = o.opposition; break;
    case 120: allowed = o.trine; break;
    case 90: allowed = o.square; break;
    case 60: allowed = o.sextile; break;
    case 150: allowed = o.quincunx; break;
    default: return -1;
  }
  // The class table replaces the number picked above, but only after the switch has turned away
  // other angles, so the table is asked about the six listed ones only.
  if (o.byClass) allowed = o.byClass->Of(OrbKindOfAngle(angle), ClassOfBody(a), ClassOfBody(b));
  const double sep = Separation(c.lon[static_cast<std::size_t>(a)], c.lon[static_cast<std::size_t>(b)]);
  const double off = std::fabs(sep - angle);
  // The limit itself is outside: with a trine orb of 4, a separation of 117.5 gives 2.5, but 116
  // is off by exactly 4 and gives -1. An exact aspect gives 0, so callers must test for >= 0, not
  // for nonzero.
  return off < allowed ? off : -1;
}

// Holds references, so the chart and the orbs must outlive it; FindPatterns keeps it as a local
// for that reason.
struct Finder {
  const ReadingChart& c;
  const PatternOrbs& o;
  double Get(int a, int b, int angle) const { return OrbOf(c, a, b, angle, o); }
  bool Has(int a, int b, int angle) const { return Get(a, b, angle) >= 0; }
  // Puts the lower body number first, which SortAspects relies on for its order. The orb would be
  // -1 for a pair not in aspect, so this is called only once Has has accepted the pair.
  PatternAspect Aspect(int a, int b, int angle) const {
    return {std::min(a, b), std::max(a, b), angle, Get(a, b, angle)};
  }
};

// The patterns of two bodies in the base aspect whose ends both make the
// apex aspect to a third body, the apex (T三角, 上帝之指).
void ApexPatterns(const Finder& f, int n, PatternKind kind, int base, int apexAngle,
                  std::vector<Pattern>& out) {
  // a < b meets each base pair once, while the apex runs over all bodies because its number may be
  // lower than either. The apex is stored last and the base aspect first, and neither list is
  // sorted afterwards, so readers can tell the apex by its place. For base 180 and apex 90, bodies
  // at 0 and 180 take one at 90; for 60 and 150, bodies at 0 and 60 take one at 210.
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) {
      if (!f.Has(a, b, base)) continue;
      for (int apex = 1; apex <= n; ++apex)
        if (apex != a && apex != b && f.Has(a, apex, apexAngle) && f.Has(b, apex, apexAngle))
          out.push_back(
              {kind,
               {a, b, apex},
               {f.Aspect(a, b, base), f.Aspect(a, apex, apexAngle), f.Aspect(b, apex, apexAngle)},
               -1});
    }
}

void SortAspects(Pattern& p) {
  // No pair of bodies occurs twice in a pattern, so the two numbers settle the order and the angle
  // need not be compared.
  std::sort(p.aspects.begin(), p.aspects.end(), [](const PatternAspect& x, const PatternAspect& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  });
}

}  // namespace

PatternOrbs ChartAspectOrbs() {
  PatternOrbs o;
  // The arguments are AspectOrb's own numbers, neither angles nor a running count: 5, 6 and 8 are
  // passed over.
  o.conjunction = AspectOrb(1);
  o.opposition = AspectOrb(2);
  o.trine = AspectOrb(3);
  o.square = AspectOrb(4);
  o.sextile = AspectOrb(7);
  o.quincunx = AspectOrb(9);
  return o;
}

PatternOrbs PatternOrbsOf(const OrbTable& chart) {
  PatternOrbs o;
  // The table is copied into the result, which therefore doesn't depend on the caller's table
  // staying alive.
  o.byClass = chart;
  return o;
}

std::vector<Pattern> FindPatterns(const ReadingChart& c, const PatternOrbs& orbs) {
  const Finder f{c, orbs};
  const int n = kBodies;
  std::vector<Pattern> out;
  std::vector<Pattern> trines;
  // 大三角: three bodies each in trine.
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      for (int d = b + 1; d <= n; ++d)
        if (f.Has(a, b, 120) && f.Has(b, d, 120) && f.Has(a, d, 120)) {
          // With a < b < d the bodies and the three aspects are already in ascending order, so no
          // sort is needed here.
          Pattern p{PatternKind::GrandTrine,
                    {a, b, d},
                    {f.Aspect(a, b, 120), f.Aspect(a, d, 120), f.Aspect(b, d, 120)},
                    -1};
          trines.push_back(p);
          out.push_back(p);
        }
  // 大十字: two oppositions whose ends are in square, a<b<d<e.
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      for (int d = b + 1; d <= n; ++d)
        for (int e = d + 1; e <= n; ++e) {
          const int q[4] = {a, b, d, e};
          // The three ways of pairing four bodies into two oppositions.
          const int pairs[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
          for (const auto& pr : pairs) {
            // w-x and y-z are the oppositions to try, and the four pairs across them must be
            // squares. With a, b, d, e at 0, 90, 180 and 270, the second pairing fits: a-d and b-e
            // oppose each other, and a-b, a-e, d-b and d-e are square.
            const int w = q[pr[0]], x = q[pr[1]], y = q[pr[2]], z = q[pr[3]];
            if (f.Has(w, x, 180) && f.Has(y, z, 180) && f.Has(w, y, 90) && f.Has(w, z, 90) &&
                f.Has(x, y, 90) && f.Has(x, z, 90)) {
              Pattern p{PatternKind::GrandCross,
                        {a, b, d, e},
                        {f.Aspect(w, x, 180), f.Aspect(y, z, 180), f.Aspect(w, y, 90),
                         f.Aspect(w, z, 90), f.Aspect(x, y, 90), f.Aspect(x, z, 90)},
                        -1};
              // The aspects were listed by their role in the figure, which depends on the pairing;
              // sorting makes the order depend on the body numbers alone.
              SortAspects(p);
              out.push_back(p);
            }
          }
        }
  // T三角: an opposition whose ends both square an apex.
  ApexPatterns(f, n, PatternKind::TSquare, 180, 90, out);
  // 風箏: a grand trine and a body opposite one of its corners, sextile to
  // the other two.
  for (const Pattern& t : trines)
    for (int i = 0; i < 3; ++i) {
      // Each corner is tried in turn as the one facing the tail. For corners at 0, 120 and 240
      // with the head at 0, a tail at 180 is opposite the head and 60 from both others. One trine
      // can give several kites if different bodies serve as tails.
      const int head = t.bodies[static_cast<std::size_t>(i)];
      const int s1 = t.bodies[static_cast<std::size_t>((i + 1) % 3)],
                s2 = t.bodies[static_cast<std::size_t>((i + 2) % 3)];
      for (int tail = 1; tail <= n; ++tail) {
        if (tail == head || tail == s1 || tail == s2) continue;
        if (f.Has(tail, head, 180) && f.Has(tail, s1, 60) && f.Has(tail, s2, 60)) {
          // Starts from a copy of the trine's three aspects and adds the tail's three, so the
          // stored trine stays as it is. The tail may have any number, hence both sorts below.
          Pattern p{PatternKind::Kite, {t.bodies[0], t.bodies[1], t.bodies[2], tail}, t.aspects, -1};
          p.aspects.push_back(f.Aspect(tail, head, 180));
          p.aspects.push_back(f.Aspect(tail, s1, 60));
          p.aspects.push_back(f.Aspect(tail, s2, 60));
          std::sort(p.bodies.begin(), p.bodies.end());
          SortAspects(p);
          out.push_back(p);
        }
      }
    }
  // 上帝之指: two bodies in sextile, both quincunx an apex.
  ApexPatterns(f, n, PatternKind::Yod, 60, 150, out);
  // 神秘矩形: two oppositions whose ends are joined by two sextiles and two
  // trines.
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      for (int d = b + 1; d <= n; ++d)
        for (int e = d + 1; e <= n; ++e) {
          const int q[4] = {a, b, d, e};
          const int pairs[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
          for (const auto& pr : pairs) {
            const int w = q[pr[0]], x = q[pr[1]], y = q[pr[2]], z = q[pr[3]];
            // Both oppositions stay the same when y and z are swapped, so they are tested once,
            // before the two flips.
            if (!f.Has(w, x, 180) || !f.Has(y, z, 180)) continue;
            // w-y sextile and x-z sextile with w-z and x-y trines, or the other way.
            for (int flip = 0; flip < 2; ++flip) {
              // The swap is needed because body numbers say nothing about places on the circle.
              // With w, x, y, z at 0, 180, 60 and 240 the first pass fits; with y at 120 and z at
              // 300 the sextiles are w-z and x-y, found only by the flip.
              const int yy = flip ? z : y, zz = flip ? y : z;
              if (f.Has(w, yy, 60) && f.Has(x, zz, 60) && f.Has(w, zz, 120) && f.Has(x, yy, 120)) {
                Pattern p{PatternKind::MysticRectangle,
                          {a, b, d, e},
                          {f.Aspect(w, x, 180), f.Aspect(y, z, 180), f.Aspect(w, yy, 60),
                           f.Aspect(x, zz, 60), f.Aspect(w, zz, 120), f.Aspect(x, yy, 120)},
                          -1};
                SortAspects(p);
                out.push_back(p);
              }
            }
          }
        }
  // 星群: three or more bodies in one sign, then in one house.
  for (int s = 0; s < 12; ++s) {
    // Signs are counted from 0, and the sign goes into where. Closeness is not asked for: bodies
    // at 31, 45 and 59 make a stellium in sign 1, while 29, 31 and 33 make none.
    Pattern p{PatternKind::SignStellium, {}, {}, s};
    for (int b = 1; b <= n; ++b)
      if (SignOf(c.lon[static_cast<std::size_t>(b)]) == s) p.bodies.push_back(b);
    if (p.bodies.size() >= 3) out.push_back(p);
  }
  for (int h = 1; h <= 12; ++h) {
    // Houses are counted from 1, unlike the signs above, so kind must be read before where. Bodies
    // sharing both a sign and a house are reported once for each.
    Pattern p{PatternKind::HouseStellium, {}, {}, h};
    for (int b = 1; b <= n; ++b)
      if (HouseOf(c, c.lon[static_cast<std::size_t>(b)]) == h) p.bodies.push_back(b);
    if (p.bodies.size() >= 3) out.push_back(p);
  }
  return out;
}

std::string PatternName(PatternKind k) {
  switch (k) {
    case PatternKind::GrandTrine: return XhTr("xh::Reading", "大三角");
    case PatternKind::GrandCross: return XhTr("xh::Reading", "大十字");
    case PatternKind::TSquare: return XhTr("xh::Reading", "T三角");
    case PatternKind::Kite: return XhTr("xh::Reading", "風箏");
    case PatternKind::Yod: return XhTr("xh::Reading", "上帝之指");
    case PatternKind::MysticRectangle: return XhTr("xh::Reading", "神秘矩形");
    case PatternKind::SignStellium: return XhTr("xh::Reading", "星群 (星座)");
    case PatternKind::HouseStellium: return XhTr("xh::Reading", "星群 (宮位)");
  }
  return {};
}

std::string PatternKey(PatternKind k) {
  // These keys are not passed through XhTr, so they stay the same in every language.
  switch (k) {
    case PatternKind::GrandTrine: return "grandTrine";
    case PatternKind::GrandCross: return "grandCross";
    case PatternKind::TSquare: return "tSquare";
    case PatternKind::Kite: return "kite";
    case PatternKind::Yod: return "yod";
    case PatternKind::MysticRectangle: return "mysticRectangle";
    case PatternKind::SignStellium: return "signStellium";
    case PatternKind::HouseStellium: return "houseStellium";
  }
  return {};
}

std::string PatternAspectText(const PatternAspect& a) {
  // The last branch takes whatever angle is left, which for aspects made by FindPatterns is 150.
  const char* name = a.angle == 0     ? XhTr("xh::Reading", "會")
                     : a.angle == 180 ? XhTr("xh::Reading", "沖")
                     : a.angle == 120 ? XhTr("xh::Reading", "拱")
                     : a.angle == 90  ? XhTr("xh::Reading", "刑")
                     : a.angle == 60  ? XhTr("xh::Reading", "半合")
                                      : XhTr("xh::Reading", "四合");
  // Whole degrees and minutes as the aspect list writes them.
  const AspectDegMin dm = SplitAspectDegMin(a.orb);
  char buf[32];
  std::snprintf(buf, sizeof buf, " %d°%02d'", static_cast<int>(dm.deg), static_cast<int>(dm.min));
  return std::string(BodyName(a.a)) + " " + name + " " + std::string(BodyName(a.b)) + buf;
}

std::vector<std::string> PatternLines(const std::vector<Pattern>& patterns) {
  std::vector<std::string> out;
  for (const Pattern& p : patterns) {
    std::string line = PatternName(p.kind);
    if (p.kind == PatternKind::SignStellium) line += " " + std::string(SignName(p.where));
    if (p.kind == PatternKind::HouseStellium)
      line += " " + FillArgs(XhTr("xh::Reading", "第%1宮"), {std::to_string(p.where)});
    // Together with the blank put before each body this makes two spaces after the heading.
    line += " ";
    for (int b : p.bodies) line += " " + std::string(BodyName(b));
    // Stelliums carry no aspects, so their lines end with the bodies and get no empty brackets.
    if (!p.aspects.empty()) {
      line += "  (";
      for (std::size_t i = 0; i < p.aspects.size(); ++i)
        line += (i ? ", " : "") + PatternAspectText(p.aspects[i]);
      line += ")";
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace xh::reading
