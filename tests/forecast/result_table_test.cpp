/*
 * Tests how result lines are written into the work grid and then copied to the result grid. Each
 * WriteResultLine call writes at the next work-grid row after state.ResultRow and grows the grid
 * in steps of ten when that row is past the end. CopyToResultGrid then takes
 * state.ForecastRowCount lines starting at work row 2, shifts them up by one row, repaints them,
 * and fills in any missing wheel label and draw number.
 */
#include <gtest/gtest.h>

#include "forecast_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {
using Lines = std::vector<std::vector<std::string>>;
}

TEST_F(ForecastTest, WorkGridGrowsByTenWhenALineIsDue) {
  (void)work.SetRows(1);
  (void)work.SetRows(100);
  // With ResultRow at 1, the first line lands on row 2.
  state.ResultRow = 1;
  // Rows 0..99: lines 1..98 fit (rows 2..99); the 99th goes to row 100, which makes
  // the grid 110 rows; every further ten lines add ten rows.
  struct Step {
    int line, rows;
  } steps[] = {{98, 100}, {99, 110}, {108, 110}, {109, 120}, {118, 120}, {119, 130}};
  int written = 0;
  for (const auto& s : steps) {
    while (written < s.line) {
      ++written;
      const std::string n = std::to_string(written);
      WriteResultLine(state, work, {{1, kGreen, "BA"}, {2, kGreen, n}});
    }
    EXPECT_EQ(work.Rows(), s.rows) << "after line " << s.line;
    EXPECT_EQ(work.Row(), s.line + 1);
    EXPECT_EQ(work.TextAt(s.line + 1, 2), std::to_string(s.line));
  }
  // After 119 lines, ResultRow is the row of the last line: 119 + 1 = 120.
  EXPECT_EQ(static_cast<int>(state.ResultRow), 120);
}

TEST_F(ForecastTest, CopyCarriesWheelAndDrawNumberToEveryLine) {
  // The result grid's old content goes.
  PutLine(result, 150, {"old", "XX", "1"});
  (void)work.SetRows(1);
  (void)work.SetRows(100);
  state.ResultRow = 1;
  // A VERTIBILI group of draw 7800 and a MAGIC group of draw 7799 (lines as written).
  WriteResultLine(state, work,
                  {{12, std::nullopt, "7800"}, {0, kBlue, "13mar2010"}, {1, kGreen, "RO"}, {2, kGreen, " 13"}});
  // This line has no column-12 cell, yet the expected copy shows 7800, carried over from the line
  // above.
  WriteResultLine(state, work, {{1, kGreen, "RO"}, {2, kGreen, " 31"}});
  WriteResultLine(state, work, {{1, kGreen, "TUTT"}, {2, kGreen, "13"}, {3, kGreen, "31"}, {4, kGreen, "58"}});
  WriteResultLine(state, work,
                  {{12, std::nullopt, "7799"}, {0, kBlue, "11mar2010"}, {1, kGreen, "MI"}, {2, kGreen, " 22"}});
  WriteResultLine(state, work, {{12, std::nullopt, "7799"}, {1, kGreen, "RO"}, {2, kGreen, " 22"}});
  WriteResultLine(state, work,
                  {{1, kGreen, "RO"}, {2, kGreen, "22"}, {3, kGreen, "4"}, {4, kGreen, "13"}, {5, kGreen, "31"}});
  // A follow-up line without a wheel label takes the last one seen.
  WriteResultLine(state, work, {{2, kGreen, "40"}});
  // ResultRow started at 1, so after seven lines it is 8, and 8 - 1 = 7 lines are copied.
  state.ForecastRowCount = state.ResultRow - 1;
  CopyToResultGrid(state, grids);

  const Lines expected = {
      {"13mar2010", "RO", " 13", "", "", "", "", "", "", "", "", "", "7800"},
      {"", "RO", " 31", "", "", "", "", "", "", "", "", "", "7800"},
      {"", "TUTT", "13", "31", "58", "", "", "", "", "", "", "", "7800"},
      {"11mar2010", "MI", " 22", "", "", "", "", "", "", "", "", "", "7799"},
      {"", "RO", " 22", "", "", "", "", "", "", "", "", "", "7799"},
      {"", "RO", "22", "4", "13", "31", "", "", "", "", "", "", "7799"},
      {"", "RO", "40", "", "", "", "", "", "", "", "", "", "7799"},
  };
  for (int g = 1; g <= 7; ++g) {
    EXPECT_EQ(Line(result, g), expected[g - 1]) << "line " << g;
    // Every copied cell is repainted: column 0 blue, columns 1 to 12 green, even empty ones and
    // the draw number written with no colour.
    for (int c = 0; c <= 12; ++c) EXPECT_EQ(result.ColorAt(g, c), c == 0 ? kBlue : kGreen) << g << "," << c;
    EXPECT_FALSE(result.ColorAt(g, 13).has_value());
  }
  // The result grid takes the work grid's row count.
  EXPECT_EQ(result.Rows(), work.Rows());
  EXPECT_EQ(result.FixedRows(), 1);
  for (int r = 8; r < result.Rows(); ++r) {
    EXPECT_TRUE(Line(result, r).empty()) << r;
    EXPECT_FALSE(result.ColorAt(r, 0).has_value()) << r;
  }
}

// With no lines, the copy still sizes the result grid to match the work grid and clears its old
// content.
TEST_F(ForecastTest, CopyOfARunWithoutLines) {
  PutLine(result, 3, {"old", "XX", "1"});
  (void)work.SetRows(1);
  (void)work.SetRows(130);
  state.ForecastRowCount = 0;
  CopyToResultGrid(state, grids);
  EXPECT_EQ(result.Rows(), 130);
  for (int r = 1; r < 130; ++r) EXPECT_TRUE(Line(result, r).empty());
}
