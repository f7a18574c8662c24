/*
 * Implements the header's one-wheel arithmetic. Binomials come from a running product, and the
 * exact and at-least chances are sums of hypergeometric terms. Payouts are scaled by the share of
 * winning j-subsets.
 */
#include "stats/lotto_odds.hpp"

namespace sortilux::odds {

double Binomial(int n, int k) {
  if (k < 0 || n < 0 || k > n) return 0;
  // C(n, k) = C(n, n - k), and the smaller k means fewer steps; e.g. C(90, 5) runs 86, 3741,
  // 109736, 2441626, 43949268.
  if (k > n - k) k = n - k;
  double c = 1;
  // Each partial product is itself a binomial coefficient, so it stays whole.
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

double ChanceOfExactly(int n, int j) {
  return Binomial(n, j) * Binomial(kNumbers - n, kDrawn - j) / Binomial(kNumbers, kDrawn);
}

double ChanceOfAtLeast(int n, int j) {
  double p = 0;
  for (int i = j < 0 ? 0 : j; i <= kDrawn; ++i) p += ChanceOfExactly(n, i);
  return p;
}

double Payout(int sorte, int k, int hits, bool allCityWheels) {
  if (sorte < 1 || sorte > kDrawn || sorte > k || hits < sorte) return 0;
  const double win = kBasePayout[sorte - 1] * Binomial(hits, sorte) / Binomial(k, sorte);
  return allCityWheels ? win / 10 : win;
}

std::string_view SorteName(int sorte) {
  static constexpr std::string_view kNames[] = {"estratto", "ambo", "terno", "quaterna", "cinquina"};
  return sorte >= 1 && sorte <= 5 ? kNames[sorte - 1] : std::string_view();
}

}  // namespace sortilux::odds
