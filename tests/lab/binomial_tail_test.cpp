// The binomial tail against values worked out exactly, with whole numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "lab/binomial_tail.hpp"
#include "lab/families.hpp"

namespace sortilux::lab {
namespace {

// a and b agree to within `ulps` units in the last place of b.
::testing::AssertionResult WithinUlps(double a, double b, double ulps) {
  const double unit = b == 0 ? 0 : std::nextafter(std::fabs(b), INFINITY) - std::fabs(b);
  if (std::fabs(a - b) <= ulps * unit) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is " << std::fabs(a - b) / unit << " ulps away from " << b;
}

// P(X >= k), X ~ Binomial(n, p) with p = 1 - (17/18)^c, as the exact fraction
// sum_{j >= k} C(n, j) a^j b^(n - j) / d^n (a = 18^c - 17^c, b = 17^c, d = 18^c) in
// 128-bit integers (d^n < 2^127 for c n <= 30), divided once at the end.
double ExactTail(int n, int k, int c) {
  using Wide = unsigned __int128;
  Wide d = 1, b = 1;
  for (int i = 0; i < c; ++i) {
    d *= 18;
    b *= 17;
  }
  const Wide a = d - b;
  std::vector<Wide> choose(static_cast<std::size_t>(n) + 1, 0);  // row n of Pascal's triangle
  choose[0] = 1;
  for (int row = 1; row <= n; ++row)
    for (int j = row; j > 0; --j) choose[static_cast<std::size_t>(j)] += choose[static_cast<std::size_t>(j - 1)];
  Wide numerator = 0, denominator = 1;
  for (int i = 0; i < n; ++i) denominator *= d;
  for (int j = std::max(k, 0); j <= n; ++j) {
    Wide term = choose[static_cast<std::size_t>(j)];
    for (int i = 0; i < j; ++i) term *= a;
    for (int i = j; i < n; ++i) term *= b;
    numerator += term;
  }
  return static_cast<double>(static_cast<long double>(numerator) / static_cast<long double>(denominator));
}

TEST(BinomialTail, EveryTailOfSmallTrialsIsExact) {
  for (const auto& [c, maxTrials] : {std::pair{1, 30}, {2, 15}, {3, 10}}) {
    const auto [p, q] = CycleChance(c);
    for (int n = 0; n <= maxTrials; ++n) {
      for (int k = 0; k <= n + 1; ++k) {
        SCOPED_TRACE(::testing::Message() << "c " << c << " n " << n << " k " << k);
        EXPECT_TRUE(WithinUlps(BinomialUpperTail(n, k, p, q), ExactTail(n, k, c), 2));
      }
    }
  }
}

TEST(BinomialTail, LongRunsKeepEveryDigit) {
  // Worked out once as exact fractions (arbitrary-precision integers) and rounded to
  // the nearest double: tails near one half, small ones, and tails of 1e-163, where a
  // sum of terms from lgamma or one minus the other side would keep few digits or none.
  struct Case {
    int trials, won, colpi;
    double tail;
  };
  for (const Case& t : {Case{400, 36, 1, 0.0033815684330309884}, Case{400, 23, 1, 0.4629698274124571},
                        Case{400, 200, 1, 1.0461559293450271e-137}, Case{1000, 158, 3, 0.49877518326639464},
                        Case{1000, 500, 3, 1.0841713845057931e-139}, Case{3000, 600, 1, 4.002712667501867e-163},
                        Case{3000, 1307, 10, 0.49394238784162525}}) {
    SCOPED_TRACE(::testing::Message() << t.trials << " " << t.won << " " << t.colpi);
    const auto [p, q] = CycleChance(t.colpi);
    EXPECT_TRUE(WithinUlps(BinomialUpperTail(t.trials, t.won, p, q), t.tail, 2));
  }
}

TEST(BinomialTail, Edges) {
  const auto [p, q] = CycleChance(1);
  EXPECT_EQ(BinomialUpperTail(0, 0, p, q), 1);      // nothing concluded, nothing won
  EXPECT_EQ(BinomialUpperTail(500, 0, p, q), 1);    // no win: chance gives at least that
  EXPECT_EQ(BinomialUpperTail(500, -3, p, q), 1);
  EXPECT_EQ(BinomialUpperTail(500, 501, p, q), 0);  // more wins than cycles: impossible
  EXPECT_EQ(BinomialUpperTail(5, 1, 0.0L, 1.0L), 0);
  EXPECT_EQ(BinomialUpperTail(5, 5, 1.0L, 0.0L), 1);
  EXPECT_EQ(BinomialUpperTail(2000, 1, p, q), 1);  // 1 - (17/18)^2000 rounds to 1
  // One cycle: the chance of that cycle itself.
  EXPECT_DOUBLE_EQ(BinomialUpperTail(1, 1, p, q), 1.0 / 18);
}

TEST(BinomialTail, CycleChanceIsOneMinusSeventeenEighteenthsToTheColpi) {
  for (std::int64_t c : {1, 2, 5, 15, 16, 40, 1000}) {
    const auto [p, q] = CycleChance(c);
    // pow of the rounded 17/18 drifts by c half-units in the last place.
    EXPECT_NEAR(static_cast<double>(q) / std::pow(17.0 / 18, static_cast<double>(c)), 1, 1e-12) << c;
    EXPECT_NEAR(static_cast<double>(p + q), 1, 1e-18) << c;
  }
  EXPECT_EQ(static_cast<double>(CycleChance(1).first), 1.0 / 18);
  EXPECT_EQ(static_cast<double>(CycleChance(2).first), 35.0 / 324);
}

}  // namespace
}  // namespace sortilux::lab
