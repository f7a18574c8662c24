// The check report: pending and concluded forecasts, the chance of the same lines
// against random draws, z and the money balance.
#include "forecast/check_report.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "forecast/methods/forecast_engine.hpp"

#include "archive/numbers.hpp"
#include "forecast/chance_model.hpp"

namespace sortilux {

namespace {

using chance::Binomial;
using chance::kAllWheels;
using chance::kAttempts;
using chance::kEveryWheel;
using chance::kMaxNumber;
using chance::kTenWheels;
using chance::Line;

constexpr double kSingleNumberPays = 11.23;
constexpr double kPairPays = 250;
constexpr double kNetShare = 0.92;

// Base draws beyond this are all past any archive; keeps b + k clear of overflow.
constexpr std::int64_t kBaseLimit = std::int64_t{1} << 40;

struct Group {
  std::int64_t base = 0;
  std::size_t first = 0, end = 0;  // its lines
  int hit = 0;                     // smallest marked attempt, 0 when not won
};

int WheelOfLabel(std::string_view label) {
  static constexpr std::string_view kLabels[] = {"BA", "CA", "FI", "GE", "MI", "NA", "PA", "RO", "TO", "VE", "NZ"};
  for (int w = 1; w <= kWheelCount; ++w) {
    if (kLabels[w - 1] == label) return w;
  }
  return kAllWheels;
}

Line ReadLine(const ForecastLines& lines, std::size_t i, const std::array<int, kLabelCount>& wheels) {
  const ForecastLines::Line& typed = lines.At(i);
  Line line;
  line.wheel = wheels[static_cast<std::size_t>(typed.ShownLabel())];
  line.n = lines.NonZero(i);
  for (int q = 0; q < line.n; ++q) {
    const std::uint8_t code = q < typed.Count() ? typed.numbers[static_cast<std::size_t>(q)] : 0;
    if (code >= 1 && code <= kMaxNumber) line.values[static_cast<std::size_t>(q)] = code;
  }
  const int attempt = typed.Attempt();
  if (attempt >= 1 && attempt <= kAttempts) line.attempt = attempt;
  return line;
}

// The groups of lines 0..count-1, and their lines.
void ReadGroups(const ForecastLines& typed, std::size_t count, std::vector<Line>& lines, std::vector<Group>& groups) {
  std::array<int, kLabelCount> wheels{};  // the wheel of each label
  for (int code = 0; code < kLabelCount; ++code) wheels[static_cast<std::size_t>(code)] = WheelOfLabel(typed.Label(code));
  lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (typed.At(i).StartsGroup()) {
      if (!groups.empty()) groups.back().end = lines.size();
      Group g;
      g.base = std::clamp<std::int64_t>(RoundHalfEven(typed.DrawOf(typed.At(i))), -kBaseLimit, kBaseLimit);
      g.first = lines.size();
      groups.push_back(g);
    } else if (groups.empty()) {
      continue;  // before the first group: counted by nobody
    }
    lines.push_back(ReadLine(typed, i, wheels));
    const int a = lines.back().attempt;
    Group& g = groups.back();
    if (a != 0 && (g.hit == 0 || a < g.hit)) g.hit = a;
  }
  if (!groups.empty()) groups.back().end = lines.size();
}

// m as the check counts it on one wheel of a draw: every column of the line against
// every one of the five numbers.
int Matches(const Line& line, const std::uint8_t* wheel) {
  int m = 0;
  for (int q = 0; q < line.n; ++q) {
    const std::uint8_t v = line.values[static_cast<std::size_t>(q)];
    if (v == 0) continue;
    for (int j = 0; j < kNumbersPerWheel; ++j) m += wheel[j] == v;
  }
  return m;
}

// The check's rule; a single number never scores on all wheels.
bool Scores(const Line& line, int m) {
  return (line.n == 1 && m == 1 && line.wheel != kAllWheels) || (line.n > 1 && m > 1);
}

// What a line pays on one wheel where it scored.
double Pays(const Line& line, int m) {
  if (line.n == 1) return kSingleNumberPays;
  const double pays = kPairPays * Binomial(m, 2) / Binomial(line.n, 2);
  return line.wheel == kAllWheels ? pays / 10 : pays;
}

class Calculator {
 public:
  explicit Calculator(const CheckedDraws& draws) : draws_(draws) {}
  std::int64_t Count() const { return draws_.Count(); }

  // The wheels drawn in draw d of the archive (none outside it).
  std::uint16_t Drawn(std::int64_t d) const { return d >= 1 && d <= Count() ? draws_.Drawn(d) : 0; }

  // The wheels the chance model draws in draw d.
  std::uint16_t ModelWheels(std::int64_t d) const { return d > Count() ? kEveryWheel : Drawn(d); }

  // p: the chance that a line of the group scores in at least one of its attempts.
  double GroupChance(std::int64_t base, std::span<const Line> lines) {
    std::array<std::uint16_t, kAttempts> wheels{};
    for (int k = 1; k <= kAttempts; ++k) wheels[static_cast<std::size_t>(k - 1)] = ModelWheels(base + k);
    return model_.GroupChance(lines, wheels);
  }

