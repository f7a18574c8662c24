// The covering search's state (see cover_search.hpp): the generator and the cooling of
// the annealing, the columns of the design with the cover count of every p-subset and
// the columns holding each (t - 1)-subset, and the walks over the subsets a column
// covers, gains or loses. Its steps live in two files: cover_search.cpp (the
// annealing: runs, moves, acceptance) and cover_design.cpp (the design changing: the
// greedy start, a column added, dropped or moved). Only those two include this.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "sistemi/combinations.hpp"
#include "sistemi/cover_search.hpp"

namespace sortilux::sistemi::search {

// splitmix64 (Steele, Lea and Flood), with ranges taken from the high bits by a
// multiplication: the same numbers on every machine and compiler.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint32_t Bits32() { return static_cast<std::uint32_t>(Next() >> 32); }
  // Uniform enough in 0..n-1 for n >= 1.
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>((std::uint64_t{Bits32()} * n) >> 32); }

 private:
  std::uint64_t state_;
};

// The cooling, in 32-bit fixed point: q is the chance of accepting a move that
// uncovers one more subset (exp(-1/T)); a move that uncovers d more is accepted with
// chance q^d. The temperature follows the work done, not the steps: the budget is cut
// into kCycles cycles, each of kStages stages; q starts each cycle at kStart and
// shrinks by kCooling at every stage, down to kStart / 100 (0.0005) at its end. The
// next cycle heats again from the design where the last one froze. Most of the work is
// so spent where the cost hovers a few subsets above 0 and the moves still pass.
constexpr std::uint64_t kOne = std::uint64_t{1} << 32;
constexpr std::uint64_t kStart = kOne * 5 / 100;
constexpr std::uint64_t kCooling = kOne * 995513 / 1000000;  // 100^(-1/1024)
constexpr int kStages = 1024;
constexpr int kCycles = 4;
constexpr int kMaxDelta = 48;
// Above this many subsets their cover counts outgrow the processor's cache and each
// read costs more work.
constexpr std::uint64_t kCachedSubsets = std::uint64_t{1} << 18;
// The work of a step beyond the subsets it reads: drawing, choosing, deciding.
constexpr double kStepUnits = 40;

struct Column {
  std::array<std::uint8_t, kMaxColumnSize> pts{};  // ascending
  PointMask mask;
};

// The points of a and b (disjoint, each ascending) merged into out, ascending.
inline int Merge(const std::uint8_t* a, int na, const std::uint8_t* b, int nb, std::uint8_t* out) {
  int i = 0, j = 0, o = 0;
  while (i < na && j < nb) out[o++] = a[i] < b[j] ? a[i++] : b[j++];
  while (i < na) out[o++] = a[i++];
  while (j < nb) out[o++] = b[j++];
  return o;
}

// Calls fn(indices) for every m-subset of 0..n-1, as ascending indices.
template <class Fn>
void ForEachSubset(int n, int m, Fn&& fn) {
  if (m < 0 || m > n) return;
  std::array<int, 8> idx;  // m <= 5 here
  for (int i = 0; i < m; ++i) idx[i] = i;
  do {
    fn(idx.data());
  } while (NextSubset(idx.data(), m, n));
}

