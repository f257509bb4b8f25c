// Starting where one left off: 檔案 > 啟動時開啟上次的命盤 (a check item,
// remembered, off at first) opens, at the next start, the natal chart shown
// last: the chart file it was read from (read again, as it is now), the
// library's chart it was opened from (by its number, as the library has it
// now), or the birth data as typed. A chart that is gone or cannot be
// computed any more is said in the status bar, and the program starts with
// the present moment as it always has; no message box stands in the way
// at start.
//
// The chart shown last is remembered in the settings (start/last...) each
// time a natal chart is drawn, whether or not the item is checked.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "chart/birth_input.h"
#include "core/ephemeris/planets.h"

class QMenu;

namespace xh {

class Form1;
struct ChartState;

// The check item, added to menu.
void AddReopenLastChartItem(Form1& main, QMenu* menu);
bool ReopenLastChartOnStart();
void SetReopenLastChartOnStart(bool on);

// Where the next natal chart comes from, told by the window that reads it:
// a chart file (its path as the disk names it) or a chart of the library.
// The chart drawn is remembered with its origin when its birth data are
// these fields (the birth dialog may change them before they are drawn).
void NoteChartFromFile(Form1& main, const std::string& path, const BirthFields& fields);
void NoteChartFromLibrary(Form1& main, std::int64_t id, const BirthFields& fields);

// The start-up chart of main (whose state holds the present moment's): the
// last chart when the item is checked and it can be drawn, else the present
// moment, computed and drawn; from then on every natal chart drawn is
// remembered. A planet.dat failure is returned as ComputeNatal returns it.
EphemerisStatus ComputeStartupChart(Form1& main);

// The status bar's line about the start (the last chart that could not be
// opened; its tooltip gives the whole reason); empty when there is none.
QString StartNote(const Form1& main);
// Adds text to that line, after what it says already (detail to its tooltip).
void AddStartNote(Form1& main, const QString& text, const QString& detail);

}  // namespace xh
