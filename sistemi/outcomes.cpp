/*
 * Builds, for a sistema, the table of how many of its columns win each sorte as a function of how
 * many of its numbers come out on one wheel. An integral gets its counts from a closed sum of
 * binomials. A reduced or filtered system is mapped onto the points 0..v-1 and walked over every
 * way m points can come out, keeping the fewest and the most winning columns. Rows whose number of
 * ways, or whose walk cost for a filtered system, passes the limits in outcomes.hpp are emitted
 * without counts.
 */
#include "sistemi/outcomes.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "sistemi/combinations.hpp"
#include "stats/lotto_odds.hpp"

namespace sortilux::sistemi {

namespace {

// Every way m of the v points come out, by a walk that adds one point at a time: the
// hits of each column and how many columns have each number of hits follow the walk,
// so a way costs only the columns that hold its last point.
class OutcomeWalk {
 public:
  // byPoint_ lists, for each point, the columns that hold it, so adding or removing a point
  // touches only those columns. All columns start in histogram_[0] with no hits.
  OutcomeWalk(int v, int k, const std::vector<std::vector<int>>& columns) : v_(v), k_(k), byPoint_(v) {
    hits_.assign(columns.size(), 0);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      for (const int point : columns[c]) byPoint_[point].push_back(static_cast<std::uint32_t>(c));
    }
    histogram_[0] = static_cast<std::int64_t>(columns.size());
  }

  // least[j], most[j] for j = 1..min(m, k).
  void Run(int m, std::array<std::int64_t, 6>& least, std::array<std::int64_t, 6>& most) {
    m_ = m;
    least_ = &least;
    most_ = &most;
    // Starting least at the largest value lets the first complete way set it. Only entries
    // 1..min(m, k) are read afterwards.
    least.fill(std::numeric_limits<std::int64_t>::max());
    most.fill(0);
    Walk(0, 0);
  }

 private:
  // step is +1 when a point joins the way and -1 when it leaves. Each affected column moves from
  // one histogram bucket to the next, so the histogram always matches hits_.
  void Add(int point, int step) {
    for (const std::uint32_t c : byPoint_[point]) {
      --histogram_[hits_[c]];
      hits_[c] = static_cast<std::uint8_t>(hits_[c] + step);
      ++histogram_[hits_[c]];
    }
  }

  void Walk(int depth, int from) {
    if (depth == m_) {
      std::int64_t atLeast = 0;
      // Summing the buckets from the top down turns "exactly j hits" into "at least j hits". For
      // example, buckets 3, 2 and 1 holding 1, 4 and 10 columns give 1, 5 and 15.
      for (int j = std::min(m_, k_); j >= 1; --j) {
        atLeast += histogram_[j];
        (*least_)[j] = std::min((*least_)[j], atLeast);
        (*most_)[j] = std::max((*most_)[j], atLeast);
      }
      // hits above min(m, k) cannot occur.
      return;
    }
    // The upper bound leaves enough later points to fill the remaining m - depth places, so every
    // way is generated once, in ascending order.
    for (int point = from; point <= v_ - (m_ - depth); ++point) {
      Add(point, 1);
      Walk(depth + 1, point + 1);
      Add(point, -1);
    }
  }

  int v_, k_, m_ = 0;
  std::vector<std::vector<std::uint32_t>> byPoint_;
  std::vector<std::uint8_t> hits_;
  std::array<std::int64_t, kMaxColumnSize + 1> histogram_{};
  std::array<std::int64_t, 6>* least_ = nullptr;
  std::array<std::int64_t, 6>* most_ = nullptr;
};

}  // namespace

std::vector<OutcomeRow> ComputeOutcomes(const Sistema& sistema) {
  std::vector<OutcomeRow> rows;
  const int v = static_cast<int>(sistema.numbers.size());
  const int k = sistema.size;
  const BinomialTable& C = Binomials();

  // The columns as points 0..v-1.
  std::vector<std::vector<int>> points;
  std::unique_ptr<OutcomeWalk> walk;
  if (!sistema.full) {
    points.reserve(sistema.columns.size());
    for (const auto& column : sistema.columns) {
      std::vector<int> c;
      for (const int n : column) {
        // The binary search gives each number's index among the ascending numbers, which is the
        // point it stands for.
        c.push_back(static_cast<int>(std::lower_bound(sistema.numbers.begin(), sistema.numbers.end(), n) -
                                     sistema.numbers.begin()));
      }
      points.push_back(std::move(c));
    }
    walk = std::make_unique<OutcomeWalk>(v, k, points);
  }

  for (int m = 0; m <= std::min(5, v); ++m) {
    const double chance = odds::ChanceOfExactly(v, m);
    if (m == 0) {
      rows.push_back({0, chance, 0, 0, 0});
      continue;
    }
    const int top = std::min(m, k);
    std::array<std::int64_t, 6> least{}, most{};
    bool computed = true;
    // Ways times the average number of columns per point (columns × k / v). For example, C(10, 3)
    // = 120 ways with 100 columns of 5 gives 120 × 100 × 5 / 10 = 6,000.
    const double work = static_cast<double>(C(v, m)) * static_cast<double>(sistema.columns.size()) * k / v;
    if (C(v, m) > kMaxOutcomeWays || (sistema.filtered && work > kMaxFilteredOutcomeWork)) {
      computed = false;
    } else if (sistema.full) {
      for (int j = 1; j <= top; ++j) {
        std::uint64_t ways = 0;
        // The columns holding exactly i of the m numbers, summed for i ≥ j. For v = 6, k = 3, m =
        // 2, j = 1: C(2,1)C(4,2) + C(2,2)C(4,1) = 12 + 4 = 16 of the 20 columns.
        for (int i = j; i <= top; ++i) ways += C(m, i) * C(v - m, k - i);
        least[j] = most[j] = static_cast<std::int64_t>(ways);
      }
    } else {
      walk->Run(m, least, most);
    }
    for (int j = 1; j <= top; ++j) {
      OutcomeRow row{m, chance, j, std::nullopt, std::nullopt};
      if (computed) {
        row.least = least[j];
        row.most = most[j];
      }
      rows.push_back(row);
    }
  }
  return rows;
}

}  // namespace sortilux::sistemi
