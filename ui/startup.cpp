#include "ui/startup.h"

#include <QApplication>

#include "chart/chart_state.h"
#include "chart/natal.h"
#include "chart/orbs.h"
#include "ui/chart_document.h"
#include "ui/chart_options_menu.h"
#include "ui/language.h"
#include "ui/last_chart.h"
#include "ui/main_window.h"
#include "ui/orb_dialog.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace xh {

void SetStartupChartNow(ChartState& s) { SetStartupChart(s, PresentMomentInZone(kStartupZone)); }

int Main(QApplication& app) {
  InstallChineseLook(app);
  InstallLanguage(ChosenLanguage());
  static ChartState state;  // the program's chart state, for the whole run
  SetStartupChartNow(state);
  state.Options = LoadChartOptions();
  const QString orbProblem = LoadOrbChoice(state);
  Form1 main(state);
  // The last chart when 啟動時開啟上次的命盤 is on, else the present moment.
  const EphemerisStatus status = ComputeStartupChart(main);
  if (!status.ok) {
    ShowErrorMessage(nullptr, QString::fromStdString(status.message));
    return 1;
  }
  if (!orbProblem.isEmpty())
    AddStartNote(main, orbProblem, QString::fromStdString(OrbProfileFolder().string()));
  main.ShowMainWindow();
  return app.exec();
}

}  // namespace xh
