// Ritardi and frequenze: for every number (ESTRATTO) or every pair (AMBO), how often it
// came out over a range of draws on one wheel or on all the city wheels (TUTTE), what
// chance expects, and its current, longest and average delay.
//
// Terms, counted in wheel draws (the draws of the range in which the chosen wheel was
// drawn; records where it was not drawn are skipped, not counted as misses):
// - TUTTE: the records in which at least one of BARI..VENEZIA was drawn; a combination
//   comes out there when it comes out on at least one of the city wheels drawn in that
//   record (NAZIONALE is not part of TUTTE).
// - frequency: the wheel draws in which all the combination's numbers were among the
//   wheel's five.
// - current_delay: the wheel draws after the last one in which it came out (0 when it
//   came out in the last one, all the draws when it never came out).
// - max_delay: the longest run of wheel draws without it, counting the run before its
//   first appearance and the current run.
// - expected_frequency: draws x 5/90 for a number, x 10/4005 for a pair; for TUTTE the
//   sum over the records of 1 - (1 - p)^w, w the city wheels drawn in that record.
// - expected_deviation: the standard deviation of the frequency under chance. On one
//   wheel the frequency is binomial over the n wheel draws: sqrt(n p (1 - p)). On TUTTE
//   it is a sum of independent records, each out with chance q = 1 - (1 - p)^w: the
//   square root of the sum of q (1 - q).
// - average_delay (ritardo medio): the mean length of the runs of absence, taking all of
//   them: the run before the first appearance, the runs between two appearances and
//   the current run. Those frequency + 1 runs hold the draws - frequency misses, so it
//   is (draws - frequency) / (frequency + 1). A combination that never came out has one
//   run, the whole range, so its average delay equals its current and longest delay;
//   with no draws it is 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/draw_table.hpp"

namespace sortilux {

// The wheel of a query: 0..9 BARI..VENEZIA, 10 NAZIONALE, or all the city wheels.
inline constexpr int kAllCityWheels = 11;  // TUTTE

enum class Sorte { Estratto, Ambo };

struct StatsQuery {
  int wheel = kAllCityWheels;
  Sorte sorte = Sorte::Estratto;
  // Draw numbers, both included, in either order, clamped to 1..number of draws;
  // unset: the first and the last draw.
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
};

struct StatsRow {
  std::array<int, 2> numbers{};  // ascending; numbers[1] is 0 for a single number
  int size = 1;                  // 1 for ESTRATTO, 2 for AMBO
  int frequency = 0;
  double expected_frequency = 0;
  double expected_deviation = 0;
  int current_delay = 0;
  int max_delay = 0;
  double average_delay = 0;
};

struct StatsResult {
  int wheel = kAllCityWheels;
  Sorte sorte = Sorte::Estratto;
  std::int64_t from = 0;  // the range after clamping and ordering (0..0 for an empty archive)
  std::int64_t to = 0;
  int draws = 0;  // wheel draws in the range
  // The first and the last wheel draw of the range (draw numbers): the draws actually
  // counted, 0 when there are none.
  std::int64_t first_draw = 0;
  std::int64_t last_draw = 0;
  // Every number 1..90 or every pair (1,2), (1,3) .. (89,90): 90 or 4005 rows, in
  // number order.
  std::vector<StatsRow> rows;
};

// The range a query covers: from <= to, both within 1..count; 0..0 when count is 0.
std::pair<std::int64_t, std::int64_t> ResolveRange(int count, std::optional<std::int64_t> from,
                                                   std::optional<std::int64_t> to);

// The figures of every number or pair. A wheel outside 0..11 has no wheel draws.
StatsResult ComputeStats(const DrawTable& draws, const StatsQuery& query);

// One point of a delay history: a wheel draw of the range (its draw number) and the
// combination's delay at that draw, 0 when it came out there.
struct DelayPoint {
  int draw = 0;
  int delay = 0;
};

// The delay of one number (numbers[1] = 0, or the sorte is ESTRATTO) or one pair at
// every wheel draw of the query's range, oldest first. The last point's delay is the
// current delay, the largest is the longest delay. Empty for numbers outside 1..90, a
// pair of equal numbers, or a range without wheel draws.
std::vector<DelayPoint> DelayHistory(const DrawTable& draws, const StatsQuery& query, std::array<int, 2> numbers);

// Orders of the rows: by numbers (ascending), or by a figure, largest first with ties
// by numbers ascending.
enum class StatsOrder { Numbers, Frequency, CurrentDelay, MaxDelay };

void SortRows(std::vector<StatsRow>& rows, StatsOrder order);
// Sorts and keeps the first k rows.
void KeepTopRows(std::vector<StatsRow>& rows, StatsOrder order, std::size_t k);

// Names as the tool writes and reads them: wheels "BARI" .. "NAZIONALE", "TUTTE";
// sorti "estratto", "ambo"; orders "number", "frequency", "current-delay",
// "max-delay". Reading ignores letter case.
std::string_view WheelName(int wheel);  // "" outside 0..11
std::optional<int> ParseWheelName(std::string_view name);
std::string_view SorteName(Sorte sorte);
std::optional<Sorte> ParseSorte(std::string_view name);
std::string_view OrderName(StatsOrder order);
std::optional<StatsOrder> ParseOrder(std::string_view name);

}  // namespace sortilux
