#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>

#include "archive/draw_texts.hpp"
#include "cli/commands/commands.hpp"
#include "cli/csv_writer.hpp"
#include "cli/json_writer.hpp"
#include "cli/readable.hpp"
#include "forecast/check_report.hpp"
#include "forecast/forecast_window_logic.hpp"
#include "forecast/methods/forecast_engine.hpp"

namespace sortilux::cli {

namespace {

struct ForecastOptions : RangeAndFormat {
  std::optional<std::string> method;
  std::string wheel = "BARI";
  bool check = false;
};

bool ReadForecastOption(ForecastOptions& opt, const std::string& option, ArgReader& args) {
  if (option == "--method") {
    opt.method = args.Value(option);
  } else if (option == "--wheel") {
    opt.wheel = args.Value(option);
  } else if (option == "--check") {
    args.Flag(option, opt.check);
  } else {
    return ReadRangeOrFormat(opt, option, args);
  }
  return true;
}

constexpr int kLineColumns = 19;  // columns 0 to 18 of a result line

// What a freshly opened forecast window shows after the run and the check.
struct ForecastRun {
  FlexGrid work = MakeForecastGrid();
  FlexGrid result = MakeForecastGrid();
  std::optional<CheckOutcome> check;
  int lines = 0;
};

// The window's load handler, the range bars when asked, the wheel selector's text,
// then the pick in the method selector, and CONTROLLO when asked.
void RunLikeTheWindow(ProgramState& state, const ForecastOptions& opt, const Separators& sep, ForecastRun& run) {
  ForecastGrids grids{run.work, run.result};
  const ForecastWindowView view = LoadForecastWindow(state, grids);
  const auto barCheck = [&](const char* option, std::int64_t v) {
    if (v < 0 || v > view.load.barMaximum) {
      throw Failure(std::string(option) + " " + std::to_string(v) + " fuori dall'intervallo 0.." +
                    std::to_string(view.load.barMaximum));
    }
    return static_cast<int>(v);
  };
  if (opt.from) RangeFromChanged(state, barCheck("--from", *opt.from));
  if (opt.to) RangeToChanged(state, barCheck("--to", *opt.to));
  RunForecast(state, grids, *opt.method, opt.wheel);
  if (opt.check) run.check = CheckForecasts(state, grids, sep);
  run.lines = static_cast<int>(RoundHalfEven(state.ForecastRowCount));
}

// The run's typed lines, as the result grid shows them in rows 1..lines.
const ForecastLines* Lines(const ForecastRun& run) {
  return run.lines > 0 && run.result.Lines() && run.result.FirstLineRow() == 1 ? run.result.Lines().get() : nullptr;
}

// The result lines as CSV, the 19 cells of each; the readable CSV gives the forecast's
// date (column 0) and the hit's date (column 15) as ISO dates.
std::string LinesAsCsv(CommandLine& line, const ForecastRun& run, bool windowTexts) {
  constexpr int kDateColumns[] = {0, 15};
  std::string csv;
  for (int r = 1; r <= run.lines; ++r) {
    for (int c = 0; c < kLineColumns; ++c) {
      if (c > 0) csv += ',';
      const std::string cell(run.result.TextAt(r, c));
      const bool dateColumn = std::ranges::find(kDateColumns, c) != std::end(kDateColumns);
      const auto iso = dateColumn && !windowTexts ? IsoDate(cell) : std::nullopt;
      AppendCsvField(csv, iso ? *iso : cell);
    }
    csv += "\r\n";
    line.Spill(csv);
  }
  return csv;
}

// A cell of the result grid as a JSON string. The cells of the run's lines are
// formatted straight into out: only dates and labels may need escaping.
void AppendCellJson(std::string& out, const FlexGrid& grid, const ForecastLines* lines, int row, int col) {
  const std::size_t start = out.size();
  out += '"';
  if (lines && !grid.HasOwnCells(row)) {
    lines->AppendText(out, static_cast<std::size_t>(row - 1), col, LineView::kResult);
    constexpr int kTextColumns[] = {0, 1, 13, 15};  // the others hold numbers or "/"
    if (std::ranges::find(kTextColumns, col) == std::end(kTextColumns)) {
      out += '"';
      return;
    }
  } else {
    grid.AppendTextAt(out, row, col);
  }
  const auto plain = [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
  };
  if (std::all_of(out.begin() + static_cast<std::ptrdiff_t>(start) + 1, out.end(), plain)) {
    out += '"';
    return;
  }
  const std::string text = out.substr(start + 1);
  out.resize(start);
  AppendJsonString(out, text, Encoding::Latin1);
}

// The cells of a result row as JSON strings, between commas. A line's cells are
// written at once; where one of its texts (a date, a label) needs escaping, the row is
// written again cell by cell.
void AppendRowJson(std::string& out, const FlexGrid& grid, const ForecastLines* lines, int row) {
  const std::size_t start = out.size();
  if (lines && !grid.HasOwnCells(row)) {
    if (lines->AppendRow(out, static_cast<std::size_t>(row - 1), LineView::kResult, kLineColumns, '"', ", ")) return;
    out.resize(start);
  }
  for (int c = 0; c < kLineColumns; ++c) {
    if (c > 0) out += ", ";
    AppendCellJson(out, grid, lines, row, c);
  }
}

std::string RunAsWindowTexts(CommandLine& line, const ProgramState& state, const ForecastRun& run) {
  const ForecastLines* lines = Lines(run);
  const auto writeLines = [&](std::string& out) {
    out += "[";
    for (int r = 1; r <= run.lines; ++r) {
      out += r == 1 ? "\n    [" : ",\n    [";
      AppendRowJson(out, run.result, lines, r);
      out += ']';
      line.Spill(out);
    }
    out += run.lines > 0 ? "\n  ]" : "]";
  };

  JsonObject o;
  o.Add("DrawCount", JsonNumber(state.DrawCount))
      .Add("RangeFrom", JsonNumber(state.RangeFrom))
      .Add("RangeTo", JsonNumber(state.RangeTo))
      .Add("MethodCode", JsonNumber(state.MethodCode))
      .Add("ForecastRowCount", JsonNumber(state.ForecastRowCount))
      .Add("SelectedWheel", JsonNumber(state.SelectedWheel))
      .Add("work_rows", JsonNumber(run.work.Rows()))
      .Add("result_rows", JsonNumber(run.result.Rows()))
      .AddWritten("lines", writeLines);
  if (run.check) {
    o.Add("check", JsonObject()
                       .Text("Label10", run.check->played, Encoding::Utf8)
                       .Text("Label8", run.check->won, Encoding::Utf8)
                       .Text("Label11", run.check->percent, Encoding::Utf8)
                       .Render(2));
  }
  std::string json;
  o.RenderTo(json);
  return json;
}

// A number of a line as the readable output gives it: whole numbers only.
std::optional<std::int64_t> Whole(double v) {
  if (v != std::floor(v) || !(std::fabs(v) < 1e15)) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

// Numbers as a JSON list, the whole ones.
template <typename Numbers>
void AppendNumbers(std::string& out, const Numbers& numbers) {
  out += "[";
  bool any = false;
  for (const double v : numbers) {
    const auto whole = Whole(v);
    if (!whole) continue;
    if (any) out += ", ";
    out += std::to_string(*whole);
    any = true;
  }
  out += "]";
}

// Where a checked line came out: the attempt, the draw, its date and wheel and the
// numbers that came out (null when it did not).
void AppendHit(std::string& out, const ForecastLines& lines, std::size_t i, std::optional<std::int64_t> draw) {
  const ForecastLines::Line& line = lines.At(i);
  const int attempt = line.Attempt();
  if (attempt == kMarkNone || attempt == kMarkMiss) {
    out += "null";
    return;
  }
  out += "{\"attempt\": " + std::to_string(attempt);
  out += ", \"draw\": " + (draw ? std::to_string(*draw + attempt) : std::string("null"));
  out += ", \"date\": ";
  const std::int64_t d = RoundHalfEven(lines.DrawOf(line) + attempt);
  const CheckedDraws* checked = lines.Checked();
  const std::string_view date = checked && d >= 1 && d <= checked->Count() ? checked->Date(d) : std::string_view();
  AppendJsonString(out, ReadableDate(date), Encoding::Latin1);
  out += ", \"wheel\": ";
  AppendJsonString(out, WheelNameOfLabel(lines.Label(line.HitWheel())), Encoding::Latin1);
  out += ", \"numbers\": ";
  const std::array<double, 4> entries = lines.HitEntries(i);
  std::vector<double> shown;
  for (int q = 0; q < std::min(lines.NonZero(i), 4); ++q) {
    if (entries[static_cast<std::size_t>(q)] != 0) shown.push_back(entries[static_cast<std::size_t>(q)]);
  }
  AppendNumbers(out, shown);
  out += "}";
}

// One result line: the forecast (group) it belongs to, its draw and date (carried down
// from the group's first line), its wheel and numbers, and after a check where it came
// out (null when it did not).
void AppendLine(std::string& out, const ForecastRun& run, const ForecastLines& lines, std::size_t i, int forecast,
                std::string_view date) {
  const ForecastLines::Line& line = lines.At(i);
  out += "{\"forecast\": " + std::to_string(forecast);
  const auto draw = Whole(lines.DrawOf(line));
  out += ", \"draw\": " + (draw ? std::to_string(*draw) : std::string("null"));
  out += ", \"date\": ";
  AppendJsonString(out, ReadableDate(date), Encoding::Latin1);
  out += ", \"wheel\": ";
  AppendJsonString(out, WheelNameOfLabel(lines.Label(line.ShownLabel())), Encoding::Latin1);
  out += ", \"numbers\": ";
  std::vector<double> numbers;
  for (int q = 0; q < line.Count(); ++q) numbers.push_back(lines.Number(i, q));
  AppendNumbers(out, numbers);
  if (run.check) {
    out += ", \"hit\": ";
    AppendHit(out, lines, i, draw);
  }
  out += "}";
}

// The check's figures, rounded to hundredths, as JSON numbers.
std::string CheckJson(const CheckReport& unrounded) {
  const CheckReport r = RoundedForDisplay(unrounded);
  const auto hundredths = [](double v) { return HundredthsText(v); };
  return JsonObject()
      .Add("played", JsonNumber(r.played))
      .Add("won", JsonNumber(r.won))
      .Add("pending", JsonNumber(r.pending))
      .Add("concluded", JsonNumber(r.concluded))
      .Add("concluded_win_percent", hundredths(r.concludedWinPercent))
      .Add("chance_percent", hundredths(r.chancePercent))
      .Add("z", hundredths(r.z))
      .Text("verdict", r.verdict, Encoding::Utf8)
      .Add("money", JsonObject()
                        .Add("spent", hundredths(r.money.spent))
                        .Add("won_gross", hundredths(r.money.wonGross))
                        .Add("won_net", hundredths(r.money.wonNet))
                        .Add("balance", hundredths(r.money.balance))
                        .Add("return_percent", hundredths(r.money.returnPercent))
                        .Render(4))
      .Render(2);
}

std::string MethodName(const ProgramState& state) {
  if (state.MethodCode == kMethodMagic) return "\"MAGIC\"";
  if (state.MethodCode == kMethodVertibili) return "\"VERTIBILI\"";
  return "null";
}

std::string RunAsJson(CommandLine& commandLine, const ProgramState& state, const ForecastRun& run) {
  const ForecastLines* lines = Lines(run);
  const auto writeLines = [&](std::string& out) {
    out += "[";
    int forecast = 0;
    std::string_view date;
    for (std::size_t i = 0; lines && i < static_cast<std::size_t>(run.lines); ++i) {
      if (lines->At(i).StartsGroup()) {
        ++forecast;
        date = lines->DateOf(lines->At(i));
      }
      out += i == 0 ? "\n    " : ",\n    ";
      AppendLine(out, run, *lines, i, forecast, date);
      commandLine.Spill(out);
    }
    out += lines ? "\n  ]" : "]";
  };

  JsonObject o;
  o.Add("draws", JsonNumber(state.DrawCount))
      .Add("method", MethodName(state))
      .Add("wheel", state.MethodCode == kMethodVertibili
                        ? JsonString(WheelNameOfNumber(static_cast<int>(RoundHalfEven(state.SelectedWheel))), Encoding::Utf8)
                        : "null")
      .Add("from", JsonNumber(state.RangeFrom))
      .Add("to", JsonNumber(state.RangeTo))
      .AddWritten("lines", writeLines);
  if (run.check) {
    o.Add("check", CheckJson(ComputeGridCheckReport(run.result, run.lines, *run.check->draws)));
  }
  std::string json;
  o.RenderTo(json);
  return json;
}

}  // namespace

std::string ForecastCommand(CommandLine& line) {
  ForecastOptions opt;
  CommandInput input = line.Read(
      0, {}, [&opt](const std::string& option, ArgReader& args) { return ReadForecastOption(opt, option, args); });
  if (!opt.method) throw UsageError("forecast vuole --method");
  ExistingArchive(input.state);
  ForecastRun run;
  RunLikeTheWindow(input.state, opt, input.separators, run);
  if (opt.csv) return LinesAsCsv(line, run, input.windowTexts);
  return input.windowTexts ? RunAsWindowTexts(line, input.state, run) : RunAsJson(line, input.state, run);
}

}  // namespace sortilux::cli
