// The table of forecast lines: how a method appends a line to the work grid, and how
// a run's lines reach the result grid.
#include <string>

#include "forecast/methods/forecast_engine.hpp"

namespace sortilux {

FlexGrid MakeForecastGrid() {
  FlexGrid grid(kForecastGridRows, kForecastGridCols);
  (void)grid.SetFixedRows(1);
  (void)grid.SetRow(1);
  return grid;
}

void WriteResultLine(ProgramState& state, FlexGrid& work, std::initializer_list<LineCell> cells) {
  state.ResultRow = state.ResultRow + 1;
  const int row = static_cast<int>(state.ResultRow);
  // The work grid grows by ten rows whenever a line is due in a row it does not have.
  while (!work.SetRow(row)) {
    if (row < 0 || !work.SetRows(work.Rows() + 10)) return;
  }
  for (const LineCell& cell : cells) {
    if (!work.SetCol(cell.col)) continue;
    if (cell.color) work.SetCellForeColor(*cell.color);
    work.SetText(cell.text);
  }
}

void CopyToResultGrid(ProgramState& state, ForecastGrids grids) {
  FlexGrid& work = grids.work;
  FlexGrid& result = grids.result;
  (void)result.SetRows(1);
  (void)result.SetRows(work.Rows());
  (void)result.SetFixedRows(1);

  std::string carriedWheel;
  std::string carriedDraw;
  const int lines = static_cast<int>(state.ForecastRowCount);
  for (int g = 1; g <= lines; ++g) {
    if (!work.SetRow(g + 1) || !result.SetRow(g)) continue;
    for (int c = 0; c <= 12; ++c) {
      (void)work.SetCol(c);
      (void)result.SetCol(c);
      result.SetCellForeColor(c == 0 ? kBlue : kGreen);
      const std::string_view text = work.TextAt(g + 1, c);
      if (c == 1 && !text.empty()) carriedWheel.assign(text);
      if (c == 12 && !text.empty()) carriedDraw.assign(text);
      const bool resultEmpty = result.TextAt(g, c).empty();
      if (c == 1 && resultEmpty) {
        result.SetText(carriedWheel);
      } else if (c == 12 && resultEmpty) {
        result.SetText(carriedDraw);
      } else {
        result.SetText(text);
      }
    }
  }
}

}  // namespace sortilux
