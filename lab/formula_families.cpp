#include "lab/formula_families.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "lab/formula.hpp"

namespace sortilux::lab {

namespace {

constexpr int kNumbers = 90;
// Distances in the table of next appearances are kept to a byte: a longer one is
// followed in steps of kFar.
constexpr int kFar = 255;

// One city wheel's played draws prepared for every formula at once.
struct WheelPlay {
  int played = 0;  // m, the played draws of W in from..to
  // base[p * m + i]: the number at position p on the draw before the i-th played draw,
  // 0 where there is none (no earlier draw, or the position's wheel not drawn there).
  std::vector<std::uint8_t> base;
  // next[i * 90 + x - 1]: how many played draws from the i-th on until x comes out on W,
  // up to kFar; row m is all 0 (the end of the range counts as an appearance).
  std::vector<std::uint8_t> next;

  const std::uint8_t* Base(int position) const { return base.data() + static_cast<std::size_t>(position) * played; }
};

WheelPlay PrepareWheel(const DrawTable& draws, int wheel, std::int64_t from, std::int64_t to) {
  WheelPlay wp;
  std::vector<int> playedDraws;
  for (int d = static_cast<int>(std::max<std::int64_t>(from, 1)); d <= std::min<std::int64_t>(to, draws.Count()); ++d)
    if (draws.Drawn(d, wheel)) playedDraws.push_back(d);
  const int m = static_cast<int>(playedDraws.size());
  wp.played = m;
  wp.base.assign(static_cast<std::size_t>(kCityPositions) * m, 0);
  for (int i = 0; i < m; ++i) {
    const int before = playedDraws[static_cast<std::size_t>(i)] - 1;
    if (before < 1) continue;
    for (int w = 0; w < kCityWheelCount; ++w) {
      if (!draws.Drawn(before, w)) continue;
      const auto five = draws.Extracted(before, w);
      for (int place = 0; place < kNumbersPerWheel; ++place)
        wp.base[static_cast<std::size_t>(w * kNumbersPerWheel + place) * m + i] = five[static_cast<std::size_t>(place)];
    }
  }
  wp.next.assign(static_cast<std::size_t>(m + 1) * kNumbers, 0);
  for (int i = m - 1; i >= 0; --i) {
    std::uint8_t* row = wp.next.data() + static_cast<std::size_t>(i) * kNumbers;
    const std::uint8_t* after = row + kNumbers;
    for (int x = 0; x < kNumbers; ++x) row[x] = static_cast<std::uint8_t>(std::min(after[x] + 1, kFar));
    for (std::uint8_t x : draws.Numbers(playedDraws[static_cast<std::size_t>(i)], wheel)) row[x - 1] = 0;
  }
  return wp;
}

// One strategy on its walk over the played draws: the positions its number comes
// from, where its next cycle would start and what it has counted so far.
struct Lane {
  const std::uint8_t* a = nullptr;  // the numbers at position a on the base draws
  const std::uint8_t* b = nullptr;  // at position b (somme, differenze)
  int k = 0;                        // costante
  StrategyRow* row = nullptr;
  std::int64_t i = 0;
  int cycles = 0;
  int won = 0;
  bool live = false;
};

// How many strategies walk side by side: each walk is a chain of dependent loads (a
// cycle starts where the last ended), so several independent ones keep the processor
// busy while each waits for its table entry.
constexpr int kLanes = 8;

// Plays the strategies of `lanes` to the end: number(lane, i) is the number played by a
// cycle starting at the i-th played draw, 0 when none can start there. The common steps
// are kept free of unpredictable branches.
template <class Number>
void PlayLanes(const WheelPlay& wp, std::int64_t colpi, std::span<Lane> lanes, Number&& number) {
  const std::int64_t m = wp.played;
  const std::uint8_t* next = wp.next.data();
  for (Lane& lane : lanes) lane.live = m > 0;
  for (bool any = m > 0; any;) {
    any = false;
    for (Lane& lane : lanes) {
      if (!lane.live) continue;
      any = true;
      const std::int64_t i = lane.i;
      const int x = number(lane, static_cast<int>(i));
      if (x == 0) {
        lane.i = i + 1;
        lane.live = lane.i < m;
        continue;
      }
      const std::int64_t limit = i + colpi;
      // The first appearance of x from i on (m: none), or a draw at or past the limit.
      std::int64_t h = i;
      for (;;) {
        const int step = next[static_cast<std::size_t>(h) * kNumbers + static_cast<std::size_t>(x - 1)];
        h += step;
        if (step < kFar || h >= limit) break;
      }
      const bool win = h < limit && h < m;
      ++lane.cycles;
      if (!win && limit > m) {
        ++lane.row->pending;  // the range ends before its last colpo
        lane.live = false;
        continue;
      }
      lane.won += win;
      lane.i = win ? h + 1 : limit;
      lane.live = lane.i < m;
    }
  }
  for (const Lane& lane : lanes) {
    lane.row->cycles = lane.cycles;
    lane.row->won = lane.won;
    lane.row->concluded = lane.cycles - lane.row->pending;
  }
}

// Fuori 90 of every sum and difference of two numbers 1..90: kSum[a + b], kDifference[a - b + 90].
constexpr auto kSum = [] {
  std::array<std::uint8_t, 2 * kNumbers + 1> t{};
  for (int r = 0; r <= 2 * kNumbers; ++r) t[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(Fuori90(r));
  return t;
}();
constexpr auto kDifference = [] {
  std::array<std::uint8_t, 2 * kNumbers + 1> t{};
  for (int r = -kNumbers; r <= kNumbers; ++r) t[static_cast<std::size_t>(r + kNumbers)] = static_cast<std::uint8_t>(Fuori90(r));
  return t;
}();

}  // namespace

bool IsFormulaFamily(Family family) {
  return family == Family::Somme || family == Family::Differenze || family == Family::Costante;
}

int FormulaStrategiesPerWheel(Family family) {
  switch (family) {
    case Family::Somme:
      return kCityPositions * (kCityPositions + 1) / 2;
    case Family::Differenze:
      return kCityPositions * (kCityPositions - 1);
    case Family::Costante:
      return kCityPositions * kNumbers;
    default:
      return 0;
  }
}

void PlayFormulaFamily(const DrawTable& draws, Family family, int wheel, std::int64_t from, std::int64_t to,
                       std::int64_t colpi, StrategyRow* rows) {
  const WheelPlay wp = PrepareWheel(draws, wheel, from, to);
  // The strategies in the family's order, each with its positions.
  std::vector<Lane> strategies;
  strategies.reserve(static_cast<std::size_t>(FormulaStrategiesPerWheel(family)));
  const auto add = [&](int a, int b, int k) {
    StrategyRow& row = rows[strategies.size()];
    row.wheel = static_cast<std::uint8_t>(wheel);
    row.a = static_cast<std::uint8_t>(a);
    row.b = static_cast<std::uint8_t>(b);
    row.k = static_cast<std::uint8_t>(k);
    Lane lane;
    lane.a = wp.Base(a);
    lane.b = wp.Base(b);
    lane.k = k;
    lane.row = &row;
    strategies.push_back(lane);
  };
  for (int a = 0; a < kCityPositions; ++a) {
    switch (family) {
      case Family::Somme:
        for (int b = a; b < kCityPositions; ++b) add(a, b, 0);
        break;
      case Family::Differenze:
        for (int b = 0; b < kCityPositions; ++b)
          if (b != a) add(a, b, 0);
        break;
      case Family::Costante:
        for (int k = 0; k < kNumbers; ++k) add(a, 0, k);
        break;
      default:
        return;
    }
  }
  const auto sum = [](const Lane& l, int i) { return l.a[i] && l.b[i] ? kSum[l.a[i] + l.b[i]] : 0; };
  const auto difference = [](const Lane& l, int i) {
    return l.a[i] && l.b[i] ? kDifference[l.a[i] - l.b[i] + kNumbers] : 0;
  };
  const auto constant = [](const Lane& l, int i) { return l.a[i] ? kSum[l.a[i] + l.k] : 0; };
  for (std::size_t first = 0; first < strategies.size(); first += kLanes) {
    const std::span<Lane> lanes(strategies.data() + first, std::min<std::size_t>(kLanes, strategies.size() - first));
    if (family == Family::Somme)
      PlayLanes(wp, colpi, lanes, sum);
    else if (family == Family::Differenze)
      PlayLanes(wp, colpi, lanes, difference);
    else
      PlayLanes(wp, colpi, lanes, constant);
  }
}

}  // namespace sortilux::lab
