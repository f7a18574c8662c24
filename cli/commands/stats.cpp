#include <optional>

#include "cli/commands/commands.hpp"
#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"
#include "stats/stats_export.hpp"

namespace sortilux::cli {

namespace {

struct StatsOptions {
  std::optional<int> wheel;
  std::optional<Sorte> sorte;
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
  StatsOrder order = StatsOrder::Numbers;
  std::optional<std::int64_t> top;
  bool csv = false;
};

bool ReadStatsOption(StatsOptions& opt, const std::string& option, ArgReader& args) {
  if (option == "--wheel") {
    const std::string name = args.Value(option);
    opt.wheel = ParseWheelName(name);
    if (!opt.wheel) throw UsageError("ruota sconosciuta: \"" + name + "\" (BARI .. NAZIONALE o TUTTE)");
  } else if (option == "--sorte") {
    const std::string name = args.Value(option);
    opt.sorte = ParseSorte(name);
    if (!opt.sorte) throw UsageError("--sorte vuole estratto o ambo, non \"" + name + "\"");
  } else if (option == "--from") {
    opt.from = WholeNumber(option, args.Value(option));
  } else if (option == "--to") {
    opt.to = WholeNumber(option, args.Value(option));
  } else if (option == "--by") {
    const std::string name = args.Value(option);
    const auto order = ParseOrder(name);
    if (!order) {
      throw UsageError("--by vuole number, frequency, current-delay o max-delay, non \"" + name + "\"");
    }
    opt.order = *order;
  } else if (option == "--top") {
    opt.top = WholeNumber(option, args.Value(option));
    if (*opt.top < 0) throw UsageError("--top vuole un numero non negativo");
  } else if (option == "--format") {
    opt.csv = args.CsvFormat(option);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string StatsCommand(CommandLine& line) {
  StatsOptions opt;
  CommandInput input = line.Read(
      0, {}, [&opt](const std::string& option, ArgReader& args) { return ReadStatsOption(opt, option, args); });
  if (!opt.wheel) throw UsageError("stats vuole --wheel");
  if (!opt.sorte) throw UsageError("stats vuole --sorte");
  const auto archiveFile = ExistingArchive(input.state);
  const auto table = DrawTable::Load(archiveFile);
  if (!table) throw Failure("impossibile leggere l'archivio " + archiveFile.string());

  StatsResult result = ComputeStats(*table, {*opt.wheel, *opt.sorte, opt.from, opt.to});
  if (opt.top) {
    KeepTopRows(result.rows, opt.order, static_cast<std::size_t>(*opt.top));
  } else {
    SortRows(result.rows, opt.order);
  }
  return opt.csv ? StatsCsv(result) : StatsJson(result);
}

}  // namespace sortilux::cli
