#include <gtest/gtest.h>

#include <string>

#include "forecast/flex_grid.hpp"

using namespace sortilux;

TEST(FlexGrid, SelectingAMissingRowFailsAndKeepsTheCurrentRow) {
  FlexGrid grid(100, 20);
  ASSERT_TRUE(grid.SetRow(42));
  for (int bad : {100, 101, -1}) {
    EXPECT_FALSE(grid.SetRow(bad)) << bad;
    EXPECT_EQ(grid.Row(), 42) << bad;
  }
  ASSERT_TRUE(grid.SetCol(7));
  EXPECT_FALSE(grid.SetCol(20));
  EXPECT_EQ(grid.Col(), 7);

  // Growing by ten rows makes the same selection work.
  ASSERT_TRUE(grid.SetRows(grid.Rows() + 10));
  EXPECT_EQ(grid.Rows(), 110);
  EXPECT_TRUE(grid.SetRow(100));
  EXPECT_EQ(grid.Row(), 100);
  EXPECT_TRUE(grid.TextAt(100, 7).empty());
  EXPECT_FALSE(grid.SetRow(110));
}

TEST(FlexGrid, CellsKeepTheirTextAndColour) {
  FlexGrid grid(5, 20);
  const std::string longText = "a text longer than the inline store of a cell";
  // Every column of one row, written in an order that is not the column order.
  for (int c : {12, 0, 1, 19, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}) {
    ASSERT_TRUE(grid.SetRow(2) && grid.SetCol(c));
    if (c % 3 == 0) grid.SetCellForeColor(Rgb{static_cast<std::uint8_t>(c), 180, 0});
    grid.SetText(c == 19 ? longText : "c" + std::to_string(c));
  }
  for (int c = 0; c < 20; ++c) {
    EXPECT_EQ(grid.TextAt(2, c), c == 19 ? longText : "c" + std::to_string(c));
    EXPECT_EQ(grid.ColorAt(2, c).has_value(), c % 3 == 0) << c;
    if (c % 3 == 0) {
      EXPECT_EQ(*grid.ColorAt(2, c), (Rgb{static_cast<std::uint8_t>(c), 180, 0}));
    }
  }
  // Current-cell access, overwriting (long by short and back), a colour without text.
  ASSERT_TRUE(grid.SetRow(2) && grid.SetCol(19));
  EXPECT_EQ(grid.Text(), longText);
  grid.SetText("short");
  EXPECT_EQ(grid.Text(), "short");
  grid.SetText(longText + "!");
  EXPECT_EQ(grid.Text(), longText + "!");
  grid.SetText("");
  EXPECT_EQ(grid.Text(), "");
  ASSERT_TRUE(grid.SetRow(3) && grid.SetCol(4));
  grid.SetCellForeColor(Rgb{255, 0, 0});
  EXPECT_EQ(grid.Text(), "");
  EXPECT_EQ(grid.CellForeColor(), (Rgb{255, 0, 0}));
  EXPECT_FALSE(grid.ColorAt(3, 5).has_value());
  EXPECT_TRUE(grid.TextAt(4, 4).empty());
  EXPECT_TRUE(grid.TextAt(99, 4).empty());  // outside the grid
}

TEST(FlexGrid, DroppingRowsClearsTextsAndColours) {
  FlexGrid grid(200, 20);
  ASSERT_TRUE(grid.SetFixedRows(1));
  ASSERT_TRUE(grid.SetRow(0) && grid.SetCol(0));
  grid.SetText("DATA");
  for (int r = 1; r < 200; ++r) {
    ASSERT_TRUE(grid.SetRow(r) && grid.SetCol(r % 20));
    grid.SetCellForeColor(Rgb{0, 0, 255});
    grid.SetText(r % 2 ? "x" : "a long text kept on the side");
  }
  ASSERT_TRUE(grid.SetRows(1));
  EXPECT_EQ(grid.Row(), 0);
  ASSERT_TRUE(grid.SetRows(100));
  EXPECT_EQ(grid.Rows(), 100);
  EXPECT_EQ(grid.TextAt(0, 0), "DATA");  // the heading row stays
  for (int r = 1; r < 100; ++r) {
    for (int c = 0; c < 20; ++c) {
      EXPECT_TRUE(grid.TextAt(r, c).empty()) << r << "," << c;
      EXPECT_FALSE(grid.ColorAt(r, c).has_value()) << r << "," << c;
    }
  }
  // A row count below the fixed rows, or below 1, is refused.
  EXPECT_FALSE(grid.SetRows(0));
  EXPECT_TRUE(grid.SetFixedRows(1));
  EXPECT_FALSE(grid.SetFixedRows(101));
  EXPECT_EQ(grid.Rows(), 100);
}

TEST(FlexGrid, Widths) {
  FlexGrid grid(2, 20);
  EXPECT_EQ(grid.ColWidth(5), FlexGrid::kDesignColWidth);
  grid.SetColWidth(5, 1);
  EXPECT_EQ(grid.ColWidth(5), 1);
}

TEST(FlexGrid, StorageOfDroppedRowsIsReusedWithoutTouchingOtherRows) {
  FlexGrid grid(200, 20);
  auto text = [](int r, int c) { return std::to_string(r * 100 + c); };
  // Column by column, so that rows take their storage in turns.
  auto fill = [&](int from, int to, int cols) {
    for (int c = 0; c < cols; ++c)
      for (int r = from; r < to; ++r) {
        ASSERT_TRUE(grid.SetRow(r) && grid.SetCol(c));
        grid.SetText(text(r, c));
      }
  };
  fill(1, 200, 5);
  // Dropping a quarter of the rows, then growing and filling them wider than before.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(grid.SetRows(150));
    ASSERT_TRUE(grid.SetRows(200));
    for (int r = 150; r < 200; ++r) EXPECT_TRUE(grid.TextAt(r, 0).empty()) << r;
    fill(150, 200, 5 + 7 * round);
    fill(100, 110, 20);  // rows that stay grow too
  }
  for (int r = 1; r < 200; ++r) {
    const int cols = r >= 150 ? 19 : r >= 100 && r < 110 ? 20 : 5;
    for (int c = 0; c < 20; ++c) EXPECT_EQ(grid.TextAt(r, c), c < cols ? text(r, c) : "") << r << "," << c;
  }
}
