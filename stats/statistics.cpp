/*
 * Computes frequency and delay figures by walking the wheel draws of a resolved range once.
 * ComputeStats builds a walk plan from the query, and CountAppearances tallies every combination
 * id the walk reports for each wheel draw. The row builders then turn each tally, plus a chance
 * expectation, into StatsRow figures. Row order comes from RowLess, which ranks by one figure and
 * breaks ties with RowKey. DelayHistory reuses the same plan and range but follows one target id
 * through the walk, so its ids are computed with the row builders' id schemes.
 */
#include "stats/statistics.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "stats/lotto_odds.hpp"
#include "stats/wheel_draw_walk.hpp"

namespace sortilux {

namespace {

using walk::ForEachWheelDraw;
using walk::IdCount;
using walk::Kind;
using walk::kNumbers;
using walk::kTerni;
using walk::MakePlan;
using walk::Plan;

// The Numbers order gives every row the key 0, so RowLess falls through to RowKey and the rows
// come out in number order.
int OrderKey(const StatsRow& row, StatsOrder order) {
  switch (order) {
    case StatsOrder::Frequency:
      return row.frequency;
    case StatsOrder::CurrentDelay:
      return row.current_delay;
    case StatsOrder::MaxDelay:
      return row.max_delay;
    case StatsOrder::Numbers:
      break;
  }
  return 0;
}

auto RowLess(StatsOrder order) {
  return [order](const StatsRow& a, const StatsRow& b) {
    const int ka = OrderKey(a, order), kb = OrderKey(b, order);
    // Larger figure first; RowKey tells rows of one result apart, so equal figures still get a
    // fixed order.
    if (ka != kb) return ka > kb;
    return RowKey(a) < RowKey(b);
  };
}

// The chance that a group of g numbers has at least one among the five of a wheel.
double GroupChance(int g) { return 1.0 - odds::ChanceOfExactly(g, 0); }

// For every combination, over the wheel draws of a range: the wheel draw (0-based) of
// its last appearance, its appearances, its longest run of absence closed by an
// appearance, and the mark of the wheel draw in which it was last counted (t + 1), so
// that a combination out on several wheels of one record counts once.
struct Tally {
  int last = -1;
  int frequency = 0;
  int longest = 0;
  // Starts at 0, which never equals t + 1, so a fresh tally always counts at its first appearance.
  int seen = 0;
};

// What the walk over the range counted: every combination's tally, the groups' numbers
// out, the records by the number of wheels drawn in them, and the wheel draws.
struct Tallies {
  std::vector<Tally> tally;
  std::array<int, kMaxRowNumbers> numbersOut{};
  std::array<int, kCityWheelCount + 2> recordsByWheels{};
  int draws = 0;
  std::int64_t firstDraw = 0;
  std::int64_t lastDraw = 0;
};

Tallies CountAppearances(const DrawTable& draws, const Plan& plan, std::int64_t from, std::int64_t to) {
  Tallies counted;
  counted.tally.resize(static_cast<std::size_t>(IdCount(plan)));
  int& t = counted.draws;
  ForEachWheelDraw(draws, plan, from, to, counted.numbersOut.data(),
                   [&](int n, std::span<const int> ids, int wheelsDrawn) {
                     // t counts the wheel draws handled so far, so it is the 0-based index of the
                     // current one.
                     if (t == 0) counted.firstDraw = n;
                     counted.lastDraw = n;
                     for (int id : ids) {
                       Tally& c = counted.tally[static_cast<std::size_t>(id)];
                       // On TUTTE the same id may arrive from several wheels of one record; the t
                       // + 1 mark lets only the first one count.
                       if (c.seen == t + 1) continue;
                       c.seen = t + 1;
                       // With last starting at -1 this also measures the run before the first
                       // appearance: appearances at t = 2 and t = 7 give runs 2 and 4, so longest
                       // is 4.
                       c.longest = std::max(c.longest, t - c.last - 1);
                       ++c.frequency;
                       c.last = t;
                     }
                     // Indexed by the number of wheels drawn in the record, which the TUTTE
                     // expectation weighs.
                     ++counted.recordsByWheels[wheelsDrawn];
                     ++t;
                   });
  return counted;
}

// What chance expects of a combination out with chance p in one wheel draw, and the
// standard deviation: on TUTTE a sum of independent records, each out with chance q;
// on one wheel binomial over the wheel draws.
std::pair<double, double> Expectation(const Tallies& counted, bool allWheels, double p) {
  double expected = 0, variance = 0;
  if (allWheels) {
    // Index 0 is skipped because a record with no wheel drawn has q = 0. For a number, p = 5/90
    // and w = 10 give q = 1 - (85/90)^10, about 0.435.
    for (int w = 1; w < static_cast<int>(counted.recordsByWheels.size()); ++w) {
      const double q = 1.0 - std::pow(1.0 - p, w);
      expected += counted.recordsByWheels[w] * q;
      variance += counted.recordsByWheels[w] * q * (1.0 - q);
    }
  } else {
    expected = counted.draws * p;
    variance = counted.draws * p * (1.0 - p);
  }
  return {expected, std::sqrt(variance)};
}

// A row's figures from its combination's tally.
void FillFigures(StatsRow& r, const Tallies& counted, int id, std::pair<double, double> chance) {
  const Tally& c = counted.tally[static_cast<std::size_t>(id)];
  const int total = counted.draws;
  r.frequency = c.frequency;
  std::tie(r.expected_frequency, r.expected_deviation) = chance;
  // A combination never out keeps last = -1, so its current delay is all the draws; with no draws
  // this is 0.
  r.current_delay = total - 1 - c.last;
  r.max_delay = std::max(c.longest, r.current_delay);
  // Ten draws with two appearances give 8 / 3, about 2.67.
  r.average_delay = static_cast<double>(total - r.frequency) / (r.frequency + 1);
}

// The rows of every kind of query, in number order.
std::vector<StatsRow> NumberRows(const Tallies& counted, std::pair<double, double> chance) {
  std::vector<StatsRow> rows(kNumbers);
  for (int a = 1; a <= kNumbers; ++a) {
    StatsRow& r = rows[static_cast<std::size_t>(a - 1)];
    r.numbers[0] = static_cast<std::uint8_t>(a);
    // The id of a number is the number minus 1; size keeps its default of 1.
    FillFigures(r, counted, a - 1, chance);
  }
  return rows;
}

std::vector<StatsRow> PairRows(const Tallies& counted, std::pair<double, double> chance) {
  // One row per pair a < b, 90 x 89 / 2 = 4005. The tally id is (a - 1) x 90 + (b - 1), so (1, 2)
  // is 1 and (89, 90) is 8009, and ids with a >= b are never read here.
  std::vector<StatsRow> rows(kNumbers * (kNumbers - 1) / 2);
  auto row = rows.begin();
  for (int a = 1; a <= kNumbers; ++a)
    for (int b = a + 1; b <= kNumbers; ++b, ++row) {
      row->numbers[0] = static_cast<std::uint8_t>(a);
      row->numbers[1] = static_cast<std::uint8_t>(b);
      row->size = 2;
      FillFigures(*row, counted, (a - 1) * kNumbers + (b - 1), chance);
    }
  return rows;
}

std::vector<StatsRow> TripleRows(const Tallies& counted, std::pair<double, double> chance) {
  std::vector<StatsRow> rows(kTerni);
  // The id is the position of (a, b, c) in lexicographic order, the same order as the rows, so (1,
  // 2, 3) is 0.
  int id = 0;
  for (int a = 1; a <= kNumbers; ++a)
    for (int b = a + 1; b <= kNumbers; ++b)
      for (int c = b + 1; c <= kNumbers; ++c, ++id) {
        StatsRow& r = rows[static_cast<std::size_t>(id)];
        r.numbers[0] = static_cast<std::uint8_t>(a);
        r.numbers[1] = static_cast<std::uint8_t>(b);
        r.numbers[2] = static_cast<std::uint8_t>(c);
        r.size = 3;
        FillFigures(r, counted, id, chance);
      }
  return rows;
}

std::vector<StatsRow> GroupRows(const Tallies& counted, GroupKind group, bool allWheels) {
  std::vector<StatsRow> rows(static_cast<std::size_t>(GroupCount(group)));
  for (int g = 0; g < static_cast<int>(rows.size()); ++g) {
    StatsRow& r = rows[static_cast<std::size_t>(g)];
    const std::vector<int> members = GroupMembers(group, g);
    std::copy(members.begin(), members.end(), r.numbers.begin());
    r.size = static_cast<std::uint8_t>(members.size());
    r.group = group;
    r.group_index = static_cast<std::uint8_t>(g);
    // A group's tally id is its index g, and numbersOut holds one counter per group index, handed
    // to the walk as an array.
    r.numbers_out = counted.numbersOut[static_cast<std::size_t>(g)];
    // Each group gets its own chance from its size: 10 members for a decina or a figura, 9 for a
    // cadenza.
    FillFigures(r, counted, g, Expectation(counted, allWheels, GroupChance(static_cast<int>(members.size()))));
  }
  return rows;
}

}  // namespace

std::uint32_t RowKey(const StatsRow& row) {
  // Bit 24 lies above any packed number key (90 << 16 is below 1 << 24), so group keys never
  // collide with number keys. The three numbers, one byte each, compare in lexicographic order.
  if (row.group != GroupKind::None) return (1U << 24) | row.group_index;
  return (static_cast<std::uint32_t>(row.numbers[0]) << 16) | (static_cast<std::uint32_t>(row.numbers[1]) << 8) |
         row.numbers[2];
}

std::pair<std::int64_t, std::int64_t> ResolveRange(int count, std::optional<std::int64_t> from,
                                                   std::optional<std::int64_t> to) {
  if (count <= 0) return {0, 0};
  // Unset ends default to the whole archive; e.g. count 100, from 150 and to 20 clamp to 100 and
  // 20, returned as 20..100.
  const std::int64_t a = std::clamp<std::int64_t>(from.value_or(1), 1, count);
  const std::int64_t b = std::clamp<std::int64_t>(to.value_or(count), 1, count);
  return {std::min(a, b), std::max(a, b)};
}

StatsResult ComputeStats(const DrawTable& draws, const StatsQuery& query) {
  const Plan plan = MakePlan(query);
  StatsResult result;
  result.wheel = query.wheel;
  result.group = plan.group;
  // A group query counts appearances of any member, so it is reported as estratto whatever sorte
  // was asked; position is stored 1-based only for position plans.
  result.sorte = plan.kind == Kind::Groups ? Sorte::Estratto : query.sorte;
  result.position = plan.kind == Kind::Position ? plan.position + 1 : 0;
  std::tie(result.from, result.to) = ResolveRange(draws.Count(), query.from, query.to);

  const Tallies counted = CountAppearances(draws, plan, result.from, result.to);
  result.draws = counted.draws;
  result.first_draw = counted.firstDraw;
  result.last_draw = counted.lastDraw;
  const bool allWheels = query.wheel == kAllCityWheels;
  switch (plan.kind) {
    case Kind::Numbers:
      result.rows = NumberRows(counted, Expectation(counted, allWheels, 5.0 / 90.0));
      break;
    case Kind::Position:
      result.rows = NumberRows(counted, Expectation(counted, allWheels, 1.0 / 90.0));
      break;
    case Kind::Pairs:
      result.rows = PairRows(counted, Expectation(counted, allWheels, 10.0 / 4005.0));
      break;
    case Kind::Triples:
      result.rows = TripleRows(counted, Expectation(counted, allWheels, 10.0 / kTerni));
      break;
    case Kind::Groups:
      result.rows = GroupRows(counted, plan.group, allWheels);
      break;
  }
  return result;
}

std::vector<DelayPoint> DelayHistory(const DrawTable& draws, const StatsQuery& query, std::vector<int> numbers) {
  std::vector<DelayPoint> points;
  std::sort(numbers.begin(), numbers.end());
  // Sorting first lets adjacent_find catch repeated numbers and lets the range checks look only at
  // the two ends.
  if (numbers.empty() || numbers.front() < 1 || numbers.back() > kNumbers ||
      std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end())
    return points;
  const Plan plan = MakePlan(query);
  int target = 0;
  switch (plan.kind) {
    case Kind::Groups:
      // The group is taken from the first number and accepted only if its ascending member list
      // equals the given numbers exactly.
      target = GroupOf(plan.group, numbers[0]);
      if (GroupMembers(plan.group, target) != numbers) return points;
      break;
    case Kind::Numbers:
    case Kind::Position:
      if (numbers.size() != 1) return points;
      target = numbers[0] - 1;
      break;
    case Kind::Pairs:
      if (numbers.size() != 2) return points;
      // Same id scheme as PairRows, so the target matches the ids the walk reports for pairs.
      target = (numbers[0] - 1) * kNumbers + (numbers[1] - 1);
      break;
    case Kind::Triples:
      if (numbers.size() != 3) return points;
      target = walk::TripleId(numbers[0], numbers[1], numbers[2]);
      break;
  }
  const auto [from, to] = ResolveRange(draws.Count(), query.from, query.to);
  int delay = 0;
  ForEachWheelDraw(draws, plan, from, to, nullptr, [&](int n, std::span<const int> ids, int) {
    // Reset on an appearance, else one more miss; a combination absent from the start reaches 1 at
    // the first wheel draw.
    delay = std::find(ids.begin(), ids.end(), target) != ids.end() ? 0 : delay + 1;
    points.push_back({n, delay});
  });
  return points;
}

void SortRows(std::vector<StatsRow>& rows, StatsOrder order) { std::sort(rows.begin(), rows.end(), RowLess(order)); }

void KeepTopRows(std::vector<StatsRow>& rows, StatsOrder order, std::size_t k) {
  if (k < rows.size()) {
    // Only the first k positions end up ordered; the rest are cut off.
    std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(k), rows.end(), RowLess(order));
    rows.resize(k);
  } else {
    // A k at or above the size keeps every row, so a full sort is enough.
    SortRows(rows, order);
  }
}

}  // namespace sortilux
