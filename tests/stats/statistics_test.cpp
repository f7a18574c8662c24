// Ritardi and frequenze over tiny archives whose delays can be counted by hand, a
// straightforward recount over a larger generated archive, and the bundled archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"
#include "test_support.hpp"

namespace sortilux {
namespace {

using testing::DrawNumbersList;
using testing::MakeRecord;

constexpr int kBari = 0, kCagliari = 1;

std::string Archive(const std::vector<DrawNumbersList>& draws) {
  std::string bytes;
  for (std::size_t i = 0; i < draws.size(); ++i)
    bytes += MakeRecord(testing::DateFor(static_cast<int>(i + 1)), draws[i]);
  return bytes;
}

DrawNumbersList Draw(std::initializer_list<std::pair<int, std::array<int, 5>>> wheels) {
  DrawNumbersList d{};
  for (const auto& [w, numbers] : wheels) d[w] = numbers;
  return d;
}

std::vector<int> Nums(const StatsRow& row) { return {row.Numbers().begin(), row.Numbers().end()}; }

// The row of a combination (trailing zeros left out) or of a group given by its name.
const StatsRow& Row(const StatsResult& r, int a, int b = 0, int c = 0) {
  std::vector<int> want = {a, b, c};
  want.erase(std::remove(want.begin(), want.end(), 0), want.end());
  const auto it = std::find_if(r.rows.begin(), r.rows.end(), [&](const StatsRow& row) { return Nums(row) == want; });
  EXPECT_NE(it, r.rows.end());
  return *it;
}
const StatsRow& GroupRow(const StatsResult& r, const std::string& name) {
  const auto it = std::find_if(r.rows.begin(), r.rows.end(),
                               [&](const StatsRow& row) { return GroupName(row.group, row.group_index) == name; });
  EXPECT_NE(it, r.rows.end()) << name;
  return *it;
}

// BARI is drawn in every record but the fourth (only CAGLIARI there, with a 7).
// 7 comes out on BARI in records 6 and 8; 10 in records 1, 2, 3, 5, 7; 90 never.
DrawTable BariArchive() {
  return DrawTable::FromBytes(Archive({
      Draw({{kBari, {10, 11, 12, 13, 14}}}),
      Draw({{kBari, {20, 10, 21, 22, 23}}}),
      Draw({{kBari, {30, 31, 10, 32, 33}}}),
      Draw({{kCagliari, {7, 40, 41, 42, 43}}}),
      Draw({{kBari, {44, 45, 46, 47, 10}}}),
      Draw({{kBari, {50, 51, 7, 52, 53}}}),
      Draw({{kBari, {10, 54, 55, 56, 57}}}),
      Draw({{kBari, {60, 61, 62, 63, 7}}}),
  }));
}

TEST(Statistics, NumbersOnOneWheelCountOnlyTheDrawsOfThatWheel) {
  const DrawTable table = BariArchive();
  const StatsResult r = ComputeStats(table, {kBari, Sorte::Estratto, {}, {}});
  EXPECT_EQ(r.from, 1);
  EXPECT_EQ(r.to, 8);
  EXPECT_EQ(r.draws, 7);  // record 4 is skipped, not a miss
  ASSERT_EQ(r.rows.size(), 90u);
  for (int n = 1; n <= 90; ++n) EXPECT_EQ(Nums(r.rows[n - 1]), std::vector<int>{n});

  // Out in the last draw; the run before its first appearance (4 wheel draws) is the
  // longest, then 1 between, then 0.
  const StatsRow& seven = Row(r, 7);
  EXPECT_EQ(seven.size, 1);
  EXPECT_EQ(seven.frequency, 2);
  EXPECT_EQ(seven.current_delay, 0);
  EXPECT_EQ(seven.max_delay, 4);
  EXPECT_DOUBLE_EQ(seven.average_delay, 5.0 / 3.0);  // 5 misses over 3 runs
  EXPECT_DOUBLE_EQ(seven.expected_frequency, 7 * 5.0 / 90.0);
  EXPECT_DOUBLE_EQ(seven.expected_deviation, std::sqrt(7 * 5.0 / 90.0 * 85.0 / 90.0));

  const StatsRow& never = Row(r, 90);
  EXPECT_EQ(never.frequency, 0);
  EXPECT_EQ(never.current_delay, 7);
  EXPECT_EQ(never.max_delay, 7);
  EXPECT_DOUBLE_EQ(never.average_delay, 7.0);

  // The current run is the longest.
  const StatsRow& ten = Row(r, 10);
  EXPECT_EQ(ten.frequency, 5);
  EXPECT_EQ(ten.current_delay, 1);
  EXPECT_EQ(ten.max_delay, 1);

  // CAGLIARI is drawn only in record 4: the one draw counted.
  const StatsResult cagliari = ComputeStats(table, {kCagliari, Sorte::Estratto, {}, {}});
  EXPECT_EQ(cagliari.draws, 1);
  EXPECT_EQ(cagliari.first_draw, 4);
  EXPECT_EQ(cagliari.last_draw, 4);
  EXPECT_EQ(Row(cagliari, 7).frequency, 1);
  EXPECT_EQ(Row(cagliari, 10).current_delay, 1);
}

TEST(Statistics, RangeIsClampedAndTakenInEitherOrder) {
  const DrawTable table = BariArchive();
  struct Case {
    std::optional<std::int64_t> from, to;
    std::int64_t wantFrom, wantTo;
    int draws;
    std::int64_t first, last;  // the wheel draws counted; record 4 has no BARI
  };
  const Case cases[] = {
      {6, 8, 6, 8, 3, 6, 8}, {8, 6, 6, 8, 3, 6, 8}, {-5, 1000, 1, 8, 7, 1, 8}, {1000, -5, 1, 8, 7, 1, 8},
      {3, 5, 3, 5, 2, 3, 5}, {4, 4, 4, 4, 0, 0, 0}, {{}, 2, 1, 2, 2, 1, 2},    {7, {}, 7, 8, 2, 7, 8},
      {0, 0, 1, 1, 1, 1, 1}, {4, 6, 4, 6, 2, 5, 6}, {2, 4, 2, 4, 2, 2, 3},
  };
  for (const Case& c : cases) {
    const StatsResult r = ComputeStats(table, {kBari, Sorte::Estratto, c.from, c.to});
    EXPECT_EQ(r.from, c.wantFrom);
    EXPECT_EQ(r.to, c.wantTo);
    EXPECT_EQ(r.draws, c.draws) << c.wantFrom << ".." << c.wantTo;
    EXPECT_EQ(r.first_draw, c.first) << c.wantFrom << ".." << c.wantTo;
    EXPECT_EQ(r.last_draw, c.last) << c.wantFrom << ".." << c.wantTo;
  }
  // Draws 8..6 on BARI: 7 out in 6 and 8, not in 7.
  const StatsResult r = ComputeStats(table, {kBari, Sorte::Estratto, 8, 6});
  const StatsRow& seven = Row(r, 7);
  EXPECT_EQ(seven.frequency, 2);
  EXPECT_EQ(seven.current_delay, 0);
  EXPECT_EQ(seven.max_delay, 1);
  // A range without wheel draws: every figure is 0.
  const StatsResult none = ComputeStats(table, {kBari, Sorte::Estratto, 4, 4});
  EXPECT_EQ(Row(none, 7).max_delay, 0);
  EXPECT_EQ(Row(none, 7).average_delay, 0);
}

TEST(Statistics, PairsOnOneWheel) {
  const StatsResult r = ComputeStats(BariArchive(), {kBari, Sorte::Ambo, {}, {}});
  EXPECT_EQ(r.draws, 7);
  ASSERT_EQ(r.rows.size(), 4005u);
  EXPECT_EQ(Nums(r.rows.front()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Nums(r.rows[89]), (std::vector<int>{2, 3}));
  EXPECT_EQ(Nums(r.rows.back()), (std::vector<int>{89, 90}));
  EXPECT_TRUE(std::is_sorted(r.rows.begin(), r.rows.end(),
                             [](const StatsRow& a, const StatsRow& b) { return Nums(a) < Nums(b); }));

  const StatsRow& first = Row(r, 10, 11);  // first wheel draw only
  EXPECT_EQ(first.size, 2);
  EXPECT_EQ(first.frequency, 1);
  EXPECT_EQ(first.current_delay, 6);
  EXPECT_EQ(first.max_delay, 6);
  EXPECT_DOUBLE_EQ(first.expected_frequency, 7 * 10.0 / 4005.0);
  const StatsRow& mid = Row(r, 7, 50);  // fifth wheel draw, drawn as 50 .. 7
  EXPECT_EQ(mid.frequency, 1);
  EXPECT_EQ(mid.current_delay, 2);
  EXPECT_EQ(mid.max_delay, 4);
  EXPECT_DOUBLE_EQ(mid.average_delay, 3.0);
  EXPECT_EQ(Row(r, 7, 10).frequency, 0);  // never on the same draw
  EXPECT_EQ(Row(r, 7, 10).max_delay, 7);
}

// TUTTE: BARI and CAGLIARI with different numbers, NAZIONALE outside.
DrawTable AllWheelsArchive() {
  return DrawTable::FromBytes(Archive({
      Draw({{kBari, {1, 2, 3, 4, 5}}, {kNazionale, {80, 81, 82, 83, 84}}}),
      Draw({{kNazionale, {1, 6, 85, 86, 87}}}),  // no city wheel: skipped
      Draw({{kBari, {6, 7, 8, 9, 11}}, {kCagliari, {22, 21, 20, 2, 1}}}),
      Draw({{kBari, {1, 30, 31, 32, 33}}, {kCagliari, {1, 2, 40, 41, 42}}}),
  }));
}

TEST(Statistics, AllCityWheels) {
  const DrawTable table = AllWheelsArchive();
  const StatsResult r = ComputeStats(table, {kAllCityWheels, Sorte::Estratto, {}, {}});
  EXPECT_EQ(r.draws, 3);
  EXPECT_EQ(Row(r, 1).frequency, 3);  // once per record, though twice in the last
  EXPECT_EQ(Row(r, 1).max_delay, 0);
  EXPECT_EQ(Row(r, 6).frequency, 1);  // on NAZIONALE in record 2: not counted
  EXPECT_EQ(Row(r, 6).current_delay, 1);
  EXPECT_EQ(Row(r, 6).max_delay, 1);
  EXPECT_EQ(Row(r, 80).frequency, 0);
  EXPECT_EQ(Row(r, 80).current_delay, 3);
  const double p = 5.0 / 90.0;
  EXPECT_NEAR(Row(r, 80).expected_frequency, p + 2 * (1 - (1 - p) * (1 - p)), 1e-12);
  // Records 1 (one city wheel) and 3, 4 (two): a sum of q (1 - q), q the chance per record.
  const double q2 = 1 - (1 - p) * (1 - p);
  EXPECT_NEAR(Row(r, 80).expected_deviation, std::sqrt(p * (1 - p) + 2 * q2 * (1 - q2)), 1e-12);
  EXPECT_EQ(r.first_draw, 1);
  EXPECT_EQ(r.last_draw, 4);

  const StatsResult pairs = ComputeStats(table, {kAllCityWheels, Sorte::Ambo, {}, {}});
  EXPECT_EQ(pairs.draws, 3);
  EXPECT_EQ(Row(pairs, 1, 2).frequency, 3);   // BARI, CAGLIARI, both
  EXPECT_EQ(Row(pairs, 1, 20).frequency, 1);  // CAGLIARI in record 3
  EXPECT_EQ(Row(pairs, 1, 6).frequency, 0);   // on two different wheels
  EXPECT_EQ(Row(pairs, 1, 6).current_delay, 3);
  const double q = 10.0 / 4005.0;
  EXPECT_NEAR(Row(pairs, 1, 6).expected_frequency, q + 2 * (1 - (1 - q) * (1 - q)), 1e-12);

  // NAZIONALE on its own: records 1 and 2.
  const StatsResult nazionale = ComputeStats(table, {kNazionale, Sorte::Estratto, {}, {}});
  EXPECT_EQ(nazionale.draws, 2);
  EXPECT_EQ(Row(nazionale, 1).current_delay, 0);
  EXPECT_EQ(Row(nazionale, 80).current_delay, 1);
}

double Choose(int n, int k) {
  double c = 1;
  for (int i = 0; i < k; ++i) c = c * (n - i) / (i + 1);
  return c;
}

StatsQuery Query(int wheel, Sorte sorte, int position = 0, GroupKind group = GroupKind::None) {
  StatsQuery q{wheel, sorte, {}, {}};
  q.position = position;
  q.group = group;
  return q;
}

// BariArchive in extraction order: 10 is first in records 1 and 7, second in 2, third
// in 3, fifth in 5; 7 is third in 6 and fifth in 8.
TEST(Statistics, NumbersInOnePosition) {
  const DrawTable table = BariArchive();
  struct Case {
    int position, number, frequency, current, longest;
  };
  const Case cases[] = {
      {1, 10, 2, 1, 4},  // wheel draws 1 and 6 of 7
      {2, 10, 1, 5, 5},  //
      {3, 10, 1, 4, 4},  // wheel draw 3
      {3, 7, 1, 2, 4},   // wheel draw 5
      {5, 7, 1, 0, 6},   // the last
      {5, 10, 1, 3, 3},  // wheel draw 4
      {4, 10, 0, 7, 7},  //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.number << " in position " << c.position);
    const StatsResult r = ComputeStats(table, Query(kBari, Sorte::Estratto, c.position));
    EXPECT_EQ(r.position, c.position);
    EXPECT_EQ(r.draws, 7);
    ASSERT_EQ(r.rows.size(), 90u);
    const StatsRow& row = Row(r, c.number);
    EXPECT_EQ(row.frequency, c.frequency);
    EXPECT_EQ(row.current_delay, c.current);
    EXPECT_EQ(row.max_delay, c.longest);
    EXPECT_DOUBLE_EQ(row.expected_frequency, 7.0 / 90.0);
    EXPECT_DOUBLE_EQ(row.expected_deviation, std::sqrt(7.0 / 90.0 * 89.0 / 90.0));
    // One number in each position of each wheel draw.
    int sum = 0;
    for (const auto& x : r.rows) sum += x.frequency;
    EXPECT_EQ(sum, 7);
  }
  EXPECT_EQ(Nums(Row(ComputeStats(table, Query(kBari, Sorte::Estratto, 1)), 10)), std::vector<int>{10});

  // TUTTE: a position on any city wheel, once per record.
  const DrawTable all = AllWheelsArchive();
  const StatsResult first = ComputeStats(all, Query(kAllCityWheels, Sorte::Estratto, 1));
  EXPECT_EQ(first.draws, 3);
  EXPECT_EQ(Row(first, 1).frequency, 2);  // BARI in record 1, both wheels in record 4
  EXPECT_EQ(Row(first, 1).max_delay, 1);
  EXPECT_EQ(Row(first, 22).frequency, 1);  // CAGLIARI in record 3
  EXPECT_EQ(Row(ComputeStats(all, Query(kAllCityWheels, Sorte::Estratto, 5)), 1).frequency, 1);
  EXPECT_EQ(Row(ComputeStats(all, Query(kAllCityWheels, Sorte::Estratto, 2)), 2).frequency, 2);
  const double p = 1.0 / 90, q = 1 - (1 - p) * (1 - p);
  EXPECT_NEAR(Row(first, 50).expected_frequency, p + 2 * q, 1e-12);
  EXPECT_NEAR(Row(first, 50).expected_deviation, std::sqrt(p * (1 - p) + 2 * q * (1 - q)), 1e-12);

  // A position means nothing to the other sorti; out of 1..5 it means any position.
  EXPECT_EQ(ComputeStats(table, Query(kBari, Sorte::Ambo, 2)).position, 0);
  EXPECT_EQ(Row(ComputeStats(table, Query(kBari, Sorte::Ambo, 2)), 7, 50).frequency, 1);
  EXPECT_EQ(Row(ComputeStats(table, Query(kBari, Sorte::Estratto, 6)), 10).frequency, 5);
}

TEST(Statistics, SetsOfThree) {
  const DrawTable table = BariArchive();
  const StatsResult r = ComputeStats(table, Query(kBari, Sorte::Terno));
  ASSERT_EQ(r.rows.size(), 117480u);
  EXPECT_EQ(Nums(r.rows.front()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Nums(r.rows[87]), (std::vector<int>{1, 2, 90}));
  EXPECT_EQ(Nums(r.rows[88]), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Nums(r.rows.back()), (std::vector<int>{88, 89, 90}));
  EXPECT_TRUE(std::is_sorted(r.rows.begin(), r.rows.end(),
                             [](const StatsRow& a, const StatsRow& b) { return Nums(a) < Nums(b); }));
  int sum = 0;
  for (const auto& row : r.rows) sum += row.frequency;
  EXPECT_EQ(sum, 70);  // ten sets of three in each of the 7 wheel draws

  const StatsRow& first = Row(r, 10, 12, 14);  // the first wheel draw only
  EXPECT_EQ(first.size, 3);
  EXPECT_EQ(first.frequency, 1);
  EXPECT_EQ(first.current_delay, 6);
  EXPECT_EQ(first.max_delay, 6);
  EXPECT_DOUBLE_EQ(first.expected_frequency, 7 * 10.0 / 117480.0);
  const StatsRow& last = Row(r, 7, 60, 63);  // the last, drawn as 60 .. 63, 7
  EXPECT_EQ(last.frequency, 1);
  EXPECT_EQ(last.current_delay, 0);
  EXPECT_EQ(last.max_delay, 6);
  EXPECT_EQ(Row(r, 7, 10, 50).frequency, 0);

  // TUTTE: all three on one same wheel.
  const StatsResult all = ComputeStats(AllWheelsArchive(), Query(kAllCityWheels, Sorte::Terno));
  EXPECT_EQ(Row(all, 1, 2, 3).frequency, 1);   // BARI, record 1
  EXPECT_EQ(Row(all, 1, 2, 20).frequency, 1);  // CAGLIARI, record 3
  EXPECT_EQ(Row(all, 1, 2, 40).current_delay, 0);
  EXPECT_EQ(Row(all, 1, 2, 30).frequency, 0);  // 1 and 30 on BARI, 2 on CAGLIARI
  const double p = 10.0 / 117480.0, q = 1 - (1 - p) * (1 - p);
  EXPECT_NEAR(Row(all, 1, 2, 30).expected_frequency, p + 2 * q, 1e-15);
  EXPECT_NEAR(Row(all, 1, 2, 30).expected_deviation, std::sqrt(p * (1 - p) + 2 * q * (1 - q)), 1e-12);

  // A wheel with a repeated number makes no set of three with it twice.
  const DrawTable twice = DrawTable::FromBytes(Archive({Draw({{kBari, {5, 5, 6, 7, 8}}})}));
  const StatsResult t = ComputeStats(twice, Query(kBari, Sorte::Terno));
  sum = 0;
  for (const auto& row : t.rows) sum += row.frequency;
  EXPECT_EQ(sum, 4);  // the sets of three of 5, 6, 7, 8
}

TEST(Statistics, Groups) {
  const DrawTable table = BariArchive();
  struct Case {
    GroupKind kind;
    std::string name;
    int frequency, current, longest, numbersOut;
  };
  const Case cases[] = {
      {GroupKind::Decina, "1-10", 7, 0, 0, 7},   // 10 or 7 in every wheel draw
      {GroupKind::Decina, "11-20", 2, 5, 5, 5},  // 11, 12, 13, 14, then 20
      {GroupKind::Decina, "51-60", 3, 0, 4, 8},  // 51 52 53, 54 .. 57, 60
      {GroupKind::Decina, "81-90", 0, 7, 7, 0},
      {GroupKind::Cadenza, "0", 7, 0, 0, 9},  // 10; 20 10; 30 10; 10; 50; 10; 60
      {GroupKind::Cadenza, "7", 4, 0, 3, 4},  // 47, 7, 57, 7
      {GroupKind::Figura, "9", 3, 0, 3, 3},   // 45, 54, 63
      {GroupKind::Figura, "1", 5, 1, 1, 7},   // 10; 10; 10; 46 10; -; 10 55; -
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GroupKindName(c.kind)) + " " + c.name);
    const StatsResult r = ComputeStats(table, Query(kBari, Sorte::Ambo, 3, c.kind));
    EXPECT_EQ(r.group, c.kind);
    EXPECT_EQ(r.sorte, Sorte::Estratto);
    EXPECT_EQ(r.position, 0);
    ASSERT_EQ(static_cast<int>(r.rows.size()), GroupCount(c.kind));
    const StatsRow& row = GroupRow(r, c.name);
    EXPECT_EQ(row.frequency, c.frequency);
    EXPECT_EQ(row.current_delay, c.current);
    EXPECT_EQ(row.max_delay, c.longest);
    EXPECT_EQ(row.numbers_out, c.numbersOut);
    const double p = 1 - Choose(90 - row.size, 5) / Choose(90, 5);
    EXPECT_NEAR(row.expected_frequency, 7 * p, 1e-12);
    EXPECT_NEAR(row.expected_deviation, std::sqrt(7 * p * (1 - p)), 1e-12);
    // Every number out on the wheel belongs to one group of each kind.
    int out = 0;
    for (const auto& x : r.rows) out += x.numbers_out;
    EXPECT_EQ(out, 35);
  }

  // TUTTE: a group is out once per record; its numbers count on every wheel.
  const StatsResult all =
      ComputeStats(AllWheelsArchive(), Query(kAllCityWheels, Sorte::Estratto, 0, GroupKind::Decina));
  const StatsRow& first = GroupRow(all, "1-10");
  EXPECT_EQ(first.frequency, 3);
  EXPECT_EQ(first.numbers_out, 5 + 6 + 3);           // 1 counts on BARI and CAGLIARI in record 4
  EXPECT_EQ(GroupRow(all, "81-90").numbers_out, 0);  // NAZIONALE is not TUTTE
  const double p = 1 - Choose(80, 5) / Choose(90, 5), q = 1 - (1 - p) * (1 - p);
  EXPECT_NEAR(first.expected_frequency, p + 2 * q, 1e-12);
  EXPECT_NEAR(first.expected_deviation, std::sqrt(p * (1 - p) + 2 * q * (1 - q)), 1e-12);
}

TEST(Statistics, GroupsAndTheirNames) {
  struct Case {
    GroupKind kind;
    int count;
    std::vector<std::string> names;
    std::vector<int> firstMembers, lastMembers;
  };
  const Case cases[] = {
      {GroupKind::Decina,
       9,
       {"1-10", "11-20", "21-30", "31-40", "41-50", "51-60", "61-70", "71-80", "81-90"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {81, 82, 83, 84, 85, 86, 87, 88, 89, 90}},
      {GroupKind::Cadenza,
       10,
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
       {10, 20, 30, 40, 50, 60, 70, 80, 90},
       {9, 19, 29, 39, 49, 59, 69, 79, 89}},
      {GroupKind::Figura,
       9,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
       {1, 10, 19, 28, 37, 46, 55, 64, 73, 82},
       {9, 18, 27, 36, 45, 54, 63, 72, 81, 90}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(GroupCount(c.kind), c.count);
    std::vector<int> seen(91, 0);
    for (int g = 0; g < c.count; ++g) {
      EXPECT_EQ(GroupName(c.kind, g), c.names[static_cast<std::size_t>(g)]);
      for (int n : GroupMembers(c.kind, g)) {
        EXPECT_EQ(GroupOf(c.kind, n), g);
        ++seen[static_cast<std::size_t>(n)];
      }
    }
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), 90);  // every number in one group
    EXPECT_EQ(GroupMembers(c.kind, 0), c.firstMembers);
    EXPECT_EQ(GroupMembers(c.kind, c.count - 1), c.lastMembers);
    EXPECT_EQ(GroupName(c.kind, c.count), "");
    EXPECT_EQ(ParseGroupKind(GroupKindName(c.kind)), c.kind);
  }
  EXPECT_EQ(GroupOf(GroupKind::Figura, 90), 8);  // 9 + 0
  EXPECT_EQ(GroupOf(GroupKind::Figura, 89), 7);  // 8 + 9 = 17, 1 + 7 = 8
  EXPECT_EQ(GroupOf(GroupKind::Decina, 0), -1);
  EXPECT_EQ(GroupCount(GroupKind::None), 0);
  EXPECT_EQ(ParseGroupKind("DECINA"), GroupKind::Decina);
  EXPECT_FALSE(ParseGroupKind("decine").has_value());
  EXPECT_FALSE(ParseGroupKind("").has_value());
}

TEST(Statistics, WheelIsDrawnOnlyWithFiveNumbersFrom01To90) {
  std::string good = MakeRecord("x", Draw({{kBari, {1, 2, 3, 4, 90}}}));
  auto variant = [&](int position, std::string field) {
    std::string r = good;
    r.replace(9 + 2 * position, 2, field);
    return r;
  };
  const std::string records[] = {
      good, variant(0, "00"), variant(4, "91"), variant(2, " 3"), variant(3, "4 "), variant(1, "  "), variant(0, "a1")};
  std::string bytes;
  for (const auto& r : records) bytes += r;
  bytes += "partial record";
  const DrawTable table = DrawTable::FromBytes(bytes);
  ASSERT_EQ(table.Count(), 7);
  EXPECT_TRUE(table.Drawn(1, kBari));
  EXPECT_EQ(table.DrawnWheels(1), 1u);
  for (int n = 2; n <= 7; ++n) EXPECT_FALSE(table.Drawn(n, kBari)) << records[n - 1];
  EXPECT_EQ(table.Date(1), "x        ");
  const std::array<std::uint8_t, 5> drawnOrder{1, 2, 3, 4, 90};
  EXPECT_TRUE(std::ranges::equal(table.Extracted(1, kBari), drawnOrder));
  for (std::uint8_t x : table.Extracted(2, kBari)) EXPECT_EQ(x, 0);

  // The table keeps the extraction order beside the ascending numbers.
  const DrawTable shuffled = DrawTable::FromBytes(Archive({Draw({{kBari, {44, 7, 90, 1, 23}}})}));
  const std::array<std::uint8_t, 5> ascending{1, 7, 23, 44, 90}, extracted{44, 7, 90, 1, 23};
  EXPECT_TRUE(std::ranges::equal(shuffled.Numbers(1, kBari), ascending));
  EXPECT_TRUE(std::ranges::equal(shuffled.Extracted(1, kBari), extracted));
  EXPECT_EQ(ComputeStats(table, {kBari, Sorte::Estratto, {}, {}}).draws, 1);

  // A wheel drawn with a repeated number counts it once and makes no pair with itself.
  const DrawTable twice = DrawTable::FromBytes(Archive({Draw({{kBari, {5, 5, 6, 7, 8}}})}));
  EXPECT_EQ(Row(ComputeStats(twice, {kBari, Sorte::Estratto, {}, {}}), 5).frequency, 1);
  const StatsResult pairs = ComputeStats(twice, {kBari, Sorte::Ambo, {}, {}});
  EXPECT_EQ(Row(pairs, 5, 6).frequency, 1);
  int total = 0;
  for (const auto& row : pairs.rows) total += row.frequency;
  EXPECT_EQ(total, 6);  // the pairs of 5, 6, 7, 8
}

TEST(Statistics, EmptyArchiveAndUnknownWheel) {
  const DrawTable empty = DrawTable::FromBytes("");
  for (Sorte s : {Sorte::Estratto, Sorte::Ambo, Sorte::Terno}) {
    const StatsResult r = ComputeStats(empty, {kAllCityWheels, s, 3, 9});
    EXPECT_EQ(r.from, 0);
    EXPECT_EQ(r.to, 0);
    EXPECT_EQ(r.draws, 0);
    EXPECT_EQ(r.first_draw + r.last_draw, 0);
    EXPECT_EQ(r.rows.size(), s == Sorte::Estratto ? 90u : s == Sorte::Ambo ? 4005u : 117480u);
    for (const auto& row : r.rows) {
      EXPECT_EQ(row.frequency + row.current_delay + row.max_delay, 0);
      EXPECT_EQ(row.expected_frequency + row.average_delay + row.expected_deviation, 0);
    }
  }
  EXPECT_EQ(ComputeStats(BariArchive(), {12, Sorte::Estratto, {}, {}}).draws, 0);
  EXPECT_EQ(ComputeStats(BariArchive(), {-1, Sorte::Ambo, {}, {}}).draws, 0);
  EXPECT_FALSE(DrawTable::Load("/nonexistent/dati/estraz05").has_value());

  // What is not an archive file is not read: a folder, and a sparse 1 TB file.
  testing::TempDir dir;
  EXPECT_FALSE(DrawTable::Load(dir.path()).has_value());
  const std::filesystem::path sparse = dir.path() / "estraz05";
  testing::WriteFile(sparse, "");
  std::filesystem::resize_file(sparse, std::uintmax_t{1} << 40);
  EXPECT_FALSE(DrawTable::Load(sparse).has_value());
}

TEST(Statistics, DelayHistory) {
  const DrawTable table = BariArchive();
  const auto points = DelayHistory(table, {kBari, Sorte::Estratto, {}, {}}, {7});
  std::vector<std::pair<int, int>> got;
  for (const auto& p : points) got.emplace_back(p.draw, p.delay);
  const std::vector<std::pair<int, int>> want = {{1, 1}, {2, 2}, {3, 3}, {5, 4}, {6, 0}, {7, 1}, {8, 0}};
  EXPECT_EQ(got, want);

  // A pair given in either order, over a reversed range.
  const auto pair = DelayHistory(table, {kBari, Sorte::Ambo, 7, 1}, {50, 7});
  ASSERT_EQ(pair.size(), 6u);
  EXPECT_EQ(pair[4].draw, 6);
  EXPECT_EQ(pair[4].delay, 0);
  EXPECT_EQ(pair[5].delay, 1);

  // 10 in the first position; the cadenza 7 (out from the fourth wheel draw on); a set
  // of three of the first draw.
  const auto delays = [&](const StatsQuery& query, std::vector<int> numbers) {
    std::vector<int> out;
    for (const auto& p : DelayHistory(table, query, std::move(numbers))) out.push_back(p.delay);
    return out;
  };
  EXPECT_EQ(delays(Query(kBari, Sorte::Estratto, 1), {10}), (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));
  EXPECT_EQ(delays(Query(kBari, Sorte::Estratto, 0, GroupKind::Cadenza), GroupMembers(GroupKind::Cadenza, 7)),
            (std::vector<int>{1, 2, 3, 0, 0, 0, 0}));
  EXPECT_EQ(delays(Query(kBari, Sorte::Terno), {14, 10, 12}), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

  // What is no combination of the query has no history.
  const std::pair<StatsQuery, std::vector<int>> none[] = {
      {Query(kBari, Sorte::Ambo), {7, 7}},
      {Query(kBari, Sorte::Estratto), {91}},
      {Query(kBari, Sorte::Ambo), {0, 5}},
      {Query(kBari, Sorte::Estratto), {7, 0}},
      {Query(kBari, Sorte::Estratto), {}},
      {Query(kBari, Sorte::Terno), {10, 12}},
      {Query(kBari, Sorte::Terno), {10, 12, 14, 16}},
      {Query(kBari, Sorte::Terno), {10, 12, 12}},
      {Query(kBari, Sorte::Estratto, 0, GroupKind::Cadenza), {7, 17}},  // part of a group
      {Query(kBari, Sorte::Estratto, 0, GroupKind::Decina), GroupMembers(GroupKind::Cadenza, 7)},
  };
  for (const auto& [query, numbers] : none)
    EXPECT_TRUE(DelayHistory(table, query, numbers).empty()) << ::testing::PrintToString(numbers);
}

// The figures of one row recounted straight from the definitions, wheel draw by wheel
// draw: `out` tells whether the row came out on one wheel's draw (its numbers
// ascending and in extraction order), `count` how many of its numbers came out there.
struct Recount {
  int draws = 0, frequency = 0, current = 0, longest = 0, numbersOut = 0;
  double expected = 0, variance = 0;
};
using WheelDraw = std::span<const std::uint8_t, 5>;
Recount RecountOne(const DrawTable& t, int wheel, std::int64_t from, std::int64_t to, double chance,
                   const std::function<bool(WheelDraw, WheelDraw)>& out,
                   const std::function<int(WheelDraw)>& count = {}) {
  Recount r;
  int run = 0;
  for (int n = static_cast<int>(from); n <= static_cast<int>(to); ++n) {
    bool isOut = false;
    int wheels = 0;
    for (int w = 0; w < 11; ++w) {
      if (!(wheel == w || (wheel == kAllCityWheels && w < 10)) || !t.Drawn(n, w)) continue;
      ++wheels;
      isOut = isOut || out(t.Numbers(n, w), t.Extracted(n, w));
      if (count) r.numbersOut += count(t.Numbers(n, w));
    }
    if (wheels == 0) continue;
    ++r.draws;
    const double q = 1 - std::pow(1 - chance, wheels);
    r.expected += q;
    r.variance += q * (1 - q);
    if (isOut) {
      ++r.frequency;
      run = 0;
    } else {
      r.longest = std::max(r.longest, ++run);
    }
  }
  r.current = run;
  return r;
}

bool Has(WheelDraw nums, int x) { return std::find(nums.begin(), nums.end(), x) != nums.end(); }

TEST(Statistics, AgreesWithARecountOnAGeneratedArchive) {
  // Draws of a few numbers spread over the board, so that pairs and sets of three come
  // out often and every group has members among them.
  const int pool[] = {1, 2, 7, 10, 11, 19, 20, 28, 45, 46, 63, 81, 89, 90};
  std::mt19937 rng(12);
  std::vector<DrawNumbersList> draws;
  for (int i = 0; i < 160; ++i) {
    DrawNumbersList d{};
    for (int w = 0; w < 11; ++w) {
      if (rng() % 4 == 0) continue;  // wheel not drawn
      std::set<int> five;
      while (five.size() < 5) five.insert(pool[rng() % std::size(pool)]);
      std::copy(five.begin(), five.end(), d[w].begin());
      std::shuffle(d[w].begin(), d[w].end(), rng);
    }
    draws.push_back(d);
  }
  const DrawTable table = DrawTable::FromBytes(Archive(draws));
  const auto inPool = [&](const StatsRow& row) {
    for (int x : row.Numbers())
      if (std::find(std::begin(pool), std::end(pool), x) == std::end(pool)) return false;
    return true;
  };
  struct Kind {
    Sorte sorte;
    int position;
    GroupKind group;
  };
  const Kind kinds[] = {{Sorte::Estratto, 0, GroupKind::None},   {Sorte::Estratto, 1, GroupKind::None},
                        {Sorte::Estratto, 3, GroupKind::None},   {Sorte::Estratto, 5, GroupKind::None},
                        {Sorte::Ambo, 0, GroupKind::None},       {Sorte::Terno, 0, GroupKind::None},
                        {Sorte::Estratto, 0, GroupKind::Decina}, {Sorte::Estratto, 0, GroupKind::Cadenza},
                        {Sorte::Estratto, 0, GroupKind::Figura}};
  for (int wheel = 0; wheel <= kAllCityWheels; ++wheel) {
    for (const Kind& kind : kinds) {
      const std::int64_t from = 1 + static_cast<int>(rng() % 40), to = 100 + static_cast<int>(rng() % 61);
      StatsQuery query{wheel, kind.sorte, to, from};
      query.position = kind.position;
      query.group = kind.group;
      const StatsResult r = ComputeStats(table, query);
      const std::size_t wantRows = kind.group == GroupKind::Cadenza ? 10
                                   : kind.group != GroupKind::None  ? 9
                                   : kind.sorte == Sorte::Terno     ? 117480
                                   : kind.sorte == Sorte::Ambo      ? 4005
                                                                    : 90;
      ASSERT_EQ(r.rows.size(), wantRows);
      int checked = 0;
      for (const auto& row : r.rows) {
        // Those that can come out, and a few that cannot.
        if (!inPool(row) && (RowKey(row) % 97 != 0)) continue;
        ++checked;
        const std::vector<int> numbers = Nums(row);
        double chance = 0;
        std::function<bool(WheelDraw, WheelDraw)> out;
        std::function<int(WheelDraw)> count;
        if (kind.group != GroupKind::None) {
          ASSERT_EQ(numbers, GroupMembers(kind.group, row.group_index));
          chance = 1 - Choose(90 - row.size, 5) / Choose(90, 5);
          out = [&](WheelDraw nums, WheelDraw) {
            return std::any_of(numbers.begin(), numbers.end(), [&](int x) { return Has(nums, x); });
          };
          count = [&](WheelDraw nums) {
            return static_cast<int>(std::count_if(numbers.begin(), numbers.end(), [&](int x) { return Has(nums, x); }));
          };
        } else if (kind.position != 0) {
          chance = 1.0 / 90;
          out = [&](WheelDraw, WheelDraw extracted) { return extracted[kind.position - 1] == numbers[0]; };
        } else {
          ASSERT_EQ(static_cast<int>(numbers.size()), SorteSize(kind.sorte));
          chance = Choose(5, row.size) / Choose(90, row.size);
          out = [&](WheelDraw nums, WheelDraw) {
            return std::all_of(numbers.begin(), numbers.end(), [&](int x) { return Has(nums, x); });
          };
        }
        const Recount want = RecountOne(table, wheel, from, to, chance, out, count);
        SCOPED_TRACE(::testing::Message()
                     << WheelName(wheel) << " " << SorteName(kind.sorte) << " position " << kind.position << " group "
                     << GroupKindName(kind.group) << " " << ::testing::PrintToString(numbers));
        ASSERT_EQ(r.draws, want.draws);
        ASSERT_EQ(row.frequency, want.frequency);
        ASSERT_EQ(row.current_delay, want.current);
        ASSERT_EQ(row.max_delay, want.longest);
        ASSERT_EQ(row.numbers_out, want.numbersOut);
        ASSERT_DOUBLE_EQ(row.average_delay, (want.draws - want.frequency) / (want.frequency + 1.0));
        ASSERT_NEAR(row.expected_frequency, want.expected, 1e-9);
        ASSERT_NEAR(row.expected_deviation, std::sqrt(want.variance), 1e-9);
        const auto history = DelayHistory(table, query, numbers);
        ASSERT_EQ(static_cast<int>(history.size()), want.draws);
        if (!history.empty()) {
          ASSERT_EQ(history.back().delay, want.current);
          ASSERT_EQ(std::max_element(history.begin(), history.end(), [](auto& x, auto& y) { return x.delay < y.delay; })
                        ->delay,
                    want.longest);
        }
      }
      EXPECT_GT(checked, 0);
    }
  }
}

TEST(Statistics, SortingAndTopRows) {
  std::vector<StatsRow> rows = ComputeStats(BariArchive(), {kBari, Sorte::Estratto, {}, {}}).rows;
  auto numbers = [](const std::vector<StatsRow>& v, std::size_t k) {
    std::vector<int> out;
    for (std::size_t i = 0; i < k && i < v.size(); ++i) out.push_back(v[i].numbers[0]);
    return out;
  };
  std::vector<StatsRow> top = rows;
  KeepTopRows(top, StatsOrder::Frequency, 3);
  EXPECT_EQ(numbers(top, 3), (std::vector<int>{10, 7, 11}));  // ties by number
  EXPECT_EQ(top.size(), 3u);
  top = rows;
  KeepTopRows(top, StatsOrder::CurrentDelay, 2);
  EXPECT_EQ(numbers(top, 2), (std::vector<int>{1, 2}));
  top = rows;
  SortRows(top, StatsOrder::MaxDelay);
  EXPECT_EQ(top.size(), 90u);
  EXPECT_EQ(top[0].max_delay, 7);
  EXPECT_EQ(top.back().numbers[0], 10);  // the only one with a longest run of 1
  KeepTopRows(top, StatsOrder::Numbers, 1000);
  EXPECT_EQ(numbers(top, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(top.size(), 90u);
}

TEST(Statistics, Names) {
  EXPECT_EQ(WheelName(0), "BARI");
  EXPECT_EQ(WheelName(10), "NAZIONALE");
  EXPECT_EQ(WheelName(kAllCityWheels), "TUTTE");
  EXPECT_EQ(WheelName(12), "");
  EXPECT_EQ(ParseWheelName("venezia"), 9);
  EXPECT_EQ(ParseWheelName("Tutte"), kAllCityWheels);
  EXPECT_FALSE(ParseWheelName("ROM").has_value());
  EXPECT_FALSE(ParseWheelName("").has_value());
  EXPECT_EQ(ParseSorte("AMBO"), Sorte::Ambo);
  EXPECT_EQ(ParseSorte("Terno"), Sorte::Terno);
  EXPECT_EQ(SorteName(Sorte::Terno), "terno");
  EXPECT_FALSE(ParseSorte("quaterna").has_value());
  for (StatsOrder o : {StatsOrder::Numbers, StatsOrder::Frequency, StatsOrder::CurrentDelay, StatsOrder::MaxDelay})
    EXPECT_EQ(ParseOrder(OrderName(o)), o);
  EXPECT_EQ(OrderName(StatsOrder::CurrentDelay), "current-delay");
  EXPECT_FALSE(ParseOrder("delay").has_value());
}

TEST(Statistics, BundledArchive) {
  const auto table = DrawTable::Load(std::filesystem::path(SORTILUX_SOURCE_DIR) / "dati" / "estraz05");
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->Count(), 7365);
  // Wheel draws counted separately from the archive's blank blocks.
  const std::pair<int, int> wheelDraws[] = {{0, 7365}, {1, 7265}, {3, 7337}, {10, 3474}, {kAllCityWheels, 7365}};
  for (const auto& [wheel, draws] : wheelDraws) {
    const StatsResult r = ComputeStats(*table, {wheel, Sorte::Estratto, {}, {}});
    EXPECT_EQ(r.draws, draws) << WheelName(wheel);
    EXPECT_EQ(r.last_draw, 7365);
    if (wheel == kAllCityWheels) continue;
    int sum = 0;
    for (const auto& row : r.rows) sum += row.frequency;
    EXPECT_EQ(sum, 5 * draws);
    const StatsResult pairs = ComputeStats(*table, {wheel, Sorte::Ambo, {}, {}});
    sum = 0;
    for (const auto& row : pairs.rows) sum += row.frequency;
    EXPECT_EQ(sum, 10 * draws);
    const StatsResult terni = ComputeStats(*table, {wheel, Sorte::Terno, {}, {}});
    sum = 0;
    for (const auto& row : terni.rows) sum += row.frequency;
    EXPECT_EQ(sum, 10 * draws);
    // One number in each position; five numbers shared among the groups of a kind.
    for (int position = 1; position <= 5; ++position) {
      sum = 0;
      for (const auto& row : ComputeStats(*table, Query(wheel, Sorte::Estratto, position)).rows) sum += row.frequency;
      EXPECT_EQ(sum, draws);
    }
    for (GroupKind kind : {GroupKind::Decina, GroupKind::Cadenza, GroupKind::Figura}) {
      sum = 0;
      for (const auto& row : ComputeStats(*table, Query(wheel, Sorte::Estratto, 0, kind)).rows) sum += row.numbers_out;
      EXPECT_EQ(sum, 5 * draws);
    }
  }
  // NAZIONALE is counted from its first draw in 2005, not from the archive's first.
  const StatsResult nazionale = ComputeStats(*table, {kNazionale, Sorte::Estratto, {}, {}});
  EXPECT_EQ(table->Date(static_cast<int>(nazionale.first_draw)).substr(5), "2005");
  EXPECT_FALSE(table->Drawn(static_cast<int>(nazionale.first_draw) - 1, kNazionale));
}

}  // namespace
}  // namespace sortilux
