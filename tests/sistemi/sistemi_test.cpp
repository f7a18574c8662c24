// The sistemi core on cases small enough to count by hand: the bound, the proof, the
// search, the relabelling, the requests refused and the outcome table.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sistemi/combinations.hpp"
#include "sistemi/cover_constructions.hpp"
#include "sistemi/cover_proof.hpp"
#include "sistemi/cover_search.hpp"
#include "sistemi/cover_steiner.hpp"
#include "sistemi/outcomes.hpp"
#include "sistemi/sistema.hpp"
#include "stats/lotto_odds.hpp"

using namespace sortilux;
using namespace sortilux::sistemi;

namespace {

using Columns = std::vector<std::vector<int>>;

// Whether every p-subset of the numbers has t of them in one column, by brute force
// over bitmasks (small v only).
bool HoldsByBruteForce(const std::vector<int>& numbers, int t, int p, const Columns& columns) {
  const int v = static_cast<int>(numbers.size());
  for (unsigned mask = 0; mask < (1u << v); ++mask) {
    if (__builtin_popcount(mask) != p) continue;
    bool covered = false;
    for (const auto& column : columns) {
      int common = 0;
      for (int i = 0; i < v; ++i) {
        if ((mask >> i) & 1u) common += std::count(column.begin(), column.end(), numbers[i]) > 0;
      }
      covered = covered || common >= t;
    }
    if (!covered) return false;
  }
  return true;
}

TEST(SchoenheimBound, KnownValues) {
  struct Case {
    int v, k, t;
    std::uint64_t bound;
  };
  for (const Case& c : {Case{10, 5, 2, 6}, {13, 4, 2, 13}, {20, 3, 2, 67}, {8, 4, 3, 14}, {90, 5, 2, 414},
                        {7, 3, 2, 7}, {12, 6, 1, 2}, {13, 6, 1, 3}, {6, 3, 3, 20}}) {
    EXPECT_EQ(SchoenheimBound(c.v, c.k, c.t), c.bound) << c.v << "," << c.k << "," << c.t;
  }
  // A lotto design: two columns of five hold two of any three of ten numbers, one
  // cannot.
  EXPECT_EQ(CoverLowerBound(10, 5, 2, 3), 2u);
  EXPECT_EQ(CoverLowerBound(10, 5, 2, 2), 6u);
}

TEST(CheckGuarantee, FindsWhatNoColumnCovers) {
  const Columns fano = {{0, 1, 2}, {0, 3, 4}, {0, 5, 6}, {1, 3, 5}, {1, 4, 6}, {2, 3, 6}, {2, 4, 5}};
  EXPECT_TRUE(CheckGuarantee(7, 2, 2, fano).holds);
  Columns missing = fano;
  missing.erase(missing.begin() + 3);  // {1, 3, 5}: the pairs 1-3, 1-5, 3-5 are lost
  const GuaranteeCheck failed = CheckGuarantee(7, 2, 2, missing);
  EXPECT_FALSE(failed.holds);
  EXPECT_EQ(failed.uncovered, (std::vector<int>{1, 3}));  // the first in colex order

  // Ten numbers in two cinquine: any three have two in one column; any four need not
  // have three.
  const Columns halves = {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}};
  EXPECT_TRUE(CheckGuarantee(10, 2, 3, halves).holds);
  EXPECT_FALSE(CheckGuarantee(10, 3, 4, halves).holds);
  EXPECT_TRUE(CheckGuarantee(10, 3, 5, halves).holds);
  // A point outside the numbers, or twice in a column, is never a proof.
  EXPECT_FALSE(CheckGuarantee(4, 1, 1, {{0, 1, 2, 4}}).holds);
  EXPECT_FALSE(CheckGuarantee(4, 1, 1, {{0, 1, 2, 3, 3}}).holds);
  EXPECT_TRUE(CheckGuarantee(4, 1, 1, {{0, 1, 2, 3}}).holds);
}

