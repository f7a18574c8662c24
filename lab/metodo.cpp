/*
 * Checks a method's settings and plays it over the archive. PlayMetodo walks the played draws from
 * ListPlayedDraws. For each candidate start it takes the formulas' values on the draw just before,
 * plays a cycle with PlayCycle, adds it with AddCycle and records a caso, then jumps past that
 * cycle. FinishReport then completes the figures, and MetodoCsv writes the casi as text.
 */
#include "lab/metodo.hpp"

#include <algorithm>

#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"

namespace sortilux::lab {

// The checks run in order and the first one that fails gives the message.
std::string MetodoProblem(const Metodo& metodo) {
  const auto count = metodo.formulas.size();
  if (count == 0) return "Scrivi almeno una formula.";
  if (count > static_cast<std::size_t>(kMaxFormulas))
    return "Un metodo ha al massimo " + std::to_string(kMaxFormulas) + " formule (ne hai scritte " +
           std::to_string(count) + ").";
  // A mask with bits at or above kWheelCount is refused as well as an empty one.
  if (metodo.WheelMask() == 0 || (metodo.WheelMask() >> kWheelCount) != 0) return "Scegli almeno una ruota.";
  if (metodo.sorte < 1 || metodo.sorte > 5) return "La sorte va dall'estratto alla cinquina.";
  // This only bounds the count of formulas: equal values can still leave fewer distinct numbers,
  // and PlayMetodo skips those starts.
  if (static_cast<std::size_t>(metodo.sorte) > count)
    return "Per " + std::string(odds::SorteName(metodo.sorte)) + " servono almeno " + std::to_string(metodo.sorte) +
           " formule.";
  if (metodo.colpi < 1 || metodo.colpi > kMaxColpi) return "I colpi vanno da 1 a 1.000.000.";
  return {};
}

MetodoReport PlayMetodo(const DrawTable& draws, const Metodo& metodo) {
  MetodoReport out;
  GiocataReport& report = out.play;
  // The range is resolved even when nothing is played, so the report still shows it.
  std::tie(report.from, report.to) = ResolveRange(draws.Count(), metodo.from, metodo.to);
  if (!MetodoProblem(metodo).empty() || draws.Count() == 0) return out;

  CyclePlay play = StakeOf(metodo);
  const PlayedDraws played = ListPlayedDraws(draws, play.chosen, report.from, report.to);
  report.playedDraws = static_cast<int>(played.inRange);

  std::vector<int> numbers;
  for (std::int64_t first = 0; first < played.inRange;) {
    const int start = played.draws[static_cast<std::size_t>(first)];
    const int base = start - 1;
    // The distinct values of the formulas on the base draw; none when one has no value.
    numbers.clear();
    // A cycle starting at draw 1 has no base draw, so no cycle starts there.
    bool valued = base >= 1;
    for (std::size_t f = 0; valued && f < metodo.formulas.size(); ++f) {
      const std::optional<int> value = metodo.formulas[f].ValueOn(draws, base);
      if (value)
        numbers.push_back(*value);
      else
        valued = false;
    }
    std::sort(numbers.begin(), numbers.end());
    // Repeated values count once: formula values 12, 40 and 12 give the numbers {12, 40} and a
    // count of 2.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (!valued || numbers.size() < static_cast<std::size_t>(play.sorte)) {
      ++first;  // no cycle starts here
      continue;
    }
    play.numbers = {};
    for (int x : numbers) play.numbers.Add(x);
    // The count is the number of distinct numbers, which PlayCycle uses for the payout and the
    // chance.
    play.count = static_cast<int>(numbers.size());
    const GiocataCycle cycle = PlayCycle(draws, played, first, play, report.wins);
    AddCycle(report, cycle);
    out.casi.push_back({base, start, numbers, cycle.end == CycleEnd::Won ? cycle.played : 0,
                        cycle.end == CycleEnd::Pending});
    // The next cycle starts after this one's last played draw, so cycles never overlap.
    // MetodoProblem keeps colpi at 1 or more, so played is at least 1 and the loop always
    // advances.
    first += cycle.played;
  }
  FinishReport(report);
  return out;
}

std::string MetodoCsv(const MetodoReport& report) {
  std::string out = "base,start,numbers,colpo,pending\r\n";
  for (const MetodoCaso& c : report.casi) {
    out += std::to_string(c.base) + ',' + std::to_string(c.start) + ',';
    // The numbers are joined with blanks, so the field holds no comma and needs no quoting.
    for (std::size_t i = 0; i < c.numbers.size(); ++i) out += (i == 0 ? "" : " ") + std::to_string(c.numbers[i]);
    out += ',' + (c.colpo > 0 ? std::to_string(c.colpo) : std::string()) + ',' + (c.pending ? "true" : "false") +
           "\r\n";
  }
  return out;
}

}  // namespace sortilux::lab
