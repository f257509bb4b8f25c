#include "predict/contacts.h"

#include <algorithm>

#include <cmath>
#include <cstddef>

#include "chart/aspects.h"
#include "chart/format.h"
#include "chart/listing_text.h"
#include "chart/tables.h"
#include "core/angle.h"
#include "core/numtext.h"
#include "core/text.h"
#include "core/utf8.h"

namespace xh {

namespace {

struct PairText {
  int p, q;
  std::string_view tag, text;
};

// Tag and text of every pair that has them; the pairs not listed print
// nothing in the 吉凶 and 解釋 columns. The rows show them in the installed
// language (core/text.h); TransitInterpretation gives them as written.
constexpr PairText kInterpretations[] = {
    {1, 4, XH_TR_NOOP("xh::Contacts", "吉 "), ""},
    {1, 5, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 心急")},
    {1, 6, XH_TR_NOOP("xh::Contacts", "吉吉 "), XH_TR_NOOP("xh::Contacts", " 樂觀")},
    {1, 7, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 悲觀")},
    {1, 8, "", XH_TR_NOOP("xh::Contacts", "          新奇,意外")},
    {1, 9, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 憂愁")},
    {1, 10, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 孤單寂寞")},
    {1, 11, "", XH_TR_NOOP("xh::Contacts", "受重視")},
    {1, 12, "", XH_TR_NOOP("xh::Contacts", "受重視")},
    {2, 4, XH_TR_NOOP("xh::Contacts", "吉 "), ""},
    {2, 5, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 怒氣,辛勞")},
    {2, 6, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 快樂")},
    {2, 7, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 失望")},
    {2, 9, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 憂愁")},
    {2, 10, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 逃避")},
    {3, 4, XH_TR_NOOP("xh::Contacts", "吉 "), ""},
    {3, 5, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 口舌")},
    {3, 6, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 好消息")},
    {3, 7, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 壞消息")},
    {3, 8, "", XH_TR_NOOP("xh::Contacts", "意外消息 緊張")},
    {3, 9, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 迷惑")},
    {3, 10, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 壞消息")},
    {4, 1, XH_TR_NOOP("xh::Contacts", "吉 "), ""},
    {4, 2, XH_TR_NOOP("xh::Contacts", "吉 "), ""},
    {4, 3, XH_TR_NOOP("xh::Contacts", "吉 "), ""},
    {4, 5, "", XH_TR_NOOP("xh::Contacts", "情慾旺盛")},
    {4, 6, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 愛情")},
    {4, 7, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 冷淡")},
    {4, 8, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 新歡")},
    {4, 9, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 情迷")},
    {4, 10, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 被拒絕")},
    {4, 11, XH_TR_NOOP("xh::Contacts", "吉 "), ""},
    {4, 12, XH_TR_NOOP("xh::Contacts", "吉 "), ""},
    {5, 1, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 心煩,苦惱")},
    {5, 2, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 急燥,怒氣")},
    {5, 3, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 傷腦筋, 口角")},
    {5, 4, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 慾火,感情爭執")},
    {5, 6, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 消耗破財")},
    {5, 7, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 挫折失敗")},
    {5, 8, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 危險意外,緊急")},
    {5, 9, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 忙亂怒氣")},
    {5, 10, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 爭執,暴力")},
    {5, 11, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {5, 12, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {6, 1, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 心情愉快")},
    {6, 2, XH_TR_NOOP("xh::Contacts", "吉吉 "), XH_TR_NOOP("xh::Contacts", " 快樂,旅遊")},
    {6, 3, XH_TR_NOOP("xh::Contacts", "吉吉 "), XH_TR_NOOP("xh::Contacts", " 好消息,旅遊")},
    {6, 4, XH_TR_NOOP("xh::Contacts", "吉吉 "), XH_TR_NOOP("xh::Contacts", " 愛情,喜事")},
    {6, 5, XH_TR_NOOP("xh::Contacts", "吉吉 "), XH_TR_NOOP("xh::Contacts", " 穫利,斬獲")},
    {6, 7, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 苦盡甘來,幸運")},
    {6, 8, XH_TR_NOOP("xh::Contacts", "吉吉 "), XH_TR_NOOP("xh::Contacts", " 中獎,喜出望外")},
    {6, 9, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 僥倖")},
    {6, 10, XH_TR_NOOP("xh::Contacts", "吉 "), XH_TR_NOOP("xh::Contacts", " 解脫")},
    {6, 11, XH_TR_NOOP("xh::Contacts", "吉 "), ""},
    {6, 12, XH_TR_NOOP("xh::Contacts", "吉 "), ""},
    {7, 1, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 失望 悲哀")},
    {7, 2, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 憂鬱 沮喪")},
    {7, 3, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 壞消息 失利")},
    {7, 4, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 感情冷淡 分手")},
    {7, 5, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 挫折 倒閉")},
    {7, 6, XH_TR_NOOP("xh::Contacts", "凶 "), XH_TR_NOOP("xh::Contacts", " 失利 災變")},
    {7, 8, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {7, 9, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {7, 10, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {7, 11, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {7, 12, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {8, 1, "", XH_TR_NOOP("xh::Contacts", " 新奇,意外")},
    {8, 2, "", XH_TR_NOOP("xh::Contacts", " 異動,旅行")},
    {8, 3, "", XH_TR_NOOP("xh::Contacts", "   新知,新消息")},
    {8, 4, XH_TR_NOOP("xh::Contacts", "吉吉 "), XH_TR_NOOP("xh::Contacts", " 喜事 新歡")},
    {8, 5, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 危機,意外")},
    {8, 6, XH_TR_NOOP("xh::Contacts", "吉吉 "), XH_TR_NOOP("xh::Contacts", " 投機穫利")},
    {8, 7, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {8, 9, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {8, 10, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {9, 1, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 憂心煩惱")},
    {9, 2, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 焦慮失眠")},
    {9, 3, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 困惑")},
    {9, 4, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 感情迷亂")},
    {9, 5, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 焦急惱怒")},
    {9, 6, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {9, 7, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {9, 8, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {9, 10, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {9, 11, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {9, 12, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {10, 1, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 自閉 孤單")},
    {10, 2, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 逃避")},
    {10, 3, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 寡言 自閉")},
    {10, 4, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 冷漠無情")},
    {10, 5, XH_TR_NOOP("xh::Contacts", "凶凶 "), XH_TR_NOOP("xh::Contacts", " 無力感")},
    {10, 7, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {10, 8, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {10, 9, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {10, 11, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
    {10, 12, XH_TR_NOOP("xh::Contacts", "凶 "), ""},
};

// The label of aspect k (1..9) of the transit table: the first three
// characters of its label; translated, the aspect lists' name of the same
// angle without its blanks.
std::string AspectText(int k) {
  const std::string own = Utf8Left(AspectLabel[static_cast<std::size_t>(k)], 3);
  if (!TranslatingTexts()) return own;
  const std::string label = ListAspectOfAngle(static_cast<int>(TransitAspectAngle(k)));
  return label.empty() ? own : label;
}

// A number as the window prints it.
std::string Num(double v) { return PrintForm(v); }

ContactRow MakeRow(ContactKind kind, int p, int q, int k, int minutes, std::vector<TableCell> cells) {
  const Interpretation it = TransitInterpretation(p, q);
  cells.push_back({kContactColOrb, Num(minutes)});
  cells.push_back({kContactColMinute, XhTr("xh::Listing", "分")});
  return {kind,
          p,
          q,
          k,
          minutes,
          std::move(cells),
          XhTr("xh::Contacts", it.tag),
          XhTr("xh::Contacts", it.text)};
}

}  // namespace

double TransitAspectAngle(int k) {
  const std::string_view code = TransitAspectCode[static_cast<std::size_t>(k)];
  const std::string_view digits = code.substr(code.size() - 3);
  return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

double AspectSeparation(double outerLonDeg, double natalLonDeg) {
  double sep = Norm360(std::fabs(outerLonDeg - std::fabs(natalLonDeg)));
  if (sep > 180) sep = 360 - sep;
  return sep;
}

double AntiscionDistance(double outerLonDeg, double antiscionDeg) {
  double d = Norm360(outerLonDeg - std::fabs(antiscionDeg));
  if (d > 180) d = 360 - d;
  return d;
}

double ParallelDistance(double outerDeclDeg, double natalDeclDeg) {
  return std::fabs(std::fabs(outerDeclDeg) - std::fabs(natalDeclDeg));
}

// The orbs here are at most a few degrees, so the conversion is safe; a
// value that is not below a day of minutes is held there.
int OrbMinutes(double orbDeg) {
  const double m = Int(60 * orbDeg);
  if (!(m < 1e6)) return 1000000;
  return static_cast<int>(m);
}

bool AspectListed(int k, double separationDeg) {
  return AspectListed(k, separationDeg, TransitOrb[static_cast<std::size_t>(k)]);
}

bool AspectListed(int k, double separationDeg, double orbDeg) {
  const double e = std::fabs(separationDeg - TransitAspectAngle(k));
  return e <= orbDeg;
}

double ContactAspectOrb(const OrbTable& orbs, int k, int p, int q) {
  const int kind = OrbKindOfAngle(static_cast<int>(TransitAspectAngle(k)));
  return orbs.Of(kind, ClassOfBody(p), ClassOfBody(q));
}

const OrbTable& ContactTableOrbs(const ChartState& s) {
  return s.ContactsFollowOrbs ? s.Orbs.pair : DefaultOrbProfile().pair;
}

bool AntiscionListed(double distanceDeg) { return distanceDeg <= kAntiscionOrbDeg; }

// 60 minutes and more never qualify (which also keeps NaN out).
bool ParallelListed(double distanceDeg) { return distanceDeg <= 1 && OrbMinutes(distanceDeg) <= 50; }

Interpretation TransitInterpretation(int p, int q) {
  for (const PairText& e : kInterpretations)
    if (e.p == p && e.q == q) return {e.tag, e.text};
  return {};
}

std::vector<ContactRow> ShowTransitTable(const ChartState& s, PosArray& outerLon,
                                         const PosArray& natalPoints) {
  std::vector<ContactRow> rows;
  const auto at = [](const PosArray& a, int i) { return a[static_cast<std::size_t>(i)]; };
  const OrbTable& orbs = ContactTableOrbs(s);
  // Without a birth time (時辰不詳) the natal chart has no Midheaven or
  // Ascendant (points 11 and 12) to contact.
  const int lastPoint = s.BirthTimeUnknown == TimeUnknown::Known ? 12 : 10;

  // Aspects.
  for (int p = 1; p <= 10; ++p) {
    const std::string f = FormatPosition(p, at(outerLon, p)).full;
    outerLon[static_cast<std::size_t>(p)] = std::fabs(at(outerLon, p));
    for (int q = 1; q <= lastPoint; ++q) {
      if (q == p) continue;
      const double sep = AspectSeparation(at(outerLon, p), at(natalPoints, q));
      for (int k = 1; k <= 9; ++k) {
        if (!AspectListed(k, sep, ContactAspectOrb(orbs, k, p, q))) continue;
        const double e = std::fabs(sep - TransitAspectAngle(k));
        rows.push_back(MakeRow(ContactKind::Aspect, p, q, k, OrbMinutes(e),
                               {{kContactColBody, f},
                                {kContactColAspect, AspectText(k)},
                                {kContactColPoint, ListPointName(q)},
                                {kContactColPointPos, Num(SignedDegToDm(Sng(at(natalPoints, q))))}}));
      }
    }
  }

  // Antiscia (within 2.5 degrees).
  for (int p = 1; p <= 10; ++p) {
    const std::string f = FormatPosition(p, at(outerLon, p)).full;
    for (int q = 1; q <= lastPoint; ++q) {
      if (q == p) continue;
      const double d = AntiscionDistance(at(outerLon, p), at(s.PointAntiscion, q));
      if (!AntiscionListed(d)) continue;
      rows.push_back(MakeRow(ContactKind::Antiscion, p, q, 0, OrbMinutes(d),
                             {{kContactColBody, f},
                              {kContactColAspect, XhTr("xh::Listing", "映")},
                              {kContactColPoint, ListPointName(q)},
                              {kContactColPointPos, Num(SignedDegToDm(Sng(at(s.PointAntiscion, q))))}}));
    }
  }

  // Parallels (within 50 whole minutes of declination).
  for (int p = 1; p <= 10; ++p) {
    for (int q = 1; q <= lastPoint; ++q) {
      if (q == p) continue;
      const double d = ParallelDistance(at(s.PlanetDecl, p), at(s.PointDecl, q));
      if (!ParallelListed(d)) continue;
      const int m = OrbMinutes(d);
      rows.push_back(MakeRow(ContactKind::Parallel, p, q, 0, m,
                             {{kContactColBody, ListPointName(p)},
                              {kContactColBodyDecl, Num(SignedDegToDm(Sng(at(s.PlanetDecl, p))))},
                              {kContactColAspect, XhTr("xh::Listing", "緯照")},
                              {kContactColPoint, ListPointName(q)},
                              {kContactColPointPos, Num(SignedDegToDm(Sng(at(s.PointDecl, q))))}}));
    }
  }
  return rows;
}

void DrawTransitTable(Canvas& canvas, const std::vector<ContactRow>& rows) {
  canvas.Clear();
  canvas.Print("", true);
  canvas.Print(XhTr("xh::Contacts", "外圈行運星"), false);
  canvas.SetCurrentX(kContactColPoint);
  canvas.Print(XhTr("xh::Contacts", "本命星"), false);
  canvas.SetCurrentX(kContactColPointPos);
  canvas.Print(XhTr("xh::Contacts", "黃經"), false);
  canvas.SetCurrentX(kContactColOrb);
  canvas.Print(XhTr("xh::Contacts", "交角"), false);
  canvas.SetCurrentX(kContactColTag);
  canvas.Print(XhTr("xh::Contacts", "吉凶"), false);
  canvas.SetCurrentX(kContactColText);
  canvas.Print(XhTr("xh::Contacts", "解釋"), true);
  canvas.Print(std::string(100, '-'), true);
  // A cell starts at its column, or a space after the cell before it where
  // that one runs past the column (an orb of three digits).
  const auto moveTo = [&](double x, bool first) {
    canvas.SetCurrentX(first || canvas.CurrentX() <= x ? x : canvas.CurrentX() + canvas.TextWidth(" "));
  };
  for (const ContactRow& row : rows) {
    bool first = true;
    for (const TableCell& c : row.cells) {
      moveTo(c.x, first);
      first = false;
      canvas.Print(c.text, false);
    }
    moveTo(kContactColTag, first);
    canvas.Print(row.tag + row.text, true);
  }
}

std::string ContactRowTabText(const ContactRow& row) {
  std::string line;
  for (const TableCell& c : row.cells) {
    line += c.text;
    line += '\t';
  }
  line += row.tag;
  line += '\t';
  line += row.text;
  return line;
}

}  // namespace xh
