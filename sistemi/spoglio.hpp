// The spoglio of a sistema over the archive: what playing its columns would have cost
// and paid on a wheel (or on TUTTE, the ten city wheels) over a range of draws.
//
// The stake is per column, per sorte played, per draw: on one wheel each column pays
// Payout(j, k, h) x stake for every sorte j played when h >= j of its numbers are
// among the five out; on TUTTE the stake is split over the ten city wheels and each
// wheel where the column wins pays a tenth of that. 8 % of the winnings is withheld.
//
// The result holds, for each draw, wheel and sorte that won, how many columns won and
// what they paid, never the columns themselves: an integral of a million columns over
// the whole archive would win hundreds of millions of times. WinningColumns lists them
// for one such win when they are wanted.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "stats/draw_table.hpp"

namespace sortilux::sistemi {

struct SpoglioRequest {
  int wheel = 0;  // 0..9 BARI..VENEZIA, 10 NAZIONALE, 11 TUTTE
  // Draw numbers, both included, in either order, clamped to 1..draws; unset: the
  // first and the last draw.
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
  std::vector<int> sorti;  // the sorti played, 1..min(k, 5); empty: none is played
  double stake = 1;        // euro per column per sorte per draw
};

struct SpoglioWin {
  int draw = 0;
  int wheel = 0;     // 0..10: where the columns won
  int sorte = 0;     // 1..5
  int columns = 0;   // how many columns won it
  double gross = 0;  // what they won together on this sorte, before the withholding
};

struct SpoglioResult {
  std::int64_t from = 0;  // the range after clamping and ordering (0..0 for an empty archive)
  std::int64_t to = 0;
  int draws = 0;      // draws played: in the range, with the wheel (on TUTTE a city wheel) drawn
  int wonDraws = 0;   // draws played in which some column won
  double spent = 0;
  double wonGross = 0;
  double wonNet = 0;  // after the withholding
  double balance = 0; // wonNet - spent
  std::optional<double> returnPercent;  // wonNet / spent x 100; nothing when nothing was spent
  double expectedReturnPercent = 0;     // ExpectedReturnPercent of the columns and sorti
  std::vector<SpoglioWin> wins;         // by draw, then wheel, then sorte
  bool cancelled = false;  // stopped by the caller: the figures cover the draws up to the stop
};

// Systems of at most this many columns have their winning columns listed with each win
// in the tool's output and the exported spoglio; larger ones give the counts only.
inline constexpr std::size_t kListedColumnsUpTo = 100;

// columns: each the player's numbers 1..90; all of the same size k. progress, when
// given, is called now and then with the share of the range done (0..1, never going
// back); cancel, when given, stops the spoglio at the next draw (the result says so).
// Besides the result it needs a few bytes per column: lists of the columns by number
// (4 bytes per number of each column), or by pair of numbers when no sorte below ambo
// is played (4 bytes per pair, at most 64 MB), and a byte per column.
SpoglioResult RunSpoglio(const DrawTable& draws, const std::vector<std::vector<int>>& columns,
                         const SpoglioRequest& request, const std::function<void(double)>& progress = {},
                         const std::atomic<bool>* cancel = nullptr);

// The columns that won the win's sorte on its draw and wheel: their 1-based positions,
// ascending (win.columns of them when the win came from RunSpoglio on the same columns).
std::vector<int> WinningColumns(const DrawTable& draws, const std::vector<std::vector<int>>& columns,
                                const SpoglioWin& win);

// The expected return of a column of k numbers played on the given sorti, in percent
// of the stake, net of the withholding: for each sorte the expected gross per euro,
// sum over h of the chance of h hits (hypergeometric) times Payout(j, k, h), averaged
// over the sorti, times 0.92, times 100. The same on one wheel and on TUTTE, and the
// same for every column, so the same for an integral and any reduction of it.
double ExpectedReturnPercent(int k, const std::vector<int>& sorti);

}  // namespace sortilux::sistemi
