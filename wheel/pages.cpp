#include "wheel/pages.h"

#include "chart/natal.h"
#include "wheel/wheel.h"

namespace xh {

void AppendLines(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

void StartChartPage(Canvas& canvas, double fontPoints, const std::vector<std::string>& header) {
  canvas.Clear();
  canvas.SetTextColour(0);
  canvas.SetFontSize(fontPoints);
  for (const std::string& line : header) canvas.Print(line, true);
}

EphemerisStatus ShowNatalChart(ChartState& s, MainView& view) {
  NatalTexts texts;
  const EphemerisStatus status = ComputeNatalChart(s, texts);
  if (!status.ok) return status;

  StartChartPage(view.canvas, 9, texts.header);
  view.List3 = texts.aspects;
  DrawAspectLines(view.canvas, s.PlanetLon, s.HouseCusp);
  DrawChartWheel(view, s.PlanetLon, s.HouseCusp, s.NatalPlanetText, s.NatalCuspText);
  AppendLines(view.List3, texts.antiscia);
  AppendLines(view.List3, texts.parallels);
  return status;
}

void ShowNatalRedisplay(ChartState& s, MainView& view) {
  NatalTexts texts;
  NatalRedisplay(s, texts);

  StartChartPage(view.canvas, 9, texts.header);
  DrawChartWheel(view, s.NatalLon, s.NatalCusp, s.NatalPlanetText, s.NatalCuspText);
  view.List3 = texts.aspects;
  DrawAspectLines(view.canvas, s.NatalLon, s.NatalCusp);
  view.List1.clear();
  for (std::size_t i = 1; i <= 11; ++i) view.List1.push_back(s.NatalPlanetText[i]);
  AppendLines(view.List3, texts.parallels);
}

}  // namespace xh
