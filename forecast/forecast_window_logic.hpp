// What the forecast window's handlers do, without the widgets: the load handler, the
// two range bars, ESCI and CONTROLLO. The window calls these and shows the texts they
// return; the command-line tool calls them the same way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "archive/draw_archive.hpp"
#include "archive/numbers.hpp"
#include "archive/program_state.hpp"
#include "forecast/methods/forecast_engine.hpp"

namespace sortilux {

// Places of the result panel's left edge, in 1/1440 inch: out of view when the window
// opens, in view after a check, out of view after ESCI.
inline constexpr int kPanelLeftAtLoad = 8000;
inline constexpr int kPanelLeftShown = 0;
inline constexpr int kPanelLeftAfterExit = 7000;

// The first part of the load handler: counts the draws (DrawCount), sets up both
// grids' widths and grid3's headings, and tells where the bars go.
struct ForecastWindowLoad {
  std::string latestDate;  // shown by both labels before the bars move
  int fromPosition = 0;    // "DA :" bar: the latest draw
  int toPosition = 0;      // "A :" bar: 104 draws before it, not below 0
  int barMaximum = 0;      // both bars' maximum, once they are placed
};
ForecastWindowLoad BeginForecastWindowLoad(ProgramState& state, ForecastGrids grids);

// Change handlers of the bars: set RangeFrom / RangeTo from the position and return
// the date text of the draw under the bar. "A :" never goes below draw 1; "DA :" at 0
// sets RangeFrom to 0 and shows draw 1, like "A :". A draw that cannot be read (no
// archive, an empty one) shows an empty text.
std::string RangeFromChanged(ProgramState& state, int position);
std::string RangeToChanged(ProgramState& state, int position);

// The last part of the load handler, after the bars are placed: RangeFrom is the latest
// draw and RangeTo 105 draws before it (one below the "A :" bar), Grid2's widths and
// headings, WheelNames.
void FinishForecastWindowLoad(ProgramState& state, ForecastGrids grids);

// The whole load handler in order, as the window runs it (the bars' handlers run for
// both bars). An archive of fewer than 105 draws, an empty one or a missing archive
// folder load like any other: the "A :" bar stops at 0 and shows draw 1, and a run then
// leaves out the draw numbers below 1.
struct ForecastWindowView {
  ForecastWindowLoad load;
};
ForecastWindowView LoadForecastWindow(ProgramState& state, ForecastGrids grids);

// CONTROLLO: tries every line of the result grid against the ten draws after its own,
// marks the result columns, counts the forecasts (groups) and the ones won, and returns
// what the result panel shows.
struct CheckOutcome {
  std::string played;   // Label10, under "GIOCATE": PlayedCount as signed text
  std::string won;      // Label8, under "VINTE": wins as signed text
  std::string percent;  // Label11, under "%": "###.##" of the win percentage and " %"
  // The panel slides into view whenever at least one line was checked.
  bool showPanel = false;
  // The archive's draws the check read, for the report on the same marks.
  std::shared_ptr<const CheckedDraws> draws;
};
// The check of lines 0..count-1 of a run (the marks go into the lines).
CheckOutcome CheckForecasts(ProgramState& state, ForecastLines& lines, std::size_t count, const Separators& separators);
// The check of the lines the result grid shows, ForecastRowCount of them: a run's, or
// lines written into it as texts.
CheckOutcome CheckForecasts(ProgramState& state, FlexGrid& result, const Separators& separators);
// The same on the window's pair of grids; only the result grid changes.
inline CheckOutcome CheckForecasts(ProgramState& state, ForecastGrids grids, const Separators& separators) {
  return CheckForecasts(state, grids.result, separators);
}

}  // namespace sortilux
