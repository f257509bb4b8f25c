#include "predict/timeline_picture.h"

#include "core/text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "chart/chart_positions.h"
#include "chart/tables.h"
#include "core/calendar.h"
#include "core/text.h"

namespace xh {

namespace {

constexpr double kMargin = 8;
constexpr double kRowHeight = 14;
constexpr double kFontPoints = 9;
constexpr int kBarWidth = 8;    // pixels at 96 dpi
constexpr int kGridColour = 7;  // light grey
constexpr int kExactColour = 0;
constexpr int kRetroColour = 12;
constexpr int kDirectColour = 2;
constexpr int kIngressColour = 1;
constexpr double kSignPoints = 7;

// One character for a sign: 羊 牛 子 蟹 獅 女 秤 蠍 射 羯 瓶 魚.
std::string SignMark(int sign) {
  static constexpr const char* kMarks[] = {"",   "羊", "牛", "子", "蟹", "獅", "女",
                                           "秤", "蠍", "射", "羯", "瓶", "魚"};
  return sign >= 1 && sign <= 12 ? kMarks[sign] : "";
}

std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

bool IsEvent(const TimelineEntry& e) {
  return e.kind == TimelineKind::Station || e.kind == TimelineKind::Ingress;
}

using RowKey = std::tuple<int, int, int, int, int>;  // event?, body, kind, aspect, point

RowKey KeyOf(const TimelineEntry& e) {
  if (IsEvent(e)) return {0, e.body, 0, 0, 0};
  return {1, e.body, static_cast<int>(e.kind), e.aspect, e.point};
}

}  // namespace

int TimelineTagColour(const std::string& tag) {
  const std::string t = Trimmed(tag);
  if (t == "吉吉") return 10;
  if (t == "吉") return 2;
  if (t == "凶") return 12;
  if (t == "凶凶") return 4;
  return 8;
}

std::string TimelineRowLabel(const TimelineEntry& e) {
  const std::string body = TimelineBodyName(e.body);
  if (IsEvent(e)) return body + XhTr("xh::Timeline", " 留 入");
  return body + " " + TimelineContactName(e) + " " + TimelinePointName(e.point);
}

TimelinePicture::Choice TimelinePicture::At(double x, double y, double reach) const {
  Choice best;
  double bestD = reach * reach;
  for (const Mark& m : marks) {
    const double d = (m.x - x) * (m.x - x) + (m.y - y) * (m.y - y);
    if (d <= bestD) {
      bestD = d;
      best = {m.entry, m.jd};
    }
  }
  if (best.entry >= 0) return best;
  for (const Bar& b : bars) {
    if (std::fabs(y - b.y) <= rowHeight / 2 && x >= b.x1 - 2 && x <= b.x2 + 2) {
      // The exact moment of the bar nearest to x, else its middle.
      double jd = -1, nearest = 1e300;
      for (const Mark& m : marks) {
        if (m.entry != b.entry) continue;
        if (std::fabs(m.x - x) < nearest) {
          nearest = std::fabs(m.x - x);
          jd = m.jd;
        }
      }
      if (jd < 0) {
        // No exact moment: the middle of the bar, as a moment.
        for (const Mark& m : marks)
          if (m.entry == b.entry) jd = m.jd;
      }
      return {b.entry, jd};
    }
  }
  return best;
}

std::string TimelineEphemerisText(EphemerisSource source) {
  std::string text = XhTr("xh::Timeline", "星曆:");
  for (const std::string& name : EphemerisNames(source)) text += " " + name;
  return text;
}

TimelinePicture DrawTimelinePicture(Canvas& c, const std::vector<TimelineEntry>& entries,
                                    const std::vector<int>& shown, const TimelineOptions& opt,
                                    const std::string& title, EphemerisSource source, double plotWidth) {
  TimelinePicture pic;
  pic.rowHeight = kRowHeight;
  c.Clear();
  c.SetFontSize(kFontPoints);
  c.SetTextColour(0);
  c.SetDrawWidth(1);

  // Rows: the station and ingress row of each body first, then one row per
  // contact, by body and then by first moment.
  std::map<RowKey, int> rowOf;
  std::vector<std::pair<RowKey, int>> order;  // key, first entry shown
  for (int i : shown) {
    const RowKey k = KeyOf(entries[static_cast<std::size_t>(i)]);
    if (rowOf.emplace(k, 0).second) order.push_back({k, i});
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (std::get<0>(a.first) != std::get<0>(b.first)) return std::get<0>(a.first) < std::get<0>(b.first);
    return std::get<1>(a.first) < std::get<1>(b.first);
  });
  double labelWidth = c.TextWidth("冥王星 半刑 135° 冥王星");
  for (const auto& [k, i] : order)
    labelWidth = std::max(labelWidth,
                          c.TextWidth(TimelineRowLabel(entries[static_cast<std::size_t>(i)])));
  for (std::size_t r = 0; r < order.size(); ++r) rowOf[order[r].first] = static_cast<int>(r);

