#include "lab/multiple_testing.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace sortilux::lab {

namespace {

// The positions of the p-values in ascending order, equal ones in the order given.
std::vector<std::uint32_t> AscendingOrder(std::span<const double> p) {
  std::vector<std::uint32_t> order(p.size());
  std::iota(order.begin(), order.end(), 0U);
  std::stable_sort(order.begin(), order.end(), [&p](std::uint32_t a, std::uint32_t b) { return p[a] < p[b]; });
  return order;
}

}  // namespace

std::vector<double> HolmAdjusted(std::span<const double> pValues) {
  const std::size_t m = pValues.size();
  std::vector<double> adjusted(m);
  const std::vector<std::uint32_t> order = AscendingOrder(pValues);
  double running = 0;  // the largest (m - j + 1) p(j) so far
  for (std::size_t i = 0; i < m; ++i) {
    const double p = pValues[order[i]];
    running = std::max(running, std::min(1.0, static_cast<double>(m - i) * p));
    adjusted[order[i]] = running;
  }
  return adjusted;
}

std::vector<double> BenjaminiHochbergAdjusted(std::span<const double> pValues) {
  const std::size_t m = pValues.size();
  std::vector<double> adjusted(m);
  const std::vector<std::uint32_t> order = AscendingOrder(pValues);
  double running = 1;  // the smallest m p(j) / j from the largest p down
  for (std::size_t i = m; i-- > 0;) {
    const double p = pValues[order[i]];
    running = std::min(running, static_cast<double>(m) * p / static_cast<double>(i + 1));
    adjusted[order[i]] = running;
  }
  return adjusted;
}

}  // namespace sortilux::lab