class Search {
 public:
  Search(const CoverSettings& s, const std::function<void(const CoverProgress&)>& progress,
         const std::atomic<bool>* cancel)
      : v_(s.v),
        k_(s.k),
        t_(s.t),
        p_(s.p),
        seconds_(s.seconds),
        safetyClock_(s.safetyClock),
        rng_(s.seed),
        progress_(progress),
        cancel_(cancel) {
    const std::uint64_t subsets = Binomials()(v_, p_);
    listed_.assign((subsets + 63) / 64, 0);
    ClearDesign();
    pairUnits_ = subsets > kCachedSubsets ? 16 : 8;
    deltaUnit_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(Binomials()(v_ - k_ - 1, p_ - t_)) / 4);
    result_.lowerBound =
        static_cast<int>(std::min<std::uint64_t>(CoverLowerBound(v_, k_, t_, p_), kMaxDesignColumns + 1));
    start_ = std::chrono::steady_clock::now();
  }

  CoverResult Run();

 private:
  // The move of the paper: a random uncovered subset, a random column holding t - 1 of
  // its points, one of the column's other points changed into one of the subset's
  // missing ones; the change in the number of uncovered subsets decides by the
  // Metropolis rule.
  void Step();

  // With p > t a move changes many p-subsets for each t-subset that its column gains
  // or loses (C(v - k - 1, p - t) of them, less those covered elsewhere), so the
  // temperature is reckoned in units of deltaUnit_, a quarter of that count (a part of
  // one counts as one); with p = t the unit is one subset.
  bool Accept(std::int64_t delta);

  double Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

  void Report(double done);

  void SetAcceptance(std::uint64_t q);

  void KeepBest();

  bool Listed(std::uint64_t r) const { return (listed_[r >> 6] >> (r & 63)) & 1U; }
  void SetListed(std::uint64_t r, bool on) {
    if (on) {
      listed_[r >> 6] |= std::uint64_t{1} << (r & 63);
    } else {
      listed_[r >> 6] &= ~(std::uint64_t{1} << (r & 63));
    }
  }

  void Uncover(std::uint32_t r) {
    ++uncovered_;
    if (!Listed(r)) {
      SetListed(r, true);
      list_.push_back(r);
    }
  }

  // A random uncovered subset: the list may hold subsets covered since they were
  // listed; those are dropped as they are met.
  void PickUncovered(std::uint8_t* subset, PointMask& mask);

  // The colex rank of the ascending points c[0] < .. < c[m-1]: the sum of C(c[i], i + 1).
  std::uint64_t Rank(const std::uint8_t* c, int m) const {
    std::uint64_t r = 0;
    for (int i = 0; i < m; ++i) r += C_(c[i], i + 1);
    return r;
  }

  // The colex rank of the ascending points c[0] < .. < c[m-1] with the point z (not
  // among them) put in its place.
  std::uint64_t RankWith(const std::uint8_t* c, int m, int z) const {
    std::uint64_t r = 0;
    int i = 0;
    for (; i < m && c[i] < z; ++i) r += C_(c[i], i + 1);
    r += C_(z, i + 1);
    for (; i < m; ++i) r += C_(c[i], i + 2);
    return r;
  }

  // The p points of the subset of colex rank r, ascending.
  void Unrank(std::uint64_t r, std::uint8_t* subset) const {
    const BinomialTable& C = C_;
    int n = v_ - 1;
    for (int i = p_; i >= 1; --i) {
      while (C(n, i) > r) --n;
      subset[i - 1] = static_cast<std::uint8_t>(n);
      r -= C(n, i);
      --n;
    }
  }

  // A column holding t - 1 points of the subset, at random: S is uncovered, so each
  // such column holds exactly one (t - 1)-subset of S and is listed once among the
  // holders of those subsets. When there is none, one of the columns holding the most
  // points of S.
  std::uint32_t PickColumn(const std::uint8_t* subset, const PointMask& mask);

  // fn(rank) for the (t - 1)-subsets of the column's points that hold the point x, or
  // for all of them when x < 0.
  template <class Fn>
  void ForEachHeldSubset(const Column& col, int x, Fn&& fn) {
    if (x < 0) {
      ForEachSubset(k_, t_ - 1, [&](const int* si) {
        std::array<std::uint8_t, 5> r{};
        for (int j = 0; j < t_ - 1; ++j) r[j] = col.pts[si[j]];
        fn(static_cast<std::uint32_t>(Rank(r.data(), t_ - 1)));
      });
      return;
    }
    // The (t - 1)-subsets holding x: x with t - 2 of the others.
    std::array<std::uint8_t, kMaxColumnSize> rest{};
    int nRest = 0;
    for (int i = 0; i < k_; ++i) {
      if (col.pts[i] != x) rest[nRest++] = col.pts[i];
    }
    const std::uint8_t px = static_cast<std::uint8_t>(x);
    ForEachSubset(nRest, t_ - 2, [&](const int* si) {
      std::array<std::uint8_t, 5> q{}, r{};
      for (int j = 0; j < t_ - 2; ++j) q[j] = rest[si[j]];
      Merge(q.data(), t_ - 2, &px, 1, r.data());
      fn(static_cast<std::uint32_t>(Rank(r.data(), t_ - 1)));
    });
  }

  // For a column changing point x into y: fn(lost, gained) for every subset that the
  // column covers before and not after (lost, holding x) paired with the one it covers
  // after and not before (gained: the same with y in place of x). These are the
  // subsets meeting the rest of the column in exactly t - 1 points.
  template <class Fn>
  void ForEachMoveSubset(const Column& col, int x, int y, Fn&& fn) {
    std::array<std::uint8_t, kMaxColumnSize> rest{};
    int nRest = 0;
    for (int i = 0; i < k_; ++i) {
      if (col.pts[i] != x) rest[nRest++] = col.pts[i];
    }
    std::array<std::uint8_t, kMaxPoints> outside;  // filled up to nOutside
    int nOutside = 0;
    if (p_ > t_) {
      for (int a = 0; a < v_; ++a) {
        if (!col.mask.Has(a) && a != y) outside[nOutside++] = static_cast<std::uint8_t>(a);
      }
    }
    ForEachSubset(nRest, t_ - 1, [&](const int* si) {
      std::array<std::uint8_t, 5> s;
      for (int i = 0; i < t_ - 1; ++i) s[i] = rest[si[i]];
      if (p_ == t_) {
        fn(static_cast<std::uint32_t>(RankWith(s.data(), t_ - 1, x)),
           static_cast<std::uint32_t>(RankWith(s.data(), t_ - 1, y)));
        work_ += pairUnits_;
        return;
      }
      ForEachSubset(nOutside, p_ - t_, [&](const int* qi) {
        std::array<std::uint8_t, 5> q, sq;
        for (int i = 0; i < p_ - t_; ++i) q[i] = outside[qi[i]];
        const int n = Merge(s.data(), t_ - 1, q.data(), p_ - t_, sq.data());
        fn(static_cast<std::uint32_t>(RankWith(sq.data(), n, x)),
           static_cast<std::uint32_t>(RankWith(sq.data(), n, y)));
        work_ += pairUnits_;
      });
    });
  }

  // fn(rank) for every subset with at least t points in the column.
  template <class Fn>
  void ForEachCovered(const Column& col, Fn&& fn) {
    std::array<std::uint8_t, kMaxPoints> outside{};
    int nOutside = 0;
    for (int a = 0; a < v_; ++a) {
      if (!col.mask.Has(a)) outside[nOutside++] = static_cast<std::uint8_t>(a);
    }
    for (int i = t_; i <= std::min(k_, p_); ++i) {
      ForEachSubset(k_, i, [&](const int* ai) {
        std::array<std::uint8_t, 5> a{};
        for (int j = 0; j < i; ++j) a[j] = col.pts[ai[j]];
        ForEachSubset(nOutside, p_ - i, [&](const int* qi) {
          std::array<std::uint8_t, 5> q{}, all{};
          for (int j = 0; j < p_ - i; ++j) q[j] = outside[qi[j]];
          Merge(a.data(), i, q.data(), p_ - i, all.data());
          fn(static_cast<std::uint32_t>(Rank(all.data(), p_)));
          work_ += 4;
        });
      });
    }
  }

  // No column: every subset uncovered, no holders.
  void ClearDesign();

  void AddColumn(const std::uint8_t* pts);

  static void Unlist(std::vector<std::uint32_t>& list, std::uint32_t value);

  // Drops the column whose loss uncovers the fewest subsets (the first such); with
  // p > t, where counting that costs a pass over many subsets per column, a column
  // chosen by the generator.
  void DropColumn();

  void Apply(std::uint32_t ci, int x, int y);

  // The start: the greedy design, or with p = t the design of the constructions
  // (cover_constructions.hpp) when it has fewer columns. False when cancelled.
  bool Start();

  // The greedy design: the uncovered subsets in rank order; for each, a column with t
  // of its points, filled point by point (the lowest point among those that cover the
  // most t-subsets not yet in any column). False when cancelled.
  bool GreedyFill();

  const int v_, k_, t_, p_;
  const BinomialTable& C_ = Binomials();
  const double seconds_;
  const bool safetyClock_;
  // Whether a move weighs every point its column could give up (see Step): in the
  // second and fourth cycles, with p = t and columns of up to five points.
  bool bestPoint_ = false;
  const double budget_ = seconds_ > 0 ? seconds_* kWorkUnitsPerSecond : 0;  // work units
  Generator rng_;
  const std::function<void(const CoverProgress&)>& progress_;
  const std::atomic<bool>* cancel_;
  std::vector<std::uint16_t> count_;   // columns covering each subset, by rank
  std::vector<std::uint64_t> listed_;  // bit per subset: in list_
  std::vector<std::uint32_t> list_;    // uncovered subsets, and some covered since
  std::uint64_t uncovered_ = 0;
  std::vector<Column> cols_;
  std::vector<std::vector<std::uint32_t>> holders_;  // by (t - 1)-subset rank: the columns holding it
  double work_ = 0;
  CoverResult result_;
  std::chrono::steady_clock::time_point start_;
  std::vector<std::uint32_t> candidates_;              // scratch of PickColumn
  std::int64_t deltaUnit_ = 1;                         // see Accept
  double pairUnits_ = 8;                               // the work of reading the cover of a lost and a gained subset
  std::array<std::uint32_t, kMaxDelta + 1> accept_{};  // by d: q^d in fixed point
};

}  // namespace sortilux::sistemi::search
