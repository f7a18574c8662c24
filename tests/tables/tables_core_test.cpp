/*
 * Checks the reference tables and the winnings calculator of tables_core. It covers the payout
 * text line by line, the combinations and probability grids, wins, totals and withholding for
 * given stakes, the refusal of out-of-range results, and the clamping of played and hit counts.
 * Each test builds a ProgramState and calls FillTables, ComputeWinnings or SelectCounts. It then
 * compares the formatted strings under the given separators.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/tables_core.hpp"

using namespace sortilux;

namespace {

// Splits on every lb and keeps empty pieces. Text ending in lb gives a final empty string, so
// there is always one more piece than breaks.
std::vector<std::string> SplitLines(const std::string& text, const std::string& lb) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(lb, start);
    lines.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return lines;
    start = at + lb.size();
  }
}

ProgramState StartedState() {
  ProgramState state;
  // The CRLF pair that start-up sets.
  state.LineBreak = "\r\n";
  return state;
}

}  // namespace

TEST(PayoutText, EveryLineAndSpaceAsPrinted) {
  const ReferenceTables t = FillTables(StartedState(), ItalianSeparators());
  const std::vector<std::string> expected = {
      "QUANTITA    AMBATA    AMBO     TERNO    QUATERNA    CINQUINA",
      "",
      "    1                 11,23 ",
      "    2                  5,6       250",
      "    3                  3,7         83,3         4500",
      "    4                  2,8         41,6         1125         120000 ",
      "    5                  2,2         25             450           24000           6000000 ",
      "    6                  1,8         16,6          225            8000            1000000 ",
      "    7                  1,6         11,9          128,57       3428,57          285714 ",
      "    8                  1,4          8,9           80,36        1714,28          107142 ",
      "    9                  1,2          6,9            53,57         952,38          47619 ",
      "  10                  1,1           5,5             37,5         571,42           23809",
      "",
      "",
      "La tabella indica la vincita per ogni lira giocata .",
  };
  // Fifteen lines, every space included.
  EXPECT_EQ(SplitLines(t.payoutText, "\r\n"), expected);
  // Every line break is the full pair: no lone line feed or carriage return.
  std::string rest = t.payoutText;
  // Removes every CRLF pair; any CR or LF left after that would be a lone one.
  for (std::size_t at; (at = rest.find("\r\n")) != std::string::npos;) rest.erase(at, 2);
  EXPECT_EQ(rest.find_first_of("\r\n"), std::string::npos);
}

TEST(PayoutText, LineBreaksEvenBeforeStartUpHasSetThem) {
  ProgramState fresh;  // LineBreak still empty
  const std::string text = FillTables(fresh, ItalianSeparators()).payoutText;
  EXPECT_EQ(SplitLines(text, "\r\n").size(), 15u);
  // An empty LineBreak gives the same text as a started state.
  EXPECT_EQ(text, FillTables(StartedState(), ItalianSeparators()).payoutText);
}

TEST(CombinationsGrid, CountsWithGroupedThousandsAndBlanksWhereNothingCanBeFormed) {
  const ReferenceTables t = FillTables(StartedState(), ItalianSeparators());
  // A header row and one row for each count 1..90.
  ASSERT_EQ(t.grid1.size(), 91u);
  using Row = std::array<std::string, 6>;
  EXPECT_EQ(t.grid1[0], (Row{"Q. ", "AMBATA", "AMBO", "TERNO", "QUATERNA", "CINQUINA"}));
  EXPECT_EQ(t.grid1[1], (Row{"1", "1", "", "", "", ""}));
  EXPECT_EQ(t.grid1[4], (Row{"4", "4", "6", "4", "1", ""}));
  EXPECT_EQ(t.grid1[10], (Row{"10", "10", "45", "120", "210", "252"}));
  // The cells are binomial counts grouped in thousands, for example C(90,2) = 4005 and C(90,5) =
  // 43,949,268.
  EXPECT_EQ(t.grid1[90], (Row{"90", "90", "4.005", "117.480", "2.555.190", "43.949.268"}));
  for (int n = 1; n <= 90; ++n) {
    EXPECT_EQ(t.grid1[n][0], std::to_string(n));
    // A cell is blank exactly when k > n, since k numbers cannot be taken from fewer.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(t.grid1[n][k].empty(), k > n) << n << "," << k;
  }
  // The thousands separator is the user's.
  const ReferenceTables en = FillTables(StartedState(), Separators{",", "."});
  EXPECT_EQ(en.grid1[90][5], "43,949,268");
  EXPECT_EQ(en.grid1[90][0], "90");
}

TEST(ProbabilityGrid, ConstantTextsAndAnEmptyLastRow) {
  const ReferenceTables t = FillTables(StartedState(), Separators{",", "."});
  // A header, ten rows and an empty eleventh row.
  ASSERT_EQ(t.grid2.size(), 12u);
  using Row = std::array<std::string, 6>;
  EXPECT_EQ(t.grid2[0], (Row{"Q. ", "AMBATA", "AMBO", "TERNO", "QUATERNA", "CINQUINA"}));
  EXPECT_EQ(t.grid2[1], (Row{"1", "1.111111%", "0.000000%", "0.000000%", "0.000000%", "0.000000%"}));
  EXPECT_EQ(t.grid2[9], (Row{"9", "10.000000%", "0.449438%", "0.011917%", "0.000205%", "0.000002%"}));
  EXPECT_EQ(t.grid2[10], (Row{"10", "11.111111%", "0.561798%", "0.017024%", "0.000342%", "0.000015%"}));
  // The cells that differ from a fresh computation are shown as listed.
  EXPECT_EQ(t.grid2[5][1], "5.555555%");
  EXPECT_EQ(t.grid2[6][1], "6.666666%");
  EXPECT_EQ(t.grid2[7][1], "7.777777%");
  EXPECT_EQ(t.grid2[8][5], "0.000001%");
  EXPECT_EQ(t.grid2[11], Row{});
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(t.grid2[n][0], std::to_string(n));
}

TEST(ComputeWinnings, WinsTotalsAndWithholding) {
  struct Case {
    const char* what;
    // One stake per kind, AMBATA to CINQUINA, as typed. "1.996" counts as 1.996, so 250 × 1.996
    // gives an ambo win of 499. "1.000,50" counts as 1, since reading stops at the second decimal
    // mark. " 1 0 " counts as 10 and "abc" as 0.
    std::array<std::string, 5> stakes;
    // The played and hit counts, given as caption texts.
    const char* n;
    const char* h;
    bool determinata;
    // allWheels divides a win by ten: a cinquina of 6,000,000 becomes 600,000, and an ambata of
    // 11.23 becomes 1.12.
    bool allWheels;
    // A win is the stake times the payout for the played count times the combinations among the
    // hit numbers. With 10 played and 3 hit, an ambo at 5.5 wins 3 × 5.5 = 16.50, and a terno at
    // 37.5 wins 37.50.
    std::array<std::string, 5> wins;
    const char* stake;
    // Example, ambo 2 of 2: the ambata pays 5.6 × 2 hits = 11.20, plus 250 for the ambo, for a
    // gross of 261.20.
    const char* gross;
    // The expected nets fit 8% withheld from a gross under 500 and 12% less 20 from 500 up. So 499
    // nets 459.08, 500 nets 460, 1000 nets 900 and 6,000,000 nets 5,280,020.
    const char* net;
  } cases[] = {
      {"all empty", {}, "1", "1", false, false, {",00", ",00", ",00", ",00", ",00"}, ",00", ",00", ",00"},
      {"ambata 1 of 1", {"1"}, "1", "1", false, false, {"11,23", ",00", ",00", ",00", ",00"}, "1,00", "11,23", "10,33"},
      {"ambata determinata",
       {"1"},
       "1",
       "1",
       true,
       false,
       {"55,00", ",00", ",00", ",00", ",00"},
       "1,00",
       "55,00",
       "50,60"},
      {"ambo 2 of 2",
       {"1", "1"},
       "2",
       "2",
       false,
       false,
       {"11,20", "250,00", ",00", ",00", ",00"},
       "2,00",
       "261,20",
       "240,30"},
      {"cinquina one wheel",
       {"", "", "", "", "1"},
       "5",
       "5",
       false,
       false,
       {",00", ",00", ",00", ",00", "6.000.000,00"},
       "1,00",
       "6.000.000,00",
       "5.280.020,00"},
      {"cinquina all wheels",
       {"", "", "", "", "1"},
       "5",
       "5",
       false,
       true,
       {",00", ",00", ",00", ",00", "600.000,00"},
       "1,00",
       "600.000,00",
       "528.020,00"},
      {"ambata all wheels", {"1"}, "1", "1", false, true, {"1,12", ",00", ",00", ",00", ",00"}, "1,00", "1,12", "1,03"},
      {"10 played 3 hit",
       {"", "1", "1"},
       "10",
       "3",
       false,
       false,
       {",00", "16,50", "37,50", ",00", ",00"},
       "2,00",
       "54,00",
       "49,68"},
      {"quaterna with 3 played",
       {"", "", "", "1"},
       "3",
       "3",
       false,
       false,
       {",00", ",00", ",00", ",00", ",00"},
       "1,00",
       ",00",
       ",00"},
      {"gross 500",
       {"", "2"},
       "2",
       "2",
       false,
       false,
       {",00", "500,00", ",00", ",00", ",00"},
       "2,00",
       "500,00",
       "460,00"},
      {"gross 1000",
       {"", "4"},
       "2",
       "2",
       false,
       false,
       {",00", "1.000,00", ",00", ",00", ",00"},
       "4,00",
       "1.000,00",
       "900,00"},
      {"gross 499",
       {"", "1.996"},
       "2",
       "2",
       false,
       false,
       {",00", "499,00", ",00", ",00", ",00"},
       "2,00",
       "499,00",
       "459,08"},
      {"decimal comma, as typed on an Italian desktop",
       {"", "2,50"},
       "2",
       "2",
       false,
       false,
       {",00", "625,00", ",00", ",00", ",00"},
       "2,50",
       "625,00",
       "570,00"},
      {"comma and point both decimal points: the first one counts",
       {"0,5", "1.000,50"},
       "2",
       "2",
       false,
       false,
       {"5,60", "250,00", ",00", ",00", ",00"},
       "1,50",
       "255,60",
       "235,15"},
      {"decimal point",
       {"", "2.50"},
       "2",
       "2",
       false,
       false,
       {",00", "625,00", ",00", ",00", ",00"},
       "2,50",
       "625,00",
       "570,00"},
      {"not a number",
       {"abc", " 1 0 "},
       "2",
       "2",
       false,
       false,
       {",00", "2.500,00", ",00", ",00", ",00"},
       "10,00",
       "2.500,00",
       "2.220,00"},
      {"negative stake",
       {"-1"},
       "1",
       "1",
       false,
       false,
       {"-11,23", ",00", ",00", ",00", ",00"},
       "-1,00",
       "-11,23",
       "-10,33"},
      {"hit counts combinations",
       {"1", "1", "1", "1", "1"},
       "10",
       "10",
       false,
       false,
       {"11,00", "247,50", "4.500,00", "119.998,20", "5.999.999,04"},
       "5,00",
       "6.124.755,74",
       "5.389.805,05"},
  };
  for (const Case& c : cases) {
    ProgramState state;
    CalculatorInput in;
    in.stakes = c.stakes;
    in.playedCaption = c.n;
    in.hitCaption = c.h;
    in.determinata = c.determinata;
    in.allWheels = c.allWheels;
    const CalculatorResult r = ComputeWinnings(in, state, ItalianSeparators());
    // r.ok must hold for every one of these stakes, the negative one included.
    ASSERT_TRUE(r.ok) << c.what;
    EXPECT_EQ(r.output.wins, c.wins) << c.what;
    EXPECT_EQ(r.output.totalStake, c.stake) << c.what;
    EXPECT_EQ(r.output.grossTotal, c.gross) << c.what;
    EXPECT_EQ(r.output.netTotal, c.net) << c.what;
  }
}

TEST(ComputeWinnings, LeavesTheGrossTotalInPlayedCountAndUsesTheUsersSeparators) {
  ProgramState state;
  state.PlayedCount = 42;  // what the forecast check may have left
  CalculatorInput in;
  in.stakes = {"1", "1"};
  in.playedCaption = "2";
  in.hitCaption = "2";
  const CalculatorResult r = ComputeWinnings(in, state, Separators{",", "."});
  ASSERT_TRUE(r.ok);
  // The gross total replaces whatever PlayedCount held: 11.20 + 250 = 261.2.
  EXPECT_DOUBLE_EQ(state.PlayedCount.Num(), 261.2);
  EXPECT_EQ(r.output.grossTotal, "261.20");
  in.stakes = {"", "4"};
  // A 1000 gross is grouped with ',' and uses a '.' decimal under these separators.
  EXPECT_EQ(ComputeWinnings(in, state, Separators{",", "."}).output.grossTotal, "1,000.00");
}

TEST(ComputeWinnings, ResultsBeyondTheNumberRangeShowNothing) {
  struct Case {
    std::array<std::string, 5> stakes;
    const char* n;
  } cases[] = {
      {{"", "1e308"}, "2"},                    // the win overflows
      {{"1e308", "1e308"}, "1"},               // the total stake and the AMBATA win overflow
      {{"", "1e306", "", "", "-1e306"}, "5"},  // the gross total would be inf - inf
      {{"1e999"}, "1"},                        // the stake itself is out of range
      // Only the total stake overflows: the stakes sit on kinds that pay nothing with
      // one number played, so every win (and the gross total) is a finite 0.
      {{"", "", "1e308", "1e308", "1e308"}, "1"},
  };
  for (const Case& c : cases) {
    ProgramState state;
    state.PlayedCount = 7;
    CalculatorInput in;
    in.stakes = c.stakes;
    in.playedCaption = c.n;
    in.hitCaption = c.n;
    const CalculatorResult r = ComputeWinnings(in, state, ItalianSeparators());
    EXPECT_FALSE(r.ok) << c.stakes[0] << "/" << c.stakes[1];
    // An overflow gives no result and leaves PlayedCount at its earlier 7.
    EXPECT_DOUBLE_EQ(state.PlayedCount.Num(), 7);
  }
}

// Played is clamped to 1..10, then hit to 1..played: {4,5} gives {4,4}, {12,11} gives {10,10}, and
// {3,-2} gives {3,1}.
TEST(SelectCounts, HitNeverAbovePlayedAndBothWithinOneToTen) {
  struct Case {
    int played, hit, n, h;
  } cases[] = {
      {1, 1, 1, 1}, {6, 4, 6, 4}, {4, 5, 4, 4}, {10, 10, 10, 10}, {0, 0, 1, 1}, {12, 11, 10, 10}, {3, -2, 3, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectCounts(c.played, c.hit), std::make_pair(c.n, c.h)) << c.played << "," << c.hit;
  }
}
