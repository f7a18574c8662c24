/*
 * Builds the binomial table once by Pascal's rule and turns a colex rank back into its points,
 * greedily from the largest point down.
 */
#include "sistemi/combinations.hpp"

namespace sortilux::sistemi {

BinomialTable::BinomialTable() {
  for (int n = 0; n <= kMaxPoints; ++n) {
    c_[n][0] = 1;
    for (int m = 1; m <= kMaxColumnSize && m <= n; ++m) c_[n][m] = c_[n - 1][m - 1] + (m <= n - 1 ? c_[n - 1][m] : 0);
  }
}

const BinomialTable& Binomials() {
  static const BinomialTable table;
  return table;
}

void ColexUnrank(std::uint64_t r, int m, std::uint8_t* c) {
  const BinomialTable& b = Binomials();
  int n = kMaxPoints;
  for (int i = m; i >= 1; --i) {
    // The largest point x with C(x, i) <= r.
    while (b(n, i) > r) --n;
    c[i - 1] = static_cast<std::uint8_t>(n);
    r -= b(n, i);
    --n;
  }
}

}  // namespace sortilux::sistemi
