// Main: the start of the window program. When no chart has been entered it
// takes the present moment as a Taipei clock reads it (zone 8, whatever the
// computer's own zone) with the default place (Taipei), computes
// the natal chart and shows the main window; with 啟動時開啟上次的命盤 on
// it opens the chart shown last instead (ui/last_chart.h).
#pragma once

class QApplication;

namespace xh {
struct ChartState;
}

namespace xh {

// The start-up chart (SetStartupChart) of the present moment on the Taipei
// clock (PresentUtcSeconds, a test's clock where one is set).
void SetStartupChartNow(ChartState& s);

// Runs the program until the main window closes; returns the exit status.
// A planet.dat failure at start-up ends the program with its message.
int Main(QApplication& app);

}  // namespace xh
