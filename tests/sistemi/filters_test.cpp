// The sistema condizionato: each filter on hand-counted columns, each refusal with its
// reason, the filtered integral, and the coverage and chance against hand counts and
// a brute-force count over every way the numbers can come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "sistemi/filters.hpp"
#include "sistemi/outcomes.hpp"
#include "stats/lotto_odds.hpp"

using namespace sortilux;
using namespace sortilux::sistemi;

namespace {

bool Passes(const std::vector<int>& column, const std::vector<std::string>& texts) {
  std::vector<ColumnFilter> filters;
  for (const std::string& t : texts) filters.push_back(ReadFilter(t, static_cast<int>(column.size())));
  return PassesFilters(column.data(), static_cast<int>(column.size()), filters);
}

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int x = first; x <= last; ++x) v.push_back(x);
  return v;
}

// How many of the numbers out the column holds.
std::ptrdiff_t Hits(const std::vector<int>& column, const std::vector<int>& out) {
  return std::count_if(column.begin(), column.end(),
                       [&](int x) { return std::find(out.begin(), out.end(), x) != out.end(); });
}

// Every m-subset of items, in any order.
void EachSubset(const std::vector<int>& items, int m, const std::function<void(const std::vector<int>&)>& f) {
  std::vector<bool> pick(items.size(), false);
  std::fill(pick.begin(), pick.begin() + m, true);
  do {
    std::vector<int> s;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (pick[i]) s.push_back(items[i]);
    }
    f(s);
  } while (std::prev_permutation(pick.begin(), pick.end()));
}

}  // namespace

