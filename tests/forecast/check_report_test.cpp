#include "forecast/check_report.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "archive/numbers.hpp"
#include "forecast_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

// Wheels by their place in a DrawNumbersList (0-based).
enum { BA, CA, FI, GE, MI, NA, PA, RO, TO, VE, NZ };

double Binomial(int n, int k) {
  double c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}
// The chance that given numbers all come out on one wheel in one draw.
double AllOut(int count) { return Binomial(90 - count, 5 - count) / Binomial(90, 5); }
// The chance of at least one success in `times` tries of chance p each.
double AtLeastOnce(double p, int times) { return 1 - std::pow(1 - p, times); }

const DrawNumbersList kBlank{};

// Plain draws never hold 12-18, 30-36, 48-54, 66-72 or 84-90: the numbers the lines use
// below come out only where a test puts them.
class Report : public ForecastTest {
 protected:
  Report() : draws(PlainDraws(40)) {}

  // A line as a run leaves it in the result grid; a date starts a group.
  void Put(const std::string& date, const std::string& wheel, std::vector<std::string> numbers, int base) {
    std::vector<std::string> texts(13);
    texts[0] = date;
    texts[1] = wheel;
    for (std::size_t i = 0; i < numbers.size(); ++i) texts[2 + i] = numbers[i];
    texts[12] = std::to_string(base);
    PutLine(result, ++rows, texts);
  }
  void Out(int draw, int wheel, int pos, int number) { draws[draw - 1][wheel][pos] = number; }

  // Writes the archive, runs CONTROLLO over the lines and reads the report.
  CheckReport CheckAndReport() {
    WriteDraws(draws);
    state.MethodCode = kMethodVertibili;
    state.ForecastRowCount = rows;
    CheckForecasts(state, grids, ItalianSeparators());
    return ComputeCheckReport(result, rows, ReadArchiveDraws(state.ArchiveFile()));
  }

  std::vector<DrawNumbersList> draws;
  int rows = 0;
};

struct ChanceCase {
  const char* what;
  std::vector<std::pair<std::string, std::vector<std::string>>> lines;  // one group
  double p;
  double shown;  // chance_percent to two decimals, or -1
};

