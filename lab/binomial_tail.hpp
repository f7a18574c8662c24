// The one-sided binomial test of the laboratory: how likely chance alone is to give at
// least `won` successes in `trials` independent tries of chance p each, to the last
// digit of a double.
#pragma once

#include <cstdint>

namespace sortilux::lab {

// P(X >= k) for X ~ Binomial(n, p), with q = 1 - p given separately (both in the wider
// long double, so that a chance worked out from whole numbers keeps its digits): 1 when
// k <= 0, 0 when k > n. Worked out in long double and rounded once, so that a tail of
// 1e-200 and one close to 1 are both right to about the last unit of the double.
double BinomialUpperTail(std::int64_t n, std::int64_t k, long double p, long double q);

}  // namespace sortilux::lab
