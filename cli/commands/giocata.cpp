// giocata: the player's numbers played over the archive, as "La mia giocata" of the
// LABORATORIO window.
#include <optional>
#include <string>
#include <vector>

#include "archive/draw_texts.hpp"
#include "cli/commands/commands.hpp"
#include "cli/commands/play_options.hpp"
#include "cli/json_writer.hpp"
#include "cli/readable.hpp"
#include "forecast/check_report.hpp"
#include "lab/giocata.hpp"
#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"

namespace sortilux::cli {

namespace {

struct GiocataOptions : PlayOptions {
  std::optional<std::string> numbers;
};

bool ReadGiocataOption(GiocataOptions& opt, const std::string& option, ArgReader& args) {
  if (option != "--numbers") return ReadPlayOption(opt, option, args);
  opt.numbers = args.Value(option);
  return true;
}

lab::Giocata ReadGiocata(const GiocataOptions& opt) {
  if (!opt.numbers) throw UsageError("giocata vuole --numbers");
  RequirePlayOptions(opt, "giocata");
  std::vector<int> numbers;
  for (const std::string& item : ListItems("--numbers", *opt.numbers)) {
    const std::int64_t n = WholeNumber("--numbers", item);
    if (n < 1 || n > 90) throw UsageError("--numbers: i numeri vanno da 1 a 90, non " + item);
    numbers.push_back(static_cast<int>(n));
  }
  lab::Giocata g{ReadPlaySettings(opt), std::move(numbers)};
  if (const std::string problem = lab::GiocataProblem(g); !problem.empty()) throw UsageError(problem);
  return g;
}

// Percentages, z and money rounded to hundredths, as the forecast check writes them.
std::string GiocataJson(const DrawTable& draws, const lab::GiocataReport& r) {
  std::vector<std::string> wins;
  wins.reserve(r.wins.size());
  for (const lab::GiocataWin& w : r.wins) {
    wins.push_back("{\"draw\": " + JsonNumber(w.draw) + ", \"date\": " + IsoDateJson(draws.Date(w.draw)) +
                   ", \"colpo\": " + JsonNumber(w.colpo) + ", \"wheel\": " +
                   JsonString(WheelName(w.wheel), Encoding::Utf8) + ", \"hits\": " + JsonNumber(w.hits) + "}");
  }
  JsonObject json;
  return AddPlayFigures(json, r)
      .Add("current_delay", JsonNumber(r.currentDelay))
      .Add("max_delay", JsonNumber(r.maxDelay))
      .Add("wins", JsonList(wins))
      .Render();
}

// One line per cycle, oldest first:
// cycle,first_draw,first_date,last_draw,last_date,colpi,outcome,chance,spent,won_gross
// (outcome won, lost or pending; chance unrounded, money to the cent; the last three
// empty for a pending cycle, dates empty when the stored one is not a date).
std::string GiocataCsv(const DrawTable& draws, const lab::GiocataReport& r) {
  std::string out = "cycle,first_draw,first_date,last_draw,last_date,colpi,outcome,chance,spent,won_gross\r\n";
  const auto date = [&](int draw) { return IsoDate(draws.Date(draw)).value_or(""); };
  int number = 0;
  for (const lab::GiocataCycle& c : r.cycleList) {
    out += std::to_string(++number) + ',' + std::to_string(c.firstDraw) + ',' + date(c.firstDraw) + ',' +
           std::to_string(c.lastDraw) + ',' + date(c.lastDraw) + ',' + std::to_string(c.played) + ',';
    if (c.end == lab::CycleEnd::Pending) {
      out += "pending,,,\r\n";
      continue;
    }
    out += c.end == lab::CycleEnd::Won ? "won," : "lost,";
    out += JsonNumber(c.chance) + ',' + HundredthsText(c.spent) + ',' + HundredthsText(c.wonGross) + "\r\n";
  }
  return out;
}

}  // namespace

std::string GiocataCommand(CommandLine& line) {
  GiocataOptions opt;
  CommandInput input = line.Read(
      0, {}, [&opt](const std::string& option, ArgReader& args) { return ReadGiocataOption(opt, option, args); });
  const lab::Giocata giocata = ReadGiocata(opt);
  const DrawTable draws = ReadDrawTable(input.state);
  const lab::GiocataReport report = lab::PlayGiocata(draws, giocata);
  return opt.csv ? GiocataCsv(draws, report) : GiocataJson(draws, report);
}

}  // namespace sortilux::cli
