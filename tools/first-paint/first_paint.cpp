// Start-up probe of the window program: the same steps as Main (start-up
// chart of the present moment, main window shown maximised), timed from
// the start of main to the first paint of the chart, then it quits.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "chart/natal.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "ui/look.h"

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  xh::InstallChineseLook(app);
  xh::ChartState state;
  xh::SetStartupChart(state, xh::PresentStartupMoment());
  xh::Form1 main(state);
  const xh::EphemerisStatus status = main.ComputeNatal();
  if (!status.ok) {
    std::fprintf(stderr, "%s\n", status.message.c_str());
    return 1;
  }
  const double computedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  QObject::connect(main.Surface(), &xh::CanvasWidget::painted, &app, [&] {
    std::printf("chart computed %.1f ms, first paint %.1f ms after start\n", computedMs,
                static_cast<double>(clock.nsecsElapsed()) / 1e6);
    QTimer::singleShot(0, &app, &QApplication::quit);
  });
  main.ShowMainWindow();
  return app.exec();
}