  const double left = kMargin + labelWidth + 8;
  const double lineH = c.TextHeight("月");
  const double titleY = kMargin;
  const double legendY = titleY + lineH + 4;
  const double monthY = legendY + lineH + 6;
  const double top = monthY + lineH + 4;
  pic.axisTop = monthY;
  pic.axisBottom = top;
  const double bottom = top + kRowHeight * static_cast<double>(order.size());
  pic.width = left + plotWidth + kMargin + 40;
  pic.height = bottom + kMargin + lineH;
  const double span = opt.toJD - opt.fromJD;
  const auto X = [&](double jd) { return left + (jd - opt.fromJD) / span * plotWidth; };
  const auto rowY = [&](int r) { return top + kRowHeight * (r + 0.5); };

  const std::string heading = title + "  " + TimelineEphemerisText(source);
  pic.width = std::max(pic.width, kMargin + c.TextWidth(heading) + kMargin);
  c.PrintAt(kMargin, titleY, heading);

  // Legend: the tag colours, the exact and closest marks, the station and
  // ingress marks.
  {
    double x = left;
    c.SetDrawWidth(kBarWidth);
    for (const char* tag : {XH_TR_NOOP("xh::Timeline", "吉吉"), XH_TR_NOOP("xh::Timeline", "吉"),
                            XH_TR_NOOP("xh::Timeline", "凶"), XH_TR_NOOP("xh::Timeline", "凶凶"), ""}) {
      c.Line(x + 4, legendY + lineH / 2, x + 22, legendY + lineH / 2, TimelineTagColour(tag));
      x += 30;
      const std::string caption = *tag ? XhTr("xh::Timeline", tag) : XhTr("xh::Timeline", "無吉凶");
      c.PrintAt(x, legendY, caption);
      x += c.TextWidth(caption) + 14;
    }
    c.SetDrawWidth(2);
    c.Line(x + 4, legendY + 1, x + 4, legendY + lineH - 1, kExactColour);
    c.PrintAt(x + 10, legendY, XhTr("xh::Timeline", "正相位"));
    x += 10 + c.TextWidth(XhTr("xh::Timeline", "正相位")) + 14;
    c.Circle(x + 4, legendY + lineH / 2, 3, kExactColour);
    c.PrintAt(x + 12, legendY, XhTr("xh::Timeline", "最近"));
    x += 12 + c.TextWidth(XhTr("xh::Timeline", "最近")) + 14;
    c.Circle(x + 4, legendY + lineH / 2, 4, kRetroColour);
    c.PrintAt(x + 12, legendY, XhTr("xh::Timeline", "留逆"));
    x += 12 + c.TextWidth(XhTr("xh::Timeline", "留逆")) + 14;
    c.Circle(x + 4, legendY + lineH / 2, 4, kDirectColour);
    c.PrintAt(x + 12, legendY, XhTr("xh::Timeline", "留順"));
    x += 12 + c.TextWidth(XhTr("xh::Timeline", "留順")) + 14;
    c.Line(x + 4, legendY + 1, x + 4, legendY + lineH - 1, kIngressColour);
    c.PrintAt(x + 10, legendY, XhTr("xh::Timeline", "入宮 (其宮)"));
  }

  // Month ticks: a line at the start of every month (of every third, sixth
  // or twelfth when the months are narrow), labelled where there is room.
  {
    const LocalMinute first = LocalMinuteOf(opt.fromJD, opt.zone);
    const double monthWidth = plotWidth * 30.44 / span;
    const double labelRoom = c.TextWidth("2027/12") + 6;
    int every = 1;
    for (int e : {1, 2, 3, 6, 12}) {
      every = e;
      if (monthWidth * e >= labelRoom) break;
    }
    const int tickEvery = monthWidth >= 3 ? 1 : every;
    int y = first.year, m = first.month;
    c.SetDrawWidth(1);
    std::vector<std::pair<double, double>> labelled;  // the labels' extents
    for (int guard = 0; guard < 12 * 110; ++guard) {
      const double jd = LocalMinuteJD({y, m, 1, 0, 0}, opt.zone);
      if (jd > opt.toJD + 1e-9) break;
      const int index = y * 12 + (m - 1);
      if (jd >= opt.fromJD - 1e-9 && index % tickEvery == 0) {
        const double x = X(jd);
        c.Line(x, monthY + lineH, x, bottom, kGridColour);
        if (index % every == 0) {
          const std::string label = (m == 1 || every >= 12)
                                        ? std::to_string(y) + "/" + std::to_string(m)
                                        : FillArgs(XhTr("xh::Timeline", "%1月"), {std::to_string(m)});
          c.PrintAt(x + 2, monthY, label);
          labelled.emplace_back(x + 2, x + 2 + c.TextWidth(label));
        }
      }
      if (++m > 12) m = 1, ++y;
    }
    // A span of a few weeks or less: a short tick at each day's 0:00 (each
    // sixth hour within three days), labelled where clear of the labels
    // before it; the first day names its month.
    if (span <= 62) {
      const auto clear = [&](double a, double b) {
        return std::none_of(labelled.begin(), labelled.end(),
                            [&](const auto& l) { return a < l.second + 4 && b > l.first - 4; });
      };
      const auto tick = [&](double jd, const std::string& label) {
        const double x = X(jd);
        c.Line(x, monthY + lineH, x, monthY + lineH + 4, 8);
        const double w = c.TextWidth(label);
        if (x + 2 + w <= left + plotWidth + 40 && clear(x + 2, x + 2 + w)) {
          c.PrintAt(x + 2, monthY, label);
          labelled.emplace_back(x + 2, x + 2 + w);
        }
      };
      const int hourStep = span <= 3 ? 6 : 24;
      CivilDate d{static_cast<double>(first.year), static_cast<double>(first.month),
                  static_cast<double>(first.day), 0.0};
      for (int guard = 0; guard < 64; ++guard) {
        const int dy = static_cast<int>(d.year), dm = static_cast<int>(d.month),
                  dd = static_cast<int>(d.day);
        for (int h = 0; h < 24; h += hourStep) {
          const double jd = LocalMinuteJD({dy, dm, dd, h, 0}, opt.zone);
          if (jd < opt.fromJD - 1e-9 || jd > opt.toJD - 1e-9) continue;
          if (h > 0) tick(jd, FillArgs(XhTr("xh::Timeline", "%1時"), {std::to_string(h)}));
          else if (jd < opt.fromJD + 1e-9) tick(jd, std::to_string(dm) + "/" + std::to_string(dd));
          else if (dd != 1) tick(jd, FillArgs(XhTr("xh::Timeline", "%1日"), {std::to_string(dd)}));
        }
        if (LocalMinuteJD({dy, dm, dd, 0, 0}, opt.zone) > opt.toJD) break;
        d = CalendarDate(JulianDay(d.year, d.month, d.day, 12) + 1);
      }
    }
    c.Line(left, bottom, left + plotWidth, bottom, kGridColour);
    c.Line(left, monthY + lineH, left, bottom, 8);
    c.Line(left + plotWidth, monthY + lineH, left + plotWidth, bottom, 8);
  }

