#include "lab/binomial_tail.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace sortilux::lab {

namespace {

using Real = long double;

// A binomial term follows C. Loader, "Fast and Accurate Computation of Binomial
// Probabilities" (2000): its logarithm is written as Stirling's errors of the three
// factorials and two deviances, each small and worked out without cancellation, so
// that the term keeps its precision however large n is (the plain
// log n! - log k! - log (n - k)! + ... loses digits once those logarithms are large).
// Everything here is in long double: a term of 1e-200 is exp(-460), and only the
// wider type leaves the logarithm enough digits for every digit of the double.

// Stirling's error of n!: log n! - log(sqrt(2 pi n) (n / e)^n).
Real StirlingError(std::int64_t n) {
  // Below 16 from the definition, with n! exact (15! < 2^64).
  static const std::array<Real, 16> kSmall = [] {
    std::array<Real, 16> table{};
    Real factorial = 1;
    const Real halfLogTwoPi = 0.5L * std::log(2 * std::numbers::pi_v<Real>);
    for (int i = 1; i < 16; ++i) {
      factorial *= i;
      const Real x = i;
      table[static_cast<std::size_t>(i)] = std::log(factorial) - (x + 0.5L) * std::log(x) + x - halfLogTwoPi;
    }
    return table;
  }();
  if (n < 16) return kSmall[static_cast<std::size_t>(n)];
  // From 16 on, Stirling's series sum B(2j) / (2j (2j - 1) n^(2j - 1)) over its first
  // eight terms; the first one left out is below 1e-21 there.
  static constexpr Real kCoefficients[] = {1.0L / 12,           -1.0L / 360,         1.0L / 1260,
                                           -1.0L / 1680,        1.0L / 1188,         -691.0L / 360360,
                                           1.0L / 156,          -3617.0L / 122400};
  const Real x = static_cast<Real>(n);
  const Real xx = x * x;
  Real sum = 0;
  for (int j = 7; j >= 0; --j) sum = sum / xx + kCoefficients[j];
  return sum / x;
}

// The deviance x log(x / m) + m - x (x >= 0, m > 0). Close to m by its series in
// v = (x - m) / (x + m), where the plain formula cancels: (x - m) v + 2x (v^3/3 + v^5/5 + ...).
Real Deviance(Real x, Real m) {
  if (std::fabs(x - m) < 0.1L * (x + m)) {
    Real v = (x - m) / (x + m);
    Real sum = (x - m) * v;
    Real term = 2 * x * v;
    v *= v;
    for (int j = 1; j < 2000; ++j) {
      term *= v;
      const Real next = sum + term / (2 * j + 1);
      if (next == sum) return next;
      sum = next;
    }
    return sum;
  }
  return x * std::log(x / m) + m - x;
}

// P(X = k), 0 <= k <= n, 0 < p, q.
Real Term(std::int64_t n, std::int64_t k, Real p, Real q) {
  const Real dn = static_cast<Real>(n);
  if (k == 0) return std::exp(p < 0.1L ? -Deviance(dn, dn * q) - dn * p : dn * std::log(q));
  if (k == n) return std::exp(q < 0.1L ? -Deviance(dn, dn * p) - dn * q : dn * std::log(p));
  const Real dk = static_cast<Real>(k);
  const Real logTerm = StirlingError(n) - StirlingError(k) - StirlingError(n - k) - Deviance(dk, dn * p) -
                       Deviance(dn - dk, dn * q);
  // What is left of the factorials: 1 / sqrt(2 pi k (n - k) / n).
  const Real logFactor = std::log(2 * std::numbers::pi_v<Real>) + std::log(dk) + std::log1p(-dk / dn);
  return std::exp(logTerm - 0.5L * logFactor);
}

}  // namespace

double BinomialUpperTail(std::int64_t n, std::int64_t k, long double p, long double q) {
  if (k <= 0) return 1;
  if (k > n) return 0;
  if (!(p > 0)) return 0;
  if (!(q > 0)) return 1;
  // Each sum starts at its largest term and runs away from the mode, over terms that
  // only shrink (each the last times a ratio), until they no longer reach its last digit.
  constexpr Real kNegligible = 0x1p-70L;
  const Real mode = std::floor((static_cast<Real>(n) + 1) * p);
  if (static_cast<Real>(k) > mode) {
    // The tail itself: P(k) + P(k + 1) + ...
    const Real ratio = p / q;
    Real term = Term(n, k, p, q);
    Real sum = term;
    for (std::int64_t j = k; j < n && term > sum * kNegligible; ++j) {
      term = term * static_cast<Real>(n - j) / static_cast<Real>(j + 1) * ratio;
      sum += term;
    }
    return static_cast<double>(sum < 1 ? sum : 1);
  }
  // The mode lies in the tail, which is then about a half or more: one minus the
  // other side, P(k - 1) + P(k - 2) + ... + P(0).
  const Real ratio = q / p;
  Real term = Term(n, k - 1, p, q);
  Real sum = term;
  for (std::int64_t j = k - 1; j > 0 && term > sum * kNegligible; --j) {
    term = term * static_cast<Real>(j) / static_cast<Real>(n - j + 1) * ratio;
    sum += term;
  }
  return static_cast<double>(sum < 1 ? 1 - sum : 0);
}

}  // namespace sortilux::lab
