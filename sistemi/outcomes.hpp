// What a sistema wins on one wheel as a function of how many of its numbers come out:
// for each m = 0..min(5, v) and each sorte j = 1..min(m, k), the least and the most
// columns that win sorte j (hold at least j of the m numbers) over every way the m
// numbers can come out, and the chance that exactly m of the v numbers come out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sistemi/sistema.hpp"

namespace sortilux::sistemi {

// Above this many ways for m numbers to come out, a row is not computed.
inline constexpr std::uint64_t kMaxOutcomeWays = 2'000'000;

// For a filtered system (up to a million columns), a row is not computed either when
// its walk would cost more than this many steps (ways times columns per number).
inline constexpr double kMaxFilteredOutcomeWork = 1e9;

struct OutcomeRow {
  int m = 0;          // numbers of the system out on the wheel
  double chance = 0;  // C(v, m) C(90 - v, 5 - m) / C(90, 5)
  // 1..min(m, k); for m = 0 one row with sorte 0 and least = most = 0 (nothing wins).
  int sorte = 0;
  // Nothing when not computed (more than kMaxOutcomeWays ways).
  std::optional<std::int64_t> least;
  std::optional<std::int64_t> most;
};

// The rows by m, then sorte, over every way the m numbers can come out, up to
// kMaxOutcomeWays ways. For an integral every way is the same up to renaming the
// numbers, so there least = most = sum over i >= j of C(m, i) C(v - m, k - i); a
// filtered system is walked like a reduced one.
std::vector<OutcomeRow> ComputeOutcomes(const Sistema& sistema);

}  // namespace sortilux::sistemi
