#include "wheel/star_marks.h"

#include <algorithm>
#include <cmath>

#include "wheel/geometry.h"

namespace xh {

using wheel_detail::Point;
using wheel_detail::WheelPoint;

namespace {

constexpr double kPageSize = 600;  // the main window's page, user units
// How far along the rim a name may move from its tick, degrees.
constexpr int kMostMoveDeg = 40;

double Separation(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// The box of lines printed from (0, top) down, in the current font.
CharacterBox LinesBox(const Canvas& c, const std::vector<std::string>& lines, double top) {
  CharacterBox b{0, top, 0, 0};
  for (const std::string& l : lines) {
    b.width = std::max(b.width, c.TextWidth(l));
    b.height += c.TextHeight(l);
  }
  return b;
}

// The box of a text of w by h whose nearest point to the wheel's centre,
// towards wheel angle theta, is at radius r.
CharacterBox BoxOutside(double r, double thetaDeg, double w, double h) {
  const double rad = kDegToRad * thetaDeg;
  const double reach = std::fabs(std::cos(rad)) * w / 2 + std::fabs(std::sin(rad)) * h / 2;
  const Point c = WheelPoint(r + reach, thetaDeg);
  return {c.x - w / 2, c.y - h / 2, w, h};
}

// The page's lines one box each, as StartChartPage prints them in the
// current font: the header from the top, the option lines at the bottom.
std::vector<CharacterBox> LineBoxes(const Canvas& c, const std::vector<std::string>& header,
                                    const std::vector<std::string>& optionLines) {
  std::vector<CharacterBox> out;
  double y = 0;
  for (const std::string& l : header) {
    out.push_back({0, y, c.TextWidth(l), c.TextHeight(l)});
    y += c.TextHeight(l);
  }
  y = kPageSize;
  for (auto l = optionLines.rbegin(); l != optionLines.rend(); ++l) {
    y -= c.TextHeight(*l);
    out.push_back({0, y, c.TextWidth(*l), c.TextHeight(*l)});
  }
  return out;
}

// The radius where the tick at wheel angle theta, from the band's outer
// circle outwards, first meets one of boxes (kStarTickRadius: none).
double TickEnd(double thetaDeg, const std::vector<CharacterBox>& boxes) {
  const Point a = WheelPoint(kOuterRingRadius, thetaDeg), b = WheelPoint(kStarTickRadius, thetaDeg);
  double first = 1;  // along the tick, 0 at the circle
  for (const CharacterBox& box : boxes) {
    double lo = 0, hi = 1;
    // Narrows [lo, hi] to the part of the tick within [min, max] on one axis.
    const auto within = [&lo, &hi](double p, double d, double min, double max) {
      if (std::fabs(d) < 1e-12) return p > min && p < max;
      double t1 = (min - p) / d, t2 = (max - p) / d;
      if (t1 > t2) std::swap(t1, t2);
      lo = std::max(lo, t1);
      hi = std::min(hi, t2);
      return lo < hi;
    };
    if (within(a.x, b.x - a.x, box.x, box.x + box.width) &&
        within(a.y, b.y - a.y, box.y, box.y + box.height))
      first = std::min(first, lo);
  }
  return kOuterRingRadius + (kStarTickRadius - kOuterRingRadius) * std::max(0.0, first - 1e-6);
}

bool OnPage(const CharacterBox& b) {
  return b.x >= 0 && b.y >= 0 && b.x + b.width <= kPageSize && b.y + b.height <= kPageSize;
}

}  // namespace

std::vector<StarMark> StarMarksOf(const std::vector<FixedStarPosition>& stars, const PosArray& lon,
                                  double asc, double mc) {
  std::vector<StarMark> out;
  out.reserve(stars.size());
  for (const FixedStarPosition& s : stars) {
    if (s.name == nullptr) continue;
    bool named = Separation(s.lonDeg, asc) <= kStarMarkOrbDeg ||
                 Separation(s.lonDeg, mc) <= kStarMarkOrbDeg;
    for (std::size_t b = 1; b <= 10 && !named; ++b)
      named = Separation(s.lonDeg, std::fabs(lon[b])) <= kStarMarkOrbDeg;
    out.push_back({s.lonDeg, s.name->zh, named});
  }
  return out;
}

void DrawStarMarks(MainView& view, const std::vector<StarMark>& marks, const PosArray& cusps,
                   const std::vector<std::string>& header, const std::vector<std::string>& optionLines) {
  Canvas& c = view.canvas;
  const WheelColours& col = ColoursOf(view.look);
  c.SetDrawWidth(1);
  std::vector<CharacterBox> placed;
  c.SetFontSize(9);
  // A tick stops short of the page's lines (a long first line reaches over
  // the rim) and is left out where one starts at the circle.
  const std::vector<CharacterBox> lines = LineBoxes(c, header, optionLines);
  placed.push_back(LinesBox(c, header, 0));
  CharacterBox bottom = LinesBox(c, optionLines, 0);
  bottom.y = kPageSize - bottom.height;
  placed.push_back(bottom);
  c.SetFontSize(kStarNamePoints);
  c.SetTextColour(col.text);
  for (const StarMark& m : marks) {
    const double theta = WheelAngle(m.lonDeg, cusps[1]);
    if (!wheel_detail::AllFinite(theta)) continue;
    const double tickEnd = TickEnd(theta, lines);
    if (tickEnd > kOuterRingRadius + 1)
      wheel_detail::SafeLine(c, WheelPoint(kOuterRingRadius, theta), WheelPoint(tickEnd, theta),
                             col.text);
    if (!m.named) continue;
    const double w = c.TextWidth(m.name), h = c.TextHeight(m.name);
    // From the tick outwards, then step by step along the rim either way.
    for (int step = 0; step <= 2 * kMostMoveDeg; ++step) {
      const int move = (step + 1) / 2 * (step % 2 ? 1 : -1);
      const CharacterBox box = BoxOutside(kStarNameRadius, theta + move, w, h);
      if (!OnPage(box) || wheel_detail::OverlapsAny(box, placed.data(), placed.size())) continue;
      placed.push_back(box);
      if (std::abs(move) > 1) {
        // Joined to its tick: from the tick's end to the name's near edge.
        wheel_detail::SafeLine(c, WheelPoint(kStarTickRadius, theta),
                               WheelPoint(kStarNameRadius, theta + move), col.text);
      }
      c.PrintAt(box.x, box.y, m.name);
      break;
    }
  }
}

}  // namespace xh
