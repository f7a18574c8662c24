#include <sstream>

#include "cli/commands/commands.hpp"
#include "cli/json_writer.hpp"
#include "cli/readable.hpp"
#include "tables/tables_core.hpp"

namespace sortilux::cli {

namespace {

// The payout page's rows ("    2    5,6    250"): the numbers played, then the win per
// unit staked of each kind they can win, written with a decimal comma.
std::string PayoutRows(const std::string& payoutText) {
  std::vector<std::string> rows;
  std::istringstream lines(payoutText);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> values;
    for (std::string w; words >> w;) values.push_back(w);
    if (values.empty() || values.size() > 6 || CellWholeNumber(values[0]) == std::nullopt) continue;
    std::string row = "{\"played\": " + values[0];
    for (std::size_t k = 1; k < values.size(); ++k) {
      std::string v = values[k];
      for (char& c : v) c = c == ',' ? '.' : c;
      row += ", \"" + std::string(kWinKeys[k - 1]) + "\": " + JsonNumber(PlainNumber(v));
    }
    rows.push_back(row + "}");
  }
  return JsonList(rows);
}

// A grid of counts or percentages: one object per row below the headings, with the
// count of numbers in column 0 and one value per kind of win.
std::string GridRows(const GridTexts& grid, std::string_view countKey) {
  std::vector<std::string> rows;
  for (std::size_t r = 1; r < grid.size(); ++r) {
    const auto count = CellWholeNumber(grid[r][0]);
    if (!count) continue;  // the probability page's empty last row
    std::string row = "{\"" + std::string(countKey) + "\": " + std::to_string(*count);
    for (int k = 1; k < kGridColumns; ++k) {
      row += ", \"" + std::string(kWinKeys[k - 1]) + "\": " + JsonNumber(PlainNumber(grid[r][k]));
    }
    rows.push_back(row + "}");
  }
  return JsonList(rows);
}

}  // namespace

std::string TablesCommand(CommandLine& line) {
  CommandInput input = line.Read();
  input.state.LineBreak = "\r\n";  // set by the main window's start-up before any other window opens
  if (!input.windowTexts) {
    // Written without thousands separators, so that every cell reads back as a number.
    const ReferenceTables t = FillTables(input.state, Separators{"", "."});
    return JsonObject()
        .Add("payouts", PayoutRows(t.payoutText))
        .Add("combinations", GridRows(t.grid1, "numbers"))
        .Add("probability_percent", GridRows(t.grid2, "played"))
        .Render();
  }
  const ReferenceTables t = FillTables(input.state, input.separators);
  return JsonObject()
      .Text("Label1", t.payoutText, Encoding::Utf8)
      .Add("Grid1", JsonRows(t.grid1, Encoding::Utf8))
      .Add("Grid2", JsonRows(t.grid2, Encoding::Utf8))
      .Render();
}

}  // namespace sortilux::cli
