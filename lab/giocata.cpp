#include "lab/giocata.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "lab/lab_texts.hpp"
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

// A giocata's played draws and how one cycle of it goes.
class Play {
 public:
  Play(const DrawTable& draws, const Giocata& giocata, std::int64_t from, std::int64_t to)
      : draws_(draws),
        chosen_(giocata.WheelMask()),
        split_(giocata.allCityWheels),
        n_(static_cast<int>(giocata.numbers.size())),
        sorte_(giocata.sorte),
        colpi_(giocata.colpi),
        // A draw misses on K wheels with chance (1 - h)^K: the chance of a win over K
        // wheel draws is -expm1(K log1p(-h)), without the cancellation of 1 - (1 - h)^K.
        logMiss_(std::log1p(-odds::ChanceOfAtLeast(n_, sorte_))) {
    for (int x : giocata.numbers) numbers_.Add(x);
    // The played draws from `from` to the archive's end (those past `to` only lend
    // their wheels to the chance of the last cycles), and the running count of the
    // chosen wheels drawn in them.
    for (int d = static_cast<int>(from); d <= draws.Count(); ++d) {
      const unsigned drawn = draws.DrawnWheels(d) & chosen_;
      if (drawn == 0) continue;
      played_.push_back(d);
      wheelsBefore_.push_back(wheelsBefore_.back() + std::popcount(drawn));
    }
    inRange = static_cast<std::int64_t>(std::upper_bound(played_.begin(), played_.end(), static_cast<int>(to)) -
                                        played_.begin());
  }

  // The cycle starting at the played draw `first`: its draws, cost and winnings (none
  // for a pending one). Its wins go to wins; run (played draws since the last win) and
  // the longest run go on.
  GiocataCycle Cycle(std::int64_t first, std::vector<GiocataWin>& wins, int& run, int& longest) const {
    GiocataCycle cycle;
    cycle.firstDraw = played_[static_cast<std::size_t>(first)];
    bool won = false;
    std::int64_t i = first;
    for (; i < inRange && i - first < colpi_ && !won; ++i) {
      const int d = played_[static_cast<std::size_t>(i)];
      const unsigned drawn = draws_.DrawnWheels(d) & chosen_;
      cycle.spent += split_ ? 1 : std::popcount(drawn);
      for (unsigned mask = drawn; mask != 0; mask &= mask - 1) {
        const int w = std::countr_zero(mask);
        // Each number counted once, even in a record that repeats it.
        int hits = 0;
        NumberSet left = numbers_;
        for (std::uint8_t x : draws_.Numbers(d, w)) hits += left.Take(x);
        if (hits < sorte_) continue;
        won = true;
        const double pays = odds::Payout(sorte_, n_, hits, split_);
        cycle.wonGross += pays;
        wins.push_back({d, static_cast<int>(i - first + 1), w, hits, pays});
      }
      run = won ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    cycle.lastDraw = played_[static_cast<std::size_t>(i - 1)];
    cycle.played = static_cast<int>(i - first);
    cycle.end = won ? CycleEnd::Won : cycle.played == colpi_ ? CycleEnd::Lost : CycleEnd::Pending;
    if (cycle.end == CycleEnd::Pending) cycle.spent = cycle.wonGross = 0;
    return cycle;
  }

  // The chance that a cycle of colpi played draws from `first` wins.
  double CycleChance(std::int64_t first) const {
    const auto total = static_cast<std::int64_t>(played_.size());
    const std::int64_t last = std::min(first + colpi_, total);
    std::int64_t k = wheelsBefore_[static_cast<std::size_t>(last)] - wheelsBefore_[static_cast<std::size_t>(first)];
    k += (first + colpi_ - last) * std::popcount(chosen_);  // past the archive: every chosen wheel drawn
    return -std::expm1(static_cast<double>(k) * logMiss_);
  }

  std::int64_t inRange = 0;  // the played draws up to `to`

 private:
  const DrawTable& draws_;
  const std::uint16_t chosen_;
  const bool split_;
  const int n_;
  const int sorte_;
  const std::int64_t colpi_;
  const double logMiss_;
  NumberSet numbers_;
  std::vector<int> played_;
  std::vector<std::int64_t> wheelsBefore_{0};
};

// The percentages, z, the verdict and the money's totals of a report whose cycles are
// counted.
void Conclude(GiocataReport& report, double variance) {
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
  if (giocata.colpi < 1 || giocata.colpi > kMaxColpi) return "I colpi vanno da 1 a " + ItalianInteger(kMaxColpi) + ".";
  return {};
}

GiocataReport PlayGiocata(const DrawTable& draws, const Giocata& giocata) {
  GiocataReport report;
  std::tie(report.from, report.to) = ResolveRange(draws.Count(), giocata.from, giocata.to);
  if (!GiocataProblem(giocata).empty() || draws.Count() == 0) return report;

  const Play play(draws, giocata, report.from, report.to);
  report.playedDraws = static_cast<int>(play.inRange);
  double variance = 0;
  int run = 0;  // played draws since the last win
  for (std::int64_t first = 0; first < play.inRange;) {
    GiocataCycle cycle = play.Cycle(first, report.wins, run, report.maxDelay);
    ++report.cycles;
    if (cycle.end == CycleEnd::Pending) {
      ++report.pending;
    } else {
      ++report.concluded;
      report.won += cycle.end == CycleEnd::Won;
      cycle.chance = play.CycleChance(first);
      report.expectedWins += cycle.chance;
      variance += cycle.chance * (1 - cycle.chance);
      report.money.spent += cycle.spent;
      report.money.wonGross += cycle.wonGross;
    }
    first += cycle.played;
    report.cycleList.push_back(cycle);
  }
  report.currentDelay = run;
  Conclude(report, variance);
  return report;
}

}  // namespace sortilux::lab
