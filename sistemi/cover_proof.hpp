// The proof of a sistema's guarantee, by code of its own (it shares nothing with the
// search): every p-subset of the v points is visited by rank, and holds at least t
// points of some column exactly when one of its t-subsets lies inside a column. So the
// t-subsets inside the columns are marked first in a bitset indexed by rank, then
// every p-subset is checked against the bitset.
#pragma once

#include <vector>

namespace sortilux::sistemi {

struct GuaranteeCheck {
  bool holds = false;
  std::vector<int> uncovered;  // a p-subset of points that no column covers, when one exists
};

// Whether every p-subset of the points 0..v-1 has at least t points in one of the
// columns (each a list of distinct points 0..v-1). 1 <= t <= p <= v <= 90, p <= 5; a
// column with a point outside 0..v-1 makes the check fail.
GuaranteeCheck CheckGuarantee(int v, int t, int p, const std::vector<std::vector<int>>& columns);

}  // namespace sortilux::sistemi
