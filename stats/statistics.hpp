// Ritardi and frequenze: for every number (ESTRATTO, in any position or in one
// position of the draw), every pair (AMBO), every set of three (TERNO) or every group of
// numbers (decine, cadenze, figure), how often it came out over a range of draws on one
// wheel or on all the city wheels (TUTTE), what chance expects, and its current, longest
// and average delay.
//
// Terms, counted in wheel draws (the draws of the range in which the chosen wheel was
// drawn; records where it was not drawn are skipped, not counted as misses):
// - TUTTE: the records in which at least one of BARI..VENEZIA was drawn; a combination
//   comes out there when it comes out on at least one of the city wheels drawn in that
//   record (NAZIONALE is not part of TUTTE). A pair or a set of three must come out
//   whole on one same wheel.
// - comes out: a number when it is among the wheel's five; with a position p (1..5,
//   the estratto determinato) only when it was the p-th extracted; a pair or a set of
//   three when all its numbers are among the five; a group when at least one of its
//   numbers is.
// - groups: decine "1-10" .. "81-90"; cadenze "0" .. "9", the numbers with that last
//   digit; figure "1" .. "9", the numbers whose digits summed again and again give it,
//   1 + (n - 1) mod 9 (90 has figure 9).
// - frequency: the wheel draws in which it came out.
// - numbers_out (groups): how many of the group's numbers came out over the range,
//   every wheel counted (on TUTTE two of them on BARI and one on ROMA make three).
// - current_delay: the wheel draws after the last one in which it came out (0 when it
//   came out in the last one, all the draws when it never came out).
// - max_delay: the longest run of wheel draws without it, counting the run before its
//   first appearance and the current run.
// - expected_frequency: draws x p, p the chance of coming out in one wheel draw: 5/90
//   for a number, 1/90 for a number in a given position, C(5,2)/C(90,2) = 10/4005 for a
//   pair, C(5,3)/C(90,3) = 10/117480 for a set of three, 1 - C(90-g,5)/C(90,5) for a
//   group of g numbers. For TUTTE the sum over the records of 1 - (1 - p)^w, w the city
//   wheels drawn in that record.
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
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/draw_table.hpp"

namespace sortilux {

enum class Sorte { Estratto, Ambo, Terno };

// The kinds of groups of numbers.
enum class GroupKind : std::uint8_t { None, Decina, Cadenza, Figura };

// The most numbers a row holds: a decina or a figura.
inline constexpr int kMaxRowNumbers = 10;

struct StatsQuery {
  int wheel = kAllCityWheels;
  Sorte sorte = Sorte::Estratto;
  // Draw numbers, both included, in either order, clamped to 1..number of draws;
  // unset: the first and the last draw.
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
  // ESTRATTO only: the position of the draw (1..5) a number must come out in; 0 for
  // any. Ignored for the other sorti.
  int position = 0;
  // The groups of this kind instead of the sorte's combinations (sorte and position
  // are then ignored).
  GroupKind group = GroupKind::None;
};

struct StatsRow {
  // Ascending: the first `size` hold the combination or the group's members, the
  // rest are 0.
  std::array<std::uint8_t, kMaxRowNumbers> numbers{};
  std::uint8_t size = 1;              // 1 ESTRATTO, 2 AMBO, 3 TERNO, or the group's members (9 or 10)
  GroupKind group = GroupKind::None;  // the kind of a group's row
  std::uint8_t group_index = 0;       // a group's row: its group, 0.. (see GroupName)
  int numbers_out = 0;                // a group's row: its numbers out over the range
  int frequency = 0;
  double expected_frequency = 0;
  double expected_deviation = 0;
  int current_delay = 0;
  int max_delay = 0;
  double average_delay = 0;

