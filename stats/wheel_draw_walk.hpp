// The walk over the wheel draws of a range that the statistics are counted on: for
// every wheel draw, which combinations of a query came out there. Shared by the
// figures of every combination and by the delay history of one.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"

namespace sortilux::walk {

constexpr int kNumbers = 90;
// At most ten pairs or ten sets of three on each of the ten city wheels.
constexpr int kMaxIdsPerRecord = kCityWheelCount * 10;
constexpr int kTerni = 117480;  // C(90, 3)

// What a query counts, and how its combinations are told apart (their identifiers):
// - Numbers, Position: a number n is n - 1;
// - Pairs: (a, b) with a < b is (a - 1) * 90 + (b - 1);
// - Triples: (a, b, c) with a < b < c is its rank among the sets of three in number
//   order, TripleId(a, b, c);
// - Groups: the group's index.
enum class Kind { Numbers, Position, Pairs, Triples, Groups };

struct Plan {
  Kind kind = Kind::Numbers;
  int position = 0;  // Position: 0..4
  GroupKind group = GroupKind::None;
  std::uint16_t wheels = 0;  // the wheels that count
};

Plan MakePlan(const StatsQuery& query);
// How many identifiers the plan's combinations take (pairs leave some unused).
int IdCount(const Plan& plan);
// The identifier of the set of three (a, b, c), a < b < c.
int TripleId(int a, int b, int c);

// The group of every number 1..90 under the plan (all 0 for a plan without groups).
using NumberGroups = std::array<int, kNumbers + 1>;
NumberGroups GroupsOf(const Plan& plan);

// The combinations of the plan out in record n on the wheels of mask, into ids; returns
// how many. Numbers and groups come once each, ascending; a pair or a set of three may
// come more than once when it came out on several wheels. For groups, numbersOut (when
// given) gains every group's numbers out on each wheel.
int IdsOut(const DrawTable& table, const Plan& plan, int n, unsigned mask, const NumberGroups& groupOf, int* numbersOut,
           std::array<int, kMaxIdsPerRecord>& ids);

// Calls fn(drawNumber, ids, wheelsDrawn) for every wheel draw of from..to, oldest
// first: ids are the combinations that came out there (see IdsOut), wheelsDrawn the
// wheels that count. For groups, numbersOut (when given) gains every group's numbers
// out on each wheel.
template <class Fn>
void ForEachWheelDraw(const DrawTable& table, const Plan& plan, std::int64_t from, std::int64_t to, int* numbersOut,
                      Fn&& fn) {
  if (from < 1 || to > table.Count() || plan.wheels == 0) return;
  std::array<int, kMaxIdsPerRecord> ids;
  const NumberGroups groupOf = GroupsOf(plan);
  for (int n = static_cast<int>(from); n <= static_cast<int>(to); ++n) {
    const unsigned mask = table.DrawnWheels(n) & plan.wheels;
    if (mask == 0) continue;
    const int k = IdsOut(table, plan, n, mask, groupOf, numbersOut, ids);
    fn(n, std::span<const int>(ids.data(), static_cast<std::size_t>(k)), std::popcount(mask));
  }
}

}  // namespace sortilux::walk
