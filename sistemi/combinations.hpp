// Subsets of the points 0..v-1 (v <= 90) for the search of a sistema: binomial
// coefficients, the colex rank of a subset, which numbers the m-subsets of v points
// 0..C(v, m)-1 so that a table indexed by rank holds one entry per subset, and the walk
// over the m-subsets in lexicographic order.
#pragma once

#include <array>
#include <cstdint>

namespace sortilux::sistemi {

inline constexpr int kMaxPoints = 90;
inline constexpr int kMaxColumnSize = 10;

// C(n, m) for 0 <= n <= 90, 0 <= m <= 10, exact (C(90, 10) < 2^43); 0 when m > n.
class BinomialTable {
 public:
  BinomialTable();
  std::uint64_t operator()(int n, int m) const { return m < 0 || n < 0 || m > n ? 0 : c_[n][m]; }

 private:
  std::array<std::array<std::uint64_t, kMaxColumnSize + 1>, kMaxPoints + 1> c_{};
};

const BinomialTable& Binomials();

// The colex rank of the ascending points c[0] < .. < c[m-1] is the sum of
// C(c[i], i + 1); the search ranks with its own table at hand.

// The m points of the subset of colex rank r, ascending, into c.
void ColexUnrank(std::uint64_t r, int m, std::uint8_t* c);

// The m-subset of 0..n-1 after c[0] < .. < c[m-1] in lexicographic order, in place;
// false after the last (c is then left as it was).
inline bool NextSubset(int* c, int m, int n) {
  int i = m - 1;
  while (i >= 0 && c[i] == n - m + i) --i;
  if (i < 0) return false;
  ++c[i];
  for (int j = i + 1; j < m; ++j) c[j] = c[j - 1] + 1;
  return true;
}

// Two 64-bit words: the points of a column as bits, for fast intersections.
struct PointMask {
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;
  void Set(int point) { (point < 64 ? lo : hi) |= std::uint64_t{1} << (point & 63); }
  void Clear(int point) { (point < 64 ? lo : hi) &= ~(std::uint64_t{1} << (point & 63)); }
  bool Has(int point) const { return ((point < 64 ? lo : hi) >> (point & 63)) & 1U; }
};

inline int CommonPoints(const PointMask& a, const PointMask& b) {
  return __builtin_popcountll(a.lo & b.lo) + __builtin_popcountll(a.hi & b.hi);
}

}  // namespace sortilux::sistemi
