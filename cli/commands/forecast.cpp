#include <array>
#include <optional>
#include <string_view>

#include "cli/commands/commands.hpp"
#include "cli/csv_writer.hpp"
#include "cli/json_writer.hpp"
#include "forecast/forecast_window_logic.hpp"
#include "forecast/methods/forecast_engine.hpp"

namespace sortilux::cli {

namespace {

struct ForecastOptions {
  std::optional<std::string> method;
  std::string wheel = "BARI";
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
  bool check = false;
  bool csv = false;
};

bool ReadForecastOption(ForecastOptions& opt, const std::string& option, ArgReader& args) {
  if (option == "--method") {
    opt.method = args.Value(option);
  } else if (option == "--wheel") {
    opt.wheel = args.Value(option);
  } else if (option == "--from") {
    opt.from = WholeNumber(option, args.Value(option));
  } else if (option == "--to") {
    opt.to = WholeNumber(option, args.Value(option));
  } else if (option == "--check") {
    args.Flag(option, opt.check);
  } else if (option == "--format") {
    const std::string f = args.Value(option);
    if (f != "json" && f != "csv") throw UsageError("--format vuole json o csv, non \"" + f + "\"");
    opt.csv = f == "csv";
  } else {
    return false;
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

std::string LinesAsCsv(const ForecastRun& run) {
  std::string csv;
  for (int r = 1; r <= run.lines; ++r) {
    for (int c = 0; c < kLineColumns; ++c) {
      if (c > 0) csv += ',';
      AppendCsvField(csv, run.result.TextAt(r, c));
    }
    csv += "\r\n";
  }
  return csv;
}

std::string RunAsJson(const ProgramState& state, const ForecastRun& run) {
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

}  // namespace

std::string ForecastCommand(CommandLine& line) {
  ForecastOptions opt;
  CommandInput input = line.Read(
      0, {}, [&opt](const std::string& option, ArgReader& args) { return ReadForecastOption(opt, option, args); });
  if (!opt.method) throw UsageError("forecast vuole --method");
  ExistingArchive(input.state);
  ForecastRun run;
  RunLikeTheWindow(input.state, opt, input.separators, run);
  return opt.csv ? LinesAsCsv(run) : RunAsJson(input.state, run);
}

}  // namespace sortilux::cli
