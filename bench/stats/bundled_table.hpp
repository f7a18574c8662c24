// The benchmarks' archive: the bundled one of the source tree (SORTILUX_BUNDLED_ARCHIVE,
// set by the benchmark's CMakeLists.txt), read in place and decoded once.
#pragma once

#include <cstdlib>
#include <iostream>

#include "stats/draw_table.hpp"

namespace sortilux::bench {

inline constexpr const char* kBundledArchive = SORTILUX_BUNDLED_ARCHIVE;

// Leaves the benchmark when the archive cannot be read or holds no draw.
inline const DrawTable& BundledTable() {
  static const DrawTable table = [] {
    auto loaded = DrawTable::Load(kBundledArchive);
    if (!loaded || loaded->Count() == 0) {
      std::cerr << "cannot read " << kBundledArchive << "\n";
      std::exit(1);
    }
    return *loaded;
  }();
  return table;
}

}  // namespace sortilux::bench