// The last p-subset in colex order is checked like the others: 5 6 is the last pair of
// 0..6, and 4 5 6 the last triple.
TEST(CheckGuarantee, TheLastSubsetIsCheckedToo) {
  Columns pairs;
  for (int b = 1; b < 7; ++b) {
    for (int a = 0; a < b; ++a) pairs.push_back({a, b});
  }
  ASSERT_EQ(pairs.size(), 21u);
  EXPECT_TRUE(CheckGuarantee(7, 2, 2, pairs).holds);
  Columns allButLast(pairs.begin(), pairs.end() - 1);  // colex order: {5, 6} is the last
  ASSERT_EQ(allButLast.size(), 20u);
  const GuaranteeCheck noLastPair = CheckGuarantee(7, 2, 2, allButLast);
  EXPECT_FALSE(noLastPair.holds);
  EXPECT_EQ(noLastPair.uncovered, (std::vector<int>{5, 6}));
  // Ambo if three come out: without the three pairs inside 4 5 6, only that triple has
  // no pair in a column.
  Columns noPairOfLastTriple;
  for (const auto& pair : pairs) {
    if (pair[0] < 4) noPairOfLastTriple.push_back(pair);
  }
  const GuaranteeCheck noLastTriple = CheckGuarantee(7, 2, 3, noPairOfLastTriple);
  EXPECT_FALSE(noLastTriple.holds);
  EXPECT_EQ(noLastTriple.uncovered, (std::vector<int>{4, 5, 6}));
  noPairOfLastTriple.push_back({4, 6});
  EXPECT_TRUE(CheckGuarantee(7, 2, 3, noPairOfLastTriple).holds);
}

// A design that fails its proof never becomes a system.
TEST(BuildSistema, RefusesADesignThatFailsTheProof) {
  const SistemaRequest request{{10, 20, 30, 40, 50, 60, 70}, 2, 2, 2, false, 0, 1};
  Columns pairs;
  for (int b = 1; b < 7; ++b) {
    for (int a = 0; a < b; ++a) pairs.push_back({a, b});
  }
  const Sistema whole = ProvenSistema(request, pairs);
  EXPECT_TRUE(whole.verified);
  EXPECT_EQ(whole.columns.front(), (std::vector<int>{10, 20}));
  pairs.pop_back();
  try {
    ProvenSistema(request, pairs);
    ADD_FAILURE() << "a design without the pair 60 70 was accepted";
  } catch (const ProofFailed& e) {
    EXPECT_NE(std::string(e.what()).find("60 70"), std::string::npos) << e.what();
  }
}

TEST(CheckGuarantee, AgreesWithBruteForceOnRandomColumns) {
  // Columns that cover most but not all: both checks must agree on each.
  std::uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  const std::vector<int> points = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int holds = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const int t = 1 + static_cast<int>(next() % 3);
    const int p = t + static_cast<int>(next() % (5 - t + 1));
    Columns columns;
    for (int c = 0; c < 9; ++c) {
      std::set<int> column;
      while (column.size() < 5) column.insert(static_cast<int>(next() % 11));
      columns.emplace_back(column.begin(), column.end());
    }
    const bool brute = HoldsByBruteForce(points, t, p, columns);
    EXPECT_EQ(CheckGuarantee(11, t, p, columns).holds, brute) << "trial " << trial;
    holds += brute;
  }
  EXPECT_GT(holds, 0);
  EXPECT_LT(holds, 60);
}

struct KnownOptimum {
  int v, k, t, p;
  std::size_t size;
};

class SearchReachesTheOptimum : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(SearchReachesTheOptimum, WithinItsBudget) {
  const KnownOptimum c = GetParam();
  const CoverResult r = SearchCover({c.v, c.k, c.t, c.p, 10, 1});
  EXPECT_EQ(r.columns.size(), c.size);
  EXPECT_TRUE(r.reachedBound);
  EXPECT_TRUE(CheckGuarantee(c.v, c.t, c.p, r.columns).holds);
  for (const auto& column : r.columns) EXPECT_EQ(column.size(), static_cast<std::size_t>(c.k));
}

