#include "lab/giocata.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"

namespace sortilux::lab {

namespace {

constexpr std::string_view kSorteArticles[] = {"l'", "l'", "il ", "la ", "la "};

// The chosen numbers as a set of 90 bits: bit n - 1 for number n.
struct NumberSet {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  void Add(int n) {
    const unsigned bit = static_cast<unsigned>(n - 1);
    if (bit < 64)
      low |= std::uint64_t{1} << bit;
    else
      high |= std::uint64_t{1} << (bit - 64);
  }
  // Takes n out; true when it was there.
  bool Take(unsigned n) {
    const unsigned bit = n - 1;
    std::uint64_t& word = bit < 64 ? low : high;
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    const bool had = (word & mask) != 0;
    word &= ~mask;
    return had;
  }
};

}  // namespace


std::optional<int> ParseSorteWord(std::string_view name) {
  for (int s = 1; s <= 5; ++s)
    if (SameName(name, odds::SorteName(s))) return s;
  return std::nullopt;
}

std::string GiocataProblem(const Giocata& giocata) {
  const auto& numbers = giocata.numbers;
  if (numbers.empty()) return "Scegli almeno un numero.";
  if (numbers.size() > static_cast<std::size_t>(kMaxGiocataNumbers))
    return "Una giocata ha al massimo 10 numeri (ne hai scelti " + std::to_string(numbers.size()) + ").";
  std::array<bool, 90> seen{};
  for (int n : numbers) {
    if (n < 1 || n > 90) return "I numeri vanno da 1 a 90 (" + std::to_string(n) + " non lo è).";
    if (seen[static_cast<std::size_t>(n - 1)]) return "Il numero " + std::to_string(n) + " è ripetuto.";
    seen[static_cast<std::size_t>(n - 1)] = true;
  }
  if (giocata.WheelMask() == 0 || (giocata.WheelMask() >> kWheelCount) != 0) return "Scegli almeno una ruota.";
  if (giocata.sorte < 1 || giocata.sorte > 5) return "La sorte va dall'estratto alla cinquina.";
  if (static_cast<std::size_t>(giocata.sorte) > numbers.size())
    return "Per " + std::string(kSorteArticles[giocata.sorte - 1]) + std::string(odds::SorteName(giocata.sorte)) +
           " servono almeno " + std::to_string(giocata.sorte) + " numeri.";
  if (giocata.colpi < 1 || giocata.colpi > kMaxColpi) return "I colpi vanno da 1 a 1.000.000.";
  return {};
}

GiocataReport PlayGiocata(const DrawTable& draws, const Giocata& giocata) {
  GiocataReport report;
  std::tie(report.from, report.to) = ResolveRange(draws.Count(), giocata.from, giocata.to);
  if (!GiocataProblem(giocata).empty() || draws.Count() == 0) return report;

  const std::uint16_t chosen = giocata.WheelMask();
  const bool split = giocata.allCityWheels;
  const int n = static_cast<int>(giocata.numbers.size());
  const int sorte = giocata.sorte;
  const std::int64_t colpi = giocata.colpi;
  NumberSet numbers;
  for (int x : giocata.numbers) numbers.Add(x);

  // The played draws from `from` to the archive's end (those past `to` only lend their
  // wheels to the chance of the last cycles), and the running count of the chosen
  // wheels drawn in them.
  std::vector<int> played;
  std::vector<std::int64_t> wheelsBefore{0};
  for (int d = static_cast<int>(report.from); d <= draws.Count(); ++d) {
    const unsigned drawn = draws.DrawnWheels(d) & chosen;
    if (drawn == 0) continue;
    played.push_back(d);
    wheelsBefore.push_back(wheelsBefore.back() + std::popcount(drawn));
  }
  const auto inRange = static_cast<std::int64_t>(
      std::upper_bound(played.begin(), played.end(), static_cast<int>(report.to)) - played.begin());
  const auto total = static_cast<std::int64_t>(played.size());
  report.playedDraws = static_cast<int>(inRange);

  // A draw misses on K wheels with chance (1 - h)^K: the chance of a win over K wheel
  // draws is -expm1(K log1p(-h)), without the cancellation of 1 - (1 - h)^K.
  const double logMiss = std::log1p(-odds::ChanceOfAtLeast(n, sorte));
  const int wheelsPlayed = std::popcount(chosen);
  const auto cycleChance = [&](std::int64_t first) {
    const std::int64_t last = std::min(first + colpi, total);
    std::int64_t k = wheelsBefore[static_cast<std::size_t>(last)] - wheelsBefore[static_cast<std::size_t>(first)];
    k += (first + colpi - last) * wheelsPlayed;  // past the archive: every chosen wheel drawn
    return -std::expm1(static_cast<double>(k) * logMiss);
  };

  double variance = 0;
  int run = 0;  // played draws since the last win
  GiocataMoney& money = report.money;
  for (std::int64_t first = 0; first < inRange;) {
    GiocataCycle cycle;
    cycle.firstDraw = played[static_cast<std::size_t>(first)];
    bool won = false;
    std::int64_t i = first;
    for (; i < inRange && i - first < colpi && !won; ++i) {
      const int d = played[static_cast<std::size_t>(i)];
      const unsigned drawn = draws.DrawnWheels(d) & chosen;
      cycle.spent += split ? 1 : std::popcount(drawn);
      for (unsigned mask = drawn; mask != 0; mask &= mask - 1) {
        const int w = std::countr_zero(mask);
        // Each number counted once, even in a record that repeats it.
        int hits = 0;
        NumberSet left = numbers;
        for (std::uint8_t x : draws.Numbers(d, w)) hits += left.Take(x);
        if (hits < sorte) continue;
        won = true;
        const double pays = odds::Payout(sorte, n, hits, split);
        cycle.wonGross += pays;
        report.wins.push_back({d, static_cast<int>(i - first + 1), w, hits, pays});
      }
      run = won ? 0 : run + 1;
      report.maxDelay = std::max(report.maxDelay, run);
    }
    cycle.lastDraw = played[static_cast<std::size_t>(i - 1)];
    cycle.played = static_cast<int>(i - first);
    cycle.end = won ? CycleEnd::Won : cycle.played == colpi ? CycleEnd::Lost : CycleEnd::Pending;
    ++report.cycles;
    if (cycle.end == CycleEnd::Pending) {
      ++report.pending;
      cycle.spent = cycle.wonGross = 0;
    } else {
      ++report.concluded;
      report.won += won;
      cycle.chance = cycleChance(first);
      report.expectedWins += cycle.chance;
      variance += cycle.chance * (1 - cycle.chance);
      money.spent += cycle.spent;
      money.wonGross += cycle.wonGross;
    }
    report.cycleList.push_back(cycle);
    first = i;
  }
  report.currentDelay = run;

  if (report.concluded > 0) {
    report.concludedWinPercent = 100.0 * report.won / report.concluded;
    report.chancePercent = 100.0 * report.expectedWins / report.concluded;
  }
  if (variance > 0) report.z = (report.won - report.expectedWins) / std::sqrt(variance);
  report.verdict = report.z > 2 ? kVerdictAbove : report.z < -2 ? kVerdictBelow : kVerdictInLine;
  money.wonNet = odds::Net(money.wonGross);
  money.balance = money.wonNet - money.spent;
  if (money.spent > 0) money.returnPercent = 100 * money.wonNet / money.spent;
  return report;
}

}  // namespace sortilux::lab
