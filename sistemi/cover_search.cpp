#include "sistemi/cover_search.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include "sistemi/combinations.hpp"

namespace sortilux::sistemi {

namespace {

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
  while (true) {
    fn(idx.data());
    int i = m - 1;
    while (i >= 0 && idx[i] == n - m + i) --i;
    if (i < 0) return;
    ++idx[i];
    for (int j = i + 1; j < m; ++j) idx[j] = idx[j - 1] + 1;
  }
}

class Search {
 public:
  Search(const CoverSettings& s, const std::function<void(const CoverProgress&)>& progress,
         const std::atomic<bool>* cancel)
      : v_(s.v), k_(s.k), t_(s.t), p_(s.p), seconds_(s.seconds), rng_(s.seed), progress_(progress),
        cancel_(cancel) {
    const std::uint64_t subsets = Binomials()(v_, p_);
    count_.assign(subsets, 0);
    listed_.assign((subsets + 63) / 64, 0);
    uncovered_ = subsets;
    holders_.resize(Binomials()(v_, t_ - 1));
    pairUnits_ = subsets > kCachedSubsets ? 16 : 8;
    deltaUnit_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(Binomials()(v_ - k_ - 1, p_ - t_)) / 4);
    result_.lowerBound = static_cast<int>(std::min<std::uint64_t>(CoverLowerBound(v_, k_, t_, p_), kMaxDesignColumns + 1));
    start_ = std::chrono::steady_clock::now();
  }

