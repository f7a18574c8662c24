// The exact chance model: per wheel, the chance that no line of a group scores in one
// draw, counted over the sets of the group's numbers that can come out without a score.
#include "forecast/chance_model.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "archive/draw_archive.hpp"

namespace sortilux::chance {

namespace {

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

}  // namespace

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

ChanceModel::ChanceModel() : wheel_(std::make_unique<WheelMiss>()) {}

ChanceModel::~ChanceModel() = default;

double ChanceModel::GroupChance(std::span<const Line> lines, const std::array<std::uint16_t, kAttempts>& wheels) {
  WheelMiss& wheel = *wheel_;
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
    // The lines played on the wheel, as they are: wheels with the same lines ask the
    // same and are worked out once.
    const auto onWheel = [w](const Line& line) {
      return line.wheel == w || (line.wheel == kAllWheels && w != kNationalWheel && line.n > 1);
    };
    key_.clear();
    for (const Line& line : lines) {
      if (!onWheel(line)) continue;
      key_.push_back(static_cast<char>(line.n));
      key_.append(reinterpret_cast<const char*>(line.values.data()), static_cast<std::size_t>(line.n));
    }
    auto it = cache_.find(key_);
    if (it == cache_.end()) {
      wheel.Clear();
      for (const Line& line : lines) {
        if (onWheel(line)) wheel.AddLine(line);
      }
      it = cache_.emplace(key_, wheel.Empty() ? 1.0 : wheel.Chance()).first;
    }
    miss[static_cast<std::size_t>(w)] = it->second;
  }
  double missAll = 1;
  for (int k = 1; k <= kAttempts; ++k) {
    for (int w = 1; w <= kWheelCount; ++w) {
      if (wheels[static_cast<std::size_t>(k - 1)] & (1u << w)) missAll *= miss[static_cast<std::size_t>(w)];
    }
  }
  return 1 - missAll;
}

}  // namespace sortilux::chance
