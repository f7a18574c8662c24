#include "lab/families.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "lab/binomial_tail.hpp"
#include "lab/formula_families.hpp"
#include "lab/giocata.hpp"
#include "lab/multiple_testing.hpp"
#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"

namespace sortilux::lab {

namespace {

using odds::kNumbers;
using Five = std::array<std::uint8_t, kNumbersPerWheel>;

constexpr std::string_view kFamilyNames[] = {"spia", "ritardatari", "frequenti", "somme", "differenze", "costante"};

// The draws of one wheel from the start of the archive to `to`, five numbers each; the
// played draws (those from `from` on) are positions first..size - 1.
struct WheelDraws {
  std::vector<Five> numbers;
  int first = 0;
  int Played() const { return static_cast<int>(numbers.size()) - first; }
};

WheelDraws DrawsOfWheel(const DrawTable& draws, int wheel, std::int64_t from, std::int64_t to) {
  WheelDraws out;
  for (int d = 1; d <= static_cast<int>(to); ++d) {
    if (!draws.Drawn(d, wheel)) continue;
    const auto five = draws.Numbers(d, wheel);
    out.numbers.push_back({five[0], five[1], five[2], five[3], five[4]});
    if (d < from) ++out.first;
  }
  return out;
}

bool Contains(const Five& five, int number) {
  return five[0] == number || five[1] == number || five[2] == number || five[3] == number || five[4] == number;
}

// Every spia pair of one wheel, rows[(X - 1) * 90 + (Y - 1)]. The played draws are
// walked once to list where each number came out; then, for each Y, the position of its
// next appearance from every position, so that each pair (X, Y) walks only the
// appearances of X (its triggers) and finds the end of each cycle in one step. False
// when the progress callback stopped the run.
bool PlaySpia(const WheelDraws& wheelDraws, int wheel, std::int64_t colpi, StrategyRow* rows,
              const std::function<bool()>& tick) {
  const int m = wheelDraws.Played();
  // Where each number came out among the played draws, ascending: x's positions are
  // at[offset[x]] .. at[offset[x + 1] - 1].
  std::array<int, kNumbers + 2> offset{};
  for (int i = 0; i < m; ++i)
    for (std::uint8_t x : wheelDraws.numbers[static_cast<std::size_t>(wheelDraws.first + i)]) ++offset[x + 1];
  for (int x = 1; x <= kNumbers + 1; ++x) offset[x] += offset[x - 1];
  std::vector<int> at(static_cast<std::size_t>(offset[kNumbers + 1]));
  std::array<int, kNumbers + 2> cursor = offset;
  for (int i = 0; i < m; ++i)
    for (std::uint8_t x : wheelDraws.numbers[static_cast<std::size_t>(wheelDraws.first + i)])
      at[static_cast<std::size_t>(cursor[x]++)] = i;

  std::vector<int> next(static_cast<std::size_t>(m) + 1);
  for (int y = 1; y <= kNumbers; ++y) {
    // next[i]: the first position >= i where y came out, m when none.
    int upcoming = m;
    int k = offset[y + 1];
    for (int i = m; i >= 0; --i) {
      if (k > offset[y] && at[static_cast<std::size_t>(k - 1)] == i) upcoming = at[static_cast<std::size_t>(--k)];
      next[static_cast<std::size_t>(i)] = upcoming;
    }
    for (int x = 1; x <= kNumbers; ++x) {
      StrategyRow& row = rows[(x - 1) * kNumbers + (y - 1)];
      row.wheel = static_cast<std::uint8_t>(wheel);
      row.trigger = static_cast<std::uint8_t>(x);
      row.play = static_cast<std::uint8_t>(y);
      std::int64_t busy = -1;  // the last position of the running cycle
      for (int j = offset[x]; j < offset[x + 1]; ++j) {
        const int trigger = at[static_cast<std::size_t>(j)];
        if (trigger <= busy) continue;  // inside a cycle: ignored
        const int start = trigger + 1;
        if (start >= m) break;  // it would start after `to`
        ++row.cycles;
        const std::int64_t hit = next[static_cast<std::size_t>(start)];
        const std::int64_t lastColpo = start + colpi - 1;
        if (hit <= lastColpo && hit < m) {
          ++row.won;
          ++row.concluded;
          busy = hit;
        } else if (lastColpo < m) {
          ++row.concluded;
          busy = lastColpo;
        } else {
          ++row.pending;
          break;
        }
      }
    }
    if (!tick()) return false;
  }
  return true;
}

// For every played draw, the ten numbers ranked first by `key` over the draws of the
// wheel before it (largest first, ties by the smaller number): ranking[i][r - 1].
// update(position) moves the figures past the draw at that position.
template <class Key, class Update>
std::vector<std::array<std::uint8_t, kRanks>> Rankings(const WheelDraws& wheelDraws, Key&& key, Update&& update) {
  std::vector<std::array<std::uint8_t, kRanks>> ranking(static_cast<std::size_t>(wheelDraws.Played()));
  // Each number's figure and number in one key, figure first, the smaller number
  // above the larger on equal figures: 128 figure + (127 - number).
  std::array<std::int64_t, kNumbers> keys;
  for (int i = 0; i < static_cast<int>(wheelDraws.numbers.size()); ++i) {
    if (i >= wheelDraws.first) {
      for (int x = 1; x <= kNumbers; ++x)
        keys[static_cast<std::size_t>(x - 1)] = static_cast<std::int64_t>(key(x, i)) * 128 + (127 - x);
      std::partial_sort(keys.begin(), keys.begin() + kRanks, keys.end(), std::greater<>());
      auto& ranks = ranking[static_cast<std::size_t>(i - wheelDraws.first)];
      for (int r = 0; r < kRanks; ++r)
        ranks[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(127 - (keys[static_cast<std::size_t>(r)] & 127));
    }
    update(i);
  }
  return ranking;
}

// Cycles one after the other over the played draws, each playing the number of the
// given rank at its first draw.
void PlayRanked(const WheelDraws& wheelDraws, const std::vector<std::array<std::uint8_t, kRanks>>& ranking, int rank,
                std::int64_t colpi, StrategyRow& row) {
  const std::int64_t m = wheelDraws.Played();
  std::int64_t i = 0;
  while (i < m) {
    const int number = ranking[static_cast<std::size_t>(i)][static_cast<std::size_t>(rank - 1)];
    ++row.cycles;
    const std::int64_t end = std::min(m, i + colpi);
    std::int64_t j = i;
    while (j < end && !Contains(wheelDraws.numbers[static_cast<std::size_t>(wheelDraws.first + j)], number)) ++j;
    if (j < end) {
      ++row.won;
      ++row.concluded;
      i = j + 1;
    } else if (end - i == colpi) {
      ++row.concluded;
      i = end;
    } else {
      ++row.pending;
      break;
    }
  }
}

// The delays are counted over every draw of the wheel before the cycle's first draw,
// from the start of the archive (not from `from`): a number's delay is the draws since
// it last came out, or all of them when it never did.
void PlayRitardatari(const WheelDraws& wheelDraws, int wheel, std::int64_t colpi, StrategyRow* rows) {
  std::array<int, kNumbers + 1> last;  // position of the last appearance, -1 for none
  last.fill(-1);
  const auto ranking = Rankings(
      wheelDraws, [&](int x, int i) { return last[static_cast<std::size_t>(x)] < 0 ? i : i - 1 - last[static_cast<std::size_t>(x)]; },
      [&](int i) {
        for (std::uint8_t x : wheelDraws.numbers[static_cast<std::size_t>(i)]) last[x] = i;
      });
  for (int r = 1; r <= kRanks; ++r) {
    StrategyRow& row = rows[r - 1];
    row.wheel = static_cast<std::uint8_t>(wheel);
    row.rank = static_cast<std::uint8_t>(r);
    PlayRanked(wheelDraws, ranking, r, colpi, row);
  }
}

// The frequencies are counted over the `window` draws of the wheel before the cycle's
// first draw (before `from` too); with fewer draws before it, over all of them.
void PlayFrequenti(const WheelDraws& wheelDraws, int wheel, std::int64_t colpi, StrategyRow* rows) {
  for (std::size_t w = 0; w < kFrequencyWindows.size(); ++w) {
    const int window = kFrequencyWindows[w];
    std::array<int, kNumbers + 1> count{};  // over the `window` draws before the current one
    const auto ranking = Rankings(
        wheelDraws, [&](int x, int) { return count[static_cast<std::size_t>(x)]; },
        [&](int i) {
          for (std::uint8_t x : wheelDraws.numbers[static_cast<std::size_t>(i)]) ++count[x];
          if (i - window >= 0)
            for (std::uint8_t x : wheelDraws.numbers[static_cast<std::size_t>(i - window)]) --count[x];
        });
    for (int r = 1; r <= kRanks; ++r) {
      StrategyRow& row = rows[(r - 1) * static_cast<int>(kFrequencyWindows.size()) + static_cast<int>(w)];
      row.wheel = static_cast<std::uint8_t>(wheel);
      row.rank = static_cast<std::uint8_t>(r);
      row.window = static_cast<std::uint16_t>(window);
      PlayRanked(wheelDraws, ranking, r, colpi, row);
    }
  }
}

int StrategiesPerWheel(Family family) {
  switch (family) {
    case Family::Spia:
      return kNumbers * kNumbers;
    case Family::Ritardatari:
      return kRanks;
    case Family::Frequenti:
      return kRanks * static_cast<int>(kFrequencyWindows.size());
    case Family::Somme:
    case Family::Differenze:
    case Family::Costante:
      return FormulaStrategiesPerWheel(family);
  }
  return 0;
}

}  // namespace

int StrategyCount(Family family, int wheel) {
  return (wheel == kAllCityWheels ? kCityWheelCount : 1) * StrategiesPerWheel(family);
}

namespace {

// The p-values, Holm's and Benjamini-Hochberg's values and the family's counts.
void TestFamily(FamilyResult& result) {
  const auto [p, q] = CycleChance(result.colpi);
  // Strategies share their (concluded, won) often: each pair's tail is worked out once.
  std::unordered_map<std::uint64_t, double> tails;
  std::vector<double> tested;
  std::vector<std::size_t> testedRows;
  for (std::size_t i = 0; i < result.rows.size(); ++i) {
    StrategyRow& row = result.rows[i];
    if (row.concluded == 0) continue;  // listed with p = 1, not tested
    const std::uint64_t key = (static_cast<std::uint64_t>(row.concluded) << 32) | static_cast<std::uint32_t>(row.won);
    auto found = tails.find(key);
    if (found == tails.end()) found = tails.emplace(key, BinomialUpperTail(row.concluded, row.won, p, q)).first;
    row.pValue = found->second;
    tested.push_back(row.pValue);
    testedRows.push_back(i);
  }
  const std::vector<double> holm = HolmAdjusted(tested);
  const std::vector<double> bh = BenjaminiHochbergAdjusted(tested);
  for (std::size_t t = 0; t < tested.size(); ++t) {
    StrategyRow& row = result.rows[testedRows[t]];
    row.holmP = holm[t];
    row.bhQ = bh[t];
    result.rawSignificant += row.pValue < kSignificance;
    result.holmSurvivors += row.holmP < kSignificance;
    result.bhSurvivors += row.bhQ < kSignificance;
  }
  result.tested = static_cast<int>(tested.size());
  result.expectedFalseAt5 = result.tested / 20.0;
}

}  // namespace

std::pair<long double, long double> CycleChance(std::int64_t colpi) {
  if (colpi <= 0) return {0.0L, 1.0L};
  if (colpi <= 15) {
    // 18^15 < 2^64: the numerators and the denominator are exact.
    std::uint64_t all = 1, miss = 1;
    for (std::int64_t i = 0; i < colpi; ++i) {
      all *= 18;
      miss *= 17;
    }
    return {static_cast<long double>(all - miss) / static_cast<long double>(all),
            static_cast<long double>(miss) / static_cast<long double>(all)};
  }
  const long double logMiss = static_cast<long double>(colpi) * std::log1p(-1.0L / 18);
  return {-std::expm1(logMiss), std::exp(logMiss)};
}

std::string_view FamilyName(Family family) { return kFamilyNames[static_cast<int>(family)]; }

std::int64_t DefaultFamilyColpi(Family family) {
  return IsFormulaFamily(family) ? kDefaultFormulaFamilyColpi : kDefaultFamilyColpi;
}

std::optional<Family> ParseFamilyName(std::string_view name) {
  for (int f = 0; f < static_cast<int>(std::size(kFamilyNames)); ++f)
    if (SameName(name, kFamilyNames[f])) return static_cast<Family>(f);
  return std::nullopt;
}

bool RowBefore(Family family, const StrategyRow& a, const StrategyRow& b) {
  if (a.pValue != b.pValue) return a.pValue < b.pValue;
  switch (family) {
    case Family::Spia:
      return std::tie(a.trigger, a.play, a.wheel) < std::tie(b.trigger, b.play, b.wheel);
    case Family::Ritardatari:
      return std::tie(a.wheel, a.rank) < std::tie(b.wheel, b.rank);
    case Family::Frequenti:
      return std::tie(a.wheel, a.rank, a.window) < std::tie(b.wheel, b.rank, b.window);
    case Family::Somme:
    case Family::Differenze:
      return std::tie(a.wheel, a.a, a.b) < std::tie(b.wheel, b.a, b.b);
    case Family::Costante:
      return std::tie(a.wheel, a.a, a.k) < std::tie(b.wheel, b.a, b.k);
  }
  return false;
}

FamilyResult RunFamily(const DrawTable& draws, const FamilyQuery& query, const FamilyProgress& progress) {
  FamilyResult result;
  result.family = query.family;
  result.wheel = query.wheel;
  result.colpi = query.colpi;
  std::tie(result.from, result.to) = ResolveRange(draws.Count(), query.from, query.to);
  result.chancePerCycle = static_cast<double>(CycleChance(query.colpi).first);
  // The families of formulas play on the city wheels only.
  if (query.wheel < 0 || query.wheel > kAllCityWheels || query.colpi < 1 || query.colpi > kMaxColpi ||
      (IsFormulaFamily(query.family) && query.wheel == kNazionale)) {
    return result;
  }
  const int firstWheel = query.wheel == kAllCityWheels ? 0 : query.wheel;
  const int lastWheel = query.wheel == kAllCityWheels ? kCityWheelCount - 1 : query.wheel;
  const int wheels = lastWheel - firstWheel + 1;
  const int perWheel = StrategiesPerWheel(query.family);
  result.rows.resize(static_cast<std::size_t>(wheels * perWheel));

  // The work in steps: one per played number Y of each wheel for spia, one per wheel
  // for the others.
  const int stepsPerWheel = query.family == Family::Spia ? kNumbers : 1;
  const int totalSteps = wheels * stepsPerWheel;
  int done = 0;
  const auto tick = [&] { return !progress || progress(++done, totalSteps); };
  if (progress && !progress(0, totalSteps)) {
    result.rows.clear();
    result.cancelled = true;
    return result;
  }
  for (int w = firstWheel; w <= lastWheel; ++w) {
    StrategyRow* rows = result.rows.data() + static_cast<std::ptrdiff_t>(w - firstWheel) * perWheel;
    WheelDraws wheelDraws;
    if (draws.Count() > 0 && !IsFormulaFamily(query.family)) wheelDraws = DrawsOfWheel(draws, w, result.from, result.to);
    bool going = true;
    switch (query.family) {
      case Family::Spia:
        going = PlaySpia(wheelDraws, w, query.colpi, rows, tick);
        break;
      case Family::Ritardatari:
        PlayRitardatari(wheelDraws, w, query.colpi, rows);
        going = tick();
        break;
      case Family::Frequenti:
        PlayFrequenti(wheelDraws, w, query.colpi, rows);
        going = tick();
        break;
      case Family::Somme:
      case Family::Differenze:
      case Family::Costante:
        if (draws.Count() > 0) PlayFormulaFamily(draws, query.family, w, result.from, result.to, query.colpi, rows);
        going = tick();
        break;
    }
    if (!going) {
      result.rows.clear();
      result.cancelled = true;
      return result;
    }
  }
  TestFamily(result);
  std::sort(result.rows.begin(), result.rows.end(),
            [family = query.family](const StrategyRow& a, const StrategyRow& b) { return RowBefore(family, a, b); });
  return result;
}

}  // namespace sortilux::lab
