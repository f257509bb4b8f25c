// A whole bi-wheel recording against a reviewed file: chords, wheel, inner
// ring of a fixed chart (1961-09-30 7:09 zone 8 at 121°31' E 25°03' N, its
// positions written out so the file does not follow the ephemeris).
// Regenerate on purpose with XH_UPDATE_GOLDEN=1 and review the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/angle.h"
#include "wheel/recording_canvas.h"
#include "wheel/wheel.h"

namespace xh {
namespace {

TEST(WheelGolden, Chart1961) {
  const double lon1961[12] = {0,        186.5549, 77.8100,  212.3512, 157.6813, 208.7312,
                              297.2162, 293.5576, 149.3141, 219.3408, 158.8311, 144.9429};
  const double cusps1961[13] = {0,       204.5539, 233.5766, 263.9282, 295.2768, 327.0025, 357.3447,
                                24.5539, 53.5766,  83.9282,  115.2768, 147.0025, 177.3447};
  PosArray lon{}, cusps{}, inner{};
  TextArray bodyTexts, cuspTexts;
  for (int i = 1; i <= 11; ++i) {
    lon[i] = lon1961[i];
    inner[i] = Norm360(lon1961[i] + 47.25);  // a second set of bodies for the inner ring
    bodyTexts[i] = "body " + std::to_string(i);
  }
  for (int i = 1; i <= 12; ++i) {
    cusps[i] = cusps1961[i];
    cuspTexts[i] = "cusp " + std::to_string(i);
  }
  RecordingCanvas canvas;
  MainView view(canvas);
  canvas.Clear();
  canvas.SetTextColour(0);
  canvas.SetFontSize(9);
  DrawAspectLines(canvas, lon, cusps);
  DrawChartWheel(view, lon, cusps, bodyTexts, cuspTexts);
  DrawInnerRing(canvas, inner, cusps);

  const std::string path = std::string(XH_WHEEL_GOLDEN_DIR) + "/wheel_1961.txt";
  if (std::getenv("XH_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << canvas.Text();
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << path;
  std::stringstream golden;
  golden << in.rdbuf();

  // Compare line by line, so a failure names the first differing call.
  std::istringstream want(golden.str()), got(canvas.Text());
  std::string w, g;
  for (int line = 1;; ++line) {
    const bool hasW = static_cast<bool>(std::getline(want, w));
    const bool hasG = static_cast<bool>(std::getline(got, g));
    if (!hasW && !hasG) break;
    ASSERT_EQ(hasW, hasG) << path << ":" << line << " length differs";
    ASSERT_EQ(w, g) << path << ":" << line;
  }
}

}  // namespace
}  // namespace xh
