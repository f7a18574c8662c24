/*
 * Implements the calc command, which fills the winnings calculator page from the command line and
 * reports its figures. CalcCommand has CommandLine::Read pass each option to ReadCalcOption,
 * checks that the required options were given, and builds the page input with PageInput. With
 * --window-texts it returns the page's label texts in the locale's separators. Otherwise CalcJson
 * recomputes the figures with fixed separators and returns them as numbers. In both paths a failed
 * ComputeWinnings becomes a Failure with the overflow message.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "cli/commands/commands.hpp"
#include "cli/json_writer.hpp"
#include "cli/readable.hpp"
#include "forecast/check_report.hpp"
#include "tables/tables_core.hpp"

namespace sortilux::cli {

namespace {

struct CalcOptions {
  std::optional<std::vector<std::string>> stakes;
  std::optional<std::int64_t> n;
  std::optional<std::int64_t> h;
  bool determinata = false;
  bool allWheels = false;
};

// Returns true once the option and its value are consumed; false hands the option back to
// CommandLine as unknown. --stakes takes exactly five values, read verbatim.
bool ReadCalcOption(CalcOptions& opt, const std::string& option, ArgReader& args) {
  if (option == "--stakes") {
    opt.stakes = args.Values(option, 5);
  } else if (option == "--n") {
    opt.n = WholeNumber(option, args.Value(option));
  } else if (option == "--h") {
    opt.h = WholeNumber(option, args.Value(option));
  } else if (option == "--determinata") {
    args.Flag(option, opt.determinata);
  } else if (option == "--all-wheels") {
    args.Flag(option, opt.allWheels);
  } else {
    return false;
  }
  return true;
}

// The calculator page as the options fill it.
CalculatorInput PageInput(const CalcOptions& opt) {
  CalculatorInput in;
  // Dereferences stakes, n and h unchecked: CalcCommand rejects a command line missing any of them
  // before calling this.
  for (std::size_t i = 0; i < in.stakes.size(); ++i) in.stakes[i] = (*opt.stakes)[i];
  // The counts go through the selectors: 1 to 10, hit never above played.
  const auto clampInt = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -1000, 1000)); };
  // Clamping before the cast to int keeps huge inputs from wrapping, so --n 5000000000 reaches
  // SelectCounts as 1000, not as a truncated value.
  const auto [n, h] = SelectCounts(clampInt(*opt.n), clampInt(*opt.h));
  in.playedCaption = std::to_string(n);
  in.hitCaption = std::to_string(h);
  in.determinata = opt.determinata;
  in.allWheels = opt.allWheels;
  return in;
}

// The calculator's figures as numbers: the page's texts written without thousands
// separators and read back, to the cent.
std::string CalcJson(const CalculatorInput& in, ProgramState& state) {
  // No thousands separator and a dot decimal mark let PlainNumber read each result text straight
  // back as a number.
  const CalculatorResult r = ComputeWinnings(in, state, Separators{"", "."});
  if (!r.ok) throw Failure(kOverflowMessage);
  const auto cents = [](const std::string& text) { return HundredthsText(PlainNumber(text)); };
  JsonObject stakes;
  JsonObject wins;
  for (int k = 0; k < 5; ++k) {
    stakes.Add(kWinKeys[k], JsonNumber(ReadStake(in.stakes[k])));  // read as the page reads them
    wins.Add(kWinKeys[k], cents(r.output.wins[k]));
  }
  return JsonObject()
      .Add("played", in.playedCaption)
      .Add("hit", in.hitCaption)
      .Add("determinata", in.determinata ? "true" : "false")
      .Add("all_wheels", in.allWheels ? "true" : "false")
      .Add("stakes", stakes.Render(2))
      .Add("wins", wins.Render(2))
      .Add("total_stake", cents(r.output.totalStake))
      .Add("won_gross", cents(r.output.grossTotal))
      .Add("won_net", cents(r.output.netTotal))
      .Render();
}

}  // namespace

std::string CalcCommand(CommandLine& line) {
  CalcOptions opt;
  CommandInput input = line.Read(
      0, {}, [&opt](const std::string& option, ArgReader& args) { return ReadCalcOption(opt, option, args); });
  // These checks must come first because PageInput dereferences the optionals.
  if (!opt.stakes) throw UsageError("calc vuole --stakes con cinque poste");
  if (!opt.n || !opt.h) throw UsageError("calc vuole --n e --h");

  const CalculatorInput in = PageInput(opt);
  if (!input.windowTexts) return CalcJson(in, input.state);
  // Uses the locale's separators so the label texts match what the window would display.
  const CalculatorResult r = ComputeWinnings(in, input.state, input.separators);
  if (!r.ok) throw Failure(kOverflowMessage);

  JsonObject o;
  for (int k = 0; k < 5; ++k) o.Text("Label4(" + std::to_string(k) + ")", r.output.wins[k], Encoding::Utf8);
  o.Text("Label6", r.output.totalStake, Encoding::Utf8)
      .Text("Label5(0)", r.output.grossTotal, Encoding::Utf8)
      .Text("Label5(1)", r.output.netTotal, Encoding::Utf8)
      .Text("Label2", in.playedCaption, Encoding::Utf8)
      .Text("Label3", in.hitCaption, Encoding::Utf8);
  return o.Render();
}

}  // namespace sortilux::cli
