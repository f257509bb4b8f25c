#include "wheel/pages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "chart/motions.h"
#include "chart/natal.h"
#include "chart/added_points.h"
#include "core/precise/chart_ephemeris.h"
#include "core/utf8.h"
#include "wheel/added_points.h"
#include "wheel/star_marks.h"
#include "wheel/wheel.h"

namespace xh {

namespace {

// Whether a text printed at (x, top) in the current font stays clear of the
// wheel's outer ring (the header stands above and left of the centre; the
// point of its box nearest the centre is its lower right corner, or the
// point straight above the centre when it reaches past it).
bool ClearOfTheRing(const Canvas& canvas, double x, double top, std::string_view text) {
  const double right = std::min(x + canvas.TextWidth(text), kWheelX);
  const double dx = kWheelX - right;
  const double dy = kWheelY - (top + canvas.TextHeight(text));
  return dy > 0 && dx * dx + dy * dy > kOuterRingRadius * kOuterRingRadius;
}

// Prints a header line and ends it. A line that would run into the outer
// ring (a long name or place) is printed in a smaller font, down to two
// thirds of the size, and what still does not fit is cut with "…"; the next
// line starts where it always did. A line clear of the ring prints as
// before.
void PrintHeaderLine(Canvas& canvas, double fontPoints, const std::string& line,
                     std::vector<CharacterBox>* boxes) {
  const double x = canvas.CurrentX(), top = canvas.CurrentY();
  if (ClearOfTheRing(canvas, x, top, line)) {
    if (boxes) boxes->push_back({x, top, canvas.TextWidth(line), canvas.TextHeight(line)});
    canvas.Print(line, true);
    return;
  }
  const double next = top + canvas.TextHeight(line);
  const double smallest = fontPoints * 2 / 3;
  double points = fontPoints;
  while (points > smallest && !ClearOfTheRing(canvas, x, top, line)) {
    points = std::max(smallest, points - 0.5);
    canvas.SetFontSize(points);
  }
  std::string shown = line;
  if (!ClearOfTheRing(canvas, x, top, shown)) {
    // The most whole UTF-8 characters that fit with "…" after them, found
    // by halving (a pasted name of many thousand characters is measured a
    // few dozen times, not once per character).
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < line.size(); i += Utf8CharBytes(line, i)) starts.push_back(i);
    const auto cut = [&](std::size_t chars) { return line.substr(0, starts[chars]) + "…"; };
    std::size_t fit = 0, over = starts.size();  // cut(fit) is shown, cut(over) does not fit
    while (over - fit > 1) {
      const std::size_t mid = fit + (over - fit) / 2;
      if (ClearOfTheRing(canvas, x, top, cut(mid))) fit = mid;
      else over = mid;
    }
    shown = fit == 0 ? std::string("…") : cut(fit);
  }
  if (boxes) boxes->push_back({x, top, canvas.TextWidth(shown), canvas.TextHeight(shown)});
  canvas.Print(shown, true);
  canvas.SetFontSize(fontPoints);
  canvas.SetCurrentX(0);
  canvas.SetCurrentY(next);
}

}  // namespace

namespace {

// boxes (when given) gets the box of each line printed.
void StartPage(Canvas& canvas, double fontPoints, const std::vector<std::string>& header, int textColour,
               std::vector<CharacterBox>* boxes = nullptr) {
  canvas.Clear();
  canvas.SetTextColour(textColour);
  canvas.SetFontSize(fontPoints);
  for (const std::string& line : header) PrintHeaderLine(canvas, fontPoints, line, boxes);
}

void StartPage(Canvas& canvas, double fontPoints, const std::vector<std::string>& header,
               const std::vector<std::string>& optionLines, int textColour,
               std::vector<CharacterBox>* boxes = nullptr) {
  StartPage(canvas, fontPoints, header, textColour, boxes);
  if (optionLines.empty()) return;
  const double x = canvas.CurrentX(), y = canvas.CurrentY();
  constexpr double kPageBottom = 600;
  canvas.SetFontSize(9);
  double top = kPageBottom;
  for (const std::string& line : optionLines) top -= canvas.TextHeight(line);
  canvas.SetCurrentX(0);
  canvas.SetCurrentY(top);
  for (const std::string& line : optionLines) {
    if (boxes) boxes->push_back({0, canvas.CurrentY(), canvas.TextWidth(line), canvas.TextHeight(line)});
    canvas.Print(line, true);
  }
  canvas.SetFontSize(fontPoints);
  canvas.SetCurrentX(x);
  canvas.SetCurrentY(y);
}

}  // namespace

void StartChartPage(Canvas& canvas, double fontPoints, const std::vector<std::string>& header) {
  StartPage(canvas, fontPoints, header, 0);
}

void StartChartPage(Canvas& canvas, double fontPoints, const std::vector<std::string>& header,
                    const std::vector<std::string>& optionLines) {
  StartPage(canvas, fontPoints, header, optionLines, 0);
}

