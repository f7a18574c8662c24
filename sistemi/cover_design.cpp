// The design as it changes: the greedy start, and a column added, dropped or moved
// with the cover counts and the lists of holders kept right.
#include <algorithm>

#include "sistemi/cover_constructions.hpp"
#include "sistemi/cover_search_state.hpp"

namespace sortilux::sistemi::search {

// Every p-subset starts uncovered, so uncovered_ is C(v, p) and AddColumn lowers it as counts
// leave 0; holders_ gets one empty list per (t - 1)-subset.
void Search::ClearDesign() {
  cols_.clear();
  count_.assign(Binomials()(v_, p_), 0);
  holders_.assign(Binomials()(v_, t_ - 1), {});
  uncovered_ = count_.size();
}

void Search::AddColumn(const std::uint8_t* pts) {
  Column col;
  std::copy(pts, pts + k_, col.pts.begin());
  std::sort(col.pts.begin(), col.pts.begin() + k_);
  for (int i = 0; i < k_; ++i) col.mask.Set(col.pts[i]);
  // The index the column will have, taken before the push so holders_ and cols_ agree; list_ is
  // not touched, since PickUncovered drops covered entries as it meets them.
  const auto ci = static_cast<std::uint32_t>(cols_.size());
  ForEachHeldSubset(col, -1, [&](std::uint32_t r) { holders_[r].push_back(ci); });
  ForEachCovered(col, [&](std::uint32_t r) {
    if (count_[r]++ == 0) --uncovered_;
  });
  cols_.push_back(col);
}

// Moves the last entry into value's place, so the order is lost; value must be present, as the
// result of find is written through.
void Search::Unlist(std::vector<std::uint32_t>& list, std::uint32_t value) {
  *std::find(list.begin(), list.end(), value) = list.back();
  list.pop_back();
}

void Search::DropColumn() {
  std::uint32_t drop = 0;
  std::uint64_t fewest = std::numeric_limits<std::uint64_t>::max();
  if (p_ > t_) drop = rng_.Below(static_cast<std::uint32_t>(cols_.size()));
  // With p = t each column counts the subsets it alone covers (count 1), and the strict < keeps
  // the first with the fewest; with p > t the loop never runs and the drawn column stands.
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
  // The last column fills the freed slot and its holder entries are renamed; e.g. with five
  // columns and drop = 1, column 4 becomes column 1.
  if (drop != last) {
    cols_[drop] = cols_[last];
    ForEachHeldSubset(cols_[drop], -1, [&](std::uint32_t r) {
      *std::find(holders_[r].begin(), holders_[r].end(), last) = drop;
    });
  }
  cols_.pop_back();
}

void Search::Apply(std::uint32_t ci, int x, int y) {
  Column& col = cols_[ci];
  // Column ci trades x (in it) for y (not in it); the held subsets with x lose ci, the work
  // counting the lists Unlist scans, and the counts change before the points do, since
  // ForEachMoveSubset reads the column while it still holds x.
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

bool Search::Start() {
  if (!GreedyFill()) return false;
  // The constructions apply only with p = t, and replace the greedy design only when strictly
  // smaller, rebuilt from an empty design.
  if (p_ != t_) return true;
  const std::vector<std::vector<int>> known = KnownDesign(v_, k_, t_);
  if (known.empty() || known.size() >= cols_.size()) return true;
  ClearDesign();
  for (const std::vector<int>& block : known) {
    std::array<std::uint8_t, kMaxColumnSize> pts{};
    std::copy(block.begin(), block.end(), pts.begin());
    AddColumn(pts.data());
  }
  return true;
}

bool Search::GreedyFill() {
  const BinomialTable& C = Binomials();
  // Marks, by rank among t-subsets, those inside a column added so far, to score the points a new
  // column could take.
  std::vector<std::uint8_t> tCovered(C(v_, t_), 0);
  auto addColumn = [&](const std::uint8_t* pts) {  // ascending
    ForEachSubset(k_, t_, [&](const int* si) {
      std::array<std::uint8_t, 5> s{};
      for (int i = 0; i < t_; ++i) s[i] = pts[si[i]];
      tCovered[Rank(s.data(), t_)] = 1;
    });
    AddColumn(pts);
  };
  const std::uint64_t subsets = count_.size();
  std::array<std::uint8_t, kMaxColumnSize> col{};
  std::array<std::uint8_t, 5> subset{};
  for (std::uint64_t r = 0; r < subsets; ++r) {
    if (count_[r] != 0) continue;
    if (cols_.size() >= static_cast<std::size_t>(kMaxDesignColumns)) {
      throw DesignTooLarge("il sistema ridotto supererebbe le 65.535 colonne");
    }
    // Cancelled here, the design stays partial and Run reports the search cancelled.
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) return false;
    ColexUnrank(r, p_, subset.data());
    // The column starts from t points of the still uncovered subset, so it covers that subset.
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
      // A candidate's gain is the t-subsets it makes with t - 1 chosen points that no column holds
      // yet; e.g. t = 2 with {3, 7} chosen, y = 5 scores {3, 5} and {5, 7}. The strict > keeps the
      // lowest y among equals.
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
    addColumn(col.data());
  }
  return true;
}

}  // namespace sortilux::sistemi::search