TEST_F(Report, ChanceOfOneGroupIsExact) {
  const double single = 1.0 / 18, pair = AllOut(2), triple = AllOut(3);
  const ChanceCase cases[] = {
      {"single number", {{"RO", {" 13"}}}, AtLeastOnce(single, 10), 43.54},
      {"pair on one wheel", {{"RO", {"13", "31"}}}, AtLeastOnce(pair, 10), 2.47},
      {"pair for all wheels", {{"TUTT", {"13", "31"}}}, AtLeastOnce(pair, 100), 22.12},
      {"three numbers, two out", {{"RO", {"13", "31", "50"}}}, AtLeastOnce(3 * pair - 2 * triple, 10), 7.08},
      // Lines of a group on one wheel share its draw: the same number twice is one
      // chance, not two; on two wheels the chances are independent.
      {"same number twice, one wheel", {{"RO", {" 13"}}, {"RO", {" 13"}}}, AtLeastOnce(single, 10), 43.54},
      {"same number, two wheels", {{"RO", {" 13"}}, {"NA", {" 13"}}}, AtLeastOnce(single, 20), -1},
      {"two pairs sharing 13", {{"RO", {"13", "31"}}, {"RO", {"13", "50"}}}, AtLeastOnce(2 * pair - triple, 10), -1},
      {"single and a figure line",
       {{"RO", {" 13"}}, {"RO", {"13", "31", "50", "67"}}},
       AtLeastOnce(single + 3 * pair - 5 * triple + 2 * AllOut(4), 10),
       -1},
      // A coincidence's five lines: of the C(90,5) draws of NAPOLI, 40,577,876 leave
      // them all without a score (counted by listing the ways their numbers come out).
      {"MAGIC group",
       {{"RO", {" 13"}},
        {"NA", {" 13"}},
        {"NA", {"13", "31", "50", "67"}},
        {"NA", {"13", "32", "51", "68"}},
        {"NA", {"13", "33", "52", "69"}}},
       1 - std::pow(17.0 / 18 * 40577876 / Binomial(90, 5), 10),
       74.58},
      // A number held twice by a line scores alone, as the check counts it.
      {"repeated number", {{"BA", {"14", "14"}}}, AtLeastOnce(single, 10), 43.54},
      {"single number for all wheels", {{"TUTT", {"13"}}}, 0, 0},
      {"NAZIONALE apart from all wheels",
       {{"TUTT", {"13", "31"}}, {"NZ", {" 13"}}},
       1 - std::pow(1 - pair, 100) * std::pow(1 - single, 10),
       -1},
      {"a 0 and a number past 90 never come out", {{"RO", {"13", "", "95"}}}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rows = 0;
    ASSERT_TRUE(result.SetRows(1));
    ASSERT_TRUE(result.SetRows(kForecastGridRows));
    bool first = true;
    for (const auto& [wheel, numbers] : c.lines) Put(first ? "d" : "", wheel, numbers, 10), first = false;
    const CheckReport report = CheckAndReport();
    ASSERT_EQ(report.played, 1);
    ASSERT_EQ(report.concluded, 1);
    EXPECT_EQ(report.won, 0);
    EXPECT_NEAR(report.expectedWins, c.p, 1e-13);
    EXPECT_NEAR(report.chancePercent, 100 * c.p, 1e-11);
    if (c.shown >= 0) {
      EXPECT_EQ(RoundedForDisplay(report).chancePercent, c.shown);
    }
  }
}

TEST_F(Report, AWheelNotDrawnAddsNothingAndPastTheArchiveEveryWheelIs) {
  // Draw 12: ROMA blank. Draw 14: BARI has 95, so it was not drawn either. Draws 36-40:
  // NAZIONALE blank, and the group from 35 looks past the archive's draw 40.
  Out(14, BA, 3, 95);
  draws[11][RO] = kBlank[RO];
  for (int d = 36; d <= 40; ++d) draws[d - 1][NZ] = kBlank[NZ];
  Put("a", "RO", {" 13"}, 10);
  Put("b", "TUTT", {"13", "31"}, 10);
  Put("c", "NZ", {" 13"}, 35);
  Put("", "NA", {" 14"}, 35);
  Out(36, NA, 0, 14);  // won, so concluded though it reaches past the archive
  const CheckReport report = CheckAndReport();
  ASSERT_EQ(report.concluded, 3);
  const double single = 1.0 / 18, pair = AllOut(2);
  const double expected = AtLeastOnce(single, 9) + AtLeastOnce(pair, 98) + AtLeastOnce(single, 15);
  EXPECT_NEAR(report.expectedWins, expected, 1e-13);
}

TEST_F(Report, PendingGroupsAreKeptApart) {
  // 40 draws. Groups from draw 30 or before are decided; later ones only when won.
  Put("a", "RO", {" 13"}, 30);  // lost, decided by draw 40
  Put("b", "RO", {" 14"}, 31);  // lost, draw 41 not out yet: pending
  Put("", "RO", {" 15"}, 31);
  Put("c", "RO", {" 16"}, 35);  // won by its follow-up line at attempt 2
  Put("", "NA", {" 16"}, 35);
  Out(37, NA, 4, 16);
  Put("d", "TUTT", {"17", "18"}, 39);  // pending
  Put("e", "BA", {"30", "31"}, 5);     // won on draw 10: attempt 5
  Out(10, BA, 0, 31), Out(10, BA, 4, 30);
  const CheckReport report = CheckAndReport();
  EXPECT_EQ(report.played, 5);
  EXPECT_EQ(report.won, 2);
  EXPECT_EQ(report.pending, 2);
  EXPECT_EQ(report.concluded, 3);
  EXPECT_NEAR(report.concludedWinPercent, 200.0 / 3, 1e-12);
  const double single = 1.0 / 18;
  EXPECT_NEAR(report.expectedWins, AtLeastOnce(single, 10) + AtLeastOnce(single, 20) + AtLeastOnce(AllOut(2), 10),
              1e-13);
  // A run's lines before the first dated one belong to no group.
  result.SetRows(1), result.SetRows(kForecastGridRows), rows = 0;
  Put("", "RO", {" 13"}, 30);
  Put("a", "RO", {" 14"}, 30);
  EXPECT_EQ(CheckAndReport().played, 1);
}

struct ZCase {
  const char* what;
  std::vector<int> bases;
  std::vector<bool> won;
  std::string pairOrSingle;  // each group is one line of fresh numbers: "single" or "pair"
  double z;
  std::string_view verdict;
};

TEST_F(Report, ZComparesWinsWithChanceBlockByBlock) {
  const double P = AtLeastOnce(1.0 / 18, 10);
  const ZCase cases[] = {
      // Blocks far apart: each is its own term.
      {"pairs won", {1, 21, 41, 61, 81}, {true, true, true, true, true}, "pair", std::sqrt(5.0), kVerdictAbove},
      {"singles lost",
       {1, 21, 41, 61, 81},
       {false, false, false, false, false},
       "single",
       -std::sqrt(5.0),
       kVerdictBelow},
      // Neighbouring blocks (0, 1 and 2) add their covariance.
      {"neighbours",
       {10, 11, 30},
       {true, false, false},
       "single",
       (1 - 3 * P) / std::sqrt((1 - P) * (1 - P) + 2 * P * P + 2 * ((1 - P) * -P + P * P)),
       kVerdictInLine},
      // Here the covariance would make the variance negative: the squares alone count.
      {"negative covariance",
       {10, 20, 30},
       {true, false, true},
       "single",
       (2 - 3 * P) / std::sqrt(2 * (1 - P) * (1 - P) + P * P),
       kVerdictInLine},
      // Between one and two standard deviations, either way: still chance.
      {"singles, four of five won",
       {1, 21, 41, 61, 81},
       {true, true, true, true, false},
       "single",
       (4 - 5 * P) / std::sqrt(4 * (1 - P) * (1 - P) + P * P),
       kVerdictInLine},
      {"singles, one of five won",
       {1, 21, 41, 61, 81},
       {true, false, false, false, false},
       "single",
       (1 - 5 * P) / std::sqrt((1 - P) * (1 - P) + 4 * P * P),
       kVerdictInLine},
      {"one group, nothing to win", {10}, {false}, "all wheels single", 0, kVerdictInLine},
  };
  const std::string singles[] = {" 12", " 13", " 14", " 15", " 16"};
  const std::vector<std::string> pairs[] = {{"12", "30"}, {"13", "31"}, {"14", "32"}, {"15", "33"}, {"16", "34"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    draws = PlainDraws(100);
    result.SetRows(1), result.SetRows(kForecastGridRows), rows = 0;
    for (std::size_t i = 0; i < c.bases.size(); ++i) {
      const int b = c.bases[i];
      if (c.pairOrSingle == "pair") {
        Put("d", "RO", pairs[i], b);
        if (c.won[i]) Out(b + 1, RO, 0, std::stoi(pairs[i][0])), Out(b + 1, RO, 1, std::stoi(pairs[i][1]));
      } else if (c.pairOrSingle == "single") {
        Put("d", "RO", {singles[i]}, b);
        if (c.won[i]) Out(b + 1, RO, 0, std::stoi(singles[i]));
      } else {
        Put("d", "TUTT", {singles[i]}, b);
      }
    }
    const CheckReport report = CheckAndReport();
    EXPECT_NEAR(report.z, c.z, 1e-12);
    EXPECT_EQ(report.verdict, c.verdict);
  }
}

TEST_F(Report, MoneyPlaysEachConcludedGroupUpToItsWin) {
  // Group from 10: won at attempt 3 (draw 13) by both lines. Draw 12 has only
  // NAZIONALE: neither line costs anything there.
  Put("a", "RO", {" 13"}, 10);
  Put("", "TUTT", {"13", "31", "50"}, 10);
  for (int w = BA; w <= VE; ++w) draws[11][w] = kBlank[w];
  Out(13, RO, 0, 13), Out(13, RO, 1, 31);                      // RO: single, and 2 of 3
  Out(13, FI, 0, 50), Out(13, FI, 1, 31), Out(13, FI, 4, 13);  // FI: 3 of 3
  // Group from 15: lost; NAZIONALE blank in draw 18, so 9 attempts are paid.
  Put("b", "NZ", {" 13"}, 15);
  draws[17][NZ] = kBlank[NZ];
  // Group from 20: one 14 is two columns of the line.
  Put("c", "BA", {"14", "14"}, 20);
  Out(22, BA, 2, 14);
  // Pending: neither paid nor won.
  Put("d", "RO", {" 15"}, 35);
  const CheckReport report = CheckAndReport();
  ASSERT_EQ(report.won, 2);
  ASSERT_EQ(report.pending, 1);

  const double gross = 11.23 + 250.0 / 3 / 10 + 250.0 / 10 + 250;
  const double spent = 4 + 9 + 2;
  EXPECT_NEAR(report.money.spent, spent, 1e-12);
  EXPECT_NEAR(report.money.wonGross, gross, 1e-12);
  EXPECT_NEAR(report.money.wonNet, 0.92 * gross, 1e-12);
  EXPECT_NEAR(report.money.balance, 0.92 * gross - spent, 1e-12);
  EXPECT_NEAR(report.money.returnPercent, 100 * 0.92 * gross / spent, 1e-10);
  const CheckMoney shown = RoundedForDisplay(report).money;
  EXPECT_EQ(shown.wonGross, 294.56);
  EXPECT_EQ(shown.wonNet, 271.0);
  EXPECT_EQ(shown.balance, 256.0);
  EXPECT_EQ(shown.returnPercent, 1806.66);
}

TEST_F(Report, NothingToDivideByGivesZeros) {
  Put("a", "RO", {" 13"}, 35);  // pending only
  for (const auto& report : {CheckAndReport(), ComputeCheckReport(result, 0, {})}) {
    EXPECT_EQ(report.concluded, 0);
    EXPECT_EQ(report.concludedWinPercent, 0);
    EXPECT_EQ(report.chancePercent, 0);
    EXPECT_EQ(report.z, 0);
    EXPECT_EQ(report.verdict, kVerdictInLine);
    EXPECT_EQ(report.money.spent, 0);
    EXPECT_EQ(report.money.returnPercent, 0);
  }
  // No archive at all: every group is past its end, so pending unless marked won.
  result.SetRows(1), result.SetRows(kForecastGridRows), rows = 0;
  Put("a", "RO", {" 13"}, 1);
  const CheckReport none = ComputeCheckReport(result, 1, {});
  EXPECT_EQ(none.pending, 1);
  EXPECT_EQ(none.played, 1);
}

TEST_F(Report, OddCellsNeitherCrashNorCount) {
  Put("a", "RO", {"1e999", "-7", "13.5"}, 10);
  Put("b", "XX", {"13", "31"}, -999999999);
  Put("c", "RO", {"13"}, 0);
  ASSERT_TRUE(result.SetRow(3) && result.SetCol(12));
  result.SetText("1e300");
  const CheckReport report = CheckAndReport();
  EXPECT_EQ(report.played, 3);
  EXPECT_TRUE(std::isfinite(report.z));
  // A line whose lines ask nothing scores nothing; draws before the archive draw no wheel.
  EXPECT_NEAR(report.expectedWins, 0, 1e-15);
}

TEST(Hundredths, RoundsTheExactValueHalvesAwayFromZero) {
  struct {
    double value;
    double rounded;
    const char* text;
  } cases[] = {
      {43.5449, 43.54, "43.54"},
      {3.125, 3.13, "3.13"},
      {-3.125, -3.13, "-3.13"},
      {1.005, 1.0, "1.00"},  // just below 1.005 in binary
      {2.675, 2.67, "2.67"},
      {-0.001, 0, "0.00"},
      {-3.1, -3.1, "-3.10"},
      {0, 0, "0.00"},
      {1594.1117, 1594.11, "1594.11"},
      {NAN, 0, "0.00"},
      {1e20, 1e20, "100000000000000000000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundToHundredths(c.value), c.rounded);
    EXPECT_FALSE(std::signbit(RoundToHundredths(c.value)) && RoundToHundredths(c.value) == 0);
    EXPECT_EQ(HundredthsText(c.value), c.text);
    // The window's own number pattern shows the same digits.
    if (std::isfinite(c.value) && std::fabs(c.value) < 1e6) {
      EXPECT_EQ(FormatPattern(c.value, "0.00", {",", "."}),
                FormatPattern(RoundToHundredths(c.value), "0.00", {",", "."}));
    }
  }
}

}  // namespace
