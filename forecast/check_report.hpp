// What the check's marks mean: the forecasts still open, what chance alone would have
// won with the same lines, and what playing them would have cost and paid.
//
// Read after CONTROLLO, from the typed lines of the last run (the first lineCount) and
// the marks the check left in them (the attempt that scored, or "/"), together with the
// archive's draws the check read. The window and the command-line tool both show this
// one computation.
//
//   CheckOutcome out = CheckForecasts(state, lines, count, separators);
//   CheckReport report = ComputeCheckReport(lines, count, *out.draws);
//   CheckReport shown = RoundedForDisplay(report);
//
// Groups: a group starts at a line with a date (the grid's column 0) and holds the lines
// up to the next such line (lines before the first one belong to no group, as in the
// check's count). Its base draw b is the draw of its first line.
//
// Won: one of its lines holds an attempt number (1..10); the hit attempt is the smallest
// of them. Pending: not won, and draw b + 10 is past the archive's last
// draw. Concluded: every other group.
//
// Chance: for each attempt k = 1..10, draw b + k of the archive draws five distinct
// numbers of 1..90 at random on each wheel that was drawn in it (all five fields two
// digits, 01..90); past the archive's end all eleven wheels are drawn, before its start
// none. A line scores by the check's own rule. p(group) is the exact probability that
// at least one of its lines scores in at least one attempt: per wheel, every way the
// group's numbers on that wheel can come out is counted, weighted by the ways of drawing
// the rest; wheels are independent of each other and attempts of each other.
//
// z compares the wins with the sum E of p over the concluded groups. Groups whose base
// draws are ten or more apart share no attempt, so groups are put in blocks of ten base
// draws ((b - 1) / 10, rounded down) and the variance is taken over the blocks' sums of
// (won - p), with the covariance of neighbouring blocks.
//
// Money, concluded groups only, 1 euro per line per attempt: a group is played from
// attempt 1 to its hit attempt (10 when it did not win); each played attempt costs 1 for
// each line whose wheel was drawn in that draw (a line for all wheels: when any of
// BARI..VENEZIA was drawn). At the hit attempt each line pays on every wheel where it
// scores in that draw: a one-wheel single number 11.23; a line of n >= 2 numbers with m of
// them out 250 x C(m,2) / C(n,2), a tenth of that for a line for all wheels. 8 % of the
// winnings is withheld.
//
// Nothing to divide by: with no concluded group both percentages and z are 0 (verdict "in
// linea con il caso"); with nothing spent the return is 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/draw_archive.hpp"
#include "forecast/flex_grid.hpp"
#include "forecast/forecast_lines.hpp"

namespace sortilux {

inline constexpr std::string_view kVerdictAbove = "sopra il caso";
inline constexpr std::string_view kVerdictBelow = "sotto il caso";
inline constexpr std::string_view kVerdictInLine = "in linea con il caso";

struct CheckMoney {
  double spent = 0;          // euro staked: 1 per line per played attempt
  double wonGross = 0;       // winnings before the withholding
  double wonNet = 0;         // 0.92 x wonGross
  double balance = 0;        // wonNet - spent
  double returnPercent = 0;  // 100 x wonNet / spent; 0 when nothing was spent
};

struct CheckReport {
  int played = 0;                  // groups (the check's GIOCATE, without its minimum of 1)
  int won = 0;                     // groups won (the check's VINTE)
  int pending = 0;                 // not won and not yet decided by the archive
  int concluded = 0;               // played - pending
  double concludedWinPercent = 0;  // 100 x won / concluded
  double chancePercent = 0;        // 100 x E / concluded
  double expectedWins = 0;         // E: the sum of p over the concluded groups
  double z = 0;                    // (won - E) / standard deviation; 0 when that is 0
  std::string verdict{kVerdictInLine};
  CheckMoney money;
};

// The report over the first lineCount lines and the archive's draws. Never fails;
// figures are unrounded.
CheckReport ComputeCheckReport(const ForecastLines& lines, std::size_t lineCount, const CheckedDraws& draws);
// The same over the lines rows 1..lineCount of the result grid show (rows the grid does
// not have are left out), with the archive's draws decoded or as records (draw n is
// draws[n - 1]).
CheckReport ComputeGridCheckReport(const FlexGrid& result, std::int64_t lineCount, const CheckedDraws& draws);
CheckReport ComputeCheckReport(const FlexGrid& result, std::int64_t lineCount, std::span<const DrawRecord> draws);

// A value to two decimals: halves of the exact binary value go away from zero (as the
// program's number patterns round), and -0 becomes 0. Values too large to have
// hundredths come back unchanged; non-finite ones as 0.
double RoundToHundredths(double value);

// The same figures with the percentages, z and the money rounded to two decimals.
CheckReport RoundedForDisplay(const CheckReport& report);

// A value rounded to two decimals as text with exactly two decimals and "." as the
// decimal point, whatever the desktop's language ("43.54", "-3.10", "0.00").
std::string HundredthsText(double value);

}  // namespace sortilux
