/*
 * Runs the stats command. The command line's reader hands each option to ReadStatsOption, which
 * fills a StatsOptions; options it does not know go to the shared range and format reader. After
 * all options are read, StatsCommand checks which combinations are allowed, then builds a
 * StatsQuery for ComputeStats over the archive's draw table. It trims the result rows with
 * KeepTopRows and writes them as CSV or JSON.
 */
#include <optional>
#include <string>

#include "cli/commands/commands.hpp"
#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"
#include "stats/stats_export.hpp"

namespace sortilux::cli {

namespace {

// Each optional stays empty until its option is given, so StatsCommand can tell an absent option
// from a given one; from, to and csv come from RangeAndFormat.
struct StatsOptions : RangeAndFormat {
  std::optional<int> wheel;
  std::optional<Sorte> sorte;
  std::optional<std::int64_t> position;
  std::optional<GroupKind> group;
  StatsOrder order = StatsOrder::Numbers;
  std::optional<std::int64_t> top;
};

// Throws UsageError on a bad value; any option that is not one of its own is passed to
// ReadRangeOrFormat, and that call's answer is returned.
bool ReadStatsOption(StatsOptions& opt, const std::string& option, ArgReader& args) {
  if (option == "--wheel") {
    opt.wheel = WheelNamed(args.Value(option));
  } else if (option == "--sorte") {
    const std::string name = args.Value(option);
    opt.sorte = ParseSorte(name);
    if (!opt.sorte) throw UsageError("--sorte vuole estratto, ambo o terno, non \"" + name + "\"");
  } else if (option == "--position") {
    opt.position = WholeNumber(option, args.Value(option));
    // Only positions 1..5 pass: "--position 6" throws.
    if (*opt.position < 1 || *opt.position > 5) {
      throw UsageError("--position vuole una posizione da 1 a 5, non " + std::to_string(*opt.position));
    }
  } else if (option == "--group") {
    const std::string name = args.Value(option);
    opt.group = ParseGroupKind(name);
    if (!opt.group) throw UsageError("--group vuole decina, cadenza o figura, non \"" + name + "\"");
  } else if (option == "--by") {
    const std::string name = args.Value(option);
    const auto order = ParseOrder(name);
    if (!order) {
      throw UsageError("--by vuole number, frequency, current-delay o max-delay, non \"" + name + "\"");
    }
    opt.order = *order;
  } else if (option == "--top") {
    // NonNegativeNumber lets "--top 0" through as a limit of zero rows.
    opt.top = NonNegativeNumber(option, args.Value(option));
  } else {
    return ReadRangeOrFormat(opt, option, args);
  }
  return true;
}

}  // namespace

std::string StatsCommand(CommandLine& line) {
  StatsOptions opt;
  CommandInput input = line.Read(
      0, {}, [&opt](const std::string& option, ArgReader& args) { return ReadStatsOption(opt, option, args); });
  // These checks run only after every option is read, so the options may come in any order.
  // Example: "--group decina --sorte ambo" fails on the next check.
  if (!opt.wheel) throw UsageError("stats vuole --wheel");
  if (opt.group && opt.sorte)
    throw UsageError("--group non va con --sorte: un gruppo esce con uno qualsiasi dei suoi numeri");
  if (opt.group && opt.position) throw UsageError("--group non va con --position");
  if (!opt.group && !opt.sorte) throw UsageError("stats vuole --sorte o --group");
  // By this point a missing --sorte means --group was given, and --group already excludes
  // --position; so this fires only for an ambo or terno.
  if (opt.position && opt.sorte != Sorte::Estratto) throw UsageError("--position vale solo con --sorte estratto");
  const DrawTable table = ReadDrawTable(input.state);

  // With --group there is no sorte, so Estratto is filled in; a position of 0 means none was
  // given, and None means no group.
  StatsQuery query{*opt.wheel, opt.sorte.value_or(Sorte::Estratto), opt.from, opt.to};
  query.position = static_cast<int>(opt.position.value_or(0));
  query.group = opt.group.value_or(GroupKind::None);
  StatsResult result = ComputeStats(table, query);
  // Without --top the limit is the current row count, so no row is dropped.
  KeepTopRows(result.rows, opt.order, opt.top ? static_cast<std::size_t>(*opt.top) : result.rows.size());
  return opt.csv ? StatsCsv(result) : StatsJson(result);
}

}  // namespace sortilux::cli
