// The sistema condizionato: the integral of the player's numbers in columns of k,
// keeping only the columns that pass every filter, and the price of the filters.
//
// A filter is written NAME=VALUES:
//   somma=A-B        the sum of the column's numbers is in A..B
//   pari=A-B         the count of even numbers is in A..B
//   bassi=A-B        the count of numbers 1..45 is in A..B
//   consecutivi=A-B  the count of pairs n, n+1 both in the column is in A..B
//   decina=M         at most M numbers from one decina (1-10, 11-20, ..., 81-90)
//   cadenza=M        at most M numbers with the same last digit
//   gruppo=N1,N2,...:A-B  between A and B of the group's numbers are in the column
//
// The price: a kept system keeps the integral's wins only when the numbers drawn pass
// the filters too. For each sorte s and each m of the player's numbers out, the
// coverage is the share of the C(n, m) ways m numbers can come out for which some kept
// column holds at least s of them; the chance per draw on one wheel that some kept
// column wins sorte s is the sum over m of P(m of the n out) times that share.
#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "sistemi/sistema.hpp"

namespace sortilux::sistemi {

struct ColumnFilter {
  enum class Kind { kSomma, kPari, kBassi, kConsecutivi, kDecina, kCadenza, kGruppo };
  Kind kind = Kind::kSomma;
  int low = 0;   // the range A..B; for decina and cadenza 0..M
  int high = 0;
  std::vector<int> group;  // gruppo only: its numbers, ascending
  std::string text;        // as the player wrote it
};

// A filter that cannot be read, with the reason in Italian.
struct FilterError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// Reads one filter for columns of k numbers. Blanks around the name, the numbers and
// the separators are ignored; the name is read in any letter case. Refused: an unknown
// name, a missing "=", a range with A > B, a count outside 0..k, a group with a
// number outside 1..90, a repeated number, or B above its size, and any other text. Throws FilterError.
ColumnFilter ReadFilter(const std::string& text, int k);

// Whether the column (k numbers 1..90, any order) passes every filter.
bool PassesFilters(const int* column, int k, const std::vector<ColumnFilter>& filters);

// The columns of the integral of numbers (ascending, distinct) in columns of k that
// pass every filter, each ascending, in lexicographic order: the integral is filtered
// as it is generated, so only the kept columns are held. With count_only, nothing is
// kept and only the count is returned in kept. Stops early, with what it has, when
// cancel is set.
struct FilteredIntegral {
  std::vector<std::vector<int>> columns;
  std::uint64_t kept = 0;
  std::uint64_t integral = 0;  // C(n, k)
  bool cancelled = false;
};
FilteredIntegral FilterIntegral(const std::vector<int>& numbers, int k, const std::vector<ColumnFilter>& filters,
                                bool countOnly = false, const std::atomic<bool>* cancel = nullptr);

// The sistema condizionato of numbers (any order, distinct, 1..90) in columns of k:
// FilterIntegral's kept columns in a Sistema marked filtered. No column passing gives
// a Sistema without columns; a cancelled one has cancelled set and what was kept.
Sistema FilteredSistema(std::vector<int> numbers, int k, const std::vector<ColumnFilter>& filters,
                        const std::atomic<bool>* cancel = nullptr);

struct CoverageRow {
  int sorte = 0;
  int m = 0;
  std::uint64_t ways = 0;     // C(n, m)
  std::uint64_t covered = 0;  // the ways for which some column holds at least sorte of the m
  double Share() const { return ways == 0 ? 0 : static_cast<double>(covered) / static_cast<double>(ways); }
};

// For each sorte s = 1..min(k, 5) and each m = s..min(n, 5), by s then m. columns: the
// kept columns, each k of the n numbers.
std::vector<CoverageRow> ComputeCoverage(const std::vector<int>& numbers, int k,
                                         const std::vector<std::vector<int>>& columns);

struct ChanceRow {
  int sorte = 0;
  double chance = 0;          // per draw on one wheel, 0..1, for the kept columns
  double integralChance = 0;  // the same for the integral
};

// For each sorte in the coverage rows: the sum over m of P(exactly m of the n numbers
// among the five) times the coverage share (the integral's share is 1 when k >= s).
std::vector<ChanceRow> ComputeChance(int n, int k, const std::vector<CoverageRow>& coverage);

}  // namespace sortilux::sistemi