INSTANTIATE_TEST_SUITE_P(Sistemi, SearchReachesTheOptimum,
                         ::testing::Values(KnownOptimum{10, 5, 2, 2, 6}, KnownOptimum{13, 4, 2, 2, 13},
                                           KnownOptimum{20, 3, 2, 2, 67}, KnownOptimum{8, 4, 3, 3, 14},
                                           KnownOptimum{10, 5, 2, 3, 2}, KnownOptimum{9, 9, 3, 3, 1},
                                           KnownOptimum{11, 3, 1, 1, 4}),
                         [](const ::testing::TestParamInfo<KnownOptimum>& info) {
                           const KnownOptimum& c = info.param;
                           return "v" + std::to_string(c.v) + "_k" + std::to_string(c.k) + "_t" + std::to_string(c.t) +
                                  "_p" + std::to_string(c.p) + "_size" + std::to_string(c.size);
                         });

// Each Steiner system holds every t-subset of its points in exactly one block, so
// C(v, t) / C(k, t) blocks, the Schönheim bound; and the search hands it over at once,
// proven.
TEST(KnownDesign, SteinerSystemsAtTheBound) {
  struct Case {
    int v, k, t;
    std::size_t blocks;
  };
  for (const Case c : {Case{25, 4, 2, 50}, {28, 4, 2, 63}, {21, 5, 2, 21}, {10, 4, 3, 30}, {20, 4, 3, 285},
                       {22, 4, 3, 385}, {26, 4, 3, 650}, {28, 4, 3, 819}, {17, 5, 3, 68}, {26, 5, 3, 260},
                       {26, 6, 3, 130}}) {
    const std::string which = std::to_string(c.v) + "," + std::to_string(c.k) + "," + std::to_string(c.t);
    const Columns design = SteinerSystem(c.v, c.k, c.t);
    EXPECT_EQ(design.size(), c.blocks) << which;
    EXPECT_EQ(SchoenheimBound(c.v, c.k, c.t), c.blocks) << which;
    std::map<std::vector<int>, int> held;
    for (const auto& block : design) {
      ASSERT_EQ(std::set<int>(block.begin(), block.end()).size(), static_cast<std::size_t>(c.k)) << which;
      ASSERT_TRUE(std::is_sorted(block.begin(), block.end())) << which;
      ASSERT_TRUE(block.front() >= 0 && block.back() < c.v) << which;
      std::vector<bool> pick(block.size(), false);
      std::fill(pick.begin(), pick.begin() + c.t, true);
      do {
        std::vector<int> subset;
        for (std::size_t i = 0; i < block.size(); ++i) {
          if (pick[i]) subset.push_back(block[i]);
        }
        ++held[subset];
      } while (std::prev_permutation(pick.begin(), pick.end()));
    }
    EXPECT_EQ(held.size(), Binomials()(c.v, c.t)) << which;
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](const auto& h) { return h.second == 1; })) << which;

    const CoverResult r = SearchCover({c.v, c.k, c.t, c.t, 10, 1});
    EXPECT_TRUE(r.reachedBound) << which;
    EXPECT_EQ(r.steps, 0u) << which;
    EXPECT_EQ(r.columns.size(), c.blocks) << which;
  }
}

