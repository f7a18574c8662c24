// Corrections for having tested many methods at once: after thousands of tests some
// look significant by luck alone, and these adjusted p-values say which still do.
#pragma once

#include <span>
#include <vector>

namespace sortilux::lab {

// Holm's step-down adjustment (S. Holm, "A Simple Sequentially Rejective Multiple Test
// Procedure", Scandinavian Journal of Statistics, 1979). With the m p-values in
// ascending order p(1) <= ... <= p(m), the adjusted value of p(i) is
// max over j <= i of min(1, (m - j + 1) p(j)): never below an earlier one (monotone)
// and capped at 1. Rejecting every hypothesis whose adjusted value is below alpha keeps
// the chance of even one false rejection below alpha (family-wise error).
// Returned in the order given; equal p-values keep their order and get equal values.
std::vector<double> HolmAdjusted(std::span<const double> pValues);

// Benjamini and Hochberg's step-up adjustment (Y. Benjamini, Y. Hochberg, "Controlling
// the False Discovery Rate: A Practical and Powerful Approach to Multiple Testing",
// Journal of the Royal Statistical Society B, 1995). With the p-values in ascending
// order, q(i) = min over j >= i of min(1, m p(j) / j): monotone and capped at 1.
// Rejecting every hypothesis with q below alpha keeps the expected share of false
// discoveries among the rejected below alpha. Returned in the order given.
std::vector<double> BenjaminiHochbergAdjusted(std::span<const double> pValues);

}  // namespace sortilux::lab
