// The spoglio on small archives written by the test, with wins counted by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "sistemi/spoglio.hpp"
#include "stats/draw_table.hpp"
#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"
#include "test_support.hpp"

using namespace sortilux;
using namespace sortilux::sistemi;
using namespace sortilux::testing;

namespace {

constexpr int kBari = 0, kRoma = 7, kNazionale = 10;

// Three draws. Draw 1: BARI 1 2 40 50 60 (column 1 holds 1 and 2), ROMA 3 41 51 61 71.
// Draw 2: BARI 4 5 6 70 80 (column 2 holds all three), ROMA 1 2 3 42 52 (column 1
// whole). Draw 3: BARI not drawn, every other wheel 81..85.
DrawTable ThreeDraws() {
  DrawNumbersList first{}, second{}, third{};
  for (int w = 0; w < 11; ++w) {
    first[w] = {11 + w, 21 + w, 31 + w, 43 + w, 53 + w};
    second[w] = first[w];
    third[w] = {81, 82, 83, 84, 85};
  }
  first[kBari] = {40, 2, 1, 60, 50};
  first[kRoma] = {3, 41, 51, 61, 71};
  second[kBari] = {80, 4, 5, 6, 70};
  second[kRoma] = {1, 2, 3, 42, 52};
  third[kBari] = {0, 0, 0, 0, 0};
  return DrawTable::FromBytes(MakeRecord("07gen1939", first) + MakeRecord("14gen1939", second) +
                              MakeRecord("21gen1939", third));
}

const std::vector<std::vector<int>> kColumns = {{1, 2, 3}, {4, 5, 6}};

TEST(Spoglio, OneWheelCountedByHand) {
  const SpoglioResult r = RunSpoglio(ThreeDraws(), kColumns, {kBari, std::nullopt, std::nullopt, {2}, 1});
  EXPECT_EQ(r.from, 1);
  EXPECT_EQ(r.to, 3);
  EXPECT_EQ(r.draws, 2);  // BARI is blank in draw 3
  EXPECT_EQ(r.wonDraws, 2);
  EXPECT_DOUBLE_EQ(r.spent, 4);  // 2 draws x 2 columns x 1 sorte x 1 euro
  // An ambo out of a terzina pays a third of 250; a terzina with all three holds three ambi.
  const double gross = 250.0 / 3 + 250.0;
  EXPECT_DOUBLE_EQ(r.wonGross, gross);
  EXPECT_DOUBLE_EQ(r.wonNet, gross * 0.92);
  EXPECT_DOUBLE_EQ(r.balance, gross * 0.92 - 4);
  ASSERT_TRUE(r.returnPercent.has_value());
  EXPECT_DOUBLE_EQ(*r.returnPercent, gross * 0.92 / 4 * 100);
  ASSERT_EQ(r.wins.size(), 2u);
  EXPECT_EQ(r.wins[0].draw, 1);
  EXPECT_EQ(r.wins[0].wheel, kBari);
  EXPECT_EQ(r.wins[0].sorte, 2);
  EXPECT_EQ(r.wins[0].columns, 1);
  EXPECT_EQ(r.wins[1].columns, 1);
  EXPECT_DOUBLE_EQ(r.wins[1].gross, 250);
  EXPECT_EQ(WinningColumns(ThreeDraws(), kColumns, r.wins[0]), std::vector<int>{1});
  EXPECT_EQ(WinningColumns(ThreeDraws(), kColumns, r.wins[1]), std::vector<int>{2});
  EXPECT_FALSE(r.cancelled);
}

TEST(Spoglio, SortiStakeAndRange) {
  // Estratto and terno, 2 euro each, draws 2..2 only.
  const SpoglioResult r = RunSpoglio(ThreeDraws(), kColumns, {kBari, 2, 2, {3, 1, 3}, 2});
  EXPECT_EQ(r.draws, 1);
  EXPECT_DOUBLE_EQ(r.spent, 8);  // 2 columns x 2 sorti x 2 euro
  ASSERT_EQ(r.wins.size(), 2u);
  EXPECT_EQ(r.wins[0].sorte, 1);
  EXPECT_DOUBLE_EQ(r.wins[0].gross, 11.23 * 2);  // three estratti of three: 11.23 x 3/3
  EXPECT_EQ(r.wins[1].sorte, 3);
  EXPECT_DOUBLE_EQ(r.wins[1].gross, 4500 * 2);
  // A sorte above the columns' size is not played; a range in either order is the same.
  const SpoglioResult swapped = RunSpoglio(ThreeDraws(), kColumns, {kBari, 3, 1, {4}, 1});
  EXPECT_EQ(swapped.from, 1);
  EXPECT_EQ(swapped.to, 3);
  EXPECT_DOUBLE_EQ(swapped.spent, 0);
  EXPECT_FALSE(swapped.returnPercent.has_value());
}

TEST(Spoglio, TutteSplitsTheStakeOverTheCityWheels) {
  const SpoglioResult r = RunSpoglio(ThreeDraws(), kColumns, {kAllCityWheels, std::nullopt, std::nullopt, {2}, 1});
  EXPECT_EQ(r.draws, 3);  // draw 3 has city wheels drawn
  EXPECT_DOUBLE_EQ(r.spent, 6);
  // BARI draw 1 (column 1, one ambo), BARI draw 2 (column 2, three), ROMA draw 2
  // (column 1, three): each a tenth.
  EXPECT_NEAR(r.wonGross, (250.0 / 3 + 250 + 250) / 10, 1e-9);
  ASSERT_EQ(r.wins.size(), 3u);
  EXPECT_EQ(r.wins[2].draw, 2);
  EXPECT_EQ(r.wins[2].wheel, kRoma);
  EXPECT_EQ(r.wonDraws, 2);
  // NAZIONALE is not a city wheel: alone it is its own wheel.
  EXPECT_EQ(RunSpoglio(ThreeDraws(), kColumns, {kNazionale, std::nullopt, std::nullopt, {2}, 1}).wins.size(), 0u);
}

TEST(Spoglio, ExpectedReturnIsTheSameForEveryColumnSize) {
  // Per euro on sorte j: base(j) C(5, j) / C(90, j), whatever the column's size.
  for (int j = 1; j <= 5; ++j) {
    const double expected = 92 * odds::kBasePayout[j - 1] * odds::Binomial(5, j) / odds::Binomial(90, j);
    for (int k = j; k <= 10; ++k) {
      EXPECT_NEAR(ExpectedReturnPercent(k, {j}), expected, 1e-9) << "k " << k << " sorte " << j;
    }
  }
  EXPECT_NEAR(ExpectedReturnPercent(5, {1, 2}), (ExpectedReturnPercent(5, {1}) + ExpectedReturnPercent(5, {2})) / 2,
              1e-12);
  EXPECT_NEAR(RunSpoglio(ThreeDraws(), kColumns, {kBari, std::nullopt, std::nullopt, {2}, 1}).expectedReturnPercent,
              92 * 250 * 10.0 / 4005, 1e-9);
}

// The counts per win against every column checked one by one: the columns of an
// integral and of an uneven set, on a wheel and on TUTTE, from estratto and from ambo
// up, over a few hundred draws.
TEST(Spoglio, CountsMatchTheColumnsCheckedOneByOne) {
  std::string bytes;
  for (int d = 0; d < 300; ++d) {
    DrawNumbersList numbers{};
    for (int w = 0; w < 11; ++w) {
      for (int i = 0; i < 5; ++i) numbers[w][i] = static_cast<std::uint8_t>(1 + (d * 7 + w * 13 + i * 17 + i * i * d) % 30);
      std::sort(numbers[w].begin(), numbers[w].end());
      // Repeats stand for a damaged record: each number counts once.
    }
    bytes += MakeRecord("07gen1939", numbers);
  }
  const DrawTable table = DrawTable::FromBytes(bytes);
  std::vector<std::vector<int>> integral;
  for (int a = 1; a <= 12; ++a)
    for (int b = a + 1; b <= 12; ++b)
      for (int c = b + 1; c <= 12; ++c)
        for (int d = c + 1; d <= 12; ++d) integral.push_back({a, b, c, d});
  const std::vector<std::vector<int>> uneven = {{1, 2, 3, 4}, {1, 5, 9, 30}, {2, 3, 29, 30}, {7, 8, 9, 10}, {1, 2, 3, 4}};
  for (const auto* columns : std::initializer_list<const std::vector<std::vector<int>>*>{&integral, &uneven}) {
    // From estratto every column with a number out counts; from ambo up, only those
    // holding a pair of them.
    for (const std::vector<int>& sorti : {std::vector<int>{1, 2, 3, 4}, std::vector<int>{2, 4}}) {
      for (const int wheel : {kBari, kAllCityWheels}) {
        const SpoglioResult r = RunSpoglio(table, *columns, {wheel, std::nullopt, std::nullopt, sorti, 1});
        double gross = 0;
        std::size_t listed = 0;
        for (int n = 1; n <= table.Count(); ++n) {
          for (int w = 0; w < kCityWheelCount; ++w) {
            if ((wheel != kAllCityWheels && w != wheel) || !table.Drawn(n, w)) continue;
            const auto& out = table.Numbers(n, w);
            for (const int j : sorti) {
              int count = 0;
              double paid = 0;
              for (const auto& column : *columns) {
                int h = 0;
                for (const int x : column) h += std::find(out.begin(), out.end(), x) != out.end();
                if (h < j) continue;
                ++count;
                paid += odds::Payout(j, 4, h, wheel == kAllCityWheels);
              }
              if (count == 0) continue;
              ASSERT_LT(listed, r.wins.size());
              const SpoglioWin& win = r.wins[listed++];
              EXPECT_EQ(win.draw, n);
              EXPECT_EQ(win.wheel, w);
              EXPECT_EQ(win.sorte, j);
              EXPECT_EQ(win.columns, count);
              EXPECT_NEAR(win.gross, paid, 1e-6);
              EXPECT_EQ(WinningColumns(table, *columns, win).size(), static_cast<std::size_t>(count));
              gross += paid;
            }
          }
        }
        EXPECT_EQ(listed, r.wins.size());
        EXPECT_NEAR(r.wonGross, gross, 1e-6);
      }
    }
  }
}

TEST(Spoglio, ProgressOnlyGoesForwardAndCancelStops) {
  std::string bytes;
  DrawNumbersList numbers{};
  for (int w = 0; w < 11; ++w) numbers[w] = {1, 2, 3, 4, 5};
  for (int d = 0; d < 1000; ++d) bytes += MakeRecord("07gen1939", numbers);
  const DrawTable table = DrawTable::FromBytes(bytes);
  std::vector<double> reports;
  const SpoglioResult whole =
      RunSpoglio(table, kColumns, {kBari, std::nullopt, std::nullopt, {1}, 1}, [&](double done) { reports.push_back(done); });
  EXPECT_FALSE(whole.cancelled);
  EXPECT_EQ(whole.draws, 1000);
  ASSERT_GE(reports.size(), 10u);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_EQ(reports.back(), 1.0);

  // Cancelled from the progress callback a tenth of the way: the draws up to there.
  std::atomic<bool> cancel{false};
  const SpoglioResult part = RunSpoglio(
      table, kColumns, {kBari, std::nullopt, std::nullopt, {1}, 1}, [&](double done) { cancel = done >= 0.1; }, &cancel);
  EXPECT_TRUE(part.cancelled);
  EXPECT_GE(part.draws, 100);
  EXPECT_LT(part.draws, 200);
  EXPECT_DOUBLE_EQ(part.spent, 2.0 * part.draws);
}

}  // namespace
