// The table of forecast lines: how a method appends a line to the work grid, and how
// a run's lines reach the result grid.
#include <algorithm>
#include <memory>
#include <string>

#include "forecast/methods/forecast_engine.hpp"

namespace sortilux {

namespace {

// The work grid's row for the line due: the grid grows by ten rows until it has it.
bool ReachRow(FlexGrid& work, int row) {
  while (!work.SetRow(row)) {
    if (row < 0 || !work.SetRows(work.Rows() + 10)) return false;
  }
  return true;
}

// The lines a line due in row takes its place in: the work grid's own from its first
// row on, or new ones starting at row. Lines the result grid shows too are copied
// before they change.
ForecastLines& LinesForRow(const ProgramState& state, FlexGrid& work, int row) {
  const auto& shown = work.Lines();
  const int first = work.FirstLineRow();
  if (shown && row == first + static_cast<int>(work.LinesShown()) && work.LinesShown() == shown->Size()) {
    return *shown;  // the next line
  }
  if (shown && row >= first && static_cast<std::size_t>(row - first) <= work.LinesShown()) {
    const auto keep = static_cast<std::size_t>(row - first);
    std::shared_ptr<ForecastLines> lines = shown;
    if (keep < lines->Size() && lines.use_count() > 2) lines = std::make_shared<ForecastLines>(*lines);
    lines->Truncate(keep);
    work.ShowLines(lines, first, keep, LineView::kWork);
    return *lines;
  }
  work.ShowLines(std::make_shared<ForecastLines>(LineLabels(state)), row, 0, LineView::kWork);
  return *work.Lines();
}

}  // namespace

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
  if (!ReachRow(work, row)) return;
  for (const LineCell& cell : cells) {
    if (!work.SetCol(cell.col)) continue;
    if (cell.color) work.SetCellForeColor(*cell.color);
    work.SetText(cell.text);
  }
}

std::array<std::string, kLabelCount> LineLabels(const ProgramState& state) {
  std::array<std::string, kLabelCount> labels;
  for (int w = 0; w <= 12; ++w) labels[static_cast<std::size_t>(w)] = WheelLabel(state, w);
  labels[kLabelAll] = "TUTT";
  return labels;
}

std::array<std::string, kLabelCount> DefaultLineLabels() {
  ProgramState state;
  FillWheelNames(state);
  return LineLabels(state);
}


void WriteLine(ProgramState& state, FlexGrid& work, double G, const DrawRecord& record, const LineParts& line) {
  state.ResultRow = state.ResultRow + 1;
  const int row = static_cast<int>(state.ResultRow);
  if (!ReachRow(work, row)) return;
  ForecastLines& lines = LinesForRow(state, work, row);
  lines.Append(G, record, line);
  work.SetLinesShown(lines.Size());
  (void)work.SetCol(line.count > 0 ? 1 + line.count : 1);
}

void CopyToResultGrid(ProgramState& state, ForecastGrids grids) {
  FlexGrid& work = grids.work;
  FlexGrid& result = grids.result;
  (void)result.SetRows(1);
  (void)result.SetRows(work.Rows());
  (void)result.SetFixedRows(1);
  const int lineCount = static_cast<int>(state.ForecastRowCount);
  if (work.Lines() && work.FirstLineRow() == 2) {
    // The run's lines: shown by both grids, each as it shows them.
    result.ShowLines(work.Lines(), 1, static_cast<std::size_t>(std::max(lineCount, 0)), LineView::kResult);
    const int last = static_cast<int>(result.LinesShown());
    if (last > 0 && work.SetRow(last + 1) && result.SetRow(last)) (void)(work.SetCol(12) && result.SetCol(12));
    return;
  }

  std::string carriedWheel;
  std::string carriedDraw;
  for (int g = 1; g <= lineCount; ++g) {
    if (!work.SetRow(g + 1) || !result.SetRow(g)) continue;
    for (int c = 0; c <= 12; ++c) {
      (void)work.SetCol(c);
      (void)result.SetCol(c);
      result.SetCellForeColor(c == 0 ? kBlue : kGreen);
      const std::string text(work.TextAt(g + 1, c));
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
