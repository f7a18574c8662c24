// The game's arithmetic against figures worked out by hand.
#include <gtest/gtest.h>

#include "stats/lotto_odds.hpp"

namespace sortilux::odds {
namespace {

TEST(LottoOdds, BinomialAndChances) {
  EXPECT_EQ(Binomial(90, 5), 43949268);
  EXPECT_EQ(Binomial(90, 3), 117480);
  EXPECT_EQ(Binomial(5, 0), 1);
  EXPECT_EQ(Binomial(4, 5), 0);
  EXPECT_EQ(Binomial(4, -1), 0);
  // One number: 5 chances in 90; a pair: C(5,2) of C(90,2).
  EXPECT_NEAR(ChanceOfExactly(1, 1), 5.0 / 90, 1e-15);
  EXPECT_NEAR(ChanceOfAtLeast(2, 2), 10.0 / 4005, 1e-15);
  // Six numbers, exactly two out: C(6,2) C(84,3) / C(90,5).
  EXPECT_NEAR(ChanceOfExactly(6, 2), 15.0 * 95284 / 43949268, 1e-15);
  double total = 0;
  for (int j = 0; j <= 5; ++j) total += ChanceOfExactly(17, j);
  EXPECT_NEAR(total, 1, 1e-14);
  EXPECT_NEAR(ChanceOfAtLeast(17, 0), 1, 1e-14);
}

TEST(LottoOdds, Payouts) {
  EXPECT_DOUBLE_EQ(Payout(1, 1, 1), 11.23);
  EXPECT_DOUBLE_EQ(Payout(2, 2, 2), 250);
  // A quintina with three numbers out wins three ambi of the ten it holds.
  EXPECT_DOUBLE_EQ(Payout(2, 5, 3), 250.0 * 3 / 10);
  EXPECT_DOUBLE_EQ(Payout(3, 4, 3, true), 4500.0 / 4 / 10);
  EXPECT_DOUBLE_EQ(Payout(5, 5, 5), 6000000);
  EXPECT_EQ(Payout(2, 5, 1), 0);
  EXPECT_EQ(Payout(3, 2, 2), 0);
  EXPECT_EQ(Payout(0, 2, 2), 0);
  EXPECT_DOUBLE_EQ(Net(100), 92);
}

}  // namespace
}  // namespace sortilux::odds
