#include "sistemi/cover_proof.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace sortilux::sistemi {

namespace {

// C(n, m) for n <= 90, m <= 5, by Pascal's rule.
struct SmallBinomials {
  std::array<std::array<std::uint64_t, 6>, 91> c{};
  SmallBinomials() {
    for (int n = 0; n <= 90; ++n) {
      c[n][0] = 1;
      for (int m = 1; m <= 5; ++m) c[n][m] = n == 0 ? 0 : c[n - 1][m - 1] + c[n - 1][m];
    }
  }
};

}  // namespace

GuaranteeCheck CheckGuarantee(int v, int t, int p, const std::vector<std::vector<int>>& columns) {
  GuaranteeCheck check;
  if (v < 1 || v > 90 || t < 1 || p < t || p > v || p > 5) return check;
  const SmallBinomials b;

  // The t-subsets inside some column, by colex rank: sum of C(x_i, i + 1).
  std::vector<std::uint64_t> inColumn((b.c[v][t] + 63) / 64, 0);
  for (const auto& column : columns) {
    std::vector<int> pts(column);
    std::sort(pts.begin(), pts.end());
    if (std::adjacent_find(pts.begin(), pts.end()) != pts.end()) return check;
    if (!pts.empty() && (pts.front() < 0 || pts.back() >= v)) return check;
    const int k = static_cast<int>(pts.size());
    if (k < t) continue;
    std::array<int, 5> pick{};
    for (int i = 0; i < t; ++i) pick[i] = i;
    while (true) {
      std::uint64_t rank = 0;
      for (int i = 0; i < t; ++i) rank += b.c[pts[pick[i]]][i + 1];
      inColumn[rank >> 6] |= std::uint64_t{1} << (rank & 63);
      int i = t - 1;
      while (i >= 0 && pick[i] == k - t + i) --i;
      if (i < 0) break;
      ++pick[i];
      for (int j = i + 1; j < t; ++j) pick[j] = pick[j - 1] + 1;
    }
  }

  // Every p-subset in colex order (its rank counts up from 0): x[0] < .. < x[p-1].
  std::array<int, 5> x{};
  for (int i = 0; i < p; ++i) x[i] = i;
  while (true) {
    bool covered = false;
    std::array<int, 5> pick{};
    for (int i = 0; i < t; ++i) pick[i] = i;
    while (!covered) {
      std::uint64_t rank = 0;
      for (int i = 0; i < t; ++i) rank += b.c[x[pick[i]]][i + 1];
      covered = (inColumn[rank >> 6] >> (rank & 63)) & 1U;
      int i = t - 1;
      while (i >= 0 && pick[i] == p - t + i) --i;
      if (i < 0) break;
      ++pick[i];
      for (int j = i + 1; j < t; ++j) pick[j] = pick[j - 1] + 1;
    }
    if (!covered) {
      check.uncovered.assign(x.begin(), x.begin() + p);
      return check;
    }
    // The next subset in colex order: raise the lowest point that can rise, reset the
    // ones below it.
    int i = 0;
    while (i < p && x[i] + 1 == (i + 1 < p ? x[i + 1] : v)) ++i;
    if (i == p) break;
    ++x[i];
    for (int j = 0; j < i; ++j) x[j] = j;
  }
  check.holds = true;
  return check;
}

}  // namespace sortilux::sistemi
