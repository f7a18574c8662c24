/*
 * Parses filter texts written NAME=VALUES into ColumnFilter records, tests lotto columns against
 * them, lists the filtered integral, and measures how a set of columns covers the subsets of the
 * chosen numbers. ReadFilter names the filter, then hands the text after "=" to a ValuesReader,
 * which consumes it left to right and throws FilterError quoting the whole filter text on the
 * first problem. FilterIntegral steps through every k-subset of the numbers with NextSubset and
 * keeps those PassesFilters accepts. ComputeCoverage builds bitsets of held subsets, indexed by
 * colex rank, one level of m at a time. ComputeChance then folds those rows into one probability
 * per sorte.
 */
#include "sistemi/filters.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "sistemi/combinations.hpp"
#include "stats/lotto_odds.hpp"

namespace sortilux::sistemi {

namespace {

using Kind = ColumnFilter::Kind;

// Narrows the view rather than copying; the cast to unsigned char keeps isspace defined for chars
// with the high bit set.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Reads a whole number of up to six digits, blanks around it allowed.
class ValuesReader {
 public:
  // values_ is a view into the caller's string and text_ a reference, so both strings must outlive
  // the reader; trimming here lets Number, Expect and Next look straight at the first non-blank
  // character.
  ValuesReader(std::string_view values, const std::string& text) : values_(Trim(values)), text_(text) {}

  [[noreturn]] void Fail(const std::string& why) const { throw FilterError("filtro \"" + text_ + "\": " + why); }

  // The six-digit cap keeps the value below 1,000,000, so the int cannot overflow; a sign or
  // letter first gives no digits and a "manca" failure. For "12-30" it reads n = 2, returns 12 and
  // leaves "-30".
  int Number(const char* what) {
    const std::string_view s = Trim(values_);
    std::size_t n = 0;
    while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) ++n;
    if (n == 0) Fail(std::string("manca ") + what);
    if (n > 6) Fail(std::string(what) + " troppo grande");
    int value = 0;
    for (std::size_t i = 0; i < n; ++i) value = value * 10 + (s[i] - '0');
    values_ = Trim(s.substr(n));
    return value;
  }

  // Consumes exactly c and any blanks after it; anything else fails with the given description.
  void Expect(char c, const char* what) {
    if (values_.empty() || values_.front() != c) Fail(std::string("manca ") + what);
    values_ = Trim(values_.substr(1));
  }

  // Only peeks, so ReadGroup can decide whether another number follows before consuming the comma.
  bool Next(char c) const { return !values_.empty() && values_.front() == c; }

  // Trailing text is an error, so "pari=2-3x" is rejected instead of being read as 2-3.
  void End() const {
    if (!values_.empty()) Fail("testo non atteso \"" + std::string(values_) + "\"");
  }

 private:
  std::string_view values_;
  const std::string& text_;
};

// Reads "A-B" with A <= B: "2-3" gives low 2 and high 3, "3-2" fails. Only high is bounded
// afterwards by the callers.
void ReadRange(ValuesReader& reader, ColumnFilter& f) {
  f.low = reader.Number("il minimo (A di A-B)");
  reader.Expect('-', "\"-\" fra minimo e massimo (A-B)");
  f.high = reader.Number("il massimo (B di A-B)");
  if (f.low > f.high) reader.Fail("il minimo " + std::to_string(f.low) + " supera il massimo " + std::to_string(f.high));
}

// Number reads only digits, so a count is never negative and only the upper bound k needs
// checking.
void CheckCount(const ValuesReader& reader, int value, int k) {
  if (value > k) reader.Fail("il conteggio " + std::to_string(value) + " è fuori da 0.." + std::to_string(k));
}

// Reads "5,17,40:1-2": distinct numbers in 1..90, then a range that may not exceed the group size
// or k. The group is sorted so that PassesFilters can binary_search it.
void ReadGroup(ValuesReader& reader, ColumnFilter& f, int k) {
  while (true) {
    const int n = reader.Number("un numero del gruppo");
    if (n < 1 || n > 90) reader.Fail("il numero " + std::to_string(n) + " non è fra 1 e 90");
    if (std::find(f.group.begin(), f.group.end(), n) != f.group.end()) {
      reader.Fail("il numero " + std::to_string(n) + " è ripetuto nel gruppo");
    }
    f.group.push_back(n);
    if (!reader.Next(',')) break;
    reader.Expect(',', "\",\"");
  }
  reader.Expect(':', "\":\" prima di A-B");
  std::sort(f.group.begin(), f.group.end());
  ReadRange(reader, f);
  if (f.high > static_cast<int>(f.group.size())) {
    reader.Fail("il massimo " + std::to_string(f.high) + " supera i " + std::to_string(f.group.size()) +
                " numeri del gruppo");
  }
  CheckCount(reader, f.high, k);
}

struct Name {
  const char* text;
  Kind kind;
};
// Names are matched after ReadFilter lowercases the user's text, so "Pari" and "PARI" both find
// kPari.
constexpr std::array<Name, 7> kNames = {{{"somma", Kind::kSomma},
                                         {"pari", Kind::kPari},
                                         {"bassi", Kind::kBassi},
                                         {"consecutivi", Kind::kConsecutivi},
                                         {"decina", Kind::kDecina},
                                         {"cadenza", Kind::kCadenza},
                                         {"gruppo", Kind::kGruppo}}};

// Both ends inclusive.
bool InRange(int value, const ColumnFilter& f) { return value >= f.low && value <= f.high; }

}  // namespace

