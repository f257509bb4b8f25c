// The chart options in the main window's 展示 menu: 精密星曆 (a check item),
// 宮位制 (one of the house systems) and 附加點 (each point a check item),
// remembered in the program's settings; the status bar's line saying which
// ephemeris drew the chart on the screen.
#pragma once

#include <QString>
#include <string>

#include "core/chart_options.h"

class QMenu;
class QMainWindow;

namespace xh {

class Form1;

// The settings file of the program (organisation XingHeng, application
// xingheng); the options are the keys chart/precise, chart/houses (the
// command-line name) and chart/points/NAME.
ChartOptions LoadChartOptions();
void SaveChartOptions(const ChartOptions& o);

// Adds the items to menu, checked as main's state holds its options. Each
// change stores the options in the chart state and the settings and draws
// the natal chart again with them.
void AddChartOptionItems(Form1& main, QMenu* menu);

// The status bar's ephemeris line for the chart last drawn, with the house
// note when its system had no cusps there.
void ShowEphemerisStatus(QMainWindow& w, const ChartOptions& o, EphemerisSource source,
                         const std::string& houseNote);

}  // namespace xh