  CoverResult Run() {
    if (!Greedy()) {
      result_.cancelled = true;
      return result_;
    }
    result_.greedySize = static_cast<int>(cols_.size());
    KeepBest();
    const double budget = budget_;
    const double wallLimit = seconds_ * kWallClockSafety + kWallClockGraceSeconds;
    const double stageWork = budget / (kCycles * kStages);
    double nextReport = budget / 50;
    double nextStage = stageWork;
    int stage = 0;
    std::uint64_t q = kStart;
    SetAcceptance(q);

    while (budget > 0 && !result_.reachedBound) {
      if (uncovered_ == 0) {
        KeepBest();
        if (result_.reachedBound) break;
        DropColumn();
        continue;
      }
      if (work_ >= budget) break;
      if ((result_.steps & 255) == 0) {
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
          result_.cancelled = true;
          break;
        }
        if (Elapsed() > wallLimit) {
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
        if (++stage % kStages == 0) {
          q = kStart;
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

 private:
  // The move of the paper: a random uncovered subset, a random column holding t - 1 of
  // its points, one of the column's other points changed into one of the subset's
  // missing ones; the change in the number of uncovered subsets decides by the
  // Metropolis rule.
  void Step() {
    std::array<std::uint8_t, 5> subset{};
    PointMask subsetMask;
    PickUncovered(subset.data(), subsetMask);
    const std::uint32_t ci = PickColumn(subset.data(), subsetMask);
    const Column& col = cols_[ci];
    std::array<std::uint8_t, kMaxColumnSize> out{};
    int nOut = 0;
    for (int i = 0; i < k_; ++i) {
      if (!subsetMask.Has(col.pts[i])) out[nOut++] = col.pts[i];
    }
    std::array<std::uint8_t, 5> in{};
    int nIn = 0;
    for (int i = 0; i < p_; ++i) {
      if (!col.mask.Has(subset[i])) in[nIn++] = subset[i];
    }
    const int x = out[rng_.Below(nOut)];
    const int y = in[rng_.Below(nIn)];
    std::int64_t delta = 0;
    ForEachMoveSubset(col, x, y, [&](std::uint32_t lost, std::uint32_t gained) {
      delta += (count_[lost] == 1) - (count_[gained] == 0);
    });
    if (Accept(delta)) Apply(ci, x, y);
  }

  // With p > t a move changes many p-subsets for each t-subset that its column gains
  // or loses (C(v - k - 1, p - t) of them, less those covered elsewhere), so the
  // temperature is reckoned in units of deltaUnit_, a quarter of that count (a part of
  // one counts as one); with p = t the unit is one subset.
  bool Accept(std::int64_t delta) {
    if (delta <= 0) return true;
    const std::int64_t units = (delta + deltaUnit_ - 1) / deltaUnit_;
    return units <= kMaxDelta && rng_.Bits32() < accept_[static_cast<std::size_t>(units)];
  }

  double Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  void Report(double done) {
    if (progress_) progress_({static_cast<int>(result_.columns.size()), result_.lowerBound, done});
  }

  void SetAcceptance(std::uint64_t q) {
    std::uint64_t a = kOne;
    for (int d = 1; d <= kMaxDelta; ++d) {
      a = (a * q) >> 32;
      accept_[static_cast<std::size_t>(d)] = static_cast<std::uint32_t>(std::min<std::uint64_t>(a, 0xFFFFFFFFULL));
    }
  }

  void KeepBest() {
    result_.columns.clear();
    for (const Column& c : cols_) result_.columns.emplace_back(c.pts.begin(), c.pts.begin() + k_);
    result_.secondsToBest = Elapsed();
    result_.reachedBound = static_cast<int>(cols_.size()) <= result_.lowerBound;
    Report(budget_ > 0 ? std::min(1.0, work_ / budget_) : 0);
  }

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
  void PickUncovered(std::uint8_t* subset, PointMask& mask) {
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
  std::uint32_t PickColumn(const std::uint8_t* subset, const PointMask& mask) {
    std::array<std::uint32_t, 16> ranks{};
    std::uint64_t total = 0;
    int n = 0;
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
        fn(static_cast<std::uint32_t>(RankWith(sq.data(), n, x)), static_cast<std::uint32_t>(RankWith(sq.data(), n, y)));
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

  void AddColumn(const std::uint8_t* pts) {
    Column col;
    std::copy(pts, pts + k_, col.pts.begin());
    std::sort(col.pts.begin(), col.pts.begin() + k_);
    for (int i = 0; i < k_; ++i) col.mask.Set(col.pts[i]);
    const auto ci = static_cast<std::uint32_t>(cols_.size());
    ForEachHeldSubset(col, -1, [&](std::uint32_t r) { holders_[r].push_back(ci); });
    ForEachCovered(col, [&](std::uint32_t r) {
      if (count_[r]++ == 0) --uncovered_;
    });
    cols_.push_back(col);
  }

  static void Unlist(std::vector<std::uint32_t>& list, std::uint32_t value) {
    *std::find(list.begin(), list.end(), value) = list.back();
    list.pop_back();
  }

  // Drops the column whose loss uncovers the fewest subsets (the first such); with
  // p > t, where counting that costs a pass over many subsets per column, a column
  // chosen by the generator.
  void DropColumn() {
    std::uint32_t drop = 0;
    std::uint64_t fewest = std::numeric_limits<std::uint64_t>::max();
    if (p_ > t_) drop = rng_.Below(static_cast<std::uint32_t>(cols_.size()));
    for (std::uint32_t ci = 0; p_ == t_ && ci < cols_.size(); ++ci) {
      std::uint64_t alone = 0;
      ForEachCovered(cols_[ci], [&](std::uint32_t r) { alone += count_[r] == 1; });
      if (alone < fewest) {
        fewest = alone;
        drop = ci;
      }
    }
    ForEachCovered(cols_[drop], [&](std::uint32_t r) {
      if (--count_[r] == 0) Uncover(r);
    });
    ForEachHeldSubset(cols_[drop], -1, [&](std::uint32_t r) { Unlist(holders_[r], drop); });
    const auto last = static_cast<std::uint32_t>(cols_.size() - 1);
    if (drop != last) {
      cols_[drop] = cols_[last];
      ForEachHeldSubset(cols_[drop], -1, [&](std::uint32_t r) {
        *std::find(holders_[r].begin(), holders_[r].end(), last) = drop;
      });
    }
    cols_.pop_back();
  }

  void Apply(std::uint32_t ci, int x, int y) {
    Column& col = cols_[ci];
    ForEachHeldSubset(col, x, [&](std::uint32_t r) {
      work_ += holders_[r].size();
      Unlist(holders_[r], ci);
    });
    ForEachMoveSubset(col, x, y, [&](std::uint32_t lost, std::uint32_t gained) {
      if (--count_[lost] == 0) Uncover(lost);
      if (count_[gained]++ == 0) --uncovered_;
    });
    int at = 0;
    while (col.pts[at] != x) ++at;
    col.pts[at] = static_cast<std::uint8_t>(y);
    std::sort(col.pts.begin(), col.pts.begin() + k_);
    col.mask.Clear(x);
    col.mask.Set(y);
    ForEachHeldSubset(col, y, [&](std::uint32_t r) { holders_[r].push_back(ci); });
  }

  // The greedy start: the uncovered subsets in rank order; for each, a column with t
  // of its points, filled point by point (the lowest point among those that cover the
  // most t-subsets not yet in any column). False when cancelled.
  bool Greedy() {
    const BinomialTable& C = Binomials();
    std::vector<std::uint8_t> tCovered(C(v_, t_), 0);
    const std::uint64_t subsets = count_.size();
    std::array<std::uint8_t, kMaxColumnSize> col{};
    std::array<std::uint8_t, 5> subset{};
    for (std::uint64_t r = 0; r < subsets; ++r) {
      if (count_[r] != 0) continue;
      if (cols_.size() >= static_cast<std::size_t>(kMaxDesignColumns)) {
        throw DesignTooLarge("il sistema ridotto supererebbe le 65.535 colonne");
      }
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) return false;
      ColexUnrank(r, p_, subset.data());
      int n = t_;
      std::copy(subset.begin(), subset.begin() + t_, col.begin());
      PointMask in;
      for (int i = 0; i < n; ++i) in.Set(col[i]);
      while (n < k_) {
        int best = -1;
        std::int64_t bestGain = -1;
        std::array<std::uint8_t, kMaxColumnSize> sorted{};
        std::copy(col.begin(), col.begin() + n, sorted.begin());
        std::sort(sorted.begin(), sorted.begin() + n);
        for (int y = 0; y < v_; ++y) {
          if (in.Has(y)) continue;
          std::int64_t gain = 0;
          const std::uint8_t py = static_cast<std::uint8_t>(y);
          ForEachSubset(n, t_ - 1, [&](const int* si) {
            std::array<std::uint8_t, 5> s{}, all{};
            for (int i = 0; i < t_ - 1; ++i) s[i] = sorted[si[i]];
            Merge(s.data(), t_ - 1, &py, 1, all.data());
            gain += tCovered[Rank(all.data(), t_)] == 0;
          });
          if (gain > bestGain) {
            bestGain = gain;
            best = y;
          }
        }
        col[n++] = static_cast<std::uint8_t>(best);
        in.Set(best);
      }
      std::sort(col.begin(), col.begin() + k_);
      ForEachSubset(k_, t_, [&](const int* si) {
        std::array<std::uint8_t, 5> s{};
        for (int i = 0; i < t_; ++i) s[i] = col[si[i]];
        tCovered[Rank(s.data(), t_)] = 1;
      });
      AddColumn(col.data());
    }
    return true;
  }

  const int v_, k_, t_, p_;
  const BinomialTable& C_ = Binomials();
  const double seconds_;
  const double budget_ = seconds_ > 0 ? seconds_ * kWorkUnitsPerSecond : 0;  // work units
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
  std::vector<std::uint32_t> candidates_;            // scratch of PickColumn
  std::int64_t deltaUnit_ = 1;  // see Accept
  double pairUnits_ = 8;        // the work of reading the cover of a lost and a gained subset
  std::array<std::uint32_t, kMaxDelta + 1> accept_{};  // by d: q^d in fixed point
};

}  // namespace

std::uint64_t SchoenheimBound(int v, int k, int t) {
  constexpr std::uint64_t kCap = std::uint64_t{1} << 62;
  std::uint64_t bound = 1;
  for (int i = t - 1; i >= 0; --i) {
    const std::uint64_t n = static_cast<std::uint64_t>(v - i), m = static_cast<std::uint64_t>(k - i);
    if (bound > kCap / n) return kCap;
    bound = (n * bound + m - 1) / m;
  }
  return bound;
}

std::uint64_t CoverLowerBound(int v, int k, int t, int p) {
  if (p == t) return SchoenheimBound(v, k, t);
  return std::max<std::uint64_t>(1, static_cast<std::uint64_t>((v - p + t + k - 1) / k));
}

CoverResult SearchCover(const CoverSettings& settings, const std::function<void(const CoverProgress&)>& progress,
                        const std::atomic<bool>* cancel) {
  Search search(settings, progress, cancel);
  return search.Run();
}

}  // namespace sortilux::sistemi
