#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "forecast_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

// Wheels by their place in a DrawNumbersList (0-based).
enum { RO = 7 };

class Run : public ForecastTest {
 protected:
  // The draw numbers of the first line of each VERTIBILI group, in grid order.
  std::vector<std::string> GroupDraws() const {
    std::vector<std::string> draws;
    for (int r = 1; r <= static_cast<int>(state.ForecastRowCount); r += 3) draws.emplace_back(result.TextAt(r, 12));
    return draws;
  }
};

}  // namespace

TEST_F(Run, WalksTheRangeInEitherDirectionAndLeavesOutDrawsOutsideTheArchive) {
  WriteVariedArchive(dir.path(), 6);
  struct Case {
    double from, to;
    std::vector<std::string> draws;
  } cases[] = {
      {3, 1, {"3", "2", "1"}}, {1, 3, {"1", "2", "3"}},
      {4, 4, {"4"}},           {2, -3, {"2", "1"}},  // below 1: no lines (the bars reach 0 and less)
      {-2, 2, {"1", "2"}},     {0, 0, {}},
      {5, 9, {"5", "6"}},  // past the last draw: no lines
      {40000, 5, {"6", "5"}},  {-1e9, 1, {"1"}},
  };
  for (const auto& c : cases) {
    state.RangeFrom = c.from;
    state.RangeTo = c.to;
    RunForecast(state, grids, "VERTIBILI", "BARI");
    EXPECT_EQ(GroupDraws(), c.draws) << c.from << " -> " << c.to;
    EXPECT_EQ(static_cast<int>(state.ForecastRowCount), 3 * static_cast<int>(c.draws.size()));
    EXPECT_EQ(static_cast<int>(state.ResultRow), static_cast<int>(state.ForecastRowCount) + 1);
    // Each group's date is its own draw's date.
    for (std::size_t i = 0; i < c.draws.size(); ++i)
      EXPECT_EQ(result.TextAt(1 + 3 * static_cast<int>(i), 0), DateFor(std::stoi(c.draws[i])));
  }
}

namespace {

// VERTIBILI's base for five numbers: the last of the triangle of absolute
// differences, 90 in place of 0.
int VertibiliBase(const std::array<int, 5>& n) {
  int row[5] = {n[0], n[1], n[2], n[3], n[4]};
  for (int size = 5; size > 1; --size)
    for (int i = 0; i + 1 < size; ++i) row[i] = std::abs(row[i] - row[i + 1]);
  return row[0] == 0 ? 90 : row[0];
}

// MAGIC's groups for a draw: one per pair of wheels BARI..VENEZIA sharing a number at
// the same position.
int MagicGroups(const DrawNumbersList& d) {
  int groups = 0;
  for (int x = 0; x < 10; ++x)
    for (int y = x + 1; y < 10; ++y)
      for (int k = 0; k < 5; ++k) groups += d[x][k] == d[y][k];
  return groups;
}

}  // namespace

