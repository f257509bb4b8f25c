#include "ui/startup.h"

#include <QApplication>
#include <QDateTime>

#include "chart/chart_state.h"
#include "chart/natal.h"
#include "ui/form1.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace xh {

int Main(QApplication& app) {
  InstallChineseLook(app);
  static ChartState state;  // the program's chart state, for the whole run
  if (state.BirthMinute.IsEmpty()) {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    SetStartupChart(state, d.year(), d.month(), d.day(), t.hour(), t.minute());
  }
  Form1 main(state);
  const EphemerisStatus status = main.ComputeNatal();
  if (!status.ok) {
    ShowErrorMessage(nullptr, QString::fromStdString(status.message));
    return 1;
  }
  main.ShowMainWindow();
  return app.exec();
}

}  // namespace xh
