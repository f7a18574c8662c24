// "Metodi a confronto": every method of one kind played over the archive at once, each
// with its one-sided binomial p-value, and the family corrected for having tried them
// all (Holm, Benjamini-Hochberg).
//
// Each strategy plays one number as estratto on one wheel W, in cycles of up to `colpi`
// played draws ending at the first win, as the giocata plays (giocata.hpp); the played
// draws of W are the draws of from..to in which W is drawn. The families:
// - spia (trigger X, play Y, wheel W; all 90 x 90 pairs, X = Y included): a trigger is a
//   played draw of W in which X came out on W. At a trigger that no cycle of the
//   strategy includes (a cycle includes every draw from its first to its last, the
//   winning or the last colpo included), a cycle starts at the next played draw of W and
//   plays Y; triggers inside a cycle are ignored, and a cycle that would start after
//   `to` is not started.
// - ritardatari (W, rank r = 1..10): cycles follow each other over the played draws of W;
//   at each cycle's first draw the number played is the one with the r-th largest
//   current delay on W, counted over the draws of W before that draw from the start of
//   the archive (not from `from`): the draws of W since it last came out, or all of them
//   when it never did. Ties: the smaller number first.
// - frequenti (W, rank r = 1..10, window F = 50, 100, 200): the same with the r-th most
//   frequent number in the F draws of W before the cycle's first draw, or in all the
//   earlier draws of W when there are fewer than F. Ties: the smaller number first.
// - somme, differenze, costante: the player's formulas of one shape (formula_families.hpp).
// - TUTTE: each city wheel's strategies (BARI..VENEZIA), all in one family.
//
// A concluded cycle wins with chance p = 1 - (85/90)^colpi (W is drawn in every played
// draw), so a strategy's p-value is P(X >= won), X ~ Binomial(concluded, p). The family
// is the strategies with at least one concluded cycle: `tested`, `expectedFalseAt5`
// (tested / 20, the methods that look significant at 5 % by luck alone on average),
// `rawSignificant` (p < 0.05), Holm's adjusted p and Benjamini-Hochberg's q
// (multiple_testing.hpp) and their survivors below 0.05. A strategy with no concluded
// cycle is listed but not tested: its p-value, P(X >= 0) with no cycle, is 1, and so are
// its holm_p and bh_q.
//
// Rows are sorted by p-value, then by the strategy's fields: spia by trigger, play,
// wheel; ritardatari by wheel, rank; frequenti by wheel, rank, window; somme and
// differenze by wheel, a, b; costante by wheel, a, k (wheels in the archive's order, BARI
// first; positions BA1 .. BA5, CA1 .. VE5).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/draw_table.hpp"

namespace sortilux::lab {

enum class Family { Spia, Ritardatari, Frequenti, Somme, Differenze, Costante };

inline constexpr int kRanks = 10;
inline constexpr std::array<int, 3> kFrequencyWindows = {50, 100, 200};
// The colpi of a family when none are asked for: three, a common span for a spia's
// number (the window starts there too).
inline constexpr std::int64_t kDefaultFamilyColpi = 3;
// The colpi of the families of formulas when none are asked for: nine, as players play
// a formula's ambata.
inline constexpr std::int64_t kDefaultFormulaFamilyColpi = 9;
// The significance level of the raw and corrected counts.
inline constexpr double kSignificance = 0.05;

struct FamilyQuery {
  Family family = Family::Spia;
  int wheel = 0;  // 0..9 BARI..VENEZIA, 10 NAZIONALE, or kAllCityWheels (each city wheel)
  std::int64_t colpi = kDefaultFamilyColpi;  // 1..kMaxColpi
  std::optional<std::int64_t> from;          // as in the giocata: either order, clamped
  std::optional<std::int64_t> to;
};

struct StrategyRow {
  // The strategy: its wheel, and the fields of its family (0 when not of it).
  std::uint8_t wheel = 0;
  std::uint8_t trigger = 0;  // spia
  std::uint8_t play = 0;     // spia
  std::uint8_t rank = 0;     // ritardatari, frequenti
  std::uint16_t window = 0;  // frequenti
  std::uint8_t a = 0;        // somme, differenze, costante: a position 0..49 (BA1 .. VE5)
  std::uint8_t b = 0;        // somme, differenze: the second position
  std::uint8_t k = 0;        // costante: 0..89
  // Its play and its test.
  int cycles = 0;
  int won = 0;
  int pending = 0;
  int concluded = 0;
  double pValue = 1;
  double holmP = 1;
  double bhQ = 1;
};

struct FamilyResult {
  Family family = Family::Spia;
  int wheel = 0;
  std::int64_t colpi = kDefaultFamilyColpi;
  std::int64_t from = 0;  // the range after clamping and ordering
  std::int64_t to = 0;
  double chancePerCycle = 0;  // p = 1 - (85/90)^colpi
  int tested = 0;
  double expectedFalseAt5 = 0;
  int rawSignificant = 0;
  int holmSurvivors = 0;
  int bhSurvivors = 0;
  std::vector<StrategyRow> rows;  // every strategy, sorted
  bool cancelled = false;         // stopped by the progress callback: no rows
};

// Called now and then with the work done and the whole (in the same units); returning
// false stops the run.
using FamilyProgress = std::function<bool(int done, int total)>;

// Plays and tests every strategy of the family. A query with a wheel or colpi out of
// range (NAZIONALE for a family of formulas) gives an empty result.
FamilyResult RunFamily(const DrawTable& draws, const FamilyQuery& query, const FamilyProgress& progress = {});

// The chance that a cycle of `colpi` estratto draws on one wheel wins, p = 1 - (85/90)^c,
// and its complement q = (85/90)^c, in long double: exact fractions of whole numbers
// rounded once for up to 15 colpi.
std::pair<long double, long double> CycleChance(std::int64_t colpi);

// The colpi a family is played for when none are asked for.
std::int64_t DefaultFamilyColpi(Family family);

// The families by name: "spia", "ritardatari", "frequenti", "somme", "differenze",
// "costante" (reading ignores letter case).
// How many strategies a family has on a wheel (TUTTE: on each city wheel).
int StrategyCount(Family family, int wheel);

std::string_view FamilyName(Family family);
std::optional<Family> ParseFamilyName(std::string_view name);

// The order of the rows: p-value, then the family's fields.
bool RowBefore(Family family, const StrategyRow& a, const StrategyRow& b);

}  // namespace sortilux::lab
