// The check report: pending and concluded forecasts, the chance of the same lines
// against random draws, z and the money balance.
#include "forecast/check_report.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "archive/numbers.hpp"

namespace sortilux {

namespace {

constexpr int kAttempts = 10;
constexpr int kAllWheels = 0;                 // a line for every wheel BARI..VENEZIA
constexpr int kNationalWheel = 11;            // NAZIONALE, tried only by its own lines
constexpr std::uint16_t kTenWheels = 0x7FE;   // bits 1..10
constexpr std::uint16_t kEveryWheel = 0xFFE;  // bits 1..11
constexpr int kMaxNumber = 90;
constexpr double kSingleNumberPays = 11.23;
constexpr double kPairPays = 250;
constexpr double kNetShare = 0.92;

// Base draws beyond this are all past any archive; keeps b + k clear of overflow.
constexpr std::int64_t kBaseLimit = std::int64_t{1} << 40;

// The numbers of one draw as the check compares them, and which wheels were drawn.
struct Draw {
  std::uint16_t drawn = 0;  // bit w: wheel w's five fields are two-digit numbers 01..90
  std::array<std::uint8_t, 55> numbers{};
  const std::uint8_t* Wheel(int w) const { return numbers.data() + (w - 1) * kNumbersPerWheel; }
};

Draw DecodeDraw(const DrawRecord& record) {
  Draw draw;
  for (int w = 1; w <= kWheelCount; ++w) {
    bool drawn = true;
    for (int j = 1; j <= kNumbersPerWheel; ++j) {
      const std::size_t at = 9 + static_cast<std::size_t>(((w - 1) * kNumbersPerWheel + j - 1) * 2);
      const char hi = record.bytes[at], lo = record.bytes[at + 1];
      const bool digits = hi >= '0' && hi <= '9' && lo >= '0' && lo <= '9';
      const int value = digits ? (hi - '0') * 10 + (lo - '0') : 0;
      if (value < 1 || value > kMaxNumber) drawn = false;
      draw.numbers[static_cast<std::size_t>((w - 1) * kNumbersPerWheel + j - 1)] = static_cast<std::uint8_t>(value);
    }
    if (drawn) draw.drawn |= static_cast<std::uint16_t>(1u << w);
  }
  return draw;
}

// One forecast line: its wheel, n (how many of columns 2..10 are not 0) and the numbers
// the check compares, columns 2..n+1, each as 1..90 or 0 when it can never come out.
struct Line {
  int wheel = kAllWheels;
  int n = 0;
  std::array<std::uint8_t, 9> values{};
  int attempt = 0;  // the attempt the check marked in column 14, 0 when none
};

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

Line ReadLine(const FlexGrid& grid, int row) {
  Line line;
  line.wheel = WheelOfLabel(grid.TextAt(row, 1));
  std::array<double, 9> f{};
  for (int q = 0; q < 9; ++q) {
    f[static_cast<std::size_t>(q)] = CellNumber(grid.TextAt(row, q + 2));
    if (f[static_cast<std::size_t>(q)] != 0) ++line.n;
  }
  for (int q = 0; q < line.n; ++q) {
    const double v = f[static_cast<std::size_t>(q)];
    if (v >= 1 && v <= kMaxNumber && v == std::floor(v))
      line.values[static_cast<std::size_t>(q)] = static_cast<std::uint8_t>(v);
  }
  const double attempt = CellNumber(grid.TextAt(row, 14));
  if (attempt >= 1 && attempt <= kAttempts && attempt == std::floor(attempt)) line.attempt = static_cast<int>(attempt);
  return line;
}

// The groups of rows 1..lineCount, and their lines.
void ReadGroups(const FlexGrid& grid, std::int64_t lineCount, std::vector<Line>& lines, std::vector<Group>& groups) {
  const std::int64_t last = std::min<std::int64_t>(lineCount, grid.Rows() - 1);
  for (int r = 1; r <= last; ++r) {
    if (!grid.TextAt(r, 0).empty()) {
      if (!groups.empty()) groups.back().end = lines.size();
      Group g;
      g.base = std::clamp<std::int64_t>(RoundHalfEven(CellNumber(grid.TextAt(r, 12))), -kBaseLimit, kBaseLimit);
      g.first = lines.size();
      groups.push_back(g);
    } else if (groups.empty()) {
      continue;  // before the first group: counted by nobody
    }
    lines.push_back(ReadLine(grid, r));
    const int a = lines.back().attempt;
    Group& g = groups.back();
    if (a != 0 && (g.hit == 0 || a < g.hit)) g.hit = a;
  }
  if (!groups.empty()) groups.back().end = lines.size();
}

// A set of the numbers 1..90.
struct NumberSet {
  std::uint64_t lo = 0, hi = 0;  // bit v of the 128
  void Add(int v) { (v < 64 ? lo : hi) |= std::uint64_t{1} << (v & 63); }
  bool Has(int v) const { return ((v < 64 ? lo : hi) >> (v & 63)) & 1; }
  bool Empty() const { return (lo | hi) == 0; }
  int Count() const { return std::popcount(lo) + std::popcount(hi); }
  NumberSet Without(const NumberSet& o) const { return {lo & ~o.lo, hi & ~o.hi}; }
  NumberSet Or(const NumberSet& o) const { return {lo | o.lo, hi | o.hi}; }
  // The members above v.
  NumberSet Above(int v) const {
    if (v < 63) return {lo & (~std::uint64_t{0} << (v + 1)), hi};
    if (v == 63) return {0, hi};
    if (v < 127) return {0, hi & (~std::uint64_t{0} << (v - 63))};
    return {};
  }
  int Lowest() const { return lo ? std::countr_zero(lo) : 64 + std::countr_zero(hi); }
};

double Binomial(int n, int k) {
  if (k < 0 || n < 0 || k > n) return 0;
  double c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return std::round(c);
}

// What the lines played on one wheel ask of its five numbers, and the chance that none
// of them scores there in one draw. A single number scores when it comes out; a line of
// two or more numbers when two of its columns come out, so a number it holds twice
// scores alone. "Nothing scores" is thus: no forbidden number out, and at most one end
// of every pair of numbers sharing a line out.
class WheelMiss {
 public:
  void AddLine(const Line& line) {
    if (line.n == 1) {
      if (line.values[0] != 0) forbidden_.Add(line.values[0]);
      return;
    }
    std::array<int, 9> distinct{};
    int count = 0;
    for (int q = 0; q < line.n; ++q) {
      const int v = line.values[static_cast<std::size_t>(q)];
      if (v == 0) continue;
      if (std::find(distinct.begin(), distinct.begin() + count, v) != distinct.begin() + count) {
        forbidden_.Add(v);  // two columns of the line: out alone, it scores
      } else {
        distinct[static_cast<std::size_t>(count++)] = v;
      }
    }
    for (int i = 0; i < count; ++i) {
      for (int j = i + 1; j < count; ++j) {
        const int u = distinct[static_cast<std::size_t>(i)], v = distinct[static_cast<std::size_t>(j)];
        pairs_[static_cast<std::size_t>(u)].Add(v);
        pairs_[static_cast<std::size_t>(v)].Add(u);
        involved_.Add(u);
        involved_.Add(v);
      }
    }
  }
  // Ready for another wheel.
  void Clear() {
    for (NumberSet s = involved_; !s.Empty();) {
      const int v = s.Lowest();
      s = s.Above(v);
      pairs_[static_cast<std::size_t>(v)] = {};
    }
    forbidden_ = involved_ = {};
  }
  bool Empty() const { return forbidden_.Empty() && involved_.Empty(); }

