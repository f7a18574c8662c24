#include "sistemi/spoglio.hpp"

#include <algorithm>
#include <array>

#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"

namespace sortilux::sistemi {

double ExpectedReturnPercent(int k, const std::vector<int>& sorti) {
  if (sorti.empty()) return 0;
  double gross = 0;
  for (const int j : sorti) {
    for (int h = j; h <= std::min(k, odds::kDrawn); ++h) gross += odds::ChanceOfExactly(k, h) * odds::Payout(j, k, h);
  }
  return odds::Net(gross / static_cast<double>(sorti.size())) * 100;
}

SpoglioResult RunSpoglio(const DrawTable& draws, const std::vector<std::vector<int>>& columns,
                         const SpoglioRequest& request) {
  SpoglioResult result;
  std::tie(result.from, result.to) = ResolveRange(draws.Count(), request.from, request.to);
  const int k = columns.empty() ? 0 : static_cast<int>(columns.front().size());
  std::vector<int> sorti;
  for (const int j : request.sorti) {
    if (j >= 1 && j <= std::min(k, odds::kDrawn) && std::find(sorti.begin(), sorti.end(), j) == sorti.end()) {
      sorti.push_back(j);
    }
  }
  std::sort(sorti.begin(), sorti.end());
  result.expectedReturnPercent = ExpectedReturnPercent(k, sorti);
  const bool tutte = request.wheel == kAllCityWheels;
  if (request.wheel < 0 || request.wheel > kAllCityWheels || result.from < 1) return result;
  const double costPerDraw = static_cast<double>(columns.size()) * static_cast<double>(sorti.size()) * request.stake;

  std::array<bool, 91> out{};
  std::vector<int> hits(columns.size());
  for (int n = static_cast<int>(result.from); n <= static_cast<int>(result.to); ++n) {
    const int firstWheel = tutte ? 0 : request.wheel;
    const int lastWheel = tutte ? kCityWheelCount - 1 : request.wheel;
    bool played = false;
    bool won = false;
    for (int w = firstWheel; w <= lastWheel; ++w) {
      if (!draws.Drawn(n, w)) continue;
      played = true;
      out.fill(false);
      for (const std::uint8_t x : draws.Numbers(n, w)) out[x] = true;
      for (std::size_t c = 0; c < columns.size(); ++c) {
        int h = 0;
        for (const int x : columns[c]) h += (x >= 1 && x <= 90 && out[static_cast<std::size_t>(x)]) ? 1 : 0;
        hits[c] = h;
      }
      for (const int j : sorti) {
        SpoglioWin win{n, w, j, {}, 0};
        for (std::size_t c = 0; c < columns.size(); ++c) {
          if (hits[c] < j) continue;
          win.columns.push_back(static_cast<int>(c) + 1);
          win.gross += odds::Payout(j, k, hits[c], tutte) * request.stake;
        }
        if (win.columns.empty()) continue;
        result.wonGross += win.gross;
        result.wins.push_back(std::move(win));
        won = true;
      }
    }
    if (!played) continue;
    ++result.draws;
    if (won) ++result.wonDraws;
    result.spent += costPerDraw;
  }
  result.wonNet = odds::Net(result.wonGross);
  result.balance = result.wonNet - result.spent;
  if (result.spent > 0) result.returnPercent = result.wonNet / result.spent * 100;
  return result;
}

}  // namespace sortilux::sistemi
