// The forecast window's load handler and the range bars' change handlers.
#include <algorithm>
#include <limits>

#include "archive/numbers.hpp"
#include "forecast/forecast_window_logic.hpp"

namespace sortilux {

namespace {

// The row is always set; the heading is written only when the grid accepts the column, so a column
// outside the grid is skipped silently.
void SetHeading(FlexGrid& grid, int col, std::string_view text) {
  (void)grid.SetRow(0);
  if (grid.SetCol(col)) grid.SetText(text);
}

// The date of draw n, or an empty text when it cannot be read.
std::string DateOfDraw(const ProgramState& state, std::int64_t n) {
  // The archive is opened and closed on every call, so each bar move reads one record from the
  // file.
  DrawArchive archive(state.ArchiveFile());
  if (!archive.OpenArchive()) return {};
  const auto record = archive.ReadDrawRecord(n);
  archive.CloseArchive();
  // A missing record, like an archive that will not open, gives an empty date.
  return record ? DrawDate(*record) : std::string();
}

// Negative counts become 0 and values beyond int become INT_MAX. Example: 60 draws minus 104 gives
// -44, clamped to 0.
int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

}  // namespace

ForecastWindowLoad BeginForecastWindowLoad(ProgramState& state, ForecastGrids grids) {
  ForecastWindowLoad load;
  // A missing folder counts as an archive of 0 draws.
  const LatestDraw newest = ReadLatestDraw(state.ArchiveFile());
  state.DrawCount = newest.count;
  const std::int64_t latest = RoundHalfEven(state.DrawCount);
  if (newest.record) load.latestDate = DrawDate(*newest.record);

  FlexGrid& g3 = grids.result;
  // A width of -1 leaves that column as it is (columns 5 and 19); columns 6..12 are narrowed to 1.
  const int widths3[20] = {1000, 400, 400, 400, 400, -1, 1, 1, 1, 1, 1, 1, 1, 400, 400, 1000, 300, 300, 300, -1};
  for (int c = 0; c < 20; ++c) {
    if (widths3[c] >= 0) g3.SetColWidth(c, widths3[c]);
  }
  grids.work.SetColWidth(0, 1200);
  SetHeading(g3, 0, "Data");
  SetHeading(g3, 1, "Ruota");
  SetHeading(g3, 2, "Prev");
  SetHeading(g3, 12, "Estr.");

  load.fromPosition = ClampToInt(latest);
  // With 5000 draws the "A :" bar goes to 4896.
  load.toPosition = ClampToInt(RoundHalfEven(state.DrawCount - 104));
  load.barMaximum = ClampToInt(latest);
  return load;
}

std::string RangeFromChanged(ProgramState& state, int position) {
  state.RangeFrom = position;
  // RangeFrom keeps a position of 0, but the label shows draw 1.
  return DateOfDraw(state, std::max(position, 1));
}

std::string RangeToChanged(ProgramState& state, int position) {
  state.RangeTo = std::max(position, 1);
  return DateOfDraw(state, RoundHalfEven(state.RangeTo));
}

void FinishForecastWindowLoad(ProgramState& state, ForecastGrids grids) {
  // These overwrite what the bar handlers set: RangeFrom is the latest draw and RangeTo one draw
  // below the "A :" bar, negative for archives of fewer than 105 draws.
  state.RangeFrom = state.DrawCount.Num();
  state.RangeTo = state.DrawCount - 105;

  FlexGrid& g2 = grids.work;
  for (int c = 1; c <= 11; ++c) g2.SetColWidth(c, 400);
  // Set after the loop, so columns 1 and 10 end up wider than the others.
  g2.SetColWidth(1, 600);
  g2.SetColWidth(10, 1000);
  const char* headings[] = {"DATA", "Ruota", "I", "II", "IV", "V", "VI"};
  for (int c = 0; c < 7; ++c) SetHeading(g2, c, headings[c]);

  FillWheelNames(state);
}

ForecastWindowView LoadForecastWindow(ProgramState& state, ForecastGrids grids) {
  ForecastWindowView view;
  // Same order as the window: Begin, both bar handlers, then Finish, which must come last because
  // it resets the range they set.
  view.load = BeginForecastWindowLoad(state, grids);
  RangeFromChanged(state, view.load.fromPosition);
  RangeToChanged(state, view.load.toPosition);
  FinishForecastWindowLoad(state, grids);
  return view;
}

}  // namespace sortilux
