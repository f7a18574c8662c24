#include "tables/tables_core.hpp"

#include <algorithm>
#include <cmath>

namespace sortilux {

namespace {

// ---------------------------------------------------------------------------------
// Constant data.

constexpr const char* kPayoutHeading = "QUANTITA    AMBATA    AMBO     TERNO    QUATERNA    CINQUINA";
constexpr const char* kPayoutClosing = "La tabella indica la vincita per ogni lira giocata .";

// Payout per unit staked, n = 1..10 numbers played: fixed text, every space counts.
constexpr std::array<const char*, kMaxPlayed> kPayoutRows = {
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
};

// Probability of each kind of win, column by column: AMBATA for n = 1..10, then AMBO,
// TERNO, QUATERNA, CINQUINA. Shown exactly as written.
constexpr std::array<const char*, 5 * kMaxPlayed> kProbabilityTexts = {
    "1.111111%",  "2.222222%",  "3.333333%", "4.444444%", "5.555555%", "6.666666%", "7.777777%", "8.888889%",
    "10.000000%", "11.111111%", "0.000000%", "0.012484%", "0.037453%", "0.074906%", "0.124844%", "0.187266%",
    "0.262172%",  "0.349563%",  "0.449438%", "0.561798%", "0.000000%", "0.000000%", "0.000142%", "0.000567%",
    "0.001419%",  "0.002837%",  "0.004965%", "0.007945%", "0.011917%", "0.017024%", "0.000000%", "0.000000%",
    "0.000000%",  "0.000002%",  "0.000008%", "0.000024%", "0.000057%", "0.000114%", "0.000205%", "0.000342%",
    "0.000000%",  "0.000000%",  "0.000000%", "0.000000%", "0.000000%", "0.000000%", "0.000000%", "0.000001%",
    "0.000002%",  "0.000015%",
};

constexpr std::array<const char*, kGridColumns> kGridHeadings = {"Q. ",   "AMBATA",   "AMBO",
                                                                 "TERNO", "QUATERNA", "CINQUINA"};

// Win per unit staked for one winning combination, [kind][numbers played]. Kind 0 is
// AMBATA DETERMINATA, kinds 1..5 AMBATA .. CINQUINA. 0 marks a kind that cannot win
// with that many numbers played (and the unused count 0).
constexpr double kPayoutMultiplier[6][kMaxPlayed + 1] = {
    {0, 55, 27.5, 18.33, 13.75, 11, 9.16, 7.85, 6.875, 6.11, 5.5},
    {0, 11.23, 5.6, 3.7, 2.8, 2.2, 1.8, 1.6, 1.4, 1.2, 1.1},
    {0, 0, 250, 83.3, 41.6, 25, 16.6, 11.9, 8.9, 6.9, 5.5},
    {0, 0, 0, 4500, 1125, 450, 225, 128.57, 80.35, 53.57, 37.5},
    {0, 0, 0, 0, 120000, 24000, 8000, 3428.57, 1714.28, 952.38, 571.42},
    {0, 0, 0, 0, 0, 6000000, 1000000, 285714.28, 107142.85, 47619.04, 23809.52},
};

constexpr const char* kOutputPattern = "###,###,###.00";
constexpr const char* kCountPattern = "###,###,###,###,###";

// ---------------------------------------------------------------------------------

// Number of k-combinations among n numbers, computed the way the combinations page
// does it: the k falling factors of n, then divided by k!, in floating point.
double Combinations(int n, int k) {
  double product = 1;
  double factorial = 1;
  for (int i = 0; i < k; ++i) {
    product *= static_cast<double>(n - i);
    factorial *= static_cast<double>(i + 1);
  }
  return product / factorial;
}

// Payout multiplier; 0 outside the table.
double Multiplier(int kind, std::int64_t played) {
  if (kind < 0 || kind > 5 || played < 0 || played > kMaxPlayed) return 0;
  return kPayoutMultiplier[kind][played];
}

// Winning combinations of a kind among the numbers hit; 0 when there are fewer
// numbers hit than the kind needs, and outside the table.
double WinningCombinations(int kind, std::int64_t hit) {
  if (kind < 1 || kind > 5 || hit < kind || hit > kMaxPlayed) return 0;
  return Combinations(static_cast<int>(hit), kind);
}

}  // namespace

ReferenceTables FillTables(const ProgramState& state, const Separators& sep) {
  ReferenceTables t;
  const std::string& lb = state.LineBreak.empty() ? std::string("\r\n") : state.LineBreak;

  // Payout text.
  t.payoutText = kPayoutHeading;
  t.payoutText += lb;
  t.payoutText += lb;
  for (const char* row : kPayoutRows) {
    t.payoutText += row;
    t.payoutText += lb;
  }
  t.payoutText += lb;
  t.payoutText += lb;
  t.payoutText += kPayoutClosing;

  // Combinations: C(n, k); the pattern leaves a 0 (k > n) blank.
  t.grid1.resize(kGrid1Rows);
  for (int c = 0; c < kGridColumns; ++c) t.grid1[0][c] = kGridHeadings[c];
  for (int n = 1; n < kGrid1Rows; ++n) {
    t.grid1[n][0] = PlainText(n);
    for (int k = 1; k <= 5; ++k) t.grid1[n][k] = FormatPattern(Combinations(n, k), kCountPattern, sep);
  }

  // Probabilities: constant texts; the last row stays empty.
  t.grid2.resize(kGrid2Rows);
  for (int c = 0; c < kGridColumns; ++c) t.grid2[0][c] = kGridHeadings[c];
  for (int n = 1; n <= kMaxPlayed; ++n) t.grid2[n][0] = PlainText(n);
  std::size_t i = 0;
  for (int k = 1; k <= 5; ++k) {
    for (int n = 1; n <= kMaxPlayed; ++n) t.grid2[n][k] = kProbabilityTexts[i++];
  }
  return t;
}

double ReadStake(std::string_view text) {
  std::string withPoints(text);
  std::replace(withPoints.begin(), withPoints.end(), ',', '.');
  return ReadNumber(withPoints);
}

double NetAfterWithholding(double gross) {
  if (gross < 500) return gross - gross * 8 / 100;
  return (gross - 40) - 0.12 * (gross - 500);
}

CalculatorResult ComputeWinnings(const CalculatorInput& input, ProgramState& state, const Separators& sep) {
  CalculatorResult result;

  std::array<double, 5> stake{};
  for (std::size_t i = 0; i < stake.size(); ++i) stake[i] = ReadStake(input.stakes[i]);
  double total = 0;
  for (double s : stake) total += s;

  const std::int64_t n = RoundHalfEven(ReadNumber(input.playedCaption));
  const double hitValue = ReadNumber(input.hitCaption);
  const std::int64_t h = RoundHalfEven(hitValue);

  // AMBATA: the stake times the payout times the numbers hit; the DETERMINATA payout
  // replaces the ordinary one. All wheels pay a tenth.
  std::array<double, 5> win{};
  win[0] = stake[0] * Multiplier(input.determinata ? 0 : 1, n) * hitValue;
  // AMBO .. CINQUINA: the stake times the payout, times the winning combinations.
  for (int k = 2; k <= 5; ++k) win[k - 1] = stake[k - 1] * Multiplier(k, n) * WinningCombinations(k, h);
  if (input.allWheels) {
    for (double& w : win) w = w / 10;
  }
  double gross = 0;
  for (double w : win) gross += w;
  const double net = NetAfterWithholding(gross);

  const bool finite = std::isfinite(total) && std::isfinite(gross) && std::isfinite(net) &&
                      std::all_of(win.begin(), win.end(), [](double w) { return std::isfinite(w); });
  if (!finite) return result;

  for (std::size_t i = 0; i < win.size(); ++i) result.output.wins[i] = FormatPattern(win[i], kOutputPattern, sep);
  result.output.totalStake = FormatPattern(total, kOutputPattern, sep);
  state.PlayedCount = gross;
  result.output.grossTotal = FormatPattern(gross, kOutputPattern, sep);
  result.output.netTotal = FormatPattern(net, kOutputPattern, sep);
  result.ok = true;
  return result;
}

std::pair<int, int> SelectCounts(int played, int hit) {
  const int n = std::clamp(played, 1, kMaxPlayed);
  const int h = std::clamp(hit, 1, kMaxPlayed);
  return {n, std::min(h, n)};
}

}  // namespace sortilux
