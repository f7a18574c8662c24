#include <algorithm>
#include <array>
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

// The result lines as CSV, the 19 cells of each; the readable CSV gives the forecast's
// date (column 0) and the hit's date (column 15) as ISO dates.
std::string LinesAsCsv(const ForecastRun& run, bool windowTexts) {
  constexpr int kDateColumns[] = {0, 15};
  std::string csv;
  for (int r = 1; r <= run.lines; ++r) {
    for (int c = 0; c < kLineColumns; ++c) {
      if (c > 0) csv += ',';
      const std::string_view cell = run.result.TextAt(r, c);
      const bool dateColumn = std::ranges::find(kDateColumns, c) != std::end(kDateColumns);
      const auto iso = dateColumn && !windowTexts ? IsoDate(cell) : std::nullopt;
      AppendCsvField(csv, iso ? *iso : std::string(cell));
    }
    csv += "\r\n";
  }
  return csv;
}

std::string RunAsWindowTexts(const ProgramState& state, const ForecastRun& run) {
  const auto writeLines = [&](std::string& out) {
    std::array<std::string_view, kLineColumns> cells;
    out += "[";
    for (int r = 1; r <= run.lines; ++r) {
      for (int c = 0; c < kLineColumns; ++c) cells[c] = run.result.TextAt(r, c);
      out += r == 1 ? "\n    " : ",\n    ";
      AppendJsonRow(out, cells, Encoding::Latin1);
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
  json.reserve(static_cast<std::size_t>(run.lines) * 128 + 1024);  // a line takes about 100 bytes
  o.RenderTo(json);
  return json;
}

// The numbers in columns first..last of a line, as a JSON list.
void AppendNumbers(std::string& out, const FlexGrid& grid, int row, int first, int last) {
  out += "[";
  bool any = false;
  for (int c = first; c <= last; ++c) {
    const auto v = CellWholeNumber(grid.TextAt(row, c));
    if (!v) continue;
    if (any) out += ", ";
    out += std::to_string(*v);
    any = true;
  }
  out += "]";
}

// One result line: the forecast (group) it belongs to, its draw and date (carried down
// from the group's first line), its wheel and numbers, and after a check where it came
// out (null when it did not).
void AppendLine(std::string& out, const ForecastRun& run, int row, int forecast, std::string_view date) {
  const FlexGrid& g = run.result;
  out += "{\"forecast\": " + std::to_string(forecast);
  const auto draw = CellWholeNumber(g.TextAt(row, 12));
  out += ", \"draw\": " + (draw ? std::to_string(*draw) : std::string("null"));
  out += ", \"date\": ";
  AppendJsonString(out, ReadableDate(date), Encoding::Latin1);
  out += ", \"wheel\": ";
  AppendJsonString(out, WheelNameOfLabel(g.TextAt(row, 1)), Encoding::Latin1);
  out += ", \"numbers\": ";
  AppendNumbers(out, g, row, 2, 10);
  if (run.check) {
    out += ", \"hit\": ";
    const auto attempt = CellWholeNumber(g.TextAt(row, 14));
    if (!attempt) {
      out += "null";
    } else {
      out += "{\"attempt\": " + std::to_string(*attempt);
      out += ", \"draw\": " + (draw ? std::to_string(*draw + *attempt) : std::string("null"));
      out += ", \"date\": ";
      AppendJsonString(out, ReadableDate(g.TextAt(row, 15)), Encoding::Latin1);
      out += ", \"wheel\": ";
      AppendJsonString(out, WheelNameOfLabel(g.TextAt(row, 13)), Encoding::Latin1);
      out += ", \"numbers\": ";
      AppendNumbers(out, g, row, 16, kForecastGridCols - 1);
      out += "}";
    }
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

std::string RunAsJson(const ProgramState& state, const ForecastRun& run) {
  const auto writeLines = [&](std::string& out) {
    out += "[";
    int forecast = 0;
    std::string_view date;
    for (int r = 1; r <= run.lines; ++r) {
      if (!run.result.TextAt(r, 0).empty()) {
        ++forecast;
        date = run.result.TextAt(r, 0);
      }
      out += r == 1 ? "\n    " : ",\n    ";
      AppendLine(out, run, r, forecast, date);
    }
    out += run.lines > 0 ? "\n  ]" : "]";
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
    o.Add("check", CheckJson(ComputeCheckReport(run.result, run.lines, run.check->draws)));
  }
  std::string json;
  json.reserve(static_cast<std::size_t>(run.lines) * 128 + 1024);  // a line takes about 100 bytes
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
  if (opt.csv) return LinesAsCsv(run, input.windowTexts);
  return input.windowTexts ? RunAsWindowTexts(input.state, run) : RunAsJson(input.state, run);
}

}  // namespace sortilux::cli