ColumnFilter ReadFilter(const std::string& text, int k) {
  ColumnFilter f;
  f.text = std::string(Trim(text));
  const std::size_t eq = f.text.find('=');
  // The reader is built even when "=" is missing, with an empty view, only so that Fail can quote
  // f.text.
  ValuesReader reader(eq == std::string::npos ? std::string_view() : std::string_view(f.text).substr(eq + 1), f.text);
  if (eq == std::string::npos) reader.Fail("manca \"=\" (si scrive NOME=VALORI, per esempio pari=2-3)");
  std::string name(Trim(std::string_view(f.text).substr(0, eq)));
  // The lambda takes unsigned char so tolower never sees a negative value.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto found = std::find_if(kNames.begin(), kNames.end(), [&](const Name& n) { return name == n.text; });
  if (found == kNames.end()) {
    reader.Fail("filtro sconosciuto \"" + name +
                "\" (somma, pari, bassi, consecutivi, decina, cadenza, gruppo)");
  }
  f.kind = found->kind;
  switch (f.kind) {
    // A sum is not a count of numbers in the column, so it gets no bound from k.
    case Kind::kSomma:
      ReadRange(reader, f);
      break;
    case Kind::kPari:
    case Kind::kBassi:
    case Kind::kConsecutivi:
      ReadRange(reader, f);
      CheckCount(reader, f.high, k);
      break;
    case Kind::kDecina:
    case Kind::kCadenza:
      f.high = reader.Number("il massimo M");
      CheckCount(reader, f.high, k);
      break;
    case Kind::kGruppo:
      ReadGroup(reader, f, k);
      break;
  }
  reader.End();
  return f;
}

// Each statistic is computed once per column and every filter is then checked against it; the
// first failing filter returns false. The copy is sorted so adjacent values can be compared for
// runs whatever order the caller passes. k must not exceed kMaxColumnSize.
bool PassesFilters(const int* column, int k, const std::vector<ColumnFilter>& filters) {
  if (filters.empty()) return true;
  std::array<int, kMaxColumnSize> c{};
  std::copy(column, column + k, c.begin());
  std::sort(c.begin(), c.begin() + k);
  int sum = 0, even = 0, low = 0, consecutive = 0;
  std::array<int, 9> decine{};
  std::array<int, 10> cadenze{};
  for (int i = 0; i < k; ++i) {
    const int x = c[static_cast<std::size_t>(i)];
    sum += x;
    even += x % 2 == 0 ? 1 : 0;
    // "Low" means 1..45, the lower half of 1..90.
    low += x <= 45 ? 1 : 0;
    // Counts adjacent pairs, not runs: {4, 5, 6, 20} gives 2.
    if (i + 1 < k && c[static_cast<std::size_t>(i + 1)] == x + 1) ++consecutive;
    // Decades 1..10, 11..20, .., 81..90 map to indices 0..8, which relies on every number lying in
    // 1..90.
    ++decine[static_cast<std::size_t>((x - 1) / 10)];
    // Cadence is the last digit, so 10, 20, .., 90 share cadence 0.
    ++cadenze[static_cast<std::size_t>(x % 10)];
  }
  for (const ColumnFilter& f : filters) {
    bool pass = true;
    switch (f.kind) {
      case Kind::kSomma: pass = InRange(sum, f); break;
      case Kind::kPari: pass = InRange(even, f); break;
      case Kind::kBassi: pass = InRange(low, f); break;
      case Kind::kConsecutivi: pass = InRange(consecutive, f); break;
      // Passes when no single decade holds more than M of the column's numbers.
      case Kind::kDecina: pass = *std::max_element(decine.begin(), decine.end()) <= f.high; break;
      case Kind::kCadenza: pass = *std::max_element(cadenze.begin(), cadenze.end()) <= f.high; break;
      case Kind::kGruppo: {
        int in = 0;
        for (int i = 0; i < k; ++i) in += std::binary_search(f.group.begin(), f.group.end(), c[static_cast<std::size_t>(i)]) ? 1 : 0;
        pass = InRange(in, f);
        break;
      }
    }
    if (!pass) return false;
  }
  return true;
}

