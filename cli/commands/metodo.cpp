// metodo: numbers given by formulas on the draw before each cycle, played over the
// archive as the giocata plays the player's numbers, with the player's casi.
#include <optional>
#include <string>
#include <vector>

#include "cli/commands/commands.hpp"
#include "cli/commands/play_options.hpp"
#include "cli/json_writer.hpp"
#include "lab/metodo.hpp"
#include "stats/draw_table.hpp"

namespace sortilux::cli {

namespace {

// Inherits the play options and adds the formulas.
struct MetodoOptions : PlayOptions {
  std::vector<std::string> formulas;  // as given, in order
};

// Each --formula is appended, so repeating it adds formulas; any other option goes to the shared
// play-option reader.
bool ReadMetodoOption(MetodoOptions& opt, const std::string& option, ArgReader& args) {
  if (option != "--formula") return ReadPlayOption(opt, option, args);
  opt.formulas.push_back(args.Value(option));
  return true;
}

// Checks run in a fixed order. First comes the absence of formulas, then the three required play
// options, then the count against kMaxFormulas. After that each formula is parsed, and the first
// unreadable one stops with its own text. Last comes MetodoProblem on the assembled metodo.
lab::Metodo ReadMetodo(const MetodoOptions& opt) {
  if (opt.formulas.empty()) throw UsageError("metodo vuole almeno una --formula");
  RequirePlayOptions(opt, "metodo");
  if (opt.formulas.size() > static_cast<std::size_t>(lab::kMaxFormulas))
    throw UsageError("metodo vuole al massimo " + std::to_string(lab::kMaxFormulas) + " --formula");
  std::vector<lab::Formula> formulas;
  for (const std::string& text : opt.formulas) {
    lab::FormulaReading reading = lab::ReadFormula(text);
    // The error names the formula as typed, followed by the parser's reason.
    if (!reading.formula) throw UsageError("--formula \"" + text + "\": " + lab::FormulaProblemText(reading));
    formulas.push_back(std::move(*reading.formula));
  }
  lab::Metodo m{ReadPlaySettings(opt), std::move(formulas)};
  // An empty problem string means the metodo is accepted.
  if (const std::string problem = lab::MetodoProblem(m); !problem.empty()) throw UsageError(problem);
  return m;
}

// For example, {5, 17, 33} becomes "[5, 17, 33]"; an empty vector gives "[]".
std::string NumbersJson(const std::vector<int>& numbers) {
  std::string out = "[";
  for (std::size_t i = 0; i < numbers.size(); ++i) out += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
  return out + ']';
}

// The giocata's figures, the formulas as given and the casi, oldest first.
std::string MetodoJson(const lab::MetodoReport& r, const std::vector<std::string>& formulas) {
  std::vector<std::string> casi;
  casi.reserve(r.casi.size());
  for (const lab::MetodoCaso& c : r.casi) {
    // A colpo of 0 or less is written as null; pending is a JSON boolean.
    casi.push_back("{\"base\": " + std::to_string(c.base) + ", \"start\": " + std::to_string(c.start) +
                   ", \"numbers\": " + NumbersJson(c.numbers) +
                   ", \"colpo\": " + (c.colpo > 0 ? std::to_string(c.colpo) : std::string("null")) +
                   ", \"pending\": " + (c.pending ? "true" : "false") + "}");
  }
  JsonObject json;
  // The play figures come first, then the formulas as typed and the casi.
  return AddPlayFigures(json, r.play)
      .Add("formulas", JsonTextList(formulas, Encoding::Utf8))
      .Add("casi", JsonList(casi))
      .Render();
}

}  // namespace

std::string MetodoCommand(CommandLine& line) {
  MetodoOptions opt;
  CommandInput input = line.Read(
      0, {}, [&opt](const std::string& option, ArgReader& args) { return ReadMetodoOption(opt, option, args); });
  // The options are validated before the archive is read, so a usage error never waits on the
  // file.
  const lab::Metodo metodo = ReadMetodo(opt);
  const DrawTable draws = ReadDrawTable(input.state);
  const lab::MetodoReport report = lab::PlayMetodo(draws, metodo);
  return opt.csv ? lab::MetodoCsv(report) : MetodoJson(report, opt.formulas);
}

}  // namespace sortilux::cli
