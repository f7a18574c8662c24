#include "sistemi/spoglio.hpp"

#include <algorithm>
#include <array>

#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"

namespace sortilux::sistemi {

namespace {

bool Valid(int x) { return x >= 1 && x <= 90; }

// The five numbers of a wheel's draw, each once, those outside 1..90 left out.
int NumbersOut(const DrawTable& draws, int draw, int wheel, std::array<int, odds::kDrawn>& out) {
  int n = 0;
  for (const std::uint8_t x : draws.Numbers(draw, wheel)) {
    if (Valid(x) && std::find(out.begin(), out.begin() + n, x) == out.begin() + n) out[n++] = x;
  }
  return n;
}

// Lists of column positions by key, all in one list: those of key n are at[start[n]]
// .. at[start[n + 1] - 1]. keysOf(column, add) calls add(key) for each key of a column.
class ColumnLists {
 public:
  template <class KeysOf>
  ColumnLists(std::size_t keys, const std::vector<std::vector<int>>& columns, KeysOf keysOf) : start_(keys + 1, 0) {
    for (const auto& column : columns) keysOf(column, [&](std::size_t key) { ++start_[key + 1]; });
    for (std::size_t n = 1; n < start_.size(); ++n) start_[n] += start_[n - 1];
    at_.resize(start_.back());
    std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
    for (std::uint32_t c = 0; c < columns.size(); ++c) {
      keysOf(columns[c], [&](std::size_t key) { at_[next[key]++] = c; });
    }
  }
  template <class Fn>
  void ForEach(std::size_t key, Fn&& fn) const {
    for (std::uint32_t i = start_[key]; i < start_[key + 1]; ++i) fn(at_[i]);
  }

 private:
  std::vector<std::uint32_t> start_;
  std::vector<std::uint32_t> at_;
};

// The key of two numbers, either order.
std::size_t PairKey(int a, int b) { return static_cast<std::size_t>(std::min(a, b) * 91 + std::max(a, b)); }

// Counts, for one wheel's draw, the columns with each number of hits. A draw looks only
// at the columns that hold a number that came out, through lists of columns by number;
// when no sorte below ambo is played, through lists by pair of numbers, which hold
// far fewer columns each (a column with h hits holds C(h, 2) pairs that came out).
class HitCounter {
 public:
  HitCounter(const std::vector<std::vector<int>>& columns, bool byPairs)
      : byPairs_(byPairs),
        lists_(byPairs ? 91 * 91 : 91, columns,
               [byPairs](const std::vector<int>& column, const auto& add) {
                 for (std::size_t i = 0; i < column.size(); ++i) {
                   if (!Valid(column[i])) continue;
                   if (!byPairs) add(static_cast<std::size_t>(column[i]));
                   for (std::size_t j = i + 1; byPairs && j < column.size(); ++j) {
                     if (Valid(column[j])) add(PairKey(column[i], column[j]));
                   }
                 }
               }),
        hits_(columns.size(), 0) {}

  // withHits[h]: the columns with exactly h of the numbers out, for h >= 1 (from 2
  // by pairs); the entry for 0 only balances the moves out of it.
  std::array<std::int64_t, odds::kDrawn + 1> Count(const std::array<int, odds::kDrawn>& out, int nOut) {
    std::array<std::int64_t, odds::kDrawn + 1> withHits{};
    if (!byPairs_) {
      for (int i = 0; i < nOut; ++i) {
        lists_.ForEach(static_cast<std::size_t>(out[i]), [&](std::uint32_t c) {
          const int h = ++hits_[c];
          --withHits[h - 1];
          ++withHits[h];
        });
      }
      for (int i = 0; i < nOut; ++i) lists_.ForEach(static_cast<std::size_t>(out[i]), [&](std::uint32_t c) { hits_[c] = 0; });
      return withHits;
    }
    // Pairs held out of C(h, 2): 1, 3, 6, 10 for 2..5 hits.
    static constexpr std::array<int, 11> kHitsOfPairs = {0, 2, 0, 3, 0, 0, 4, 0, 0, 0, 5};
    touched_.clear();
    for (int i = 0; i < nOut; ++i) {
      for (int j = i + 1; j < nOut; ++j) {
        lists_.ForEach(PairKey(out[i], out[j]), [&](std::uint32_t c) {
          if (hits_[c]++ == 0) touched_.push_back(c);
        });
      }
    }
    for (const std::uint32_t c : touched_) {
      ++withHits[kHitsOfPairs[hits_[c]]];
      hits_[c] = 0;
    }
    return withHits;
  }