// Returns an empty result for sizes out of range. integral is C(n, k) even when the walk is
// cancelled part way. countOnly still counts kept columns but stores none.
FilteredIntegral FilterIntegral(const std::vector<int>& numbers, int k, const std::vector<ColumnFilter>& filters,
                                bool countOnly, const std::atomic<bool>* cancel) {
  FilteredIntegral out;
  const int n = static_cast<int>(numbers.size());
  if (k < 1 || k > kMaxColumnSize || k > n || n > kMaxPoints) return out;
  out.integral = Binomials()(n, k);
  std::array<int, kMaxColumnSize> at{};     // positions in numbers, ascending
  std::array<int, kMaxColumnSize> column{};  // the numbers at those positions
  for (int i = 0; i < k; ++i) at[static_cast<std::size_t>(i)] = i;
  for (std::uint64_t done = 0;; ++done) {
    // The atomic is read only once every 65536 columns, on the first column included, so a cancel
    // takes effect a little late but costs almost nothing per column.
    if (cancel != nullptr && (done & 0xFFFF) == 0 && cancel->load(std::memory_order_relaxed)) {
      out.cancelled = true;
      break;
    }
    for (int i = 0; i < k; ++i) column[static_cast<std::size_t>(i)] = numbers[static_cast<std::size_t>(at[static_cast<std::size_t>(i)])];
    if (PassesFilters(column.data(), k, filters)) {
      ++out.kept;
      if (!countOnly) out.columns.emplace_back(column.begin(), column.begin() + k);
    }
    if (!NextSubset(at.data(), k, n)) break;
  }
  return out;
}

Sistema FilteredSistema(std::vector<int> numbers, int k, const std::vector<ColumnFilter>& filters,
                        const std::atomic<bool>* cancel) {
  // Sorting first makes each column come out ascending, because columns are read from ascending
  // positions in numbers.
  std::sort(numbers.begin(), numbers.end());
  FilteredIntegral kept = FilterIntegral(numbers, k, filters, false, cancel);
  Sistema s;
  s.numbers = std::move(numbers);
  s.size = k;
  s.filtered = true;
  for (const ColumnFilter& f : filters) s.filters.push_back(f.text);
  s.integralColumns = kept.integral;
  s.columns = std::move(kept.columns);
  s.cancelled = kept.cancelled;
  return s;
}

namespace {

// A set of m-subsets of the points 0..n-1, one bit per colex rank.
class SubsetSet {
 public:
  // One bit for each of the C(n, m) ranks, rounded up to whole 64-bit words; a rank must be below
  // C(n, m).
  SubsetSet(int n, int m) : bits_((Binomials()(n, m) + 63) / 64) {}
  void Add(std::uint64_t rank) { bits_[rank >> 6] |= std::uint64_t{1} << (rank & 63); }
  bool Has(std::uint64_t rank) const { return (bits_[rank >> 6] >> (rank & 63)) & 1U; }

 private:
  std::vector<std::uint64_t> bits_;
};

// The next m-subset of 0..n-1 in colex order (so ranks 0, 1, 2, ...); false after
// the last.
bool NextColex(std::array<int, 6>& c, int m, int n) {
  // Raises the lowest position that still has room below the next one (or below n) and resets the
  // positions under it to 0, 1, ... For m = 2, n = 4: {0,1}, {0,2}, {1,2}, {0,3}, {1,3}, {2,3}.
  // The array limits m to 6.
  for (int i = 0; i < m; ++i) {
    const int limit = i + 1 < m ? c[static_cast<std::size_t>(i + 1)] : n;
    if (c[static_cast<std::size_t>(i)] + 1 < limit) {
      ++c[static_cast<std::size_t>(i)];
      for (int j = 0; j < i; ++j) c[static_cast<std::size_t>(j)] = j;
      return true;
    }
  }
  return false;
}

// The s-subsets of the n points that some column holds: each column's s-subsets.
SubsetSet HeldSubsets(int n, int s, const std::vector<std::vector<int>>& points) {
  const BinomialTable& b = Binomials();
  SubsetSet held(n, s);
  for (const std::vector<int>& column : points) {
    const int k = static_cast<int>(column.size());
    std::array<int, 6> pick{};  // positions in the column, ascending
    for (int i = 0; i < s; ++i) pick[static_cast<std::size_t>(i)] = i;
    do {
      std::uint64_t rank = 0;
      // The colex rank is the sum of C(point, place + 1); for the positions {1, 3} it is C(1,1) +
      // C(3,2) = 4, matching the order NextColex walks.
      for (int i = 0; i < s; ++i) rank += b(column[static_cast<std::size_t>(pick[static_cast<std::size_t>(i)])], i + 1);
      held.Add(rank);
    } while (NextColex(pick, s, k));
  }
  return held;
}

}  // namespace

