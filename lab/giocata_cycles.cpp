// The pieces of the play in cycles (giocata.hpp), shared by the giocata and the
// formula methods.
#include <algorithm>
#include <bit>
#include <cmath>

#include "lab/giocata.hpp"
#include "stats/lotto_odds.hpp"

namespace sortilux::lab {

PlayedDraws ListPlayedDraws(const DrawTable& draws, std::uint16_t chosen, std::int64_t from, std::int64_t to) {
  PlayedDraws played;
  played.wheelsBefore.push_back(0);
  for (int d = static_cast<int>(std::max<std::int64_t>(from, 1)); d <= draws.Count(); ++d) {
    const unsigned drawn = draws.DrawnWheels(d) & chosen;
    if (drawn == 0) continue;
    played.draws.push_back(d);
    played.wheelsBefore.push_back(played.wheelsBefore.back() + std::popcount(drawn));
  }
  played.inRange = static_cast<std::int64_t>(
      std::upper_bound(played.draws.begin(), played.draws.end(), static_cast<int>(to)) - played.draws.begin());
  return played;
}

GiocataCycle PlayCycle(const DrawTable& draws, const PlayedDraws& played, std::int64_t first, const CyclePlay& play,
                       std::vector<GiocataWin>& wins) {
  GiocataCycle cycle;
  cycle.firstDraw = played.draws[static_cast<std::size_t>(first)];
  bool won = false;
  std::int64_t i = first;
  for (; i < played.inRange && i - first < play.colpi && !won; ++i) {
    const int d = played.draws[static_cast<std::size_t>(i)];
    const unsigned drawn = draws.DrawnWheels(d) & play.chosen;
    cycle.spent += play.split ? 1 : std::popcount(drawn);
    for (unsigned mask = drawn; mask != 0; mask &= mask - 1) {
      const int w = std::countr_zero(mask);
      // Each number counted once, even in a record that repeats it.
      int hits = 0;
      NumberSet left = play.numbers;
      for (std::uint8_t x : draws.Numbers(d, w)) hits += left.Take(x);
      if (hits < play.sorte) continue;
      won = true;
      const double pays = odds::Payout(play.sorte, play.count, hits, play.split);
      cycle.wonGross += pays;
      wins.push_back({d, static_cast<int>(i - first + 1), w, hits, pays});
    }
  }
  cycle.lastDraw = played.draws[static_cast<std::size_t>(i - 1)];
  cycle.played = static_cast<int>(i - first);
  cycle.end = won ? CycleEnd::Won : cycle.played == play.colpi ? CycleEnd::Lost : CycleEnd::Pending;
  if (cycle.end == CycleEnd::Pending) {
    cycle.spent = cycle.wonGross = 0;
    return cycle;
  }
  // A draw misses on K wheels with chance (1 - h)^K: the chance of a win over K wheel
  // draws is -expm1(K log1p(-h)), without the cancellation of 1 - (1 - h)^K.
  const auto total = static_cast<std::int64_t>(played.draws.size());
  const std::int64_t last = std::min(first + play.colpi, total);
  std::int64_t k = played.wheelsBefore[static_cast<std::size_t>(last)] - played.wheelsBefore[static_cast<std::size_t>(first)];
  k += (first + play.colpi - last) * std::popcount(play.chosen);  // past the archive: every chosen wheel drawn
  cycle.chance = -std::expm1(static_cast<double>(k) * std::log1p(-odds::ChanceOfAtLeast(play.count, play.sorte)));
  return cycle;
}

void AddCycle(GiocataReport& report, const GiocataCycle& cycle) {
  ++report.cycles;
  if (cycle.end == CycleEnd::Pending) {
    ++report.pending;
  } else {
    ++report.concluded;
    report.won += cycle.end == CycleEnd::Won;
    report.expectedWins += cycle.chance;
    report.money.spent += cycle.spent;
    report.money.wonGross += cycle.wonGross;
  }
  report.cycleList.push_back(cycle);
}

void FinishReport(GiocataReport& report) {
  double variance = 0;
  for (const GiocataCycle& c : report.cycleList)
    if (c.end != CycleEnd::Pending) variance += c.chance * (1 - c.chance);
  if (report.concluded > 0) {
    report.concludedWinPercent = 100.0 * report.won / report.concluded;
    report.chancePercent = 100.0 * report.expectedWins / report.concluded;
  }
  if (variance > 0) report.z = (report.won - report.expectedWins) / std::sqrt(variance);
  report.verdict = report.z > 2 ? kVerdictAbove : report.z < -2 ? kVerdictBelow : kVerdictInLine;
  GiocataMoney& money = report.money;
  money.wonNet = odds::Net(money.wonGross);
  money.balance = money.wonNet - money.spent;
  if (money.spent > 0) money.returnPercent = 100 * money.wonNet / money.spent;
}

}  // namespace sortilux::lab