void StartChartPage(MainView& view, double fontPoints, const std::vector<std::string>& header,
                    const std::vector<std::string>& optionLines) {
  view.map.Clear();
  view.header = header;
  view.header.insert(view.header.end(), optionLines.begin(), optionLines.end());
  const WheelColours& col = ColoursOf(view.look);
  Canvas& canvas = view.canvas;
  canvas.SetBackground(col.background);
  StartPage(canvas, fontPoints, header, optionLines, col.text, &view.map.pageTexts);
}

void ClearChartPage(MainView& view) {
  view.map.Clear();
  view.header.clear();
  view.canvas.SetBackground(ColoursOf(view.look).background);
  view.canvas.Clear();
}

namespace {

// The fixed stars at the natal moment when the look asks for them (a star
// catalogue that cannot be read marks nothing: the stars' tab and command
// tell why).
void DrawNatalStars(MainView& view, const ChartState& s, const PosArray& cusps,
                    const NatalTexts& texts) {
  if (!view.look.fixedStars) return;
  std::vector<FixedStarPosition> stars;
  // In the chart's zodiac: a sidereal chart's stars less the ayanamsa too.
  if (!FixedStarsAt(s.NatalJD, stars, ZodiacShiftDeg(s.Options, s.NatalJD)).ok) return;
  // Without a birth time no star is named for the Ascendant or Midheaven.
  const double asc = view.map.houses ? s.PointLon[12] : NAN, mc = view.map.houses ? s.PointLon[11] : NAN;
  DrawStarMarks(view, StarMarksOf(stars, s.NatalLon, asc, mc), cusps, texts.header, texts.options);
}

// The daily motions and 界外 after the eleven bodies' lines, when chosen
// (a planet.dat that cannot be read for the days about the birth leaves
// the lines as they are).
void AddMotions(MainView& view, const ChartState& s) {
  if (!view.speedsAndBounds || view.List1.size() < 11) return;
  std::array<BodyMotion, 12> m{};
  double obliquity = 0;
  if (!NatalMotions(s, m, obliquity).ok) return;
  for (std::size_t b = 1; b <= 11; ++b) view.List1[b - 1] += MotionSuffix(m[b]);
}

}  // namespace

EphemerisStatus ShowNatalChart(ChartState& s, MainView& view) {
  NatalTexts texts;
  const EphemerisStatus status = ComputeNatalChart(s, texts);
  if (!status.ok) return status;
  DrawNatalChart(s, texts, view);
  return status;
}

void DrawNatalChart(ChartState& s, const NatalTexts& texts, MainView& view) {
  StartChartPage(view, 9, texts.header, texts.options);
  view.map.ringJD[0] = s.NatalJD;
  view.List3 = texts.aspects;
  // Without a birth time: no houses, Ascendant or Midheaven.
  const bool houses = s.BirthTimeUnknown == TimeUnknown::Known;
  view.map.houses = houses;
  const PosArray cusps = houses ? s.HouseCusp : TimeUnknownCusps();
  DrawAspectLines(view, s.PlanetLon, cusps);
  DrawChartWheel(view, s.PlanetLon, cusps, s.NatalPlanetText, s.NatalCuspText);
  DrawAddedPoints(view, s.NatalPoints, cusps);
  if (houses) DrawTrueAngles(view, s.HouseCusp, s.PointLon[12], s.PointLon[11]);
  DrawNatalStars(view, s, cusps, texts);
  AddMotions(view, s);
  if (houses)
    AppendAngleLines(
        view, AngleLines(s.HouseCusp, s.PointLon[12], s.PointDecl[12], s.PointLon[11], s.PointDecl[11]));
  AppendLines(view.List3, texts.antiscia);
  AppendLines(view.List3, texts.parallels);
}

void ShowNatalRedisplay(ChartState& s, MainView& view) {
  NatalTexts texts;
  NatalRedisplay(s, texts);

  StartChartPage(view, 9, texts.header, texts.options);
  view.map.ringJD[0] = s.NatalJD;
  const bool houses = s.BirthTimeUnknown == TimeUnknown::Known;
  view.map.houses = houses;
  const PosArray cusps = houses ? s.NatalCusp : TimeUnknownCusps();
  DrawChartWheel(view, s.NatalLon, cusps, s.NatalPlanetText, s.NatalCuspText);
  view.List3 = texts.aspects;
  DrawAspectLines(view, s.NatalLon, cusps);
  view.List1.clear();
  for (std::size_t i = 1; i <= 11; ++i) view.List1.push_back(s.NatalPlanetText[i]);
  DrawAddedPoints(view, s.NatalPoints, cusps);
  if (houses) DrawTrueAngles(view, s.NatalCusp, s.PointLon[12], s.PointLon[11]);
  DrawNatalStars(view, s, cusps, texts);
  AddMotions(view, s);
  if (houses)
    AppendAngleLines(
        view, AngleLines(s.NatalCusp, s.PointLon[12], s.PointDecl[12], s.PointLon[11], s.PointDecl[11]));
  AppendLines(view.List3, texts.parallels);
}

}  // namespace xh
