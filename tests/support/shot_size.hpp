// The shot programs' optional window size: an argument WIDTHxHEIGHT ("1000x640", a
// small screen's, say) resizes the window; anything else leaves it as it is.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace sortilux::testing {

inline void ResizeFromArgument(QWidget& window, const char* argument) {
  const QStringList size = QString::fromLocal8Bit(argument).split(QLatin1Char('x'));
  if (size.size() == 2) window.resize(size[0].toInt(), size[1].toInt());
}

}  // namespace sortilux::testing
