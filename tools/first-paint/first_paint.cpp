// Start-up probe of the window program: the same steps as Main (the look,
// the chosen language, the start-up chart of the present moment with the
// remembered chart options, main window shown maximised), timed from the
// start of main to the first paint of the chart, then it quits. With
// --minimal the peer instead: a minimal Qt window (one widget that fills
// itself white), shown maximised the same way, to its first paint;
// --minimal-text the same window with one line of Chinese in Qt's default
// font (a window of text pays for the fonts too). Each prints the wall and
// CPU time to that paint, the resident memory then (VmRSS) and the most so
// far (VmHWM) from /proc/self/status.
//   xingheng-first-paint [--minimal | --minimal-text]
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "chart/natal.h"
#include "ui/canvas_widget.h"
#include "ui/chart_options_menu.h"
#include "ui/language.h"
#include "ui/look.h"
#include "ui/main_window.h"

namespace {

QElapsedTimer clockFromStart;

// VmRSS and VmHWM of this process, MB.
void PrintPaint(const char* what, double computedMs) {
  const double paintMs = static_cast<double>(clockFromStart.nsecsElapsed()) / 1e6;
  double rss = 0, hwm = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) rss = std::stod(line.substr(6)) / 1024;
    if (line.rfind("VmHWM:", 0) == 0) hwm = std::stod(line.substr(6)) / 1024;
  }
  if (computedMs >= 0) std::printf("%s: chart computed %.1f ms, ", what, computedMs);
  else std::printf("%s: ", what);
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  const double cpuMs = static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
  std::printf("first paint %.1f ms after start (%.1f ms of CPU), resident %.1f MB (most %.1f MB)\n",
              paintMs, cpuMs, rss, hwm);
  std::fflush(stdout);
}

class Minimal : public QWidget {
 public:
  explicit Minimal(bool withText) : withText_(withText) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (withText_) p.drawText(20, 40, QStringLiteral("星衡占星程式 本命盤"));
    if (!painted_) {
      painted_ = true;
      PrintPaint("minimal Qt window", -1);
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
  }

 private:
  bool withText_;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  clockFromStart.start();
  QApplication app(argc, argv);
  if (argc > 1 &&
      (std::strcmp(argv[1], "--minimal") == 0 || std::strcmp(argv[1], "--minimal-text") == 0)) {
    Minimal w(std::strcmp(argv[1], "--minimal-text") == 0);
    if (const QScreen* screen = w.screen(); screen != nullptr)
      w.setGeometry(screen->availableGeometry());
    w.showMaximized();
    return app.exec();
  }
  xh::InstallChineseLook(app);
  xh::InstallLanguage(xh::ChosenLanguage());
  xh::ChartState state;
  xh::SetStartupChart(state, xh::PresentStartupMoment());
  state.Options = xh::LoadChartOptions();
  xh::Form1 main(state);
  const xh::EphemerisStatus status = main.ComputeNatal();
  if (!status.ok) {
    std::fprintf(stderr, "%s\n", status.message.c_str());
    return 1;
  }
  const double computedMs = static_cast<double>(clockFromStart.nsecsElapsed()) / 1e6;
  QObject::connect(main.Surface(), &xh::CanvasWidget::painted, &app, [&] {
    static bool once = false;
    if (once) return;
    once = true;
    PrintPaint("XingHeng", computedMs);
    QTimer::singleShot(0, &app, &QApplication::quit);
  });
  main.ShowMainWindow();
  return app.exec();
}
