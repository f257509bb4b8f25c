// xingheng: the window program. Run it from the folder that holds planet.dat.
#include <QApplication>

#include "ui/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return xh::Main(app);
}