// Every design the constructions give over the table's range and for the whole 90 is a
// cover (proven), of distinct points in range, never below the bound; the ones built
// from smaller designs reach the bound where the literature says they do, and the
// search starts from them.
TEST(KnownDesign, ConstructionsAreProvenCoversAndReachTheBoundWhereExpected) {
  for (int t = 2; t <= 3; ++t) {
    for (int k = 3; k <= 6; ++k) {
      for (int v = 6; v <= 30; ++v) {
        if (k >= v) continue;
        const std::string which = std::to_string(v) + "," + std::to_string(k) + "," + std::to_string(t);
        const Columns design = KnownDesign(v, k, t);
        if (design.empty()) continue;
        for (const auto& block : design) {
          ASSERT_EQ(std::set<int>(block.begin(), block.end()).size(), static_cast<std::size_t>(k)) << which;
          ASSERT_TRUE(std::is_sorted(block.begin(), block.end()) && block.front() >= 0 && block.back() < v) << which;
        }
        EXPECT_TRUE(CheckGuarantee(v, t, t, design).holds) << which;
        EXPECT_GE(design.size(), SchoenheimBound(v, k, t)) << which;
      }
    }
  }
  struct Case {
    int v, k, t;
    std::size_t blocks;
  };
  // One point added (21, 23, 27, 29 in quartine and 18, 27 in cinquine and sestine,
  // terno), doubling (24 in quartine, terno), a 4-GDD of type 6^5 (30 in quartine,
  // ambo): all at the bound.
  for (const Case c : {Case{21, 4, 3, 352}, {23, 4, 3, 466}, {27, 4, 3, 763}, {29, 4, 3, 950}, {18, 5, 3, 94},
                       {27, 5, 3, 319}, {27, 6, 3, 167}, {12, 4, 3, 57}, {24, 4, 3, 510}, {30, 4, 2, 75},
                       {20, 3, 2, 67}, {28, 3, 2, 131}}) {
    const std::string which = std::to_string(c.v) + "," + std::to_string(c.k) + "," + std::to_string(c.t);
    EXPECT_EQ(KnownDesign(c.v, c.k, c.t).size(), c.blocks) << which;
    EXPECT_EQ(SchoenheimBound(c.v, c.k, c.t), c.blocks) << which;
    const CoverResult r = SearchCover({c.v, c.k, c.t, c.t, 10, 1});
    EXPECT_TRUE(r.reachedBound && r.steps == 0 && r.columns.size() == c.blocks) << which;
  }
  // The whole 90 in cinquine, ambo: TD(5, 17) on 85 numbers with four at infinity in
  // each group (covered by the projective plane of order 4), then the 90th number joined
  // to 23 cinquine: 289 + 5 x 21 + 23 = 417 against the greedy 457: the search starts
  // from it.
  const Columns ninety = KnownDesign(90, 5, 2);
  EXPECT_EQ(ninety.size(), 417u);
  EXPECT_TRUE(CheckGuarantee(90, 2, 2, ninety).holds);
  EXPECT_EQ(SearchCover({90, 5, 2, 2, 0, 1}).columns.size(), 417u);
  const CoverResult searched = SearchCover({90, 5, 2, 2, 0.5, 1});
  EXPECT_EQ(searched.startSize, 417);
  EXPECT_LE(searched.columns.size(), 417u);
  EXPECT_TRUE(CheckGuarantee(90, 2, 2, searched.columns).holds);
}

TEST(SearchCover, SameSeedSameColumns) {
  // Far from its bound, so the whole budget is spent searching.
  const CoverSettings settings{20, 5, 3, 3, 0.3, 7};
  const CoverResult a = SearchCover(settings);
  const CoverResult b = SearchCover(settings);
  ASSERT_FALSE(a.reachedBound);
  EXPECT_EQ(a.columns, b.columns);
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_LT(a.columns.size(), static_cast<std::size_t>(a.startSize));
  bool differs = false;
  for (const std::uint64_t seed : {8u, 9u, 10u}) {
    CoverSettings other = settings;
    other.seed = seed;
    differs = differs || SearchCover(other).columns != a.columns;
  }
  EXPECT_TRUE(differs);
}

TEST(SearchCover, EveryKindOfGuaranteeIsProvenAndSmallerThanTheGreedyStart) {
  // Columns found through the (t - 1)-subsets they hold, for t from 2 to 4 and p from
  // t to 5: a column listed under the wrong subset, or left listed after a change or
  // a drop, shows up as a column with a repeated point or a design that fails its proof.
  struct Case {
    int v, k, t, p;
  };
  for (const Case c : {Case{16, 5, 2, 3}, {18, 5, 2, 4}, {14, 6, 3, 4}, {12, 5, 3, 5}, {13, 6, 4, 4}, {11, 5, 4, 5},
                       {20, 4, 2, 2}}) {
    const CoverResult r = SearchCover({c.v, c.k, c.t, c.p, 0.2, 3});
    const std::string which = std::to_string(c.v) + "," + std::to_string(c.k) + "," + std::to_string(c.t) + "," +
                              std::to_string(c.p);
    EXPECT_TRUE(CheckGuarantee(c.v, c.t, c.p, r.columns).holds) << which;
    EXPECT_LT(r.columns.size(), static_cast<std::size_t>(r.startSize)) << which;
    EXPECT_GE(r.columns.size(), static_cast<std::size_t>(r.lowerBound)) << which;
    for (const auto& column : r.columns) {
      EXPECT_EQ(std::set<int>(column.begin(), column.end()).size(), static_cast<std::size_t>(c.k)) << which;
      EXPECT_TRUE(std::all_of(column.begin(), column.end(), [&](int point) { return point >= 0 && point < c.v; }))
          << which;
    }
  }
}