// For each s up to min(k, 5) and each m from s up to min(n, 5), counts the m-subsets of the
// numbers that share at least s points with some column.
std::vector<CoverageRow> ComputeCoverage(const std::vector<int>& numbers, int k,
                                         const std::vector<std::vector<int>>& columns) {
  std::vector<CoverageRow> rows;
  const int n = static_cast<int>(numbers.size());
  if (n < 1 || n > kMaxPoints || k < 1) return rows;
  // The columns as positions in numbers, ascending, so that a subset's rank is read
  // straight from its positions.
  std::vector<std::vector<int>> points;
  points.reserve(columns.size());
  for (const std::vector<int>& column : columns) {
    std::vector<int> p;
    for (const int x : column) {
      // lower_bound relies on numbers being ascending; a column value absent from numbers is
      // dropped.
      const auto at = std::lower_bound(numbers.begin(), numbers.end(), x);
      if (at != numbers.end() && *at == x) p.push_back(static_cast<int>(at - numbers.begin()));
    }
    std::sort(p.begin(), p.end());
    points.push_back(std::move(p));
  }
  const BinomialTable& b = Binomials();
  for (int s = 1; s <= std::min(k, 5); ++s) {
    if (s > n) break;
    // Some column holds s of an m-subset exactly when it holds s of one of the
    // m-subset's (m - 1)-subsets, for m > s: each level is read from the one below.
    SubsetSet level = HeldSubsets(n, s, points);
    for (int m = s; m <= std::min(n, 5); ++m) {
      CoverageRow row{s, m, b(n, m), 0};
      if (m == s) {
        // At m = s an m-subset is covered exactly when it is itself held, so the count is the
        // number of bits set.
        for (std::uint64_t r = 0; r < row.ways; ++r) row.covered += level.Has(r) ? 1 : 0;
      } else {
        SubsetSet next(n, m);
        std::array<int, 6> c{};
        for (int i = 0; i < m; ++i) c[static_cast<std::size_t>(i)] = i;
        // Counts up alongside c, since NextColex visits the m-subsets in rank order.
        std::uint64_t rank = 0;
        do {
          // The rank of c without its j-th point: the points after it move down a place.
          std::uint64_t after = 0;
          // Points before the dropped one keep their place and contribute C(c_i, i + 1); points
          // after it move down one place and contribute C(c_i, i). For c = {0, 2, 3}, dropping 0
          // gives C(2,1) + C(3,2) = 5, the rank of {2, 3}; dropping 2 gives 0 + 3 = 3, the rank of
          // {0, 3}.
          for (int i = 1; i < m; ++i) after += b(c[static_cast<std::size_t>(i)], i);
          std::uint64_t before = 0;
          bool covered = level.Has(after);
          for (int j = 1; j < m && !covered; ++j) {
            before += b(c[static_cast<std::size_t>(j - 1)], j);
            after -= b(c[static_cast<std::size_t>(j)], j);
            covered = level.Has(before + after);
          }
          if (covered) {
            next.Add(rank);
            ++row.covered;
          }
          ++rank;
        } while (NextColex(c, m, n));
        // The covered m-subsets become the level from which the (m + 1)-subsets are read.
        level = std::move(next);
      }
      rows.push_back(row);
    }
  }
  return rows;
}

// Groups consecutive rows with the same sorte. Each row adds the chance odds::ChanceOfExactly(n,
// m) gives, weighted by the row's Share(). The full integral holds every k-subset, so it adds the
// whole chance whenever k >= sorte.
std::vector<ChanceRow> ComputeChance(int n, int k, const std::vector<CoverageRow>& coverage) {
  std::vector<ChanceRow> rows;
  for (const CoverageRow& c : coverage) {
    if (rows.empty() || rows.back().sorte != c.sorte) rows.push_back({c.sorte, 0, 0});
    const double p = odds::ChanceOfExactly(n, c.m);
    rows.back().chance += p * c.Share();
    rows.back().integralChance += k >= c.sorte ? p : 0;
  }
  return rows;
}

}  // namespace sortilux::sistemi