TEST_F(Run, StateAndGridsAfterARun) {
  WriteVariedArchive(dir.path(), 40);
  state.RangeFrom = 40;
  state.RangeTo = 1;
  RunForecast(state, grids, "VERTIBILI", "ROMA");
  EXPECT_EQ(static_cast<double>(state.MethodCode), 9);
  EXPECT_EQ(static_cast<double>(state.SelectedWheel), 8);
  // 120 lines in work rows 2..121: the grid grew 100 -> 110 -> 120 -> 130.
  EXPECT_EQ(static_cast<int>(state.ForecastRowCount), 120);
  EXPECT_EQ(work.Rows(), 130);
  EXPECT_EQ(result.Rows(), 130);
  EXPECT_EQ(work.TextAt(121, 1), "TUTT");
  EXPECT_EQ(result.TextAt(120, 12), "1");
  // Each group's base comes from ROMA's numbers of its draw, through every difference.
  std::set<int> bases;
  for (int g = 0; g < 40; ++g) {
    const int base = VertibiliBase(VariedDraw(40 - g)[RO]);
    bases.insert(base);
    EXPECT_EQ(result.TextAt(1 + 3 * g, 2), " " + std::to_string(base)) << "draw " << 40 - g;
  }
  EXPECT_GT(bases.size(), 10u);
  // DrawNumbers holds the last draw processed, the one at RangeTo.
  const auto last = VariedDraw(1);
  for (int w = 1; w <= 11; ++w)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(state.DrawNumbers[w][j], last[w - 1][j - 1]);

  // MAGIC writes five lines for every coincidence, and leaves the wheel alone.
  int groups = 0;
  for (int n = 1; n <= 40; ++n) groups += MagicGroups(VariedDraw(n));
  ASSERT_GT(groups, 0);
  RunForecast(state, grids, "MAGIC", "BARI");
  EXPECT_EQ(static_cast<double>(state.MethodCode), 7);
  EXPECT_EQ(static_cast<int>(state.ForecastRowCount), 5 * groups);
  EXPECT_EQ(static_cast<double>(state.SelectedWheel), 8);

  // A second run discards the first one's lines; a MAGIC run over draws without any
  // coincidence writes nothing and leaves the wheel alone.
  WriteDraws(PlainDraws(40));
  for (const char* method : {"MAGIC", "vertibili", "METODO"}) {
    RunForecast(state, grids, method, "BARI");
    EXPECT_EQ(static_cast<double>(state.MethodCode), 7) << method;
    EXPECT_EQ(static_cast<int>(state.ForecastRowCount), 0);
    EXPECT_EQ(work.Rows(), 100);
    EXPECT_EQ(result.Rows(), 100);
    EXPECT_TRUE(work.TextAt(2, 1).empty());
    EXPECT_TRUE(result.TextAt(1, 1).empty());
    EXPECT_EQ(static_cast<double>(state.SelectedWheel), 8);
  }
}

TEST(VariedDraws, FiveDistinctNumbersPerWheelTheSameForTheSameSeed) {
  std::set<int> seen;
  for (int seed = 1; seed <= 200; ++seed) {
    const DrawNumbersList d = VariedDraw(seed);
    EXPECT_EQ(d, VariedDraw(seed));
    for (const auto& wheel : d) {
      const std::set<int> distinct(wheel.begin(), wheel.end());
      EXPECT_EQ(distinct.size(), 5u) << seed;
      for (int n : wheel) {
        EXPECT_TRUE(n >= 1 && n <= 90) << seed;
        seen.insert(n);
      }
    }
  }
  EXPECT_EQ(seen.size(), 90u);
  EXPECT_NE(VariedDraw(1), VariedDraw(12));
}

TEST_F(Run, MagicRunOverCoincidences) {
  auto draws = PlainDraws(5);
  draws[1][0][0] = draws[1][3][0] = 45;  // draw 2: BARI and GENOVA, first number
  draws[3][8][4] = draws[3][9][4] = 90;  // draw 4: TORINO and VENEZIA, fifth number
  WriteDraws(draws);
  state.RangeFrom = 5;
  state.RangeTo = 1;
  RunForecast(state, grids, "MAGIC", "");
  ASSERT_EQ(static_cast<int>(state.ForecastRowCount), 10);
  EXPECT_EQ(Line(result, 1),
            (std::vector<std::string>{DateFor(4), "TO", " 90", "", "", "", "", "", "", "", "", "", "4"}));
  EXPECT_EQ(Line(result, 5), (std::vector<std::string>{"", "VE", "90", "63", "72", "81", "", "", "", "", "", "", "4"}));
  EXPECT_EQ(Line(result, 6),
            (std::vector<std::string>{DateFor(2), "BA", " 22", "", "", "", "", "", "", "", "", "", "2"}));
  EXPECT_EQ(Line(result, 10),
            (std::vector<std::string>{"", "GE", "22", "67", "76", "85", "", "", "", "", "", "", "2"}));
  // The figure lines carry the draw number only in the result grid.
  EXPECT_EQ(work.TextAt(3, 12), "4");
  EXPECT_TRUE(work.TextAt(4, 12).empty());
}

TEST_F(Run, MissingArchiveWritesNoLine) {
  state.RangeFrom = 10;
  state.RangeTo = 1;
  RunForecast(state, grids, "VERTIBILI", "BARI");
  EXPECT_EQ(static_cast<int>(state.ForecastRowCount), 0);
  EXPECT_EQ(result.Rows(), 100);
}
