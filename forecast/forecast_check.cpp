// CONTROLLO: each forecast line against the ten draws that followed its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "archive/numbers.hpp"
#include "forecast/forecast_window_logic.hpp"

namespace sortilux {

namespace {

// One forecast line as the check reads it.
struct CheckLine {
  double base = 0;  // the line's own draw
  int wheel = 0;    // 1..11, or 0 for all wheels BARI..VENEZIA
  int count = 0;    // how many of its nine places are not 0: the first count places are tried
  std::array<std::uint8_t, kMaxLineNumbers> codes{};
  std::array<double, kMaxLineNumbers> values{};
  bool odd = false;  // a number that is no whole number 0..kMaxCode
  // The codes as a set, when no two places hold the same number: a wheel's matches are
  // then its fields in the set.
  bool distinct = true;
  std::array<std::uint64_t, 4> set{};
  bool Has(std::uint8_t code) const { return (set[code >> 6] >> (code & 63)) & 1; }
};

// The wheel the check reads from each label, as this run of the window named the wheels.
std::array<int, kLabelCount> CheckWheels(const ProgramState& state, const ForecastLines& lines) {
  std::array<int, kLabelCount> wheels{};
  for (int code = 0; code < kLabelCount; ++code) {
    const std::string& label = lines.Label(code);
    for (int c = 1; c <= 10; ++c) {
      if (state.WheelNames[c].substr(0, 2) == label) wheels[static_cast<std::size_t>(code)] = c;
    }
    if (label == "NZ") wheels[static_cast<std::size_t>(code)] = 11;
  }
  return wheels;
}

CheckLine ReadLine(const ForecastLines& lines, std::size_t i, const std::array<int, kLabelCount>& wheels) {
  const ForecastLines::Line& line = lines.At(i);
  CheckLine out;
  out.base = lines.DrawOf(line);
  out.wheel = wheels[static_cast<std::size_t>(line.ShownLabel())];
  out.count = lines.NonZero(i);
  for (int q = 0; q < out.count; ++q) {
    const auto at = static_cast<std::size_t>(q);
    out.codes[at] = q < line.Count() ? line.numbers[at] : 0;
    out.values[at] = lines.Number(i, q);
    out.odd = out.odd || out.codes[at] == kOddNumber;
    out.distinct = out.distinct && !out.Has(out.codes[at]);
    out.set[out.codes[at] >> 6] |= std::uint64_t{1} << (out.codes[at] & 63);
  }
  return out;
}

// How many times the line's numbers appear among the five numbers of a wheel.
int CountMatches(const CheckedDraws& draws, std::int64_t d, int wheel, const CheckLine& line) {
  int m = 0;
  if (!line.odd && line.distinct) {
    const std::uint8_t* cells = draws.Wheel(d, wheel);
    return line.Has(cells[0]) + line.Has(cells[1]) + line.Has(cells[2]) + line.Has(cells[3]) + line.Has(cells[4]);
  }
  if (!line.odd) {
    const std::uint8_t* cells = draws.Wheel(d, wheel);
    for (int q = 0; q < line.count; ++q) {
      const std::uint8_t v = line.codes[static_cast<std::size_t>(q)];
      m += (cells[0] == v) + (cells[1] == v) + (cells[2] == v) + (cells[3] == v) + (cells[4] == v);
    }
    return m;
  }
  for (int q = 0; q < line.count; ++q) {
    for (int j = 1; j <= kNumbersPerWheel; ++j) m += draws.Value(d, wheel, j) == line.values[static_cast<std::size_t>(q)];
  }
  return m;
}

// The wheel on which a line scores in a draw, 0 when it does not. A one-wheel line of
// one number needs it to come out, of more numbers two of them; a line for all wheels
// needs two of its numbers on one of BARI..VENEZIA.
int ScoringWheel(const CheckLine& line, const CheckedDraws& draws, std::int64_t d) {
  const int n = line.count;
  if (line.wheel != 0) {
    const int m = CountMatches(draws, d, line.wheel, line);
    return (n == 1 && m == 1) || (n > 1 && m > 1) ? line.wheel : 0;
  }
  if (n < 2) return 0;
  for (int x = 1; x <= 10; ++x) {
    if (CountMatches(draws, d, x, line) > 1) return x;
  }
  return 0;
}

// The check's mark for a line: the first of the ten draws after its own in which it
// scores, with the wheel, or "/".
std::uint8_t MarkOf(const CheckLine& line, const CheckedDraws& draws) {
  const bool whole = line.base == std::floor(line.base) && std::fabs(line.base) < 1e15;
  const std::int64_t base = whole ? static_cast<std::int64_t>(line.base) : 0;
  for (int k = 1; k <= 10; ++k) {
    const std::int64_t d = whole ? base + k : RoundHalfEven(line.base + k);
    // A draw past the end of the archive (or before its start) never scores.
    if (d < 1 || d > draws.Count()) continue;
    if (const int wheel = ScoringWheel(line, draws, d)) return static_cast<std::uint8_t>(k | (wheel << 4));
  }
  return kMarkMiss;
}

// Counts the forecasts (groups: a line with a date starts one) and the ones won. A
// group is won once, by its first line that scored.
struct GroupCount {
  double played = 0;
  double won = 0;
};

GroupCount CountGroups(const ForecastLines& lines, std::size_t count) {
  GroupCount groups;
  bool pending = false;
  for (std::size_t i = 0; i < count; ++i) {
    const ForecastLines::Line& line = lines.At(i);
    const bool hit = line.Attempt() != kMarkMiss;
    if (line.StartsGroup()) {
      groups.played += 1;
      if (hit) {
        groups.won += 1;
        pending = false;
      } else {
        pending = true;
      }
    } else if (hit && pending) {
      groups.won += 1;
      pending = false;
    }
  }
  return groups;
}

// The lines the result grid shows and how many of them to check: a run's, or lines
// written into it as texts, read.
std::pair<std::shared_ptr<ForecastLines>, std::size_t> LinesToCheck(const ProgramState& state, FlexGrid& result) {
  const auto count = static_cast<std::int64_t>(state.ForecastRowCount);
  if (result.Lines() && result.Lines()->ShowsLines()) {
    const auto shown = static_cast<std::int64_t>(result.LinesShown());
    return {result.Lines(), static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, shown))};
  }
  auto read = ReadGridLines(result, count, LineLabels(state));
  result.ShowLines(read, 1, read->Size(), LineView::kResult);
  return {read, read->Size()};
}

}  // namespace

