#include "wheel/pages.h"

#include "chart/natal.h"
#include "chart/added_points.h"
#include "wheel/added_points.h"
#include "wheel/wheel.h"

namespace xh {

void StartChartPage(Canvas& canvas, double fontPoints, const std::vector<std::string>& header) {
  canvas.Clear();
  canvas.SetTextColour(0);
  canvas.SetFontSize(fontPoints);
  for (const std::string& line : header) canvas.Print(line, true);
}

void StartChartPage(Canvas& canvas, double fontPoints, const std::vector<std::string>& header,
                    const std::vector<std::string>& optionLines) {
  StartChartPage(canvas, fontPoints, header);
  if (optionLines.empty()) return;
  const double x = canvas.CurrentX(), y = canvas.CurrentY();
  constexpr double kPageBottom = 600;
  canvas.SetFontSize(9);
  double top = kPageBottom;
  for (const std::string& line : optionLines) top -= canvas.TextHeight(line);
  canvas.SetCurrentX(0);
  canvas.SetCurrentY(top);
  for (const std::string& line : optionLines) canvas.Print(line, true);
  canvas.SetFontSize(fontPoints);
  canvas.SetCurrentX(x);
  canvas.SetCurrentY(y);
}

EphemerisStatus ShowNatalChart(ChartState& s, MainView& view) {
  NatalTexts texts;
  const EphemerisStatus status = ComputeNatalChart(s, texts);
  if (!status.ok) return status;

  StartChartPage(view.canvas, 9, texts.header, texts.options);
  view.List3 = texts.aspects;
  DrawAspectLines(view.canvas, s.PlanetLon, s.HouseCusp);
  DrawChartWheel(view, s.PlanetLon, s.HouseCusp, s.NatalPlanetText, s.NatalCuspText);
  DrawAddedPoints(view, s.NatalPoints, s.HouseCusp);
  DrawTrueAngles(view.canvas, s.HouseCusp, s.PointLon[12], s.PointLon[11]);
  AppendAngleLines(view, AngleLines(s.HouseCusp, s.PointLon[12], s.PointDecl[12], s.PointLon[11],
                                    s.PointDecl[11]));
  AppendLines(view.List3, texts.antiscia);
  AppendLines(view.List3, texts.parallels);
  return status;
}

void ShowNatalRedisplay(ChartState& s, MainView& view) {
  NatalTexts texts;
  NatalRedisplay(s, texts);

  StartChartPage(view.canvas, 9, texts.header, texts.options);
  DrawChartWheel(view, s.NatalLon, s.NatalCusp, s.NatalPlanetText, s.NatalCuspText);
  view.List3 = texts.aspects;
  DrawAspectLines(view.canvas, s.NatalLon, s.NatalCusp);
  view.List1.clear();
  for (std::size_t i = 1; i <= 11; ++i) view.List1.push_back(s.NatalPlanetText[i]);
  DrawAddedPoints(view, s.NatalPoints, s.NatalCusp);
  DrawTrueAngles(view.canvas, s.NatalCusp, s.PointLon[12], s.PointLon[11]);
  AppendAngleLines(view, AngleLines(s.NatalCusp, s.PointLon[12], s.PointDecl[12], s.PointLon[11],
                                    s.PointDecl[11]));
  AppendLines(view.List3, texts.parallels);
}

}  // namespace xh
