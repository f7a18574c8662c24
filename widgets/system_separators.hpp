// The user's regional separators, for the windows that write numbers the way the
// desktop shows them.
#pragma once

#include "archive/numbers.hpp"

namespace sortilux {

// The thousands and decimal separators of the system locale.
Separators SystemSeparators();

}  // namespace sortilux
