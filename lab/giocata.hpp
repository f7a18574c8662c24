// "La mia giocata": the player's own numbers played over the history of the draws, in
// cycles of a few colpi, with what chance alone would have won and what the play
// would have cost and paid.
//
// Terms (draws are the archive's records, numbered from 1):
// - A wheel is drawn in a draw when its five fields are two-digit numbers 01..90. A draw
//   is played when it lies in from..to and at least one chosen wheel is drawn in it. It
//   wins when, on some chosen wheel drawn in it, at least `sorte` of the numbers came out.
// - Cycles: the first starts at the first played draw and covers up to `colpi`
//   consecutive played draws, ending at its first winning draw or after its last colpo;
//   the next starts at the next played draw. A cycle that reaches `to` with fewer than
//   `colpi` played draws and no win is pending; every other cycle is concluded.
// - Chance: h = P(at least sorte of the n numbers among a wheel's five); a draw with k
//   chosen wheels drawn misses with chance (1 - h)^k, so a concluded cycle's chance is
//   p = 1 - (1 - h)^K, K the chosen wheels drawn over the `colpi` played draws from its
//   first draw on, taken from the archive past `to` as well, and past the archive's last
//   draw with every chosen wheel drawn. CASO % = 100 sum(p) / concluded;
//   z = (won - sum p) / sqrt(sum p (1 - p)), 0 when that root is 0.
// - Money (concluded cycles only): each played draw costs 1 euro per chosen wheel drawn
//   in it (TUTTE: 1 euro per played draw, split among the ten city wheels); at the
//   winning draw each chosen wheel drawn with m >= sorte numbers out pays
//   base(sorte) C(m, sorte) / C(n, sorte) per euro, a tenth of that on TUTTE; 8 % of the
//   winnings is withheld.
// - Delays over the played draws of the range: the current delay is the played draws
//   after the last winning one (all of them when none won); the longest delay is the
//   longest run of played draws without a win, the first and the current run included.
//
// Nothing to divide by: with no concluded cycle the percentages and z are 0; with
// nothing spent the return is 0. Figures are unrounded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/draw_table.hpp"

namespace sortilux::lab {

inline constexpr int kMaxGiocataNumbers = 10;
// The most colpi of a cycle, for the window and the tool alike: more than the draws of
// any archive, so that one cycle may play "until it wins" over the whole history.
inline constexpr std::int64_t kMaxColpi = 1'000'000;
// BARI..VENEZIA.
inline constexpr std::uint16_t kCityWheelMask = (1U << kCityWheelCount) - 1;

inline constexpr std::string_view kVerdictAbove = "sopra il caso";
inline constexpr std::string_view kVerdictBelow = "sotto il caso";
inline constexpr std::string_view kVerdictInLine = "in linea con il caso";

// How a play is played, whatever gives its numbers (the player, or formulas): the
// wheels, the sorte, the colpi and the range of draws.
struct PlaySettings {
  std::uint16_t wheels = 0;  // bit w for wheel w, 0 BARI .. 10 NAZIONALE
  // TUTTE: the ten city wheels with the stake split among them (wheels is then ignored).
  bool allCityWheels = false;
  int sorte = 1;  // 1 estratto, 2 ambo, 3 terno, 4 quaterna, 5 cinquina; at most the numbers played
  std::int64_t colpi = 1;
  // Draw numbers, both included, in either order, clamped to the archive; unset: its
  // first and last draw.
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;

