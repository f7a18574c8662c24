#include "sistemi/spoglio.hpp"

#include <algorithm>
#include <array>

#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"

namespace sortilux::sistemi {

namespace {

// The five numbers of a wheel's draw, each once, those outside 1..90 left out.
int NumbersOut(const DrawTable& draws, int draw, int wheel, std::array<int, odds::kDrawn>& out) {
  int n = 0;
  for (const std::uint8_t x : draws.Numbers(draw, wheel)) {
    if (x >= 1 && x <= 90 && std::find(out.begin(), out.begin() + n, x) == out.begin() + n) out[n++] = x;
  }
  return n;
}

// For each number 1..90 the columns holding it, all in one list: those of n are
// at[start[n]] .. at[start[n + 1] - 1]. A draw so looks only at the columns that hold a
// number that came out.
class ColumnsByNumber {
 public:
  explicit ColumnsByNumber(const std::vector<std::vector<int>>& columns) {
    for (const auto& column : columns) {
      for (const int x : column) {
        if (x >= 1 && x <= 90) ++start_[static_cast<std::size_t>(x) + 1];
      }
    }
    for (std::size_t n = 1; n < start_.size(); ++n) start_[n] += start_[n - 1];
    at_.resize(start_.back());
    std::array<std::uint32_t, 92> next = start_;
    for (std::uint32_t c = 0; c < columns.size(); ++c) {
      for (const int x : columns[c]) {
        if (x >= 1 && x <= 90) at_[next[static_cast<std::size_t>(x)]++] = c;
      }
    }
  }
  template <class Fn>
  void ForEach(int number, Fn&& fn) const {
    const auto n = static_cast<std::size_t>(number);
    for (std::uint32_t i = start_[n]; i < start_[n + 1]; ++i) fn(at_[i]);
  }

 private:
  std::array<std::uint32_t, 92> start_{};
  std::vector<std::uint32_t> at_;
};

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
  const ColumnsByNumber byNumber(columns);
  std::vector<std::uint8_t> hits(columns.size(), 0);  // zero again after each wheel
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
      // withHits[h]: the columns with exactly h of the numbers out (h >= 1; the entry
      // for 0 only balances the moves out of it).
      std::array<std::int64_t, odds::kDrawn + 1> withHits{};
      for (int i = 0; i < nOut; ++i) {
        byNumber.ForEach(out[i], [&](std::uint32_t c) {
          const int h = ++hits[c];
          --withHits[h - 1];
          ++withHits[h];
        });
      }
      for (int i = 0; i < nOut; ++i) byNumber.ForEach(out[i], [&](std::uint32_t c) { hits[c] = 0; });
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
    for (const int x : columns[c]) h += (x >= 1 && x <= 90 && isOut[static_cast<std::size_t>(x)]) ? 1 : 0;
    if (h >= win.sorte) winning.push_back(static_cast<int>(c) + 1);
  }
  return winning;
}

}  // namespace sortilux::sistemi