  // A text that is equal for two wheels exactly when they ask the same.
  std::string Key() const {
    std::string key;
    Put(key, forbidden_);
    const NumberSet open = involved_.Without(forbidden_);
    for (NumberSet s = open; !s.Empty();) {
      const int v = s.Lowest();
      s = s.Above(v);
      key.push_back(static_cast<char>(v));
      Put(key, pairs_[static_cast<std::size_t>(v)].Without(forbidden_));
    }
    return key;
  }

  // The chance that nothing scores on the wheel in one draw. The numbers the lines
  // name are U; every set S of them that may come out without a score (no forbidden
  // number, no pair) and has at most five members is counted by its size j, and each
  // stands for C(90 - |U|, 5 - j) draws.
  double Chance() const {
    const NumberSet named = forbidden_.Or(involved_);
    std::array<double, 6> sets{};
    CountFreeSets(involved_.Without(forbidden_), 0, sets);
    const int rest = kMaxNumber - named.Count();
    double misses = 0;
    for (int j = 0; j <= kNumbersPerWheel; ++j) misses += sets[static_cast<std::size_t>(j)] * Binomial(rest, 5 - j);
    return misses / Binomial(kMaxNumber, kNumbersPerWheel);
  }

 private:
  static void Put(std::string& key, const NumberSet& s) {
    key.append(reinterpret_cast<const char*>(&s.lo), sizeof s.lo);
    key.append(reinterpret_cast<const char*>(&s.hi), sizeof s.hi);
  }
  // Sets of `size` members chosen so far, extended by members of `candidates` (all above
  // the last chosen one and paired with none of the chosen ones).
  void CountFreeSets(NumberSet candidates, int size, std::array<double, 6>& sets) const {
    sets[static_cast<std::size_t>(size)] += 1;
    if (size == kNumbersPerWheel - 1) {
      sets[kNumbersPerWheel] += candidates.Count();
      return;
    }
    for (NumberSet s = candidates; !s.Empty();) {
      const int v = s.Lowest();
      s = s.Above(v);
      CountFreeSets(s.Without(pairs_[static_cast<std::size_t>(v)]), size + 1, sets);
    }
  }

