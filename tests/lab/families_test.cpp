// The families of methods on small archives counted by hand, and a spia planted in a
// random archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lab/families.hpp"
#include "lab_fixture.hpp"

namespace sortilux::lab {
namespace {

using testing::DrawNumbersList;
using testing::MakeRecord;

constexpr int kBari = 0;

using testing::BariDraws;

const StrategyRow& Spia(const FamilyResult& r, int trigger, int play, int wheel = kBari) {
  for (const StrategyRow& row : r.rows)
    if (row.trigger == trigger && row.play == play && row.wheel == wheel) return row;
  ADD_FAILURE() << "no spia " << trigger << " " << play;
  return r.rows.front();
}

const StrategyRow& Ranked(const FamilyResult& r, int rank, int window = 0, int wheel = kBari) {
  for (const StrategyRow& row : r.rows)
    if (row.rank == rank && row.window == window && row.wheel == wheel) return row;
  ADD_FAILURE() << "no rank " << rank << " window " << window;
  return r.rows.front();
}

void ExpectPlay(const StrategyRow& row, int cycles, int won, int pending, int concluded) {
  EXPECT_EQ(row.cycles, cycles);
  EXPECT_EQ(row.won, won);
  EXPECT_EQ(row.pending, pending);
  EXPECT_EQ(row.concluded, concluded);
}

// Spia X = 1 and Y = 2 on BARI, fillers from 50 up; draw 9 has no BARI.
//   draw  1  2  3  4  5     6  7  8  9  10  11
//   X     x  x  x  x  x     x  .  .  -  .   x   (. nothing, - no BARI)
//   Y     .  .  .  .  y     .  .  .  -  .   .
// Cycles of two colpi for (1, 2): trigger 1 starts a cycle at 2 (2 and 3, lost); the
// triggers at 2 and 3 are inside it, the one at 3 on its last draw. Trigger 4 starts
// a cycle at 5, won there; the trigger at 5 is its winning draw. Trigger 6 starts a
// cycle at 7 (7 and 8, BARI not drawn in 9). Trigger 11 is the last draw: no cycle.
std::vector<std::array<int, 5>> SpiaDraws() {
  return {{1, 50, 51, 52, 53}, {1, 54, 55, 56, 57}, {1, 58, 59, 60, 61}, {1, 62, 63, 64, 65},
          {1, 2, 66, 67, 68},  {1, 69, 70, 71, 72}, {73, 74, 75, 76, 77}, {78, 79, 80, 81, 82},
          {},                  {83, 84, 85, 86, 87}, {1, 88, 89, 90, 50}};
}

TEST(Families, SpiaCyclesStartAfterTriggersOutsideEveryCycle) {
  const DrawTable draws = BariDraws(SpiaDraws());
  const FamilyResult r = RunFamily(draws, {Family::Spia, kBari, 2, {}, {}});
  ASSERT_EQ(r.rows.size(), 8100u);
  ExpectPlay(Spia(r, 1, 2), 3, 1, 0, 3);
  // X = Y: trigger 1, won at 2; trigger 3, won at 4; trigger 5, won at 6; trigger 11
  // has no draw after it.
  ExpectPlay(Spia(r, 1, 1), 3, 3, 0, 3);
  // 2 comes out once, at 5: its one cycle starts at 6 and wins there.
  ExpectPlay(Spia(r, 2, 1), 1, 1, 0, 1);
  ExpectPlay(Spia(r, 3, 1), 0, 0, 0, 0);  // 3 never comes out: listed, not tested

  // Up to draw 7 the cycle after trigger 6 is pending (one of its two colpi played).
  ExpectPlay(Spia(RunFamily(draws, {Family::Spia, kBari, 2, {}, 7}), 1, 2), 3, 1, 1, 2);
  // From draw 4: triggers 4 and 6 only.
  ExpectPlay(Spia(RunFamily(draws, {Family::Spia, kBari, 2, 4, {}}), 1, 2), 2, 1, 0, 2);
  // One colpo: the trigger on a cycle's only draw is inside it, so cycles play 2, 4
  // and 6, all lost.
  ExpectPlay(Spia(RunFamily(draws, {Family::Spia, kBari, 1, {}, {}}), 1, 2), 3, 0, 0, 3);
}

TEST(Families, PValuesAndTheFamilysFigures) {
  const FamilyResult r = RunFamily(BariDraws(SpiaDraws()), {Family::Spia, kBari, 2, {}, {}});
  // (1, 2): one win in three cycles of chance p = 1 - (17/18)^2: 1 - (17/18)^6.
  EXPECT_NEAR(Spia(r, 1, 2).pValue, 1 - std::pow(17.0 / 18, 6), 1e-15);
  // (1, 1): three of three, p^3.
  EXPECT_NEAR(Spia(r, 1, 1).pValue, std::pow(35.0 / 324, 3), 1e-17);
  const StrategyRow& never = Spia(r, 3, 1);
  EXPECT_EQ(never.pValue, 1);
  EXPECT_EQ(never.holmP, 1);
  EXPECT_EQ(never.bhQ, 1);

  // Tested: the 35 numbers of draws 1..8 with every play; the five of draw 10 only
  // with the plays out in draw 11 (their other cycles are pending).
  int tested = 0, raw = 0, holm = 0, bh = 0;
  for (const StrategyRow& row : r.rows) {
    tested += row.concluded > 0;
    raw += row.pValue < 0.05;
    holm += row.holmP < 0.05;
    bh += row.bhQ < 0.05;
  }
  EXPECT_EQ(r.tested, tested);
  EXPECT_EQ(r.tested, 35 * 90 + 5 * 5);
  EXPECT_DOUBLE_EQ(r.expectedFalseAt5, r.tested / 20.0);
  EXPECT_EQ(r.rawSignificant, raw);
  EXPECT_EQ(r.holmSurvivors, holm);
  EXPECT_EQ(r.bhSurvivors, bh);
  EXPECT_DOUBLE_EQ(r.chancePerCycle, 35.0 / 324);

  // Sorted by p-value, then trigger, play, wheel.
  EXPECT_EQ(r.rows.front().trigger, 1);
  EXPECT_EQ(r.rows.front().play, 1);
  for (std::size_t i = 1; i < r.rows.size(); ++i) ASSERT_FALSE(RowBefore(Family::Spia, r.rows[i], r.rows[i - 1])) << i;
}

TEST(Families, APlantedSpiaIsFoundFirstAndSurvivesHolm) {
  const DrawTable draws = testing::TableOf(testing::PlantedSpiaRecords(600));
  for (int wheel : {kBari, kAllCityWheels}) {
    SCOPED_TRACE(wheel);
    const FamilyResult r = RunFamily(draws, {Family::Spia, wheel, 1, {}, {}});
    ASSERT_FALSE(r.rows.empty());
    const StrategyRow& first = r.rows.front();
    EXPECT_EQ(first.trigger, 17);
    EXPECT_EQ(first.play, 63);
    EXPECT_EQ(first.wheel, kBari);
    EXPECT_EQ(first.won, first.concluded);
    EXPECT_GT(first.concluded, 20);
    EXPECT_LT(first.holmP, 0.05);
    EXPECT_LT(first.bhQ, 0.05);
    EXPECT_GE(r.holmSurvivors, 1);
  }
  // TUTTE: ten wheels' pairs in one family (BARI and GENOVA drawn, the rest never).
  const FamilyResult all = RunFamily(draws, {Family::Spia, kAllCityWheels, 1, {}, {}});
  EXPECT_EQ(all.rows.size(), 81000u);
  EXPECT_EQ(all.tested, 2 * 8100);
}

TEST(Families, RitardatariCountDelaysFromTheStartOfTheArchive) {
  // At draw 3 the delays over draws 1 and 2: 1..5 one, 6..10 none, the others two.
  // Rank 1 is 11 (the smallest of the longest), rank 2 is 12, rank 10 is 20. From
  // draw 3 alone those delays would all be 0, and rank 1 would be 1.
  const DrawTable draws =
      BariDraws({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {1, 11, 20, 30, 40}, {13, 21, 31, 41, 50}});
  const FamilyResult r = RunFamily(draws, {Family::Ritardatari, kBari, 1, 3, {}});
  ASSERT_EQ(r.rows.size(), 10u);
  ExpectPlay(Ranked(r, 1), 2, 1, 0, 2);   // 11 at draw 3 (won); at draw 4 the longest is 12
  ExpectPlay(Ranked(r, 2), 2, 1, 0, 2);   // 12 at draw 3; 13 at draw 4 (won)
  ExpectPlay(Ranked(r, 3), 2, 0, 0, 2);   // 13 at draw 3; 14 at draw 4
  ExpectPlay(Ranked(r, 9), 2, 1, 0, 2);   // 19 at draw 3; 21 at draw 4 (won: 12..19 come first)
  ExpectPlay(Ranked(r, 10), 2, 1, 0, 2);  // 20 at draw 3 (won); 22 at draw 4
}

TEST(Families, FrequentiCountTheLastDrawsOfTheWindow) {
  // 61 draws: 90 in draws 1..10, 89 in draws 45..52 and 61, four of 1..80 in turn
  // (each about three times). At draw 61, the 50 draws before it (11..60) make 89 the
  // most frequent; the 60 there are (fewer than 100 or 200) make it 90.
  std::vector<std::array<int, 5>> bari;
  for (int i = 1; i <= 61; ++i) {
    std::array<int, 5> five{};
    five[0] = i <= 10 ? 90 : (i >= 45 && i <= 52) || i == 61 ? 89 : 81 + i % 8;
    for (int j = 1; j < 5; ++j) five[static_cast<std::size_t>(j)] = (4 * i + j) % 80 + 1;
    bari.push_back(five);
  }
  const FamilyResult r = RunFamily(BariDraws(bari), {Family::Frequenti, kBari, 1, 61, 61});
  ASSERT_EQ(r.rows.size(), 30u);
  ExpectPlay(Ranked(r, 1, 50), 1, 1, 0, 1);
  ExpectPlay(Ranked(r, 1, 100), 1, 0, 0, 1);
  ExpectPlay(Ranked(r, 1, 200), 1, 0, 0, 1);
  ExpectPlay(Ranked(r, 2, 200), 1, 1, 0, 1);  // 89 second
}

TEST(Families, RankedCyclesFollowEachOther) {
  // Draws of BARI: 1, 3, 4 (none in 2); cycles of two colpi. With no earlier draw every
  // count is 0 and rank r plays r. Rank 1 plays 1 at draw 1, misses, and wins at 3
  // (its second colpo); at 4 the counts over draws 1 and 3 (fewer than 50) rank 1..10
  // first, and 1 plays again: one colpo, pending.
  const DrawTable draws = BariDraws({{6, 7, 8, 9, 10}, {}, {1, 2, 3, 4, 5}, {12, 13, 14, 15, 16}});
  const FamilyResult r = RunFamily(draws, {Family::Frequenti, kBari, 2, {}, {}});
  ExpectPlay(Ranked(r, 1, 50), 2, 1, 1, 1);
  // Rank 10 plays 10 at draw 1 (won); at 3, with 6..10 counted once, 5 (won); at 4, 10
  // again (pending).
  ExpectPlay(Ranked(r, 10, 50), 3, 2, 1, 2);
}

TEST(Families, ProgressAndCancel) {
  const DrawTable draws = testing::TableOf(testing::PlantedSpiaRecords(100));
  std::vector<std::pair<int, int>> reports;
  const FamilyResult done = RunFamily(draws, {Family::Spia, kAllCityWheels, 1, {}, {}}, [&](int d, int t) {
    reports.emplace_back(d, t);
    return true;
  });
  ASSERT_FALSE(reports.empty());
  EXPECT_FALSE(done.cancelled);
  EXPECT_EQ(reports.front(), std::make_pair(0, 900));
  EXPECT_EQ(reports.back(), std::make_pair(900, 900));

  int calls = 0;
  const FamilyResult stopped =
      RunFamily(draws, {Family::Spia, kAllCityWheels, 1, {}, {}}, [&](int, int) { return ++calls < 5; });
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_TRUE(stopped.rows.empty());
  EXPECT_EQ(calls, 5);
}

TEST(Families, QueriesOutOfRangeGiveNothing) {
  const DrawTable draws = testing::TableOf(testing::PlantedSpiaRecords(20));
  EXPECT_TRUE(RunFamily(draws, {Family::Spia, 12, 1, {}, {}}).rows.empty());
  EXPECT_TRUE(RunFamily(draws, {Family::Spia, -1, 1, {}, {}}).rows.empty());
  EXPECT_TRUE(RunFamily(draws, {Family::Ritardatari, kBari, 0, {}, {}}).rows.empty());
  // An empty archive: every strategy listed, none tested.
  const FamilyResult empty = RunFamily(DrawTable(), {Family::Frequenti, kBari, 3, {}, {}});
  EXPECT_EQ(empty.rows.size(), 30u);
  EXPECT_EQ(empty.tested, 0);
  EXPECT_EQ(empty.expectedFalseAt5, 0);
  EXPECT_EQ(ParseFamilyName("Spia"), Family::Spia);
  EXPECT_EQ(ParseFamilyName("RITARDATARI"), Family::Ritardatari);
  EXPECT_EQ(ParseFamilyName("frequenti"), Family::Frequenti);
  EXPECT_FALSE(ParseFamilyName("ambate").has_value());
}

}  // namespace
}  // namespace sortilux::lab
