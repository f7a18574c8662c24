// The statistics window's ink: the dark blue of its texts, its title and its legend.
#pragma once

#include <QColor>

namespace sortilux {

inline const QColor kStatsInk(12, 40, 84);

}  // namespace sortilux