 private:
  bool byPairs_;
  ColumnLists lists_;
  std::vector<std::uint8_t> hits_;  // of each column (by pairs: pairs held), 0 between draws
  std::vector<std::uint32_t> touched_;
};

// Above this many entries (4 bytes each) the lists by pair cost more memory than the
// time they save is worth: 16,777,216 is the pairs of 1,677,721 cinquine.
constexpr std::uint64_t kMaxPairEntries = std::uint64_t{1} << 24;

// The sorti of the request that columns of k can win, ascending, each once.
std::vector<int> PlayedSorti(const std::vector<int>& asked, int k) {
  std::vector<int> sorti;
  for (const int j : asked) {
    if (j >= 1 && j <= std::min(k, odds::kDrawn) && std::find(sorti.begin(), sorti.end(), j) == sorti.end()) {
      sorti.push_back(j);
    }
  }
  std::sort(sorti.begin(), sorti.end());
  return sorti;
}

}  // namespace

double ExpectedReturnPercent(int k, const std::vector<int>& sorti) {
  if (sorti.empty()) return 0;
  double gross = 0;
  for (const int j : sorti) {
    for (int h = j; h <= std::min(k, odds::kDrawn); ++h) gross += odds::ChanceOfExactly(k, h) * odds::Payout(j, k, h);
  }
  return odds::Net(gross / static_cast<double>(sorti.size())) * 100;
}

SpoglioResult RunSpoglio(const DrawTable& draws, const std::vector<std::vector<int>>& columns,
                         const SpoglioRequest& request, const std::function<void(double)>& progress,
                         const std::atomic<bool>* cancel) {
  SpoglioResult result;
  std::tie(result.from, result.to) = ResolveRange(draws.Count(), request.from, request.to);
  const int k = columns.empty() ? 0 : static_cast<int>(columns.front().size());
  const std::vector<int> sorti = PlayedSorti(request.sorti, k);
  result.expectedReturnPercent = ExpectedReturnPercent(k, sorti);
  const bool tutte = request.wheel == kAllCityWheels;
  if (request.wheel < 0 || request.wheel > kAllCityWheels || result.from < 1) return result;
  const double costPerDraw = static_cast<double>(columns.size()) * static_cast<double>(sorti.size()) * request.stake;

  // What a column with h hits pays on sorte j.
  std::array<std::array<double, odds::kDrawn + 1>, odds::kDrawn + 1> pay{};
  for (const int j : sorti) {
    for (int h = j; h <= std::min(k, odds::kDrawn); ++h) pay[j][h] = odds::Payout(j, k, h, tutte) * request.stake;
  }
  const std::uint64_t pairsPerColumn = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(std::max(k - 1, 0)) / 2;
  const bool byPairs = !sorti.empty() && sorti.front() >= 2 && columns.size() * pairsPerColumn <= kMaxPairEntries;
  HitCounter counter(columns, byPairs);
  const int firstWheel = tutte ? 0 : request.wheel;
  const int lastWheel = tutte ? kCityWheelCount - 1 : request.wheel;
  const auto first = static_cast<int>(result.from), last = static_cast<int>(result.to);
  const int reportEvery = std::max(1, (last - first + 1) / 200);

  for (int n = first; n <= last; ++n) {
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      result.cancelled = true;
      break;
    }
    if (progress && (n - first) % reportEvery == 0) progress(static_cast<double>(n - first) / (last - first + 1));
    bool played = false;
    bool won = false;
    for (int w = firstWheel; w <= lastWheel; ++w) {
      if (!draws.Drawn(n, w)) continue;
      played = true;
      std::array<int, odds::kDrawn> out{};
      const int nOut = NumbersOut(draws, n, w, out);
      const std::array<std::int64_t, odds::kDrawn + 1> withHits = counter.Count(out, nOut);
      for (const int j : sorti) {
        SpoglioWin win{n, w, j, 0, 0};
        for (int h = j; h <= odds::kDrawn; ++h) {
          win.columns += static_cast<int>(withHits[h]);
          win.gross += static_cast<double>(withHits[h]) * pay[j][h];
        }
        if (win.columns == 0) continue;
        result.wonGross += win.gross;
        result.wins.push_back(win);
        won = true;
      }
    }
    if (!played) continue;
    ++result.draws;
    if (won) ++result.wonDraws;
    result.spent += costPerDraw;
  }
  if (progress && !result.cancelled) progress(1.0);
  result.wonNet = odds::Net(result.wonGross);
  result.balance = result.wonNet - result.spent;
  if (result.spent > 0) result.returnPercent = result.wonNet / result.spent * 100;
  return result;
}

std::vector<int> WinningColumns(const DrawTable& draws, const std::vector<std::vector<int>>& columns,
                                const SpoglioWin& win) {
  std::vector<int> winning;
  if (win.draw < 1 || win.draw > draws.Count() || win.wheel < 0 || win.wheel >= kAllCityWheels || win.sorte < 1 ||
      !draws.Drawn(win.draw, win.wheel)) {
    return winning;
  }
  std::array<int, odds::kDrawn> out{};
  const int nOut = NumbersOut(draws, win.draw, win.wheel, out);
  std::array<bool, 91> isOut{};
  for (int i = 0; i < nOut; ++i) isOut[static_cast<std::size_t>(out[i])] = true;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    int h = 0;
    for (const int x : columns[c]) h += (Valid(x) && isOut[static_cast<std::size_t>(x)]) ? 1 : 0;
    if (h >= win.sorte) winning.push_back(static_cast<int>(c) + 1);
  }
  return winning;
}

}  // namespace sortilux::sistemi
