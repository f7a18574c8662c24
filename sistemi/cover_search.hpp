// The search for a small reduced sistema: a set of columns (k-subsets of the points
// 0..v-1) such that every p-subset of the points has at least t of its points in some
// column. With p = t it is a covering design, with p > t a lotto design.
//
// A deterministic start (the greedy design, or a design built by the constructions of
// cover_constructions.hpp when it is smaller), then the local search of K. J. Nurmela and
// P. R. J. Östergård, "Upper bounds for covering designs by simulated annealing",
// Congressus Numerantium 96 (1993) 93-111: the cost is the number of p-subsets not
// covered; a move picks an uncovered p-subset at random and changes one point of a
// column that holds t - 1 of its points so that the column covers it (the point given
// up drawn at random; in the second and fourth of the four cycles below, with p = t and
// columns of up to five points, the best of the column's, as a tabu search weighs its
// neighbourhood: F. Glover, "Tabu search, part I", ORSA Journal on Computing 1 (1989)); moves are
// accepted by the Metropolis rule at a temperature that cools geometrically with the
// work done, in a few cycles over the budget, each heating again from the design where
// the last one froze; each time the cost reaches 0 the design is kept and one column
// is dropped (with p = t the one whose loss uncovers the fewest subsets; with p > t,
// where that count is costly, one chosen by the generator), and the search goes on
// with one column fewer. The columns holding each (t - 1)-subset are kept listed, so a
// column for the move is found without looking at the others.
//
// Determinism: the search runs a fixed sequence of steps driven by its own seeded
// 64-bit generator (splitmix64, with its own mapping to ranges) and integer
// arithmetic only (the acceptance chances are 32-bit fixed-point numbers), so the same
// settings and seed give the same columns on any machine. The time budget is turned
// into a number of work units (kWorkUnitsPerSecond, measured once on a developer's
// machine); the wall clock only stops a search that runs far beyond its budget on a
// very slow machine (kWallClockSafety times the budget, plus kWallClockGraceSeconds).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace sortilux::sistemi {

// Work units per second of budget: the cost of a step counts the columns it looks at,
// the subsets whose cover it reads or changes, and a share of its own.
inline constexpr double kWorkUnitsPerSecond = 400e6;
inline constexpr double kWallClockSafety = 4.0;
inline constexpr double kWallClockGraceSeconds = 5.0;
// The most columns a reduced design may have (the cover counts are 16-bit).
inline constexpr int kMaxDesignColumns = 65535;
// The most p-subsets a reduced search works on (its cover counts, its greedy start and
// its proof grow with them): C(90, 4) = 2,555,190 is within, C(90, 5) is not.
inline constexpr std::uint64_t kMaxDesignSubsets = 10'000'000;

struct CoverSettings {
  int v = 0;  // points 0..v-1, 2 <= v <= 90
  int k = 0;  // points per column, 1 <= k <= min(v, 10)
  int t = 0;  // 1 <= t <= min(k, 5)
  int p = 0;  // t <= p <= min(v, 5)
  double seconds = 10;     // budget of the local search (0: the start only)
  std::uint64_t seed = 1;  // of the search's generator
  // Whether the wall clock may stop a search far beyond its budget (see above); the
  // programs that measure the search turn it off, so that a loaded machine changes
  // their times and never their sizes.
  bool safetyClock = true;
};

struct CoverProgress {
  int bestSize = 0;    // columns of the best complete design so far
  int lowerBound = 0;  // no design is smaller (see CoverLowerBound)
  double done = 0;     // share of the budget used, 0..1
};

struct CoverResult {
  // Columns of the smallest complete design found, each ascending; the list in the
  // order the search left it. Empty only when the search was cancelled before the
  // greedy start was complete.
  std::vector<std::vector<int>> columns;
  int startSize = 0;          // columns of the start (greedy or constructed)
  int lowerBound = 0;         // CoverLowerBound of the settings
  bool reachedBound = false;  // stopped early: the best size is the lower bound
  bool cancelled = false;     // stopped by the caller
  bool wallClockStop = false; // stopped by the safety clock
  std::uint64_t steps = 0;    // moves tried
  double secondsToBest = 0;   // wall time when the best design was first found
};

// Raised when the greedy start would need more than kMaxDesignColumns columns.
struct DesignTooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The Schönheim bound L(v, k, t) = ceil(v / k * L(v - 1, k - 1, t - 1)), L(., ., 0) = 1:
// no covering design (p = t) has fewer columns. Saturates at 2^62.
std::uint64_t SchoenheimBound(int v, int k, int t);

// A lower bound on the columns of any design of the settings: the Schönheim bound
// when p = t; when p > t, ceil((v - p + t) / k) (fewer columns leave at least
// p - t + 1 points outside all of them, which with t - 1 points of one column make an
// uncovered p-subset), and at least 1.
std::uint64_t CoverLowerBound(int v, int k, int t, int p);

// Runs the search. progress, when given, is called from the searching thread now and
// then; cancel, when given, stops the search at its next check (the best design so
// far is returned). The settings must be valid (see above).
CoverResult SearchCover(const CoverSettings& settings, const std::function<void(const CoverProgress&)>& progress = {},
                        const std::atomic<bool>* cancel = nullptr);

}  // namespace sortilux::sistemi
