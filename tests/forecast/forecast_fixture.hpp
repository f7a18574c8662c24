// Shared set-up of the forecast tests: a program folder of its own, the program state
// with the wheel names loaded, the two grids, and ways to write and read whole lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/program_state.hpp"
#include "forecast/flex_grid.hpp"
#include "forecast/forecast_window_logic.hpp"
#include "forecast/methods/forecast_engine.hpp"
#include "test_support.hpp"

namespace sortilux::testing {

class ForecastTest : public ::testing::Test {
 protected:
  ForecastTest() {
    state.ProgramFolder = dir.path();
    FillWheelNames(state);
  }

  // Texts of columns 0..lastCol of a row; trailing empty cells are dropped so that
  // expectations list only what a line writes.
  static std::vector<std::string> Line(const FlexGrid& grid, int row, int lastCol = 19) {
    std::vector<std::string> texts;
    for (int c = 0; c <= lastCol; ++c) texts.emplace_back(grid.TextAt(row, c));
    while (!texts.empty() && texts.back().empty()) texts.pop_back();
    return texts;
  }

  // Writes a forecast line (columns 0.. of the given texts) into a grid row.
  static void PutLine(FlexGrid& grid, int row, const std::vector<std::string>& texts) {
    ASSERT_TRUE(grid.SetRow(row));
    for (int c = 0; c < static_cast<int>(texts.size()); ++c) {
      if (texts[c].empty()) continue;
      ASSERT_TRUE(grid.SetCol(c));
      grid.SetText(texts[c]);
    }
  }

  // A record whose date text is the draw's own and whose numbers are plain.
  static DrawRecord Record(const std::string& date) {
    const std::string bytes = MakeRecord(date, PlainDraw(0));
    DrawRecord r;
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin());
    return r;
  }

  // Draws 1..n with plain numbers (no coincidence anywhere), to change before writing.
  static std::vector<DrawNumbersList> PlainDraws(int n) {
    std::vector<DrawNumbersList> draws;
    for (int i = 1; i <= n; ++i) draws.push_back(PlainDraw(i));
    return draws;
  }
  // Writes the draws as this test's archive, draw i dated DateFor(i).
  void WriteDraws(const std::vector<DrawNumbersList>& draws) {
    std::vector<std::string> records;
    for (std::size_t i = 0; i < draws.size(); ++i)
      records.push_back(MakeRecord(DateFor(static_cast<int>(i) + 1), draws[i]));
    WriteArchive(dir.path(), records);
  }

  TempDir dir;
  ProgramState state;
  FlexGrid work = MakeForecastGrid();
  FlexGrid result = MakeForecastGrid();
  ForecastGrids grids{work, result};
};

}  // namespace sortilux::testing