  std::span<const std::uint8_t> Numbers() const { return {numbers.data(), size}; }
};

// A key of a row, unique among the rows of one result, in number order: a group's
// rows by their group, the others by their numbers.
std::uint32_t RowKey(const StatsRow& row);

struct StatsResult {
  int wheel = kAllCityWheels;
  Sorte sorte = Sorte::Estratto;
  int position = 0;
  GroupKind group = GroupKind::None;
  std::int64_t from = 0;  // the range after clamping and ordering (0..0 for an empty archive)
  std::int64_t to = 0;
  int draws = 0;  // wheel draws in the range
  // The first and the last wheel draw of the range (draw numbers): the draws actually
  // counted, 0 when there are none.
  std::int64_t first_draw = 0;
  std::int64_t last_draw = 0;
  // Every number 1..90, every pair (1,2), (1,3) .. (89,90), every set of three
  // (1,2,3) .. (88,89,90), or every group of the kind: 90, 4005, 117480 or 9-10 rows,
  // in number order (groups in the order of their names).
  std::vector<StatsRow> rows;
};

// The range a query covers: from <= to, both within 1..count; 0..0 when count is 0.
std::pair<std::int64_t, std::int64_t> ResolveRange(int count, std::optional<std::int64_t> from,
                                                   std::optional<std::int64_t> to);

// The figures of every row of the query: every number (in any position or in the
// query's one), pair or set of three, or every group of the query's kind. A wheel
// outside 0..11 has no wheel draws.
StatsResult ComputeStats(const DrawTable& draws, const StatsQuery& query);

// One point of a delay history: a wheel draw of the range (its draw number) and the
// combination's delay at that draw, 0 when it came out there.
struct DelayPoint {
  int draw = 0;
  int delay = 0;
};

// The delay of one combination at every wheel draw of the query's range, oldest first:
// numbers are the combination's (as many as the sorte takes, in any order) or, for a
// group query, the group's members. The last point's delay is the current delay, the
// largest is the longest delay. Empty for numbers outside 1..90, repeated numbers, a
// count that does not fit the sorte, numbers that are not a group's members, or a
// range without wheel draws.
std::vector<DelayPoint> DelayHistory(const DrawTable& draws, const StatsQuery& query, std::vector<int> numbers);

// Orders of the rows: by numbers (ascending, RowKey), or by a figure, largest first
// with ties by numbers ascending.
enum class StatsOrder { Numbers, Frequency, CurrentDelay, MaxDelay };

void SortRows(std::vector<StatsRow>& rows, StatsOrder order);
// Sorts and keeps the first k rows.
void KeepTopRows(std::vector<StatsRow>& rows, StatsOrder order, std::size_t k);

// Two names equal letter for letter, A-Z and a-z alike (how the tool reads names).
bool SameName(std::string_view a, std::string_view b);

// Names as the tool writes and reads them: wheels "BARI" .. "NAZIONALE", "TUTTE";
// sorti "estratto", "ambo", "terno"; kinds of groups "decina", "cadenza", "figura";
// orders "number", "frequency", "current-delay", "max-delay". Reading ignores letter
// case.
std::string_view WheelName(int wheel);  // "" outside 0..11
std::optional<int> ParseWheelName(std::string_view name);
std::string_view SorteName(Sorte sorte);
std::optional<Sorte> ParseSorte(std::string_view name);
std::string_view GroupKindName(GroupKind kind);  // "" for None
std::optional<GroupKind> ParseGroupKind(std::string_view name);
std::string_view OrderName(StatsOrder order);
std::optional<StatsOrder> ParseOrder(std::string_view name);

// The numbers a combination of the sorte holds: 1, 2 or 3.
int SorteSize(Sorte sorte);

// The groups of a kind: how many (9 decine, 10 cadenze, 9 figure; 0 for None), the
// group of a number (1..90), a group's name ("1-10" .. "81-90", "0" .. "9", "1" ..
// "9") and its members, ascending.
int GroupCount(GroupKind kind);
int GroupOf(GroupKind kind, int number);
std::string GroupName(GroupKind kind, int index);
std::vector<int> GroupMembers(GroupKind kind, int index);

}  // namespace sortilux