  NumberSet forbidden_, involved_;
  std::array<NumberSet, kMaxNumber + 1> pairs_{};
};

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
  explicit Calculator(std::span<const DrawRecord> records) {
    draws_.reserve(records.size());
    for (const auto& r : records) draws_.push_back(DecodeDraw(r));
  }
  std::int64_t Count() const { return static_cast<std::int64_t>(draws_.size()); }

  const Draw* At(std::int64_t d) const {
    return d >= 1 && d <= Count() ? &draws_[static_cast<std::size_t>(d - 1)] : nullptr;
  }

  // The wheels the chance model draws in draw d.
  std::uint16_t ModelWheels(std::int64_t d) const {
    if (d > Count()) return kEveryWheel;
    const Draw* draw = At(d);
    return draw ? draw->drawn : 0;
  }

  // p: the chance that a line of the group scores in at least one of its attempts.
  double GroupChance(std::int64_t base, std::span<const Line> lines) {
    std::array<double, kWheelCount + 1> miss;  // per wheel, one draw
    miss.fill(1);
    std::uint16_t played = 0;
    for (const Line& line : lines) {
      if (line.wheel != kAllWheels) {
        played |= static_cast<std::uint16_t>(1u << line.wheel);
      } else if (line.n > 1) {
        played |= kTenWheels;  // a single number never scores on all wheels
      }
    }
    for (int w = 1; w <= kWheelCount; ++w) {
      if (!(played & (1u << w))) continue;
      wheel_.Clear();
      for (const Line& line : lines) {
        if (line.wheel == w || (line.wheel == kAllWheels && w != kNationalWheel && line.n > 1)) wheel_.AddLine(line);
      }
      if (wheel_.Empty()) continue;
      auto [it, added] = cache_.try_emplace(wheel_.Key(), 0.0);
      if (added) it->second = wheel_.Chance();
      miss[static_cast<std::size_t>(w)] = it->second;
    }
    double missAll = 1;
    for (int k = 1; k <= kAttempts; ++k) {
      const std::uint16_t wheels = ModelWheels(base + k);
      for (int w = 1; w <= kWheelCount; ++w) {
        if (wheels & (1u << w)) missAll *= miss[static_cast<std::size_t>(w)];
      }
    }
    return 1 - missAll;
  }

  void AddMoney(const Group& g, std::span<const Line> lines, CheckMoney& money) const {
    const int played = g.hit != 0 ? g.hit : kAttempts;
    for (int k = 1; k <= played; ++k) {
      const Draw* draw = At(g.base + k);
      if (!draw) continue;
      for (const Line& line : lines) {
        const std::uint16_t wheels = line.wheel == kAllWheels ? kTenWheels : std::uint16_t(1u << line.wheel);
        if (draw->drawn & wheels) money.spent += 1;
      }
    }
    const Draw* hit = g.hit != 0 ? At(g.base + g.hit) : nullptr;
    if (!hit) return;
    for (const Line& line : lines) {
      const int from = line.wheel == kAllWheels ? 1 : line.wheel;
      const int to = line.wheel == kAllWheels ? 10 : line.wheel;
      for (int w = from; w <= to; ++w) {
        if (!(hit->drawn & (1u << w))) continue;
        const int m = Matches(line, hit->Wheel(w));
        if (Scores(line, m)) money.wonGross += Pays(line, m);
      }
    }
  }

 private:
  std::vector<Draw> draws_;
  WheelMiss wheel_;
  std::unordered_map<std::string, double> cache_;  // the chance per wheel, by what its lines ask
};

std::int64_t BlockOf(std::int64_t base) {
  const std::int64_t x = base - 1;
  return x >= 0 ? x / 10 : -((-x + 9) / 10);
}

}  // namespace

std::vector<DrawRecord> ReadArchiveDraws(const std::filesystem::path& archiveFile) {
  std::vector<DrawRecord> draws;
  DrawArchive archive(archiveFile);
  if (!archive.OpenArchive()) return draws;
  archive.Preload();
  const auto count = static_cast<std::int64_t>(archive.CountDraws());
  draws.reserve(static_cast<std::size_t>(count));
  for (std::int64_t n = 1; n <= count; ++n) {
    const auto record = archive.ReadDrawRecord(n);
    if (!record) break;
    draws.push_back(*record);
  }
  archive.CloseArchive();
  return draws;
}

CheckReport ComputeCheckReport(const FlexGrid& result, std::int64_t lineCount, std::span<const DrawRecord> draws) {
  std::vector<Line> lines;
  std::vector<Group> groups;
  ReadGroups(result, lineCount, lines, groups);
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
