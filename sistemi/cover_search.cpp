// The annealing of the covering search (see cover_search.hpp): the run with its budget
// and cooling, a move tried and accepted or not, the best design kept; and the bounds.
#include <algorithm>
#include <chrono>

#include "sistemi/cover_search_state.hpp"

namespace sortilux::sistemi {

namespace search {

CoverResult Search::Run() {
  if (!Start()) {
    result_.cancelled = true;
    return result_;
  }
  result_.startSize = static_cast<int>(cols_.size());
  // The start covers every subset, so it is the first best design.
  KeepBest();
  const double budget = budget_;
  // E.g. 10 seconds is a budget of 4e9 units, cut into 4 x 1024 stages of about 976,563 units
  // each, and the wall clock stops the run after 45 seconds.
  const double wallLimit = seconds_ * kWallClockSafety + kWallClockGraceSeconds;
  const double stageWork = budget / (kCycles * kStages);
  double nextReport = budget / 50;
  double nextStage = stageWork;
  int stage = 0;
  std::uint64_t q = kStart;
  SetAcceptance(q);

  // A budget of 0 skips the loop and returns the start; each time the design is complete it is
  // kept and loses a column, and the loop goes on with one column fewer.
  while (budget > 0 && !result_.reachedBound) {
    if (uncovered_ == 0) {
      KeepBest();
      if (result_.reachedBound) break;
      DropColumn();
      continue;
    }
    if (work_ >= budget) break;
    // Cancelling, the wall clock and progress are checked once every 256 steps.
    if ((result_.steps & 255) == 0) {
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
        result_.cancelled = true;
        break;
      }
      if (safetyClock_ && Elapsed() > wallLimit) {
        result_.wallClockStop = true;
        break;
      }
      if (progress_ && work_ >= nextReport) {
        nextReport += budget / 50;
        Report(std::min(1.0, work_ / budget));
      }
    }
    if (work_ >= nextStage) {
      nextStage += stageWork;
      // Every 1024 stages a new cycle heats again to kStart from the present design; otherwise q
      // is multiplied by kCooling in 32-bit fixed point. Cycles 1 and 3 of stage / kStages are the
      // second and fourth.
      if (++stage % kStages == 0) {
        q = kStart;
        // The second and fourth cycles move by the column's best point (see Step).
        bestPoint_ = p_ == t_ && k_ <= 5 && (stage / kStages) % 2 == 1;
      } else {
        q = (q * kCooling) >> 32;
      }
      SetAcceptance(q);
    }
    ++result_.steps;
    work_ += kStepUnits;
    Step();
  }
  if (budget > 0 && progress_) Report(1.0);
  return result_;
}

void Search::Step() {
  std::array<std::uint8_t, 5> subset{};
  PointMask subsetMask;
  PickUncovered(subset.data(), subsetMask);
  const std::uint32_t ci = PickColumn(subset.data(), subsetMask);
  const Column& col = cols_[ci];
  std::array<std::uint8_t, kMaxColumnSize> out{};
  // out holds the column's points outside the subset, in the subset's points outside the column;
  // both are nonempty, since the uncovered subset shares fewer than t points with the column and t
  // <= k, t <= p.
  int nOut = 0;
  for (int i = 0; i < k_; ++i) {
    if (!subsetMask.Has(col.pts[i])) out[nOut++] = col.pts[i];
  }
  std::array<std::uint8_t, 5> in{};
  int nIn = 0;
  for (int i = 0; i < p_; ++i) {
    if (!col.mask.Has(subset[i])) in[nIn++] = subset[i];
  }
  // The change in uncovered subsets: a lost subset covered by this column alone becomes uncovered
  // (+1), a gained one with no cover becomes covered (-1).
  auto deltaOf = [&](int x, int y) {
    std::int64_t delta = 0;
    ForEachMoveSubset(col, x, y, [&](std::uint32_t lost, std::uint32_t gained) {
      delta += (count_[lost] == 1) - (count_[gained] == 0);
    });
    return delta;
  };
  if (!bestPoint_) {
    const int x = out[rng_.Below(nOut)];
    const int y = in[rng_.Below(nIn)];
    if (Accept(deltaOf(x, y))) Apply(ci, x, y);
    return;
  }
  const int y = in[rng_.Below(nIn)];
  // Every point the column could give up is weighed, and the best (one drawn at
  // random among equals) is put to the Metropolis rule: a greedier move that settles
  // designs the random one leaves a few subsets short, used in every other cycle, so
  // that the first cycle finds with the paper's move what it found before.
  int x = -1, ties = 0;
  std::int64_t best = 0;
  for (int i = 0; i < nOut; ++i) {
    const std::int64_t delta = deltaOf(out[i], y);
    if (x < 0 || delta < best) {
      best = delta;
      x = out[i];
      ties = 1;
    } else if (delta == best && rng_.Below(static_cast<std::uint32_t>(++ties)) == 0) {
      x = out[i];
    }
  }
  if (Accept(best)) Apply(ci, x, y);
}

bool Search::Accept(std::int64_t delta) {
  if (delta <= 0) return true;
  // delta is rounded up to units, e.g. deltaUnit_ = 4 and delta = 5 give 2; more than kMaxDelta
  // units is refused, otherwise a random 32-bit number below q^units accepts.
  const std::int64_t units = (delta + deltaUnit_ - 1) / deltaUnit_;
  return units <= kMaxDelta && rng_.Bits32() < accept_[static_cast<std::size_t>(units)];
}

void Search::Report(double done) {
  if (progress_) progress_({static_cast<int>(result_.columns.size()), result_.lowerBound, done});
}

void Search::SetAcceptance(std::uint64_t q) {
  std::uint64_t a = kOne;
  // a runs through q, q^2, ..., each product shifted back by 32 bits; e.g. q = kStart gives about
  // 0.05 and 0.0025 of 2^32 for d = 1 and 2. accept_[0] is never read, since Accept passes delta
  // <= 0 before it.
  for (int d = 1; d <= kMaxDelta; ++d) {
    a = (a * q) >> 32;
    accept_[static_cast<std::size_t>(d)] = static_cast<std::uint32_t>(std::min<std::uint64_t>(a, 0xFFFFFFFFULL));
  }
}

void Search::KeepBest() {
  result_.columns.clear();
  for (const Column& c : cols_) result_.columns.emplace_back(c.pts.begin(), c.pts.begin() + k_);
  result_.secondsToBest = Elapsed();
  // Called only on a complete design, so reaching the lower bound ends Run: no smaller design
  // exists.
  result_.reachedBound = static_cast<int>(cols_.size()) <= result_.lowerBound;
  Report(budget_ > 0 ? std::min(1.0, work_ / budget_) : 0);
}

void Search::PickUncovered(std::uint8_t* subset, PointMask& mask) {
  // Needs an uncovered subset on the list (Run steps only while uncovered_ > 0), or the loop would
  // not end; a covered entry is swapped out and its bit cleared, so a later Uncover can list it
  // again.
  while (true) {
    const std::uint32_t i = rng_.Below(static_cast<std::uint32_t>(list_.size()));
    const std::uint32_t r = list_[i];
    if (count_[r] == 0) {
      Unrank(r, subset);
      mask = {};
      for (int j = 0; j < p_; ++j) mask.Set(subset[j]);
      work_ += p_;
      return;
    }
    list_[i] = list_.back();
    list_.pop_back();
    SetListed(r, false);
    work_ += 1;
  }
}

std::uint32_t Search::PickColumn(const std::uint8_t* subset, const PointMask& mask) {
  std::array<std::uint32_t, 16> ranks{};
  std::uint64_t total = 0;
  int n = 0;
  // Draws one column uniformly from the holder lists taken as one list; e.g. p = t = 3 with lists
  // of 2, 0 and 1 columns gives total 3, and at = 2 picks the third list's only column. At most
  // C(5, 2) = 10 ranks fit the 16.
  ForEachSubset(p_, t_ - 1, [&](const int* si) {
    std::array<std::uint8_t, 5> r{};
    for (int j = 0; j < t_ - 1; ++j) r[j] = subset[si[j]];
    ranks[n] = static_cast<std::uint32_t>(Rank(r.data(), t_ - 1));
    total += holders_[ranks[n]].size();
    ++n;
  });
  work_ += n;
  if (total > 0) {
    std::uint64_t at = rng_.Below(static_cast<std::uint32_t>(total));
    for (int i = 0;; ++i) {
      const auto& list = holders_[ranks[i]];
      if (at < list.size()) return list[at];
      at -= list.size();
    }
  }
  // No column holds t - 1 of the subset's points: one of those sharing the most, drawn uniformly.
  candidates_.clear();
  int most = -1;
  for (std::uint32_t ci = 0; ci < cols_.size(); ++ci) {
    const int common = CommonPoints(cols_[ci].mask, mask);
    if (common > most) {
      most = common;
      candidates_.clear();
    }
    if (common == most) candidates_.push_back(ci);
  }
  work_ += cols_.size();
  return candidates_[rng_.Below(static_cast<std::uint32_t>(candidates_.size()))];
}

}  // namespace search

