// lab: a family of methods played and tested together, as "Metodi a confronto" of the
// LABORATORIO window.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "cli/commands/commands.hpp"
#include "cli/json_writer.hpp"
#include "lab/families.hpp"
#include "lab/formula.hpp"
#include "lab/formula_families.hpp"
#include "lab/giocata.hpp"
#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"

namespace sortilux::cli {

namespace {

// Each optional stays empty until its option is given; the command checks family and wheel itself,
// and colpi and top fall back to defaults.
struct LabOptions : RangeAndFormat {
  std::optional<lab::Family> family;
  std::optional<int> wheel;
  std::optional<std::int64_t> colpi;
  std::optional<std::int64_t> top;
};

// Returns true when the option was consumed here; any option other than these four goes on to the
// range and format reader.
bool ReadLabOption(LabOptions& opt, const std::string& option, ArgReader& args) {
  if (option == "--family") {
    const std::string name = args.Value(option);
    opt.family = lab::ParseFamilyName(name);
    if (!opt.family)
      throw UsageError("--family vuole spia, ritardatari, frequenti, somme, differenze o costante, non \"" + name + "\"");
  } else if (option == "--wheel") {
    opt.wheel = WheelNamed(args.Value(option));
  } else if (option == "--colpi") {
    opt.colpi = WholeNumber(option, args.Value(option));
    // colpi must lie in 1..kMaxColpi, so a value of 0 is refused here rather than by the family
    // run.
    if (*opt.colpi < 1 || *opt.colpi > lab::kMaxColpi) throw UsageError("--colpi vuole un numero da 1 a " + std::to_string(lab::kMaxColpi));
  } else if (option == "--top") {
    // --top accepts zero, which leaves no rows while the family's figures are still reported.
    opt.top = NonNegativeNumber(option, args.Value(option));
  } else {
    return ReadRangeOrFormat(opt, option, args);
  }
  return true;
}

// Writes the digits with std::to_chars into a 24-byte buffer, room enough for any int64 including
// its sign. Only the written span, up to the returned ptr, is appended.
void AppendInt(std::string& out, std::int64_t v) {
  char b[24];
  out.append(b, std::to_chars(b, b + sizeof b, v).ptr);
}

// The strategy's own fields, in the family's order, as (key, value) text pairs.
template <class Fn>
void ForEachField(lab::Family family, const lab::StrategyRow& row, Fn&& fn) {
  // fn receives each key, its value as text and a flag that is true when the value must be quoted
  // as a JSON string. Numbers pass unquoted.
  const std::string wheel(WheelName(row.wheel));
  switch (family) {
    case lab::Family::Spia:
      fn("trigger", std::to_string(row.trigger), false);
      fn("play", std::to_string(row.play), false);
      fn("wheel", wheel, true);
      break;
    case lab::Family::Ritardatari:
      fn("wheel", wheel, true);
      fn("rank", std::to_string(row.rank), false);
      break;
    case lab::Family::Frequenti:
      fn("wheel", wheel, true);
      fn("rank", std::to_string(row.rank), false);
      fn("window", std::to_string(row.window), false);
      break;
    case lab::Family::Somme:
    // Somme and Differenze share the same fields: a wheel and two positions.
    case lab::Family::Differenze:
      fn("wheel", wheel, true);
      fn("a", lab::PositionName(row.a), true);
      fn("b", lab::PositionName(row.b), true);
      break;
    case lab::Family::Costante:
      fn("wheel", wheel, true);
      fn("a", lab::PositionName(row.a), true);
      fn("k", std::to_string(row.k), false);
      break;
  }
}

// The p-values unrounded: the shortest text that reads back as the same double.
std::string LabJson(const lab::FamilyResult& r, std::size_t rowCount) {
  // Writes only the first rowCount rows, so rowCount must not exceed r.rows.size().
  const auto writeRows = [&](std::string& out) {
    out += '[';
    for (std::size_t i = 0; i < rowCount; ++i) {
      const lab::StrategyRow& row = r.rows[i];
      out += i == 0 ? "\n    {" : ",\n    {";
      // Each field is followed by ", " because cycles always comes after the strategy's own
      // fields.
      ForEachField(r.family, row, [&out](const char* key, const std::string& value, bool text) {
        out += '"';
        out += key;
        out += "\": ";
        out += text ? JsonString(value, Encoding::Utf8) : value;
        out += ", ";
      });
      out += "\"cycles\": ";
      AppendInt(out, row.cycles);
      out += ", \"won\": ";
      AppendInt(out, row.won);
      out += ", \"pending\": ";
      AppendInt(out, row.pending);
      out += ", \"concluded\": ";
      AppendInt(out, row.concluded);
      out += ", \"p_value\": " + JsonNumber(row.pValue);
      out += ", \"holm_p\": " + JsonNumber(row.holmP);
      out += ", \"bh_q\": " + JsonNumber(row.bhQ);
      out += '}';
    }
    // The closing bracket gets its own indented line only when rows were written; no rows gives
    // "[]".
    out += rowCount > 0 ? "\n  ]" : "]";
  };
  std::string json;
  json.reserve(1024 + rowCount * 160);
  // The family's counts come from the whole result, even when --top cut the rows.
  JsonObject()
      .Text("family", lab::FamilyName(r.family), Encoding::Utf8)
      .Add("colpi", JsonNumber(static_cast<double>(r.colpi)))
      .Add("tested", JsonNumber(r.tested))
      .Add("expected_false_at_5", JsonNumber(r.expectedFalseAt5))
      .Add("raw_significant", JsonNumber(r.rawSignificant))
      .Add("holm_survivors", JsonNumber(r.holmSurvivors))
      .Add("bh_survivors", JsonNumber(r.bhSurvivors))
      .AddWritten("rows", writeRows)
      .RenderTo(json);
  return json;
}

// A header line, then one line per row: the strategy's fields, cycles, won, pending,
// concluded, p_value, holm_p, bh_q (the family's figures are in the JSON only).
std::string LabCsv(const lab::FamilyResult& r, std::size_t rowCount) {
  std::string out;
  out.reserve(128 + rowCount * 96);
  // A default StrategyRow is passed only so ForEachField yields the family's keys for the header;
  // the values are ignored.
  ForEachField(r.family, lab::StrategyRow{}, [&out](const char* key, const std::string&, bool) { (out += key) += ','; });
  out += "cycles,won,pending,concluded,p_value,holm_p,bh_q\r\n";
  for (std::size_t i = 0; i < rowCount; ++i) {
    const lab::StrategyRow& row = r.rows[i];
    // In CSV every value goes out unquoted, wheel and position names included, each followed by a
    // comma.
    ForEachField(r.family, row, [&out](const char*, const std::string& value, bool) { (out += value) += ','; });
    AppendInt(out, row.cycles);
    out += ',';
    AppendInt(out, row.won);
    out += ',';
    AppendInt(out, row.pending);
    out += ',';
    AppendInt(out, row.concluded);
    // Rows end in CRLF, like the header.
    out += ',' + JsonNumber(row.pValue) + ',' + JsonNumber(row.holmP) + ',' + JsonNumber(row.bhQ) + "\r\n";
  }
  return out;
}

}  // namespace

std::string LabCommand(CommandLine& line) {
  LabOptions opt;
  CommandInput input = line.Read(
      0, {}, [&opt](const std::string& option, ArgReader& args) { return ReadLabOption(opt, option, args); });
  if (!opt.family) throw UsageError("lab vuole --family");
  if (!opt.wheel) throw UsageError("lab vuole --wheel");
  // The formula families refuse the Nazionale wheel; TUTTE and the city wheels are accepted.
  if (lab::IsFormulaFamily(*opt.family) && *opt.wheel == kNazionale)
    throw UsageError("--family " + std::string(lab::FamilyName(*opt.family)) + " si gioca sulle ruote di città o su TUTTE");
  // The archive is read only after every option has been checked.
  const DrawTable draws = ReadDrawTable(input.state);
  // TUTTE: every city wheel's strategies in one family.
  const lab::FamilyResult result = lab::RunFamily(
      draws, {*opt.family, *opt.wheel, opt.colpi.value_or(lab::DefaultFamilyColpi(*opt.family)), opt.from, opt.to});
  // --top keeps the first rows after sorting; the family's figures stay those of all.
  const std::size_t rows =
      opt.top ? static_cast<std::size_t>(std::min<std::int64_t>(*opt.top, static_cast<std::int64_t>(result.rows.size())))
              : result.rows.size();
  return opt.csv ? LabCsv(result, rows) : LabJson(result, rows);
}

}  // namespace sortilux::cli
