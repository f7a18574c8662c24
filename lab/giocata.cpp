/*
 * Checks a giocata and plays it in cycles over the archive. PlayGiocata clamps the range, returns
 * an empty report for a giocata with a problem or an empty archive, builds the stake and number
 * set, and lists the played draws. It then walks cycle after cycle with PlayCycle, counting each
 * with AddCycle and tracking delays. FinishReport runs only once every cycle has been added.
 */
#include "lab/giocata.hpp"

#include <algorithm>
#include <array>

#include "lab/lab_texts.hpp"
#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"

namespace sortilux::lab {

namespace {

// Indexed by sorte - 1, so it is read only after the sorte has been checked to lie in 1..5.
constexpr std::string_view kSorteArticles[] = {"l'", "l'", "il ", "la ", "la "};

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
    // The range check comes first because `seen` is indexed by n - 1.
    if (n < 1 || n > 90) return "I numeri vanno da 1 a 90 (" + std::to_string(n) + " non lo è).";
    if (seen[static_cast<std::size_t>(n - 1)]) return "Il numero " + std::to_string(n) + " è ripetuto.";
    seen[static_cast<std::size_t>(n - 1)] = true;
  }
  // A mask with bits at or above kWheelCount is refused as if no wheel were chosen.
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

  CyclePlay play = StakeOf(giocata);
  for (int x : giocata.numbers) play.numbers.Add(x);
  play.count = static_cast<int>(giocata.numbers.size());
  const PlayedDraws played = ListPlayedDraws(draws, play.chosen, report.from, report.to);
  report.playedDraws = static_cast<int>(played.inRange);

  // Cycles follow each other over the played draws; the delays run over them too.
  int run = 0;  // played draws since the last win
  for (std::int64_t first = 0; first < played.inRange;) {
    const GiocataCycle cycle = PlayCycle(draws, played, first, play, report.wins);
    AddCycle(report, cycle);
    const bool won = cycle.end == CycleEnd::Won;
    // The winning draw does not count as delay: with run 4, a cycle won at its third colpo makes
    // run 6, which maxDelay takes before run returns to 0.
    run += cycle.played - won;
    report.maxDelay = std::max(report.maxDelay, run);
    if (won) run = 0;
    // The next cycle starts at the played draw right after this one's last.
    first += cycle.played;
  }
  report.currentDelay = run;
  FinishReport(report);
  return report;
}

}  // namespace sortilux::lab
