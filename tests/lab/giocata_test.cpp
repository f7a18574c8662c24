// The giocata on a small archive whose cycles, wins, chances and money are counted by
// hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lab/giocata.hpp"
#include "stats/lotto_odds.hpp"
#include "lab_fixture.hpp"

namespace sortilux::lab {
namespace {

constexpr int kBari = testing::kLabBari, kRoma = testing::kLabRoma, kNazionale = testing::kLabNazionale;
constexpr std::uint16_t Bit(int wheel) { return static_cast<std::uint16_t>(1U << wheel); }

// The eight draws of lab_fixture.hpp.
DrawTable EightDraws() { return testing::TableOf(testing::EightDrawRecords()); }

// The chance that at least one of K wheel draws gives `sorte` of n numbers (the plain
// formula: a few units in the last places from the program's, which avoids 1 - x).
double ChanceOver(int wheelDraws, int n, int sorte) {
  return 1 - std::pow(1 - odds::ChanceOfAtLeast(n, sorte), wheelDraws);
}

::testing::AssertionResult Close(double a, double b) {
  if (std::fabs(a - b) <= 1e-12 * std::fabs(b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

struct Cycle {
  int first, last, played;
  CycleEnd end;
};

void ExpectCycles(const GiocataReport& r, const std::vector<Cycle>& expected) {
  ASSERT_EQ(r.cycleList.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "cycle " << i + 1);
    EXPECT_EQ(r.cycleList[i].firstDraw, expected[i].first);
    EXPECT_EQ(r.cycleList[i].lastDraw, expected[i].last);
    EXPECT_EQ(r.cycleList[i].played, expected[i].played);
    EXPECT_EQ(r.cycleList[i].end, expected[i].end);
  }
}

void ExpectWins(const GiocataReport& r, const std::vector<GiocataWin>& expected) {
  ASSERT_EQ(r.wins.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "win " << i + 1);
    EXPECT_EQ(r.wins[i].draw, expected[i].draw);
    EXPECT_EQ(r.wins[i].colpo, expected[i].colpo);
    EXPECT_EQ(r.wins[i].wheel, expected[i].wheel);
    EXPECT_EQ(r.wins[i].hits, expected[i].hits);
    if (expected[i].wonGross > 0) {
      EXPECT_DOUBLE_EQ(r.wins[i].wonGross, expected[i].wonGross);
    }
  }
}

TEST(Giocata, OneNumberOnOneWheelInCyclesOfTwo) {
  // Played draws: those with BARI (not 3). Cycles of up to two: 1 won at once; 2, 4
  // lost; 5 won; 6, 7 lost; 8 won.
  Giocata g;
  g.numbers = {7};
  g.wheels = Bit(kBari);
  g.colpi = 2;
  const GiocataReport r = PlayGiocata(EightDraws(), g);
  EXPECT_EQ(r.from, 1);
  EXPECT_EQ(r.to, 8);
  EXPECT_EQ(r.playedDraws, 7);
  ExpectCycles(r, {{1, 1, 1, CycleEnd::Won},
                   {2, 4, 2, CycleEnd::Lost},
                   {5, 5, 1, CycleEnd::Won},
                   {6, 7, 2, CycleEnd::Lost},
                   {8, 8, 1, CycleEnd::Won}});
  EXPECT_EQ(r.cycles, 5);
  EXPECT_EQ(r.won, 3);
  EXPECT_EQ(r.pending, 0);
  EXPECT_EQ(r.concluded, 5);
  ExpectWins(r, {{1, 1, kBari, 1}, {5, 1, kBari, 1}, {8, 1, kBari, 1}});
  // Every cycle counts two BARI draws (the last one the draw after the archive).
  const double p = 35.0 / 324;
  EXPECT_TRUE(Close(r.expectedWins, 5 * p));
  EXPECT_DOUBLE_EQ(r.concludedWinPercent, 60);
  EXPECT_TRUE(Close(r.chancePercent, 100 * p));
  EXPECT_TRUE(Close(r.z, (3 - 5 * p) / std::sqrt(5 * p * (1 - p))));
  EXPECT_EQ(r.verdict, kVerdictAbove);
  // 1 + 2 + 1 + 2 + 1 euro; three estratti at 11.23.
  EXPECT_DOUBLE_EQ(r.money.spent, 7);
  EXPECT_DOUBLE_EQ(r.money.wonGross, 3 * 11.23);
  EXPECT_DOUBLE_EQ(r.money.wonNet, 0.92 * 3 * 11.23);
  EXPECT_DOUBLE_EQ(r.money.balance, 0.92 * 3 * 11.23 - 7);
  EXPECT_DOUBLE_EQ(r.money.returnPercent, 100 * 0.92 * 3 * 11.23 / 7);
  EXPECT_EQ(r.currentDelay, 0);  // out in the last draw
  EXPECT_EQ(r.maxDelay, 2);
}

TEST(Giocata, AmboOnTwoWheelsWithAPendingCycle) {
  // Draws 2..6 on BARI and ROMA: played 2 (both), 3 (ROMA), 4 (BARI), 5 (both), 6 (both).
  // Cycles of three: 2, 3, 4 lost; 5 won on both wheels at once; 6 pending at `to`.
  Giocata g;
  g.numbers = {8, 7};
  g.wheels = Bit(kBari) | Bit(kRoma);
  g.sorte = 2;
  g.colpi = 3;
  g.from = 6;  // either order
  g.to = 2;
  const GiocataReport r = PlayGiocata(EightDraws(), g);
  EXPECT_EQ(r.from, 2);
  EXPECT_EQ(r.to, 6);
  ExpectCycles(r, {{2, 4, 3, CycleEnd::Lost}, {5, 5, 1, CycleEnd::Won}, {6, 6, 1, CycleEnd::Pending}});
  EXPECT_EQ(r.cycles, 3);
  EXPECT_EQ(r.won, 1);
  EXPECT_EQ(r.pending, 1);
  EXPECT_EQ(r.concluded, 2);
  ExpectWins(r, {{5, 1, kBari, 2, 250}, {5, 1, kRoma, 2, 250}});
  // Chance: the first cycle's three draws hold 2 + 1 + 1 wheel draws; the second's
  // (5, 6 and 7, past `to`) 2 + 2 + 2.
  const double p1 = ChanceOver(4, 2, 2), p2 = ChanceOver(6, 2, 2);
  EXPECT_TRUE(Close(r.cycleList[0].chance, p1));
  EXPECT_TRUE(Close(r.cycleList[1].chance, p2));
  EXPECT_EQ(r.cycleList[2].chance, 0);
  EXPECT_TRUE(Close(r.expectedWins, p1 + p2));
  EXPECT_TRUE(Close(r.z, (1 - p1 - p2) / std::sqrt(p1 * (1 - p1) + p2 * (1 - p2))));
  // 4 euro for the first cycle, 2 for the second, nothing for the pending one; an ambo
  // of two numbers pays 250 on each wheel.
  EXPECT_DOUBLE_EQ(r.money.spent, 6);
  EXPECT_DOUBLE_EQ(r.money.wonGross, 500);
  EXPECT_DOUBLE_EQ(r.money.balance, 460 - 6);
  EXPECT_EQ(r.currentDelay, 1);
  EXPECT_EQ(r.maxDelay, 3);
}

TEST(Giocata, ChancePastTheArchiveCountsEveryChosenWheel) {
  // Draws 7..8 on BARI and ROMA: 7 (both) misses, 8 (BARI) wins at the second colpo.
  // Its chance counts 2 + 1 wheel draws, then 2 for the draw after the archive.
  Giocata g;
  g.numbers = {7};
  g.wheels = Bit(kBari) | Bit(kRoma);
  g.colpi = 3;
  g.from = 7;
  const GiocataReport r = PlayGiocata(EightDraws(), g);
  ExpectCycles(r, {{7, 8, 2, CycleEnd::Won}});
  ExpectWins(r, {{8, 2, kBari, 1}});
  EXPECT_TRUE(Close(r.expectedWins, ChanceOver(5, 1, 1)));
  EXPECT_DOUBLE_EQ(r.money.spent, 3);
}

TEST(Giocata, TutteSplitsTheStakeAndLeavesNazionaleOut) {
  // Every draw has a city wheel, so every draw is played, one colpo each. The 7 of
  // NAZIONALE in draw 4 is not part of TUTTE.
  Giocata g;
  g.numbers = {7};
  g.allCityWheels = true;
  g.wheels = Bit(kNazionale);  // ignored with TUTTE
  g.colpi = 1;
  const GiocataReport r = PlayGiocata(EightDraws(), g);
  EXPECT_EQ(r.playedDraws, 8);
  EXPECT_EQ(r.cycles, 8);
  EXPECT_EQ(r.won, 4);
  ExpectWins(r, {{1, 1, kBari, 1, 1.123}, {2, 1, kRoma, 1}, {5, 1, kBari, 1}, {5, 1, kRoma, 1}, {8, 1, kBari, 1}});
  // 1 euro per played draw; a tenth of 11.23 per wheel that scored.
  EXPECT_DOUBLE_EQ(r.money.spent, 8);
  EXPECT_DOUBLE_EQ(r.money.wonGross, 5 * 1.123);
  // City wheels drawn per draw: 2 2 1 1 2 2 2 1.
  double expected = 0;
  for (int k : {2, 2, 1, 1, 2, 2, 2, 1}) expected += ChanceOver(k, 1, 1);
  EXPECT_TRUE(Close(r.expectedWins, expected));
  EXPECT_EQ(r.currentDelay, 0);
  EXPECT_EQ(r.maxDelay, 2);  // draws 3 and 4

  // NAZIONALE chosen with BARI: draw 4 wins there, and costs one euro per wheel drawn.
  Giocata nz = g;
  nz.allCityWheels = false;
  nz.wheels = Bit(kBari) | Bit(kNazionale);
  const GiocataReport withNazionale = PlayGiocata(EightDraws(), nz);
  ExpectWins(withNazionale, {{1, 1, kBari, 1}, {4, 1, kNazionale, 1}, {5, 1, kBari, 1}, {8, 1, kBari, 1}});
  EXPECT_DOUBLE_EQ(withNazionale.money.spent, 8);  // draws 1, 2, 4 (two wheels), 5, 6, 7, 8
}

TEST(Giocata, NothingPlayedOrNothingWon) {
  // Numbers that never come out: one long run, every cycle lost, money all spent.
  Giocata g;
  g.numbers = {90, 89, 88};
  g.wheels = Bit(kBari);
  g.sorte = 3;
  g.colpi = 4;
  const GiocataReport r = PlayGiocata(EightDraws(), g);
  EXPECT_EQ(r.won, 0);
  EXPECT_EQ(r.concluded, 1);  // 1, 2, 4, 5
  EXPECT_EQ(r.pending, 1);    // 6, 7, 8
  EXPECT_EQ(r.currentDelay, 7);
  EXPECT_EQ(r.maxDelay, 7);
  EXPECT_DOUBLE_EQ(r.money.returnPercent, 0);
  EXPECT_LT(r.z, 0);
  EXPECT_EQ(r.verdict, kVerdictInLine);

  // A wheel never drawn in the range: nothing played, nothing to divide by.
  Giocata none = g;
  none.wheels = Bit(kNazionale);
  none.from = 5;
  const GiocataReport empty = PlayGiocata(EightDraws(), none);
  EXPECT_EQ(empty.playedDraws, 0);
  EXPECT_EQ(empty.cycles, 0);
  EXPECT_EQ(empty.z, 0);
  EXPECT_EQ(empty.chancePercent, 0);
  EXPECT_EQ(empty.verdict, kVerdictInLine);

  const GiocataReport noArchive = PlayGiocata(DrawTable(), g);
  EXPECT_EQ(noArchive.from, 0);
  EXPECT_EQ(noArchive.cycles, 0);
}

TEST(Giocata, ARecordThatRepeatsANumberCountsItOnce) {
  // Not a valid draw, but an archive named on the command line may hold one.
  testing::DrawNumbersList d{};
  d[kBari] = {7, 7, 1, 2, 3};
  const DrawTable draws = testing::TableOf({testing::MakeRecord("01gen2020", d)});
  Giocata g;
  g.numbers = {7, 8};
  g.wheels = Bit(kBari);
  const GiocataReport r = PlayGiocata(draws, g);
  ExpectWins(r, {{1, 1, kBari, 1, 11.23 / 2}});
}

TEST(Giocata, ProblemsAreNamed) {
  Giocata ok;
  ok.numbers = {1, 2, 3};
  ok.wheels = Bit(kBari);
  ok.sorte = 3;
  EXPECT_EQ(GiocataProblem(ok), "");
  const auto with = [&](auto change) {
    Giocata g = ok;
    change(g);
    return GiocataProblem(g);
  };
  EXPECT_NE(with([](Giocata& g) { g.numbers.clear(); }), "");
  EXPECT_NE(with([](Giocata& g) { g.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; }), "");
  EXPECT_NE(with([](Giocata& g) { g.numbers = {0, 2, 3}; }), "");
  EXPECT_NE(with([](Giocata& g) { g.numbers = {1, 91, 3}; }), "");
  EXPECT_EQ(with([](Giocata& g) { g.numbers = {1, 2, 2}; }), "Il numero 2 è ripetuto.");
  EXPECT_NE(with([](Giocata& g) { g.wheels = 0; }), "");
  EXPECT_NE(with([](Giocata& g) { g.wheels = 1U << 11; }), "");
  EXPECT_EQ(with([](Giocata& g) {
              g.wheels = 0;
              g.allCityWheels = true;
            }),
            "");
  EXPECT_NE(with([](Giocata& g) { g.sorte = 0; }), "");
  EXPECT_EQ(with([](Giocata& g) { g.sorte = 4; }), "Per la quaterna servono almeno 4 numeri.");
  EXPECT_NE(with([](Giocata& g) { g.colpi = 0; }), "");
  EXPECT_NE(with([](Giocata& g) { g.colpi = kMaxColpi + 1; }), "");
  // A giocata that cannot be played plays nothing.
  Giocata bad = ok;
  bad.sorte = 4;
  EXPECT_EQ(PlayGiocata(EightDraws(), bad).cycles, 0);
}

}  // namespace
}  // namespace sortilux::lab