// Each better design found is reported with the share of the budget done so far:
// the reports never go back.
TEST(SearchCover, ProgressNeverGoesBack) {
  std::vector<double> done;
  int bests = 0, last = 0;
  SearchCover({30, 5, 2, 2, 0.5, 1}, [&](const CoverProgress& p) {
    done.push_back(p.done);
    if (p.bestSize != last) ++bests;
    last = p.bestSize;
  });
  EXPECT_GT(bests, 2);
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
  EXPECT_EQ(done.back(), 1.0);
}

TEST(SearchCover, CancelKeepsTheBestSoFar) {
  std::atomic<bool> cancel{false};
  int reports = 0;
  const CoverResult r = SearchCover({30, 5, 3, 3, 60, 1},
                                    [&](const CoverProgress& progress) {
                                      EXPECT_EQ(progress.lowerBound, 438);
                                      if (++reports == 3) cancel = true;
                                    },
                                    &cancel);
  EXPECT_TRUE(r.cancelled);
  EXPECT_FALSE(r.columns.empty());
  EXPECT_TRUE(CheckGuarantee(30, 3, 3, r.columns).holds);
  EXPECT_LE(r.columns.size(), static_cast<std::size_t>(r.startSize));
}

TEST(BuildSistema, ColumnsAreThePlayersNumbersInOrder) {
  const std::vector<int> numbers = {90, 3, 17, 45, 60, 8, 22, 71, 5, 33, 64, 12, 81};
  const Sistema s = BuildSistema({numbers, 4, 2, 2, false, 5, 1});
  EXPECT_TRUE(s.verified);
  EXPECT_EQ(s.columns.size(), 13u);
  ASSERT_TRUE(s.lowerBound.has_value());
  EXPECT_EQ(*s.lowerBound, 13u);
  EXPECT_TRUE(std::is_sorted(s.numbers.begin(), s.numbers.end()));
  EXPECT_TRUE(std::is_sorted(s.columns.begin(), s.columns.end()));
  for (const auto& column : s.columns) {
    EXPECT_TRUE(std::is_sorted(column.begin(), column.end()));
    for (const int n : column) EXPECT_NE(std::find(numbers.begin(), numbers.end(), n), numbers.end()) << n;
  }
  EXPECT_TRUE(HoldsByBruteForce(s.numbers, 2, 2, s.columns));
}

TEST(BuildSistema, IntegralIsEveryColumnInOrder) {
  const Sistema s = BuildSistema({{9, 2, 40, 7, 11}, 3, 2, 3, true, 10, 1});
  const Columns expected = {{2, 7, 9},  {2, 7, 11}, {2, 7, 40}, {2, 9, 11}, {2, 9, 40},
                            {2, 11, 40}, {7, 9, 11}, {7, 9, 40}, {7, 11, 40}, {9, 11, 40}};
  EXPECT_EQ(s.columns, expected);
  EXPECT_TRUE(s.verified);
  EXPECT_FALSE(s.lowerBound.has_value());  // p > t
  // A guarantee as large as the columns is the integral too.
  EXPECT_EQ(BuildSistema({{9, 2, 40, 7, 11}, 3, 3, 3, false, 10, 1}).columns, expected);
}

