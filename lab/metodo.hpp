// "Il mio metodo": numbers given by formulas (formula.hpp) on the draw before each cycle,
// played over the archive as the giocata plays the player's numbers (giocata.hpp): the
// same played draws, cycles, chance, z, verdict and money.
//
// At a played draw d where a cycle would start, the base draw is d - 1, the archive's
// draw just before (even before `from`), and the numbers played are the distinct values
// of the formulas on it. When d is the archive's first draw, when a formula has no value
// on d - 1, or when the distinct numbers are fewer than the sorte needs, no cycle starts
// at d and the next played draw is tried. Each cycle's chance is the giocata's with its
// own numbers: h = P(at least sorte of its n numbers among a wheel's five), a concluded
// cycle's chance 1 - (1 - h)^K.
//
// The casi are the player's familiar list: for every cycle its base draw, its first
// draw, its numbers, the colpo of its win (0 for none) and whether it is pending.
#pragma once

#include <string>
#include <vector>

#include "lab/formula.hpp"
#include "lab/giocata.hpp"

namespace sortilux::lab {

// Played as the giocata is; its sorte at most formulas.size().
struct Metodo : PlaySettings {
  std::vector<Formula> formulas;  // 1..kMaxFormulas
};

struct MetodoCaso {
  int base = 0;   // the base draw
  int start = 0;  // the cycle's first draw
  std::vector<int> numbers;  // ascending
  int colpo = 0;  // the colpo of the win, 0 when it did not win
  bool pending = false;
};

struct MetodoReport {
  // The giocata's figures; its cycleList matches the casi one for one. Its delays are
  // not the method's and are left at 0.
  GiocataReport play;
  std::vector<MetodoCaso> casi;  // oldest first
};

// What keeps the method from being played, in Italian; empty when it can be played.
std::string MetodoProblem(const Metodo& metodo);

// Plays the method over the archive; a method with a problem plays nothing.
MetodoReport PlayMetodo(const DrawTable& draws, const Metodo& metodo);

// The casi as CSV, one line per caso, oldest first, under the header
// "base,start,numbers,colpo,pending": the numbers ascending, separated by blanks; colpo
// empty when the cycle did not win; lines end with CR LF.
std::string MetodoCsv(const MetodoReport& report);

}  // namespace sortilux::lab