  void AddMoney(const Group& g, std::span<const Line> lines, CheckMoney& money) const {
    const int played = g.hit != 0 ? g.hit : kAttempts;
    for (int k = 1; k <= played; ++k) {
      const std::uint16_t drawn = Drawn(g.base + k);
      for (const Line& line : lines) {
        const std::uint16_t wheels = line.wheel == kAllWheels ? kTenWheels : std::uint16_t(1u << line.wheel);
        if (drawn & wheels) money.spent += 1;
      }
    }
    const std::uint16_t drawn = g.hit != 0 ? Drawn(g.base + g.hit) : 0;
    if (!drawn) return;
    for (const Line& line : lines) {
      const int from = line.wheel == kAllWheels ? 1 : line.wheel;
      const int to = line.wheel == kAllWheels ? 10 : line.wheel;
      for (int w = from; w <= to; ++w) {
        if (!(drawn & (1u << w))) continue;
        // A drawn wheel holds five two-digit numbers 01..90, each its own code.
        const int m = Matches(line, draws_.Wheel(g.base + g.hit, w));
        if (Scores(line, m)) money.wonGross += Pays(line, m);
      }
    }
  }

 private:
  const CheckedDraws& draws_;
  chance::ChanceModel model_;
};

std::int64_t BlockOf(std::int64_t base) {
  const std::int64_t x = base - 1;
  return x >= 0 ? x / 10 : -((-x + 9) / 10);
}

}  // namespace

CheckReport ComputeGridCheckReport(const FlexGrid& result, std::int64_t lineCount, const CheckedDraws& draws) {
  if (result.Lines()) {
    const auto shown = static_cast<std::int64_t>(result.LinesShown());
    return ComputeCheckReport(*result.Lines(), static_cast<std::size_t>(std::clamp<std::int64_t>(lineCount, 0, shown)),
                              draws);
  }
  const auto read = ReadGridLines(result, lineCount, DefaultLineLabels());
  return ComputeCheckReport(*read, read->Size(), draws);
}

CheckReport ComputeCheckReport(const FlexGrid& result, std::int64_t lineCount, std::span<const DrawRecord> draws) {
  return ComputeGridCheckReport(result, lineCount, CheckedDraws(draws));
}

CheckReport ComputeCheckReport(const ForecastLines& typed, std::size_t count, const CheckedDraws& draws) {
  std::vector<Line> lines;
  std::vector<Group> groups;
  ReadGroups(typed, std::min(count, typed.Size()), lines, groups);
  Calculator calc(draws);

  CheckReport report;
  report.played = static_cast<int>(groups.size());
  std::map<std::int64_t, double> blocks;  // block -> sum of (won - p)
  CheckMoney& money = report.money;
  for (const Group& g : groups) {
    const bool won = g.hit != 0;
    report.won += won;
    if (!won && g.base > calc.Count() - kAttempts) {
      ++report.pending;
      continue;
    }
    const std::span<const Line> own(lines.data() + g.first, g.end - g.first);
    const double p = calc.GroupChance(g.base, own);
    report.expectedWins += p;
    blocks[BlockOf(g.base)] += (won ? 1.0 : 0.0) - p;
    calc.AddMoney(g, own, money);
  }
  report.concluded = report.played - report.pending;

  if (report.concluded > 0) {
    report.concludedWinPercent = 100.0 * report.won / report.concluded;
    report.chancePercent = 100.0 * report.expectedWins / report.concluded;
  }
  double squares = 0, neighbours = 0;
  for (auto it = blocks.begin(); it != blocks.end(); ++it) {
    squares += it->second * it->second;
    const auto next = std::next(it);
    if (next != blocks.end() && next->first == it->first + 1) neighbours += it->second * next->second;
  }
  double variance = squares + 2 * neighbours;
  if (!(variance > 0)) variance = squares;
  if (variance > 0) report.z = (report.won - report.expectedWins) / std::sqrt(variance);
  report.verdict = report.z > 2 ? kVerdictAbove : report.z < -2 ? kVerdictBelow : kVerdictInLine;

  money.wonNet = kNetShare * money.wonGross;
  money.balance = money.wonNet - money.spent;
  if (money.spent > 0) money.returnPercent = 100 * money.wonNet / money.spent;
  return report;
}

double RoundToHundredths(double value) {
  if (!std::isfinite(value)) return 0;
  const double a = std::fabs(value);
  if (a >= 1e13) return value;  // no hundredths left to round
  // 100 a is exactly y + e (the product's rounding error is a double itself).
  const double y = a * 100;
  const double e = std::fma(a, 100, -y);
  const double whole = std::floor(y);
  const double frac = y - whole;  // exact
  bool up = false;
  if (frac >= 0.25) {
    const double t = frac - 0.5;  // exact
    up = t >= -e;                 // the exact fraction is half or more: away from zero
  }
  const double r = (whole + (up ? 1 : 0)) / 100;
  if (r == 0) return 0;
  return value < 0 ? -r : r;
}

CheckReport RoundedForDisplay(const CheckReport& report) {
  CheckReport shown = report;
  shown.concludedWinPercent = RoundToHundredths(report.concludedWinPercent);
  shown.chancePercent = RoundToHundredths(report.chancePercent);
  shown.expectedWins = RoundToHundredths(report.expectedWins);
  shown.z = RoundToHundredths(report.z);
  CheckMoney& m = shown.money;
  m.spent = RoundToHundredths(m.spent);
  m.wonGross = RoundToHundredths(m.wonGross);
  m.wonNet = RoundToHundredths(m.wonNet);
  m.balance = RoundToHundredths(m.balance);
  m.returnPercent = RoundToHundredths(m.returnPercent);
  return shown;
}

std::string HundredthsText(double value) {
  std::array<char, 400> buffer{};  // the largest double has 309 digits
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), RoundToHundredths(value),
                                       std::chars_format::fixed, 2);
  if (ec != std::errc()) return "0.00";
  return std::string(buffer.data(), end);
}

}  // namespace sortilux