  // The wheels played: BARI..VENEZIA for TUTTE.
  std::uint16_t WheelMask() const { return allCityWheels ? kCityWheelMask : wheels; }
};

struct Giocata : PlaySettings {
  std::vector<int> numbers;  // 1..10 distinct numbers of 1..90
};

// What keeps the giocata from being played, in Italian (for the window and the tool);
// empty when it can be played.
std::string GiocataProblem(const Giocata& giocata);

enum class CycleEnd { Won, Lost, Pending };

struct GiocataCycle {
  int firstDraw = 0;  // draw numbers of its first and last played draw
  int lastDraw = 0;
  int played = 0;  // played draws in it: the colpo it ended at
  CycleEnd end = CycleEnd::Lost;
  // Concluded cycles only (0 for a pending one): its chance, what it cost, what it won
  // before the withholding.
  double chance = 0;
  double spent = 0;
  double wonGross = 0;
};

// A chosen wheel that scored at a winning draw: one entry per wheel.
struct GiocataWin {
  int draw = 0;
  int colpo = 0;  // 1..colpi within its cycle
  int wheel = 0;  // 0..10
  int hits = 0;   // the numbers out on that wheel
  double wonGross = 0;  // what the wheel paid, before the withholding
};

struct GiocataMoney {
  double spent = 0;
  double wonGross = 0;
  double wonNet = 0;         // wonGross less the 8 % withheld
  double balance = 0;        // wonNet - spent
  double returnPercent = 0;  // 100 wonNet / spent; 0 when nothing was spent
};

struct GiocataReport {
  std::int64_t from = 0;  // the range after clamping and ordering (0..0 for an empty archive)
  std::int64_t to = 0;
  int playedDraws = 0;  // played draws of the range
  int cycles = 0;
  int won = 0;
  int pending = 0;
  int concluded = 0;
  double concludedWinPercent = 0;  // 100 won / concluded
  double chancePercent = 0;        // 100 expectedWins / concluded
  double expectedWins = 0;         // the sum of p over the concluded cycles
  double z = 0;
  std::string_view verdict = kVerdictInLine;  // z above 2, below -2, else in line
  GiocataMoney money;
  int currentDelay = 0;
  int maxDelay = 0;
  std::vector<GiocataWin> wins;          // oldest first, wheels in the archive's order
  std::vector<GiocataCycle> cycleList;   // oldest first
};

// Plays the giocata over the archive. A giocata with a problem (GiocataProblem) plays
// nothing: an empty report over its range.
GiocataReport PlayGiocata(const DrawTable& draws, const Giocata& giocata);

// The pieces of the play in cycles, shared with the formula methods (metodo.hpp), whose
// cycles each play numbers of their own.

// A set of numbers 1..90 as 90 bits: bit n - 1 for number n.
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

// The played draws from `from` to the archive's end (those past `to` only lend their
// wheels to the chance of the last cycles), and the running count of the chosen wheels
// drawn in them.
struct PlayedDraws {
  std::vector<int> draws;                  // draw numbers, ascending
  std::vector<std::int64_t> wheelsBefore;  // wheelsBefore[i]: chosen wheels drawn in draws[0..i - 1]
  std::int64_t inRange = 0;                // how many of them lie in from..to
};
PlayedDraws ListPlayedDraws(const DrawTable& draws, std::uint16_t chosen, std::int64_t from, std::int64_t to);

// What a cycle plays.
struct CyclePlay {
  NumberSet numbers;
  int count = 0;  // how many numbers
  int sorte = 1;
  std::uint16_t chosen = 0;  // the wheels played
  bool split = false;        // TUTTE: the stake split among the ten city wheels
  std::int64_t colpi = 1;
};

// The stake of a giocata or a method (sorte, wheels, split, colpi), its numbers left out.
inline CyclePlay StakeOf(const PlaySettings& settings) {
  CyclePlay play;
  play.sorte = settings.sorte;
  play.chosen = settings.WheelMask();
  play.split = settings.allCityWheels;
  play.colpi = settings.colpi;
  return play;
}

// Plays the cycle that starts at played.draws[first] (first < played.inRange): its draws,
// cost and winnings, its end and, when concluded, its chance; its wins are appended to
// `wins`. A pending cycle's chance and money are 0.
GiocataCycle PlayCycle(const DrawTable& draws, const PlayedDraws& played, std::int64_t first, const CyclePlay& play,
                       std::vector<GiocataWin>& wins);
// Counts a played cycle into the report (cycles, won, pending, concluded, expected wins,
// money spent and won) and keeps it in cycleList.
void AddCycle(GiocataReport& report, const GiocataCycle& cycle);
// The report's percentages, z, verdict and money from its cycles.
void FinishReport(GiocataReport& report);

// The sorte named (odds::SorteName), letter case ignored.
std::optional<int> ParseSorteWord(std::string_view name);

}  // namespace sortilux::lab
