// The chart options in the main window's 展示 menu: 精密星曆 (a check item),
// 宮位制 (one of the house systems) and 附加點 (each point a check item),
// remembered in the program's settings; the status bar's line saying which
// ephemeris drew the chart on the screen.
#pragma once

#include <QString>
#include <string>

#include "core/chart_options.h"
#include "wheel/wheel_look.h"

class QMenu;
class QMainWindow;

namespace xh {

class Form1;

// The settings file of the program (organisation XingHeng, application
// xingheng); the options are the keys chart/precise, chart/houses (the
// command-line name), chart/points/NAME and chart/zodiac (tropical, or
// the command-line name of the ayanamsa).
ChartOptions LoadChartOptions();
void SaveChartOptions(const ChartOptions& o);

// Adds the items to menu, checked as main's state holds its options. Each
// change stores the options in the chart state and the settings and draws
// the natal chart again with them. Then 速度與界外 (remembered under
// list/speedsAndBounds): the natal position list with each body's daily
// motion and 界外 (chart/motions.h).
void AddChartOptionItems(Form1& main, QMenu* menu);

// The wheel's look (展示 > 盤面風格: 經典 or 現代, then 淺色, 深色 or 高對比,
// and 恆星: the fixed stars on the natal wheel), remembered under
// wheel/style and wheel/palette (the command-line names) and
// wheel/fixedStars.
WheelLook LoadWheelLook();
void SaveWheelLook(const WheelLook& look);

// Adds 盤面風格 to menu. A choice is kept in main's view and the settings,
// the page takes the palette's colours and the chart on the screen is drawn
// again in the look (a transit or progression bi-wheel as it is, any other
// drawing as the natal chart, as the chart options do).
void AddWheelLookItems(Form1& main, QMenu* menu);
// The page around the drawing (the window's background, the lists and
// their labels) in the colours of main's look.
void ApplyWheelLookColours(Form1& main);

// The status bar's ephemeris line for the chart last drawn, with the house
// note when its system had no cusps there.
void ShowEphemerisStatus(QMainWindow& w, const ChartOptions& o, EphemerisSource source,
                         const std::string& houseNote);

}  // namespace xh