std::uint64_t SchoenheimBound(int v, int k, int t) {
  constexpr std::uint64_t kCap = std::uint64_t{1} << 62;
  std::uint64_t bound = 1;
  // From the inside out, bound = ceil((v - i) * bound / (k - i)); e.g. v = 7, k = 3, t = 2 gives
  // 3, then 7. A product that could pass 2^62 returns the cap.
  for (int i = t - 1; i >= 0; --i) {
    const std::uint64_t n = static_cast<std::uint64_t>(v - i), m = static_cast<std::uint64_t>(k - i);
    if (bound > kCap / n) return kCap;
    bound = (n * bound + m - 1) / m;
  }
  return bound;
}

std::uint64_t CoverLowerBound(int v, int k, int t, int p) {
  if (p == t) return SchoenheimBound(v, k, t);
  // E.g. v = 10, k = 3, t = 2, p = 3: ceil(9 / 3) = 3.
  return std::max<std::uint64_t>(1, static_cast<std::uint64_t>((v - p + t + k - 1) / k));
}

CoverResult SearchCover(const CoverSettings& settings, const std::function<void(const CoverProgress&)>& progress,
                        const std::atomic<bool>* cancel) {
  search::Search search(settings, progress, cancel);
  return search.Run();
}

}  // namespace sortilux::sistemi
