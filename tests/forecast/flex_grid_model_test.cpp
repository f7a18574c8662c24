/*
 * Checks that FlexGridModel presents a FlexGrid as a Qt item model. Row and column counts follow
 * the grid, and each Change call applies its lambda to the grid and emits exactly one model reset.
 * Cells report text, foreground colour and alignment by column, and row 0's text serves as the
 * horizontal header. QAbstractItemModelTester in Fatal mode aborts on any inconsistent model
 * answer.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>

#include "forecast/flex_grid_model.hpp"
#include "forecast/methods/forecast_engine.hpp"

using namespace sortilux;

TEST(FlexGridModel, ShowsItsGridAndResetsOnceAroundEachChange) {
  FlexGridModel model(MakeForecastGrid());
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  EXPECT_EQ(model.rowCount(), kForecastGridRows);
  EXPECT_EQ(model.columnCount(), kForecastGridCols);

  model.Change([](FlexGrid& grid) {
    ASSERT_TRUE(grid.SetRow(0) && grid.SetCol(1));
    grid.SetText("Ruota");
    ASSERT_TRUE(grid.SetRows(230) && grid.SetRow(225) && grid.SetCol(2));
    grid.SetCellForeColor(kGreen);
    grid.SetText(" 13");
    ASSERT_TRUE(grid.SetCol(1));
    grid.SetText("RO");
  });
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(model.rowCount(), 230);
  EXPECT_EQ(model.index(225, 2).data().toString(), " 13");
  EXPECT_EQ(model.index(225, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 180, 0));
  EXPECT_EQ(model.index(225, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignVCenter | Qt::AlignRight);
  EXPECT_EQ(model.index(225, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignVCenter | Qt::AlignLeft);
  // A cell that was never given text returns no display value at all, not an empty string.
  EXPECT_FALSE(model.index(225, 3).data().isValid());
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Ruota");

  // Shrinking drops the rows and what they held.
  model.Change([](FlexGrid& grid) { ASSERT_TRUE(grid.SetRows(5)); });
  EXPECT_EQ(resets.count(), 2);
  EXPECT_EQ(model.rowCount(), 5);
  EXPECT_EQ(model.Grid().Rows(), 5);
}
