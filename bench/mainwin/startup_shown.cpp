// The program's start-up up to its main window on the screen, then out: what the player
// waits for before the window appears. Run it whole-process timed (for example with
// /usr/bin/time -v, under QT_QPA_PLATFORM=offscreen or on a display); it also prints
// the milliseconds from its start to the window being exposed.
//
// The steps are RunProgram's own up to the window being shown (the about card that
// comes up over it afterwards is left out), on the archive of the source tree.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include "app/program.hpp"

using namespace sortilux;

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  PrepareApplication(app);
  ProgramParts program(SORTILUX_SOURCE_DIR);
  MainWindow& window = program.window;
  // Out as soon as the window is on the screen and painted.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (window.windowHandle() && window.windowHandle()->isExposed()) {
      window.repaint();
      std::printf("shown after %.1f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
      QCoreApplication::quit();
    }
  });
  poll.start(0);
  return app.exec();
}
