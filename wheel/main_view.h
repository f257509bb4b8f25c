// What the main window shows: its canvas, the chart's header lines and its
// three lists (positions, house cusps, aspects with antiscia and
// parallels). The chart procedures draw into the canvas and fill the lines
// and lists; the window puts the lists into its list boxes, the
// command-line program prints them.
#pragma once

#include <string>
#include <vector>

#include "wheel/canvas.h"
#include "wheel/placement.h"
#include "wheel/wheel_look.h"
#include "wheel/wheel_map.h"

namespace xh {

struct MainView {
  explicit MainView(Canvas& c) : canvas(c) {}
  Canvas& canvas;
  // The header lines of the chart drawn last, then the lines naming what
  // drew it (OptionsHeaderLines), as computed: StartChartPage sets them and
  // prints them on the canvas (a line too long for the page is printed
  // smaller or cut there, never here); ClearChartPage empties them.
  std::vector<std::string> header;
  std::vector<std::string> List1;  // body position texts
  std::vector<std::string> List2;  // house cusp texts
  std::vector<std::string> List3;  // aspects, antiscia, parallels
  WheelTables Wheel;               // placement of the last wheel drawn
  WheelLook look;                  // style and palette the chart procedures draw in
  // 速度與界外: the natal page's body lines of List1 followed by each body's
  // daily motion and 界外 when out of bounds (chart/motions.h).
  bool speedsAndBounds = false;
  WheelMap map;  // what the last wheel shows where
};

}  // namespace xh