TEST(RequestError, RefusesBeforeBuilding) {
  const std::vector<int> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<int> ninety;
  for (int n = 1; n <= 90; ++n) ninety.push_back(n);
  struct Case {
    SistemaRequest request;
    const char* reason;  // a piece of the message
  };
  const Case refused[] = {
      {{{1, 2, 91}, 2, 2, 2}, "91"},
      {{{0, 2, 3}, 2, 2, 2}, "0"},
      {{{1, 2, 2, 3}, 2, 2, 2}, "ripetuto"},
      {{{7}, 1, 1, 1}, "almeno 2"},
      {{ten, 11, 2, 2}, "da 1 a 10"},
      {{{1, 2, 3}, 4, 2, 2}, "soli 3"},
      {{ten, 3, 4, 4}, "supera"},
      {{ten, 5, 2, 1}, "meno"},
      {{ten, 10, 6, 6}, "da 1 (estratto) a 5"},
      {{{1, 2, 3}, 3, 2, 4}, "supera"},
      {{ninety, 5, 2, 2, true}, "1.000.000"},
      {{ninety, 10, 5, 5}, "65.535"},
      {{ninety, 5, 2, 5}, "10.000.000"},
      {{ten, 5, 2, 2, false, -1}, "secondi"},
  };
  for (const Case& c : refused) {
    const std::string error = RequestError(c.request);
    EXPECT_NE(error.find(c.reason), std::string::npos) << "'" << error << "' lacks '" << c.reason << "'";
  }
  EXPECT_EQ(RequestError({ten, 5, 2, 2}), "");
  EXPECT_EQ(RequestError({ten, 10, 5, 5}), "");
  EXPECT_EQ(RequestError({ninety, 5, 2, 2}), "");
  EXPECT_EQ(RequestError({ninety, 5, 2, 4}), "");
  EXPECT_EQ(RequestError({std::vector<int>(ninety.begin(), ninety.begin() + 30), 5, 2, 2, true}), "");
}

TEST(Outcomes, TwoCinquineCountedByHand) {
  Sistema s;
  s.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  s.size = 5;
  s.columns = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
  const std::vector<OutcomeRow> rows = ComputeOutcomes(s);
  struct Expected {
    int m, sorte;
    std::int64_t least, most;
  };
  // m numbers out split between the halves: the least and the most columns with at
  // least j of them.
  const Expected expected[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 1, 1, 2}, {2, 2, 0, 1}, {3, 1, 1, 2},
                               {3, 2, 1, 1}, {3, 3, 0, 1}, {4, 1, 1, 2}, {4, 2, 1, 2}, {4, 3, 0, 1},
                               {4, 4, 0, 1}, {5, 1, 1, 2}, {5, 2, 1, 2}, {5, 3, 1, 1}, {5, 4, 0, 1},
                               {5, 5, 0, 1}};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].m, expected[i].m) << i;
    EXPECT_EQ(rows[i].sorte, expected[i].sorte) << i;
    EXPECT_EQ(rows[i].least, expected[i].least) << i;
    EXPECT_EQ(rows[i].most, expected[i].most) << i;
    EXPECT_DOUBLE_EQ(rows[i].chance, odds::ChanceOfExactly(10, rows[i].m));
  }
}

TEST(Outcomes, IntegralByFormulaMatchesTheWalk) {
  const Sistema full = BuildSistema({{3, 14, 15, 82, 65, 35, 89}, 3, 2, 2, true});
  Sistema walked = full;
  walked.full = false;  // the same columns, counted way by way
  const auto byFormula = ComputeOutcomes(full);
  const auto byWalk = ComputeOutcomes(walked);
  ASSERT_EQ(byFormula.size(), byWalk.size());
  for (std::size_t i = 0; i < byWalk.size(); ++i) {
    EXPECT_EQ(byFormula[i].least, byWalk[i].least) << i;
    EXPECT_EQ(byFormula[i].most, byWalk[i].most) << i;
  }
  // Seven numbers, two out: 35 terzine, 35 - C(5, 3) = 25 with one of them, 5 with both.
  const auto two = std::find_if(byFormula.begin(), byFormula.end(), [](const OutcomeRow& r) { return r.m == 2; });
  EXPECT_EQ(two[0].least, 25);
  EXPECT_EQ(two[1].most, 5);
}

TEST(Outcomes, NotComputedAboveTwoMillionWays) {
  Sistema s;
  for (int n = 1; n <= 90; ++n) s.numbers.push_back(n);
  s.size = 5;
  s.columns = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
  for (const bool full : {false, true}) {  // an integral's rows as well, though a formula could count them
    s.full = full;
    for (const OutcomeRow& row : ComputeOutcomes(s)) {
      // C(90, 3) = 117,480 ways are counted; C(90, 4) = 2,555,190 are not.
      EXPECT_EQ(row.least.has_value(), row.m <= 3) << row.m << (full ? " integral" : "");
      EXPECT_EQ(row.most.has_value(), row.m <= 3) << row.m << (full ? " integral" : "");
    }
  }
}

}  // namespace
