#include <optional>

#include "cli/commands/commands.hpp"
#include "forecast/check_report.hpp"
#include "cli/json_writer.hpp"
#include "cli/readable.hpp"
#include "sistemi/filters.hpp"
#include "sistemi/outcomes.hpp"
#include "sistemi/sistema.hpp"
#include "sistemi/sistema_export.hpp"
#include "sistemi/spoglio.hpp"
#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"
#include "stats/stats_export.hpp"

namespace sortilux::cli {

namespace {

struct SistemaOptions : RangeAndFormat {
  std::optional<std::string> numbers;
  sistemi::SistemaRequest request;
  std::optional<int> ifOut;
  bool history = false;
  bool winColumns = false;
  std::optional<int> wheel;
  std::vector<std::string> filters;  // NAME=VALUES, as given
};

// The most column positions the spoglio's output lists (about 40 MB of text).
constexpr std::int64_t kMaxListedPositions = 5'000'000;

// "5,17,33": whole numbers separated by commas (blanks around them allowed). Range
// and repeats are checked with the rest of the request.
std::vector<int> ParseNumbers(const std::string& text) {
  std::vector<int> numbers;
  ForEachListItem(text, "--numbers vuole numeri separati da virgole, non \"" + text + "\"",
                  [&numbers](const std::string& item) {
                    const std::int64_t n = WholeNumber("--numbers", item);
                    numbers.push_back(static_cast<int>(std::clamp<std::int64_t>(n, -1, 1000)));
                    if (numbers.size() > 90) throw UsageError("--numbers: più di 90 numeri");
                  });
  return numbers;
}

int SmallNumber(const std::string& option, const std::string& text) {
  return static_cast<int>(std::clamp<std::int64_t>(WholeNumber(option, text), -1, 1000000));
}

bool ReadSistemaOption(SistemaOptions& opt, const std::string& option, ArgReader& args) {
  if (option == "--numbers") {
    opt.numbers = args.Value(option);
  } else if (option == "--size") {
    opt.request.size = SmallNumber(option, args.Value(option));
  } else if (option == "--guarantee") {
    opt.request.guarantee = SmallNumber(option, args.Value(option));
  } else if (option == "--if") {
    opt.ifOut = SmallNumber(option, args.Value(option));
  } else if (option == "--full") {
    args.Flag(option, opt.request.full);
  } else if (option == "--seconds") {
    const std::int64_t s = WholeNumber(option, args.Value(option));
    if (s < 0 || s > 3600) throw UsageError("--seconds vuole da 0 a 3600 secondi");
    opt.request.seconds = static_cast<double>(s);
  } else if (option == "--seed") {
    opt.request.seed = static_cast<std::uint64_t>(NonNegativeNumber(option, args.Value(option)));
  } else if (option == "--filter") {
    opt.filters.push_back(args.Value(option));
    if (opt.filters.size() > 100) throw UsageError("--filter: più di 100 filtri");
  } else if (option == "--history") {
    args.Flag(option, opt.history);
  } else if (option == "--win-columns") {
    args.Flag(option, opt.winColumns);
  } else if (option == "--wheel") {
    opt.wheel = WheelNamed(args.Value(option));
  } else {
    return ReadRangeOrFormat(opt, option, args);
  }
  return true;
}

std::string NumberList(const std::vector<int>& numbers) {
  std::string out = "[";
  for (std::size_t i = 0; i < numbers.size(); ++i) out += (i ? ", " : "") + std::to_string(numbers[i]);
  return out + "]";
}

std::string OutcomesJson(const std::vector<sistemi::OutcomeRow>& rows) {
  std::vector<std::string> items;
  for (const auto& row : rows) {
    items.push_back("{\"m\": " + std::to_string(row.m) + ", \"chance\": " + JsonNumber(row.chance) +
                    ", \"sorte\": " + std::to_string(row.sorte) +
                    ", \"least\": " + (row.least ? std::to_string(*row.least) : "null") +
                    ", \"most\": " + (row.most ? std::to_string(*row.most) : "null") + "}");
  }
  return JsonList(items);
}

// The share of the ways m numbers come out that some kept column wins, and the chance
// per draw of each sorte beside the integral's, in percent.
std::string CoverageJson(const std::vector<sistemi::CoverageRow>& rows) {
  std::vector<std::string> items;
  for (const auto& row : rows) {
    items.push_back("{\"sorte\": " + std::to_string(row.sorte) + ", \"m\": " + std::to_string(row.m) +
                    ", \"percent\": " + HundredthsText(row.Share() * 100) + "}");
  }
  return JsonList(items);
}

std::string ChanceJson(const std::vector<sistemi::ChanceRow>& rows) {
  std::vector<std::string> items;
  for (const auto& row : rows) {
    // Four decimals, "." whatever the desktop's language.
    items.push_back("{\"sorte\": " + std::to_string(row.sorte) +
                    ", \"percent\": " + FixedDecimal(row.chance * 100, 4, '.') +
                    ", \"integral_percent\": " + FixedDecimal(row.integralChance * 100, 4, '.') + "}");
  }
  return JsonList(items);
}

// The columns, one per line, written straight into the output.
void AppendColumns(std::string& out, const std::vector<std::vector<int>>& columns) {
  if (columns.empty()) {
    out += "[]";
    return;
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    out += c == 0 ? "[\n    " : ",\n    ";
    out += NumberList(columns[c]);
  }
  out += "\n  ]";
}

// Each win with the count of its winning columns, and the columns themselves when
// listed is given (the columns the spoglio played).
void AppendWins(std::string& out, const DrawTable& draws, const sistemi::SpoglioResult& r,
                const std::vector<std::vector<int>>* listed) {
  out += "[";
  for (std::size_t i = 0; i < r.wins.size(); ++i) {
    const sistemi::SpoglioWin& win = r.wins[i];
    out += i == 0 ? "\n      " : ",\n      ";
    out += "{\"draw\": " + std::to_string(win.draw) + ", \"date\": " + IsoDateJson(draws.Date(win.draw)) +
           ", \"wheel\": \"" + std::string(WheelName(win.wheel)) + "\", \"sorte\": " + std::to_string(win.sorte) +
           ", \"winning_columns\": " + std::to_string(win.columns) + ", \"gross\": " + HundredthsText(win.gross);
    if (listed) {
      out += ", \"columns\": [";
      sistemi::AppendPositions(out, sistemi::WinningColumns(draws, *listed, win), ", ");
      out += "]";
    }
    out += "}";
  }
  out += r.wins.empty() ? "]" : "\n    ]";
}

std::string HistoryJson(const DrawTable& draws, const sistemi::SpoglioResult& r,
                        const std::vector<std::vector<int>>* listed) {
  return JsonObject()
      .Add("draws", JsonNumber(r.draws))
      .Add("won_draws", JsonNumber(r.wonDraws))
      // Money and percentages to the cent, as the other commands give them.
      .Add("spent", HundredthsText(r.spent))
      .Add("won_gross", HundredthsText(r.wonGross))
      .Add("won_net", HundredthsText(r.wonNet))
      .Add("balance", HundredthsText(r.balance))
      .Add("return_percent", r.returnPercent ? HundredthsText(*r.returnPercent) : "null")
      .Add("expected_return_percent", HundredthsText(r.expectedReturnPercent))
      .AddWritten("wins", [&](std::string& out) { AppendWins(out, draws, r, listed); })
      .Render(2);
}

// The columns whose wins are listed: those of a small system, or any asked for with
// --win-columns, as long as the list stays within kMaxListedPositions; nothing
// otherwise (asked for and too many: a failure; not asked for: a note).
const std::vector<std::vector<int>>* ListedColumns(CommandLine& line, const SistemaOptions& opt,
                                                   const sistemi::Sistema& s, const sistemi::SpoglioResult& r) {
  if (!opt.winColumns && s.columns.size() > sistemi::kListedColumnsUpTo) return nullptr;
  std::int64_t positions = 0;
  for (const sistemi::SpoglioWin& win : r.wins) positions += win.columns;
  if (positions <= kMaxListedPositions) return &s.columns;
  const std::string many = "le colonne vincenti da elencare sarebbero " +
                           sistemi::DottedCount(static_cast<std::uint64_t>(positions)) + ", oltre " +
                           sistemi::DottedCount(kMaxListedPositions) + ": restringi l'intervallo con --from e --to";
  if (opt.winColumns) throw Failure("--win-columns: " + many);
  line.Note("Colonne vincenti non elencate: " + many + " e chiedile con --win-columns.");
  return nullptr;
}

// The filters read for columns of the request's size; a bad one is a usage error
// with its reason.
std::vector<sistemi::ColumnFilter> ReadFilters(const SistemaOptions& opt) {
  std::vector<sistemi::ColumnFilter> filters;
  for (const std::string& text : opt.filters) {
    try {
      filters.push_back(sistemi::ReadFilter(text, opt.request.size));
    } catch (const sistemi::FilterError& e) {
      throw UsageError(std::string("--filter: ") + e.what());
    }
  }
  return filters;
}

// The integral, the reduced system or, with filters, the kept columns of the integral
// (none kept: a failure, never an empty system).
sistemi::Sistema BuildRequested(const SistemaOptions& opt, const std::vector<sistemi::ColumnFilter>& filters) {
  if (opt.filters.empty()) {
    try {
      return sistemi::BuildSistema(opt.request);
    } catch (const std::runtime_error& e) {
      throw Failure(e.what());
    }
  }
  sistemi::Sistema s = sistemi::FilteredSistema(opt.request.numbers, opt.request.size, filters);
  if (s.columns.empty()) {
    throw Failure("nessuna colonna delle " + sistemi::DottedCount(s.integralColumns) +
                  " dell'integrale passa i filtri: allargali");
  }
  return s;
}

std::string GuaranteeField(const sistemi::Sistema& s, int value) {
  return s.filtered ? "null" : JsonNumber(value);
}

std::string SistemaJson(const sistemi::Sistema& s, const DrawTable* draws, const sistemi::SpoglioResult* spoglio,
                        const std::vector<std::vector<int>>* listed) {
  JsonObject o;
  o.Add("numbers", NumberList(s.numbers))
      .Add("size", JsonNumber(s.size))
      .Add("guarantee", GuaranteeField(s, s.guarantee))
      .Add("if", GuaranteeField(s, s.ifOut))
      .Add("full", s.full ? "true" : "false");
  if (s.filtered) {
    o.Add("filters", JsonTextList(s.filters, Encoding::Utf8))
        .Add("integral_columns", JsonNumber(static_cast<double>(s.integralColumns)));
  }
  o.AddWritten("columns", [&s](std::string& out) { AppendColumns(out, s.columns); })
      .Add("lower_bound", s.lowerBound ? std::to_string(*s.lowerBound) : "null")
      .Add("verified", s.verified ? "true" : "false")
      .Add("outcomes", OutcomesJson(sistemi::ComputeOutcomes(s)));
  if (s.filtered) {
    const std::vector<sistemi::CoverageRow> coverage = sistemi::ComputeCoverage(s.numbers, s.size, s.columns);
    o.Add("coverage", CoverageJson(coverage))
        .Add("chance", ChanceJson(sistemi::ComputeChance(static_cast<int>(s.numbers.size()), s.size, coverage)));
  }
  if (spoglio) o.Add("history", HistoryJson(*draws, *spoglio, listed));
  return o.Render();
}

}  // namespace

std::string SistemaCommand(CommandLine& line) {
  SistemaOptions opt;
  CommandInput input = line.Read(
      0, {}, [&opt](const std::string& option, ArgReader& args) { return ReadSistemaOption(opt, option, args); });
  if (!opt.numbers) throw UsageError("sistema vuole --numbers");
  opt.request.numbers = ParseNumbers(*opt.numbers);
  opt.request.ifOut = opt.ifOut.value_or(opt.request.guarantee);
  if (!opt.history && (opt.wheel || opt.from || opt.to || opt.winColumns)) {
    throw UsageError("--wheel, --from, --to e --win-columns valgono con --history");
  }
  if (opt.history && !opt.wheel) throw UsageError("--history vuole --wheel (BARI .. NAZIONALE o TUTTE)");
  if (!opt.filters.empty() && !opt.request.full) {
    throw UsageError("--filter vale con --full: i filtri tengono le colonne dell'integrale che li passano");
  }
  if (const std::string error = sistemi::RequestError(opt.request); !error.empty()) throw UsageError(error);
  const std::vector<sistemi::ColumnFilter> filters = ReadFilters(opt);

  // The archive is read before the search, so that a missing one ends the command at once.
  std::optional<DrawTable> draws;
  if (opt.history) draws = ReadDrawTable(input.state);

  const sistemi::Sistema s = BuildRequested(opt, filters);
  // A filtered system has no guarantee: its spoglio plays the sorte of --guarantee.
  std::optional<sistemi::SpoglioResult> spoglio;
  if (draws) spoglio = sistemi::RunSpoglio(*draws, s.columns, {*opt.wheel, opt.from, opt.to, {opt.request.guarantee}, 1});

  const std::vector<std::vector<int>>* listed = spoglio ? ListedColumns(line, opt, s, *spoglio) : nullptr;
  if (opt.csv) return spoglio ? sistemi::SpoglioCsv(*draws, *spoglio, listed) : sistemi::ColumnsCsv(s.columns);
  return SistemaJson(s, draws ? &*draws : nullptr, spoglio ? &*spoglio : nullptr, listed);
}

}  // namespace sortilux::cli