TEST(Filters, EachFilterCountsTheColumnAsWrittenByHand) {
  // 1 2 3 10 45: sum 61, two even (2, 10), five of 1..45, two consecutive pairs
  // (1-2, 2-3), four from the first decina, every last digit once, two of {1, 45, 90}.
  const std::vector<int> column = {45, 3, 1, 10, 2};
  const struct {
    const char* filter;
    bool passes;
  } cases[] = {
      {"somma=61-61", true},      {"somma=62-300", false},     {"pari=2-2", true},
      {"pari=0-1", false},        {"bassi=5-5", true},         {"bassi=0-4", false},
      {"consecutivi=2-2", true},  {"consecutivi=0-1", false},  {"decina=4", true},
      {"decina=3", false},        {"cadenza=1", true},         {"cadenza=0", false},
      {"gruppo=1,45,90:2-2", true}, {"gruppo=90,45,1:0-1", false}, {" PARI = 1 - 2 ", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Passes(column, {c.filter}), c.passes) << c.filter;
  // 1-2-3 has two consecutive pairs; 81..90 is the last decina; 10 and 20 share a cadenza.
  EXPECT_TRUE(Passes({1, 2, 3}, {"consecutivi=2-2"}));
  EXPECT_TRUE(Passes({81, 85, 90}, {"decina=3"}));
  EXPECT_FALSE(Passes({81, 85, 90}, {"decina=2"}));
  EXPECT_FALSE(Passes({10, 20, 33}, {"cadenza=1"}));
  // Every filter must pass: two groups, one failing.
  EXPECT_FALSE(Passes(column, {"gruppo=1,2:2-2", "gruppo=3,10:0-1"}));
  EXPECT_TRUE(Passes(column, {"gruppo=1,2:2-2", "gruppo=3,10,80:1-2"}));
}

TEST(Filters, RefusesEachBadFilterWithItsReason) {
  const struct {
    const char* filter;
    const char* reason;
  } cases[] = {
      {"pari=3-2", "il minimo 3 supera il massimo 2"},
      {"pari=0-6", "il conteggio 6 è fuori da 0..5"},
      {"decina=6", "il conteggio 6 è fuori da 0..5"},
      {"gruppo=1,91:0-1", "il numero 91 non è fra 1 e 90"},
      {"gruppo=0,5:0-1", "il numero 0 non è fra 1 e 90"},
      {"gruppo=1,2:0-3", "il massimo 3 supera i 2 numeri del gruppo"},
      {"gruppo=1,1:0-1", "il numero 1 è ripetuto nel gruppo"},
      {"gruppo=1,2", "manca \":\" prima di A-B"},
      {"colore=1-2", "filtro sconosciuto \"colore\""},
      {"pari", "manca \"=\""},
      {"pari=2-3x", "testo non atteso \"x\""},
      {"pari=-3", "manca il minimo"},
      {"somma=1-9999999", "troppo grande"},
      {"", "manca \"=\""},
  };
  for (const auto& c : cases) {
    try {
      ReadFilter(c.filter, 5);
      ADD_FAILURE() << c.filter << " was read";
    } catch (const FilterError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.filter << ": " << e.what();
    }
  }
}

TEST(Filters, TheIntegralIsFilteredAsItIsGenerated) {
  // 1..5 in columns of 3: one even of {2, 4} with two of the three odd numbers is
  // 2 x 3 = 6 columns; with no consecutive numbers only 1 3 5 is left.
  const std::vector<int> numbers = Range(1, 5);
  FilteredIntegral one = FilterIntegral(numbers, 3, {ReadFilter("pari=1-1", 3)});
  EXPECT_EQ(one.integral, 10U);
  EXPECT_EQ(one.kept, 6U);
  ASSERT_EQ(one.columns.size(), 6U);
  EXPECT_EQ(one.columns.front(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(std::is_sorted(one.columns.begin(), one.columns.end()));
  const FilteredIntegral none = FilterIntegral(numbers, 3, {ReadFilter("consecutivi=0-0", 3)});
  EXPECT_EQ(none.columns, (std::vector<std::vector<int>>{{1, 3, 5}}));
  // Counting alone keeps nothing.
  const FilteredIntegral counted = FilterIntegral(numbers, 3, {ReadFilter("pari=1-1", 3)}, true);
  EXPECT_EQ(counted.kept, 6U);
  EXPECT_TRUE(counted.columns.empty());
  // No filter: the whole integral.
  EXPECT_EQ(FilterIntegral(Range(1, 20), 4, {}).kept, 4845U);
}

TEST(Filters, CoverageOfOneColumnIsCountedByHand) {
  // Only 1 3 5 is kept of 1..5 in columns of 3.
  const std::vector<CoverageRow> rows = ComputeCoverage(Range(1, 5), 3, {{1, 3, 5}});
  const struct {
    int sorte, m;
    std::uint64_t covered, ways;
  } expected[] = {
      {1, 1, 3, 5}, {1, 2, 9, 10}, {1, 3, 10, 10}, {1, 4, 5, 5}, {1, 5, 1, 1},   //
      {2, 2, 3, 10}, {2, 3, 7, 10}, {2, 4, 5, 5}, {2, 5, 1, 1},                  //
      {3, 3, 1, 10}, {3, 4, 2, 5}, {3, 5, 1, 1},
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].sorte, expected[i].sorte);
    EXPECT_EQ(rows[i].m, expected[i].m);
    EXPECT_EQ(rows[i].covered, expected[i].covered) << "sorte " << rows[i].sorte << " m " << rows[i].m;
    EXPECT_EQ(rows[i].ways, expected[i].ways);
  }
  // Ambo: the kept column wins with 2 out 3 times in 10, 7 in 10 with 3 out, always
  // with 4 or 5; the integral always with 2 or more.
  const std::vector<ChanceRow> chance = ComputeChance(5, 3, rows);
  ASSERT_EQ(chance.size(), 3U);
  const double ambo = 0.3 * odds::ChanceOfExactly(5, 2) + 0.7 * odds::ChanceOfExactly(5, 3) +
                      odds::ChanceOfExactly(5, 4) + odds::ChanceOfExactly(5, 5);
  EXPECT_NEAR(chance[1].chance, ambo, 1e-15);
  EXPECT_NEAR(chance[1].integralChance, odds::ChanceOfAtLeast(5, 2), 1e-15);
}

TEST(Filters, CoverageAndChanceAgreeWithEveryWayTheNumbersCanComeOut) {
  // Filtered systems of 6 to 11 numbers in columns of 2 to 5, against a count over
  // every m-subset and every column; the integral covers everything.
  const std::vector<std::vector<std::string>> filterSets = {
      {}, {"pari=1-2"}, {"consecutivi=0-0"}, {"somma=60-120", "decina=2"}, {"gruppo=3,7,11,40:1-1"}};
  std::mt19937 random(7);
  for (int n = 6; n <= 11; ++n) {
    std::vector<int> pool = Range(1, 90);
    std::shuffle(pool.begin(), pool.end(), random);
    std::vector<int> numbers(pool.begin(), pool.begin() + n);
    std::sort(numbers.begin(), numbers.end());
    const int k = 2 + n % 4;
    for (const auto& texts : filterSets) {
      std::vector<ColumnFilter> filters;
      for (const std::string& t : texts) filters.push_back(ReadFilter(t, k));
      const FilteredIntegral kept = FilterIntegral(numbers, k, filters);
      const std::vector<CoverageRow> rows = ComputeCoverage(numbers, k, kept.columns);
      std::size_t i = 0;
      for (int s = 1; s <= std::min(k, 5); ++s) {
        double chance = 0;
        for (int m = s; m <= std::min(n, 5); ++m, ++i) {
          std::uint64_t covered = 0, ways = 0;
          EachSubset(numbers, m, [&](const std::vector<int>& out) {
            ++ways;
            const bool wins = std::any_of(kept.columns.begin(), kept.columns.end(),
                                          [&](const std::vector<int>& c) { return Hits(c, out) >= s; });
            covered += wins ? 1 : 0;
          });
          ASSERT_LT(i, rows.size());
          EXPECT_EQ(rows[i].covered, covered) << "n " << n << " k " << k << " s " << s << " m " << m;
          EXPECT_EQ(rows[i].ways, ways);
          if (texts.empty()) {
            EXPECT_EQ(rows[i].covered, rows[i].ways);
          }
          chance += odds::ChanceOfExactly(n, m) * static_cast<double>(covered) / static_cast<double>(ways);
        }
        EXPECT_NEAR(ComputeChance(n, k, rows)[static_cast<std::size_t>(s - 1)].chance, chance, 1e-14);
      }
      EXPECT_EQ(i, rows.size());
    }
  }
}

TEST(Filters, TheFilteredSistemaAndItsOutcomeTableCountOnlyTheKeptColumns) {
  // 1..8 in columns of 3 with one even number: 4 x C(4, 2) = 24 of the 56 columns.
  const sistemi::Sistema s = FilteredSistema({8, 7, 6, 5, 4, 3, 2, 1}, 3, {ReadFilter("pari=1-1", 3)});
  EXPECT_TRUE(s.filtered);
  EXPECT_FALSE(s.full);
  EXPECT_EQ(s.numbers, Range(1, 8));
  EXPECT_EQ(s.filters, (std::vector<std::string>{"pari=1-1"}));
  EXPECT_EQ(s.integralColumns, 56U);
  ASSERT_EQ(s.columns.size(), 24U);
  // Least and most winning columns over every way m numbers come out, counted here.
  for (const OutcomeRow& row : ComputeOutcomes(s)) {
    if (row.m == 0) continue;
    std::int64_t least = 1 << 30, most = 0;
    EachSubset(s.numbers, row.m, [&](const std::vector<int>& out) {
      const std::int64_t wins = std::count_if(s.columns.begin(), s.columns.end(),
                                              [&](const std::vector<int>& c) { return Hits(c, out) >= row.sorte; });
      least = std::min(least, wins);
      most = std::max(most, wins);
    });
    ASSERT_TRUE(row.least && row.most);
    EXPECT_EQ(*row.least, least) << "m " << row.m << " sorte " << row.sorte;
    EXPECT_EQ(*row.most, most) << "m " << row.m << " sorte " << row.sorte;
  }
  // Nothing passes: a system without columns, which no caller shows.
  EXPECT_TRUE(FilteredSistema(Range(1, 8), 3, {ReadFilter("somma=100-200", 3)}).columns.empty());
}
