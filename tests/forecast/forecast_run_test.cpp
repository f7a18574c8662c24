#include <gtest/gtest.h>

#include "forecast_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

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
  WriteGeneratedArchive(dir.path(), 6);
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

TEST_F(Run, StateAndGridsAfterARun) {
  WriteGeneratedArchive(dir.path(), 40);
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
  // DrawNumbers holds the last draw processed, the one at RangeTo.
  const auto last = PlainDraw(1);
  for (int w = 1; w <= 11; ++w)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(state.DrawNumbers[w][j], last[w - 1][j - 1]);

  // A second run discards the first one's lines; a MAGIC run over draws without any
  // coincidence writes nothing and leaves the wheel alone.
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
