/*
 * Handles the options shared by the cycle-playing commands. ReadPlayOption fills PlayOptions while
 * the command line is read. RequirePlayOptions then checks that --wheels, --sorte and --colpi were
 * given. ReadPlaySettings turns them into lab::PlaySettings, which it can only do after that
 * check, since it dereferences all three optionals. AddPlayFigures appends a finished play's
 * figures to the command's JSON object.
 */
#include "cli/commands/play_options.hpp"

#include "forecast/check_report.hpp"
#include "stats/statistics.hpp"

namespace sortilux::cli {

bool ReadPlayOption(PlayOptions& opt, const std::string& option, ArgReader& args) {
  if (option == "--wheels") {
    opt.wheels = args.Value(option);
  } else if (option == "--sorte") {
    const std::string name = args.Value(option);
    opt.sorte = lab::ParseSorteWord(name);
    // The sorte word is parsed at once, so an unknown word fails with the offending text quoted.
    if (!opt.sorte) throw UsageError("--sorte vuole estratto, ambo, terno, quaterna o cinquina, non \"" + name + "\"");
  } else if (option == "--colpi") {
    // colpi is only checked to be a whole number here; its range is not checked in this file.
    opt.colpi = WholeNumber(option, args.Value(option));
  } else {
    return ReadRangeOrFormat(opt, option, args);
  }
  return true;
}

std::vector<std::string> ListItems(const std::string& option, const std::string& text) {
  std::vector<std::string> items;
  // The error message is built from the option and the raw text, so it quotes exactly what was
  // given.
  ForEachListItem(text, option + " vuole un elenco separato da virgole, non \"" + text + "\"",
                  [&items](const std::string& item) { items.push_back(item); });
  return items;
}

void RequirePlayOptions(const PlayOptions& opt, const std::string& command) {
  // The first missing option in the order wheels, sorte, colpi is the one reported.
  if (!opt.wheels) throw UsageError(command + " vuole --wheels");
  if (!opt.sorte) throw UsageError(command + " vuole --sorte");
  if (!opt.colpi) throw UsageError(command + " vuole --colpi");
}

lab::PlaySettings ReadPlaySettings(const PlayOptions& opt) {
  lab::PlaySettings out;
  const std::vector<std::string> wheels = ListItems("--wheels", *opt.wheels);
  for (const std::string& name : wheels) {
    const int wheel = WheelNamed(name);
    if (wheel == kAllCityWheels) {
      // TUTTE must stand alone: "TUTTE" sets allCityWheels and leaves the mask zero, while
      // "BARI,TUTTE" is a usage error.
      if (wheels.size() > 1) throw UsageError("--wheels: TUTTE va da sola");
      out.allCityWheels = true;
      continue;
    }
    // Each wheel index becomes one bit of a 16-bit mask; for example, wheel 3 gives bit value 8. A
    // second occurrence of that bit reveals a repeat.
    const auto bit = static_cast<std::uint16_t>(1U << wheel);
    if (out.wheels & bit) throw UsageError("--wheels: " + name + " è ripetuta");
    out.wheels |= bit;
  }
  out.sorte = *opt.sorte;
  out.colpi = *opt.colpi;
  out.from = opt.from;
  out.to = opt.to;
  return out;
}

// Returns the same object so the caller can keep chaining; money is rendered as a nested object
// with indent 2.
JsonObject& AddPlayFigures(JsonObject& json, const lab::GiocataReport& r) {
  const lab::GiocataMoney& m = r.money;
  return json.Add("cycles", JsonNumber(r.cycles))
      .Add("won", JsonNumber(r.won))
      .Add("pending", JsonNumber(r.pending))
      .Add("concluded", JsonNumber(r.concluded))
      .Add("concluded_win_percent", HundredthsText(r.concludedWinPercent))
      .Add("chance_percent", HundredthsText(r.chancePercent))
      .Add("z", HundredthsText(r.z))
      .Text("verdict", r.verdict, Encoding::Utf8)
      .Add("money", JsonObject()
                        .Add("spent", HundredthsText(m.spent))
                        .Add("won_gross", HundredthsText(m.wonGross))
                        .Add("won_net", HundredthsText(m.wonNet))
                        .Add("balance", HundredthsText(m.balance))
                        .Add("return_percent", HundredthsText(m.returnPercent))
                        .Render(2));
}

}  // namespace sortilux::cli
