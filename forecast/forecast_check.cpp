// CONTROLLO: each forecast line against the ten draws that followed its own.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "archive/numbers.hpp"
#include "forecast/forecast_window_logic.hpp"

namespace sortilux {

namespace {

// The numbers of every draw of the archive, read once: [wheel 1..11][position 1..5]
// of draw n at numbers[n - 1][(wheel - 1) * 5 + position - 1].
struct DecodedDraws {
  std::vector<std::array<double, 55>> numbers;
  std::vector<DrawRecord> records;

  explicit DecodedDraws(std::vector<DrawRecord> all) : records(std::move(all)) {
    numbers.reserve(records.size());
    for (const DrawRecord& record : records) {
      std::array<double, 55> table{};
      for (int w = 1; w <= kWheelCount; ++w) {
        for (int j = 1; j <= kNumbersPerWheel; ++j) table[(w - 1) * 5 + j - 1] = FieldNumber(record, w, j);
      }
      numbers.push_back(table);
    }
  }
  std::int64_t Count() const { return static_cast<std::int64_t>(numbers.size()); }
};

// How many times the numbers f(1..n) appear among the five numbers of a wheel.
int CountMatches(const std::array<double, 55>& draw, int wheel, const double* f, int n) {
  const double* cells = draw.data() + (wheel - 1) * 5;
  int m = 0;
  for (int q = 1; q <= n; ++q) {
    const double v = f[q];
    m += (cells[0] == v) + (cells[1] == v) + (cells[2] == v) + (cells[3] == v) + (cells[4] == v);
  }
  return m;
}

// The matched numbers in order (q outer, position inner), the first ten of them.
std::array<double, 11> MatchedEntries(const std::array<double, 55>& draw, int wheel, const double* f, int n) {
  std::array<double, 11> entry{};
  const double* cells = draw.data() + (wheel - 1) * 5;
  int m = 0;
  for (int q = 1; q <= n; ++q) {
    for (int j = 0; j < 5; ++j) {
      if (cells[j] == f[q] && ++m <= 10) entry[m] = f[q];
    }
  }
  return entry;
}

void Mark(FlexGrid& grid, int col, std::string_view text) {
  if (!grid.SetCol(col)) return;
  grid.SetCellForeColor(kRed);
  grid.SetText(text);
}

// One forecast line as the check reads it from the result grid.
struct ForecastLine {
  double base = 0;          // the line's own draw (column 12)
  int wheel = 0;            // 1..11, or 0 for all wheels BARI..VENEZIA
  double numbers[10] = {};  // numbers[1..9], columns 2..10; 0 for an empty cell
  int count = 0;            // how many of them are not 0
};

ForecastLine ReadLine(const FlexGrid& grid, int row, const std::array<std::string, 11>& wheelLabels) {
  ForecastLine line;
  line.base = CellNumber(grid.TextAt(row, 12));
  const std::string_view wheelText = grid.TextAt(row, 1);
  for (int c = 1; c <= 10; ++c) {
    if (wheelLabels[c] == wheelText) line.wheel = c;
  }
  if (wheelText == "NZ") line.wheel = 11;
  for (int q = 1; q <= 9; ++q) {
    line.numbers[q] = CellNumber(grid.TextAt(row, q + 1));
    if (line.numbers[q] != 0) ++line.count;
  }
  return line;
}

// The wheel on which a line scores in a draw, 0 when it does not. A one-wheel line of
// one number needs it to come out, of more numbers two of them; a line for all wheels
// needs two of its numbers on one of BARI..VENEZIA.
int ScoringWheel(const ForecastLine& line, const std::array<double, 55>& draw) {
  const int n = line.count;
  if (line.wheel != 0) {
    const int m = CountMatches(draw, line.wheel, line.numbers, n);
    return (n == 1 && m == 1) || (n > 1 && m > 1) ? line.wheel : 0;
  }
  if (n < 2) return 0;
  for (int x = 1; x <= 10; ++x) {
    if (CountMatches(draw, x, line.numbers, n) > 1) return x;
  }
  return 0;
}

// The first of the ten draws after the line's own in which it scores.
struct Hit {
  int attempt = 0;  // 1..10
  std::int64_t draw = 0;
  int wheel = 0;
};

std::optional<Hit> FirstHit(const ForecastLine& line, const DecodedDraws& draws) {
  for (int k = 1; k <= 10; ++k) {
    const std::int64_t d = RoundHalfEven(line.base + k);
    // A draw past the end of the archive (or before its start) never scores.
    if (d < 1 || d > draws.Count()) continue;
    const int wheel = ScoringWheel(line, draws.numbers[static_cast<std::size_t>(d - 1)]);
    if (wheel != 0) return Hit{k, d, wheel};
  }
  return std::nullopt;
}

// Writes in red where the line came out: the wheel, the attempt, the draw's date and
// the numbers that came out.
void MarkHit(FlexGrid& grid, const ProgramState& state, const ForecastLine& line, const Hit& hit,
             const DecodedDraws& draws) {
  const auto index = static_cast<std::size_t>(hit.draw - 1);
  const std::array<double, 11> entry = MatchedEntries(draws.numbers[index], hit.wheel, line.numbers, line.count);
  Mark(grid, 13, WheelLabel(state, hit.wheel));
  Mark(grid, 14, PlainText(hit.attempt));
  Mark(grid, 15, DrawDate(draws.records[index]));
  for (int q = 1; q <= line.count; ++q) {
    if (!grid.SetCol(15 + q)) continue;  // beyond the grid's last column
    grid.SetCellForeColor(kRed);
    if (entry[q] != 0) grid.SetText(PlainText(entry[q]));
  }
}

// Tries lines 1..ForecastRowCount and marks them; returns how many the grid had.
int MarkLines(FlexGrid& grid, const ProgramState& state, const DecodedDraws& draws) {
  // Labels of the wheels BARI..VENEZIA as this run of the window named them.
  std::array<std::string, 11> wheelLabels;
  for (int c = 1; c <= 10; ++c) wheelLabels[c] = state.WheelNames[c].substr(0, 2);

  int checked = 0;
  const int lines = static_cast<int>(state.ForecastRowCount);
  for (int r = 1; r <= lines; ++r) {
    if (!grid.SetRow(r)) continue;  // a line the grid does not have is not checked
    ++checked;
    const ForecastLine line = ReadLine(grid, r, wheelLabels);
    if (const auto hit = FirstHit(line, draws)) {
      MarkHit(grid, state, line, *hit, draws);
    } else {
      Mark(grid, 14, "/");
    }
  }
  return checked;
}

// Counts the forecasts (groups: a line with a date starts one) and the ones won. A
// group is won once, by its first line that scored.
struct GroupCount {
  double played = 0;
  double won = 0;
};

GroupCount CountGroups(const FlexGrid& grid, int lines) {
  GroupCount count;
  bool pending = false;
  for (int r = 1; r <= lines && r < grid.Rows(); ++r) {
    const bool hit = grid.TextAt(r, 14) != "/";
    if (!grid.TextAt(r, 0).empty()) {
      count.played += 1;
      if (hit) {
        count.won += 1;
        pending = false;
      } else {
        pending = true;
      }
    } else if (hit && pending) {
      count.won += 1;
      pending = false;
    }
  }
  return count;
}

}  // namespace

CheckOutcome CheckForecasts(ProgramState& state, FlexGrid& result, const Separators& separators) {
  state.PlayedCount = 0;
  state.ResultRow = 0;
  if (state.MethodCode == kMethodMagic) result.SetColWidth(5, 400);

  DecodedDraws draws(ReadArchiveDraws(state.ArchiveFile()));
  const int checked = MarkLines(result, state, draws);
  const GroupCount groups = CountGroups(result, static_cast<int>(state.ForecastRowCount));
  state.PlayedCount = groups.played == 0 ? 1 : groups.played;

  CheckOutcome out;
  out.won = SignedText(groups.won);
  out.played = SignedText(state.PlayedCount);
  out.percent = FormatPattern(groups.won * 100 / state.PlayedCount, "###.##", separators) + " %";
  out.showPanel = checked > 0;
  out.draws = std::move(draws.records);
  return out;
}

}  // namespace sortilux
