// Holm and Benjamini-Hochberg on small tables worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "lab/multiple_testing.hpp"

namespace sortilux::lab {
namespace {

struct Table {
  const char* what;
  std::vector<double> p;
  std::vector<double> holm;
  std::vector<double> bh;
};

TEST(MultipleTesting, HandWorkedTables) {
  const std::vector<Table> tables = {
      // Ascending 0.005, 0.01, 0.03, 0.04. Holm: 4 x 0.005, 3 x 0.01, 2 x 0.03, then
      // 1 x 0.04 = 0.04 is raised to the 0.06 before it. BH: 4p/j = 0.02, 0.02, 0.04,
      // 0.04, each the smallest from there up.
      {"given out of order", {0.01, 0.04, 0.03, 0.005}, {0.03, 0.06, 0.06, 0.02}, {0.02, 0.04, 0.04, 0.02}},
      // BH: 3 x 0.01 / 1 = 0.03 comes down to the 0.0165 of 3 x 0.011 / 2 above it.
      {"step-up lowers the first", {0.01, 0.011, 0.5}, {0.03, 0.03, 0.5}, {0.0165, 0.0165, 0.5}},
      // Holm caps 1.2 and 1.4 at 1.
      {"capped at one", {0.4, 0.9, 0.7}, {1, 1, 1}, {0.9, 0.9, 0.9}},
      // Equal p-values get equal adjusted values wherever they stand.
      {"ties", {0.02, 0.01, 0.02}, {0.04, 0.03, 0.04}, {0.02, 0.02, 0.02}},
      {"one test", {0.2}, {0.2}, {0.2}},
      {"no test", {}, {}, {}},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.what);
    const std::vector<double> holm = HolmAdjusted(t.p);
    const std::vector<double> bh = BenjaminiHochbergAdjusted(t.p);
    ASSERT_EQ(holm.size(), t.p.size());
    ASSERT_EQ(bh.size(), t.p.size());
    for (std::size_t i = 0; i < t.p.size(); ++i) {
      EXPECT_DOUBLE_EQ(holm[i], t.holm[i]) << i;
      EXPECT_DOUBLE_EQ(bh[i], t.bh[i]) << i;
    }
  }
}

TEST(MultipleTesting, AdjustedValuesFollowTheOrderOfThePValues) {
  // A long family with many ties: the adjusted values rise with p, never fall below
  // p, never pass 1, and Holm is never below Benjamini-Hochberg.
  std::vector<double> p;
  for (int i = 0; i < 500; ++i) p.push_back(((i * 37) % 101) / 100.0 * 0.3 + (i % 7 == 0 ? 1e-6 : 0));
  const std::vector<double> holm = HolmAdjusted(p);
  const std::vector<double> bh = BenjaminiHochbergAdjusted(p);
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_GE(holm[i], p[i]);
    EXPECT_GE(bh[i], p[i]);
    EXPECT_LE(holm[i], 1);
    EXPECT_GE(holm[i], bh[i]);
    for (std::size_t j = 0; j < p.size(); ++j) {
      if (p[i] <= p[j]) {
        ASSERT_LE(holm[i], holm[j]) << i << " " << j;
        ASSERT_LE(bh[i], bh[j]) << i << " " << j;
      }
    }
  }
}

}  // namespace
}  // namespace sortilux::lab
