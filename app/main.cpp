// xingheng: the window program. Run it from the folder that holds planet.dat.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/startup.h"

namespace {

// True when Qt has somewhere to show the windows: an X or Wayland display,
// or a platform chosen by QT_QPA_PLATFORM or -platform (offscreen).
bool HasDisplay(int argc, char** argv) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') return true;
  }
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
      return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display Qt would end the program with its own message about
  // platform plugins; this one says what is missing and what to do.
  if (!HasDisplay(argc, argv)) {
    std::fputs(
        "xingheng: 沒有可用的顯示 (DISPLAY 與 WAYLAND_DISPLAY 都未設定)。\n"
        "  請在桌面環境裡啟動, 或先開一個虛擬顯示: Xvfb :99 & DISPLAY=:99 xingheng\n"
        "  不需要顯示的命令列程式: xingheng-cli --help\n"
        "xingheng: no display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
        "  Start it in a desktop session, or on a virtual display: Xvfb :99 & DISPLAY=:99 xingheng\n"
        "  The command line needs none: xingheng-cli --help\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  return xh::Main(app);
}
