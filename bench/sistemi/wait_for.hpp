// Runs the event loop until the SISTEMI window gives the signal (buildFinished,
// spoglioFinished): for the programs that drive the window.
#pragma once

#include <QEventLoop>

#include "sistemiwin/sistemi_window.hpp"

inline void WaitFor(sortilux::SistemiWindow& window, void (sortilux::SistemiWindow::*signal)()) {
  QEventLoop loop;
  QObject::connect(&window, signal, &loop, &QEventLoop::quit);
  loop.exec();
}
