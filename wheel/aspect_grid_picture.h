// The picture of an aspect grid (相位表): for one chart a staircase with
// each body's name on the diagonal and the aspects of its pairs below it;
// for a bi-wheel a square with the natal points across the top and the
// outer bodies down the left, the cell of a body with its own natal place
// struck through (not compared). A cell shows the aspect's label in the
// colour of its kind, its orb (D°MM') and 入 or 出. Laid out from the
// canvas' own text sizes, so it shows, prints and exports at any scale.
#pragma once

#include <string>

#include "chart/aspect_grid.h"
#include "wheel/canvas.h"

namespace xh {

// Twips per user unit of the picture in the window and the image files
// (one unit is one pixel at 96 dpi).
inline constexpr double kAspectGridTwipsPerUnit = 15;

// Palette number of an aspect's label: 會 blue, 沖 刑 半刑 red, 拱 半合
// green, 四合 magenta.
int GridAspectColour(int k);

struct AspectGridPicture {
  double width = 0, height = 0;  // user units
  double left = 0, top = 0;      // top left of the first cell
  double cellWidth = 0, cellHeight = 0;
  // The cell under (x, y) as row and column of the grid; -1, -1 outside.
  struct Place {
    int row = -1, col = -1;
  };
  Place At(const AspectGrid& g, double x, double y) const;
};

// Clears the canvas and draws the grid with title and subtitle lines above
// it (either may be empty) and the key of 入 and 出 below.
AspectGridPicture DrawAspectGrid(Canvas& c, const AspectGrid& g, const std::string& title,
                                 const std::string& subtitle);

}  // namespace xh
