#include <gtest/gtest.h>

#include "archive/numbers.hpp"
#include "forecast/check_report.hpp"
#include "forecast_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

class TypedLines : public ForecastTest {
 protected:
  // A MAGIC run over an archive that varies like a real one.
  void Run(ProgramState& s, ForecastGrids g) {
    s.ProgramFolder = dir.path();
    FillWheelNames(s);
    s.RangeFrom = 300;
    s.RangeTo = 1;
    RunForecast(s, g, "MAGIC", "BARI");
  }
  // The marks the result grid shows, rows 1..lines.
  static std::vector<std::vector<std::string>> Marks(const FlexGrid& grid, int lines) {
    std::vector<std::vector<std::string>> marks;
    for (int r = 1; r <= lines; ++r) {
      marks.emplace_back();
      for (int c = 13; c < kForecastGridCols; ++c) marks.back().emplace_back(grid.TextAt(r, c));
    }
    return marks;
  }
};

}  // namespace

TEST_F(TypedLines, TheCheckReadsTheLinesNotTheGridsTexts) {
  WriteVariedArchive(dir.path(), 320);
  Run(state, grids);
  const int lines = static_cast<int>(state.ForecastRowCount);
  ASSERT_GT(lines, 100);

  // The same run shown by a grid whose line cells say something else altogether.
  ProgramState other;
  FlexGrid otherWork = MakeForecastGrid(), shown = MakeForecastGrid();
  Run(other, {otherWork, shown});
  for (int r = 1; r <= lines; ++r) {
    ASSERT_TRUE(shown.SetRow(r));
    for (int c = 0; c <= 12; ++c) {
      ASSERT_TRUE(shown.SetCol(c));
      shown.SetText(c == 1 ? "NZ" : c == 0 ? "" : "1");
    }
  }

  const CheckOutcome want = CheckForecasts(state, grids, ItalianSeparators());
  const CheckOutcome got = CheckForecasts(other, {otherWork, shown}, ItalianSeparators());
  EXPECT_EQ(got.played, want.played);
  EXPECT_EQ(got.won, want.won);
  EXPECT_EQ(got.percent, want.percent);
  EXPECT_EQ(Marks(shown, lines), Marks(result, lines));
  EXPECT_EQ(shown.TextAt(7, 2), "1");  // the cells keep what was written there

  const CheckReport a = ComputeGridCheckReport(result, lines, *want.draws);
  const CheckReport b = ComputeGridCheckReport(shown, lines, *got.draws);
  EXPECT_GT(a.played, 10);
  EXPECT_GT(a.won, 0);
  EXPECT_EQ(b.played, a.played);
  EXPECT_EQ(b.won, a.won);
  EXPECT_EQ(b.pending, a.pending);
  EXPECT_EQ(b.expectedWins, a.expectedWins);
  EXPECT_EQ(b.z, a.z);
  EXPECT_EQ(b.money.spent, a.money.spent);
  EXPECT_EQ(b.money.wonGross, a.money.wonGross);

  // Without any grid: the lines themselves give the same.
  ProgramState bare;
  FlexGrid bareWork = MakeForecastGrid(), bareResult = MakeForecastGrid();
  Run(bare, {bareWork, bareResult});
  ForecastLines& typed = *bareResult.Lines();
  const CheckOutcome direct = CheckForecasts(bare, typed, static_cast<std::size_t>(lines), ItalianSeparators());
  EXPECT_EQ(direct.won, want.won);
  EXPECT_EQ(ComputeCheckReport(typed, static_cast<std::size_t>(lines), *direct.draws).expectedWins, a.expectedWins);
}

TEST_F(TypedLines, ARunsLinesAreHeldOnceAndWriteNoCells) {
  WriteVariedArchive(dir.path(), 320);
  Run(state, grids);
  const int lines = static_cast<int>(state.ForecastRowCount);
  ASSERT_GT(lines, 0);
  // Both grids show the one set of lines; no line cell is stored as text.
  ASSERT_TRUE(result.Lines());
  EXPECT_EQ(work.Lines(), result.Lines());
  EXPECT_EQ(result.Lines()->Size(), static_cast<std::size_t>(lines));
  for (int r = 1; r < result.Rows(); ++r) {
    EXPECT_FALSE(result.HasOwnCells(r)) << r;
    EXPECT_FALSE(work.HasOwnCells(r + 1)) << r;
  }
  // A run that makes no line shows none.
  state.RangeFrom = 0;
  state.RangeTo = 0;
  RunForecast(state, grids, "MAGIC", "BARI");
  EXPECT_FALSE(result.Lines());
  EXPECT_EQ(result.TextAt(1, 1), "");
}