CheckOutcome CheckForecasts(ProgramState& state, ForecastLines& lines, std::size_t count, const Separators& separators) {
  state.PlayedCount = 0;
  state.ResultRow = 0;
  auto draws = std::make_shared<const CheckedDraws>(CheckedDraws::Read(state.ArchiveFile()));
  count = std::min(count, lines.Size());
  const std::array<int, kLabelCount> wheels = CheckWheels(state, lines);
  for (std::size_t i = 0; i < count; ++i) lines.At(i).mark = MarkOf(ReadLine(lines, i, wheels), *draws);
  lines.SetCheckedDraws(draws);

  const GroupCount groups = CountGroups(lines, count);
  state.PlayedCount = groups.played == 0 ? 1 : groups.played;
  CheckOutcome out;
  out.won = SignedText(groups.won);
  out.played = SignedText(state.PlayedCount);
  out.percent = FormatPattern(groups.won * 100 / state.PlayedCount, "###.##", separators) + " %";
  out.showPanel = count > 0;
  out.draws = std::move(draws);
  return out;
}

CheckOutcome CheckForecasts(ProgramState& state, FlexGrid& result, const Separators& separators) {
  if (state.MethodCode == kMethodMagic) result.SetColWidth(5, 400);
  const auto [lines, count] = LinesToCheck(state, result);
  if (count > 0) (void)result.SetRow(static_cast<int>(count));
  return CheckForecasts(state, *lines, count, separators);
}

}  // namespace sortilux
