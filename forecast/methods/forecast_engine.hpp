// The forecast engine: the run, the two methods and the table of forecast lines.
// Plain C++, no widgets; the forecast window and the command-line tool both drive it.
//
// API in short (everything works on one ProgramState and the two grids):
//
//   FlexGrid work = MakeForecastGrid(), result = MakeForecastGrid();
//   ForecastGrids grids{work, result};                      // Grid2, grid3
//   LoadForecastWindow(state, grids);                       // the window's load handler
//                                                           // (forecast/forecast_window_logic.hpp)
//   state.RangeFrom = ...; state.RangeTo = ...;             // or RangeFromChanged / RangeToChanged
//   RunForecast(state, grids, "VERTIBILI" or "MAGIC", wheelText);
//   CheckOutcome out = CheckForecasts(state, grids, separators);  // CONTROLLO
//
// A run leaves MethodCode, ForecastRowCount and its typed lines (forecast_lines.hpp),
// shown by the work grid from row 2 and by the result grid in rows 1..ForecastRowCount;
// the check marks them (columns 13 to 19) and returns the label texts.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "archive/draw_archive.hpp"
#include "archive/program_state.hpp"
#include "forecast/flex_grid.hpp"
#include "forecast/forecast_lines.hpp"

namespace sortilux {

// The forecast window's two grids: the work grid Grid2, where a run writes, and the
// result grid grid3, which the check reads and marks.
struct ForecastGrids {
  FlexGrid& work;
  FlexGrid& result;
};

inline constexpr int kForecastGridRows = 200;
inline constexpr int kForecastGridCols = 20;

// A grid as the window creates it: 200 rows, 20 columns, one fixed heading row.
FlexGrid MakeForecastGrid();

inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kGreen{0, 180, 0};
inline constexpr Rgb kRed{255, 0, 0};

inline constexpr int kMethodVertibili = 9;
inline constexpr int kMethodMagic = 7;

// The wheel names as the forecast window stores them in WheelNames: entries 1 to 11
// padded to 9 characters, 12 "TUTT", 0 empty.
const std::array<std::string, 13>& WheelNameTexts();
void FillWheelNames(ProgramState& state);

// The two-letter label of a wheel: the first two characters of WheelNames(wheel),
// "NZ" for NAZIONALE (11).
std::string WheelLabel(const ProgramState& state, int wheel);

// One cell of a forecast line: its column, its text colour (none: left as it is) and
// its text.
struct LineCell {
  int col;
  std::optional<Rgb> color;
  std::string_view text;
};

// Appends a line written as texts to the work grid: ResultRow + 1 becomes the current
// row (the grid grows by 10 rows when that row does not exist yet), then the cells are
// written in the given order.
void WriteResultLine(ProgramState& state, FlexGrid& work, std::initializer_list<LineCell> cells);

// The labels a run's lines are shown with: WheelLabel of wheels 0..12, "TUTT", "".
std::array<std::string, kLabelCount> LineLabels(const ProgramState& state);
// The same for the wheel names the forecast window loads.
std::array<std::string, kLabelCount> DefaultLineLabels();

// Appends a method's line of draw G (record: its date) to the lines the work grid
// shows: ResultRow + 1 becomes its row and the current row, the grid growing by 10 rows
// as for WriteResultLine. A line due in a row the work grid already shows a line in
// replaces it and the lines after it.
void WriteLine(ProgramState& state, FlexGrid& work, double G, const DrawRecord& record, const LineParts& line);

// Shows lines 1..ForecastRowCount of the work grid (rows 2...) in the result grid
// (rows 1...), with the wheel label (column 1) and the draw number (column 12) carried
// down to the follow-up lines of each group. The run's lines are shared by both grids;
// lines written as texts are copied cell by cell.
void CopyToResultGrid(ProgramState& state, ForecastGrids grids);

// The reversed-digit partner of a base 0..89 (0 gives 9, 9 gives 90).
double VertibilePartner(double base);

// VERTIBILI for draw G, whose numbers are in DrawNumbers: three lines for the wheel
// SelectedWheel (12 or above works on 11 and stores 11).
void VertibiliStep(ProgramState& state, FlexGrid& work, double G, const DrawRecord& record);

// The figure of h: its digit sum reduced once by 9 (1..9 for h in 1..90).
double FigureOf(double h);

// MAGIC for draw G, whose numbers are in DrawNumbers: five lines for every number
// drawn at the same position on two of the wheels BARI..VENEZIA.
void MagicStep(ProgramState& state, FlexGrid& work, double G, const DrawRecord& record);

// The wheel the VERTIBILI run picks for a wheel-selector text: the last entry of
// WheelNames whose first three characters equal the text's first three; with no
// match, SelectedWheel + 1.
double PickWheel(const ProgramState& state, std::string_view wheelText);

// A whole forecast run over RangeFrom..RangeTo (either direction, both ends
// included), started by picking methodText in the method selector with wheelText in
// the wheel selector. Draw numbers below 1 or past the archive, and draws whose
// record cannot be read, are left out: they add no line.
void RunForecast(ProgramState& state, ForecastGrids grids, std::string_view methodText, std::string_view wheelText);

}  // namespace sortilux