  // Row labels and a light rule under each body's group.
  for (std::size_t r = 0; r < order.size(); ++r) {
    const TimelineEntry& e = entries[static_cast<std::size_t>(order[r].second)];
    c.PrintAt(kMargin, rowY(static_cast<int>(r)) - lineH / 2, TimelineRowLabel(e));
  }

  // Bars, then the marks on them.
  for (int i : shown) {
    const TimelineEntry& e = entries[static_cast<std::size_t>(i)];
    const double y = rowY(rowOf[KeyOf(e)]);
    if (IsEvent(e)) continue;
    const double x1 = X(TimelineFirstMoment(e, opt.fromJD));
    const double x2 = X(TimelineLastMoment(e, opt.toJD));
    c.SetDrawWidth(kBarWidth);
    c.Line(x1, y, std::max(x2, x1 + 0.5), y, TimelineTagColour(e.tag));
    pic.bars.push_back({x1, x2, y, i});
  }
  c.SetDrawWidth(2);
  for (int i : shown) {
    const TimelineEntry& e = entries[static_cast<std::size_t>(i)];
    const double y = rowY(rowOf[KeyOf(e)]);
    for (double jd : e.exact) {
      const double x = X(jd);
      if (e.kind == TimelineKind::Station) {
        c.Circle(x, y, 4, e.retrograde ? kRetroColour : kDirectColour);
      } else if (e.kind == TimelineKind::Ingress) {
        c.Line(x, y - kRowHeight / 2 + 1, x, y + kRowHeight / 2 - 1, kIngressColour);
        // The sign entered, in one character, where the row has room
        // before its next mark.
        const std::string sign = SignMark(e.sign);
        double next = 1e300;
        for (int j : shown) {
          const TimelineEntry& o = entries[static_cast<std::size_t>(j)];
          if (KeyOf(o) != KeyOf(e)) continue;
          for (double t : o.exact)
            if (t > jd) next = std::min(next, X(t));
        }
        c.SetFontSize(kSignPoints);
        const double w = c.TextWidth(sign);
        if (x + 2 + w + 3 < std::min(next - 5, left + plotWidth + 30)) {
          c.SetTextColour(kIngressColour);
          c.PrintAt(x + 2, y - c.TextHeight(sign) / 2, sign);
          c.SetTextColour(0);
        }
        c.SetFontSize(kFontPoints);
      } else {
        c.Line(x, y - kRowHeight / 2 + 1, x, y + kRowHeight / 2 - 1, kExactColour);
      }
      pic.marks.push_back({x, y, jd, i});
    }
    for (const TimelineClosest& cl : e.closest) {
      // The closest approach of a pass that turns back short of exact: a
      // small ring, not the exact tick.
      const double x = X(cl.jd);
      c.Circle(x, y, 3, kExactColour);
      pic.marks.push_back({x, y, cl.jd, i});
    }
    if (e.exact.empty() && e.closest.empty() && !IsEvent(e)) {
      // A pass that never becomes exact: choosing it shows its middle.
      const double mid = 0.5 * (TimelineFirstMoment(e, opt.fromJD) + TimelineLastMoment(e, opt.toJD));
      pic.marks.push_back({X(mid), y, mid, i});
    }
  }
  c.SetDrawWidth(1);
  return pic;
}

}  // namespace xh
