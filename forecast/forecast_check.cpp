// CONTROLLO: each forecast line against the ten draws that followed its own.
#include <array>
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

  explicit DecodedDraws(const DrawArchive& archive) {
    const auto count = static_cast<std::int64_t>(archive.CountDraws());
    numbers.reserve(static_cast<std::size_t>(count));
    records.reserve(static_cast<std::size_t>(count));
    for (std::int64_t n = 1; n <= count; ++n) {
      const auto record = archive.ReadDrawRecord(n);
      if (!record) break;
      std::array<double, 55> table{};
      for (int w = 1; w <= kWheelCount; ++w) {
        for (int j = 1; j <= kNumbersPerWheel; ++j) table[(w - 1) * 5 + j - 1] = FieldNumber(*record, w, j);
      }
      numbers.push_back(table);
      records.push_back(*record);
    }
  }
  std::int64_t Count() const { return static_cast<std::int64_t>(numbers.size()); }
};

// Reading a number from a cell, with a quick path for the digits the runs write.
double CellNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text.size() - i <= 9) {
    double v = 0;
    std::size_t k = i;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) v = v * 10 + (text[k] - '0');
    if (k == text.size()) return v;
  }
  return ReadNumber(text);
}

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

}  // namespace

CheckOutcome CheckForecasts(ProgramState& state, ForecastGrids grids, const Separators& separators) {
  FlexGrid& grid = grids.result;
  CheckOutcome out;
  state.PlayedCount = 0;
  state.ResultRow = 0;
  double wins = 0;
  if (state.MethodCode == kMethodMagic) grid.SetColWidth(5, 400);

  DrawArchive archive(state.ArchiveFile());
  if (archive.OpenArchive()) archive.Preload();
  const DecodedDraws draws(archive);
  archive.CloseArchive();

  // Labels of the wheels BARI..VENEZIA as this run of the window named them.
  std::array<std::string, 11> labels;
  for (int c = 1; c <= 10; ++c) labels[c] = state.WheelNames[c].substr(0, 2);

  const int lines = static_cast<int>(state.ForecastRowCount);
  for (int r = 1; r <= lines; ++r) {
    if (!grid.SetRow(r)) continue;  // a line the grid does not have is not checked
    ++out.linesChecked;
    const double b = CellNumber(grid.TextAt(r, 12));

    const std::string_view wheelText = grid.TextAt(r, 1);
    int w = 0;  // 0: all wheels
    for (int c = 1; c <= 10; ++c) {
      if (labels[c] == wheelText) w = c;
    }
    if (wheelText == "NZ") w = 11;

    double f[10] = {};
    int n = 0;
    for (int q = 1; q <= 9; ++q) {
      f[q] = CellNumber(grid.TextAt(r, q + 1));
      if (f[q] != 0) ++n;
    }

    bool scored = false;
    for (int k = 1; k <= 10 && !scored; ++k) {
      const std::int64_t d = RoundHalfEven(b + k);
      // A draw past the end of the archive (or before its start) never scores.
      if (d < 1 || d > draws.Count()) continue;
      const auto& draw = draws.numbers[static_cast<std::size_t>(d - 1)];
      int wheel = 0;
      if (w != 0) {
        const int m = CountMatches(draw, w, f, n);
        if ((n == 1 && m == 1) || (n > 1 && m > 1)) wheel = w;
      } else if (n > 1) {
        for (int x = 1; x <= 10; ++x) {
          if (CountMatches(draw, x, f, n) > 1) {
            wheel = x;
            break;
          }
        }
      }
      if (wheel == 0) continue;
      scored = true;
      const std::array<double, 11> entry = MatchedEntries(draw, wheel, f, n);
      Mark(grid, 13, WheelLabel(state, wheel));
      Mark(grid, 14, PlainText(k));
      Mark(grid, 15, DrawDate(draws.records[static_cast<std::size_t>(d - 1)]));
      for (int q = 1; q <= n; ++q) {
        if (!grid.SetCol(15 + q)) continue;  // beyond the grid's last column
        grid.SetCellForeColor(kRed);
        if (entry[q] != 0) grid.SetText(PlainText(entry[q]));
      }
      grid.Refresh();
    }
    if (!scored) Mark(grid, 14, "/");
  }

  // A group (the lines of one forecast) is won once, by its first line that scored.
  bool pending = false;
  for (int r = 1; r <= lines && r < grid.Rows(); ++r) {
    const bool hit = grid.TextAt(r, 14) != "/";
    if (!grid.TextAt(r, 0).empty()) {
      state.PlayedCount = state.PlayedCount + 1;
      if (hit) {
        wins += 1;
        pending = false;
      } else {
        pending = true;
      }
    } else if (hit && pending) {
      wins += 1;
      pending = false;
    }
  }
  if (state.PlayedCount == 0) state.PlayedCount = 1;

  out.wins = wins;
  out.won = SignedText(wins);
  out.played = SignedText(state.PlayedCount);
  out.percent = FormatPattern(wins * 100 / state.PlayedCount, "###.##", separators) + " %";
  out.showPanel = out.linesChecked > 0;
  return out;
}

}  // namespace sortilux
