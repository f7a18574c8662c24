#include "stats/statistics.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

namespace sortilux {

namespace {

constexpr int kNumbers = 90;
// Identifiers of the combinations: a number n is n - 1, a pair (a, b) with a < b is
// (a - 1) * 90 + (b - 1).
constexpr int kIdSpace = kNumbers * kNumbers;
constexpr std::uint16_t kCityWheels = (1U << kCityWheelCount) - 1;
// At most ten pairs on each of the ten city wheels.
constexpr int kMaxIdsPerRecord = kCityWheelCount * 10;

constexpr std::string_view kWheelNames[] = {"BARI",    "CAGLIARI", "FIRENZE", "GENOVA",  "MILANO",    "NAPOLI",
                                            "PALERMO", "ROMA",     "TORINO",  "VENEZIA", "NAZIONALE", "TUTTE"};

// The chance that a given combination comes out on one wheel in one draw.
double Chance(Sorte sorte) { return sorte == Sorte::Estratto ? 5.0 / 90.0 : 10.0 / 4005.0; }

// Calls fn(drawNumber, ids, wheelsDrawn) for every wheel draw of from..to, oldest
// first: ids are the combinations that came out there (numbers once each, ascending; a
// pair may appear more than once when it came out on several wheels), wheelsDrawn the
// wheels that count.
template <class Fn>
void ForEachWheelDraw(const DrawTable& table, int wheel, Sorte sorte, std::int64_t from, std::int64_t to, Fn&& fn) {
  if (from < 1 || to > table.Count() || wheel < 0 || wheel > kAllCityWheels) return;
  const std::uint16_t chosen = wheel == kAllCityWheels ? kCityWheels : static_cast<std::uint16_t>(1U << wheel);
  std::array<int, kMaxIdsPerRecord> ids;
  for (int n = static_cast<int>(from); n <= static_cast<int>(to); ++n) {
    unsigned mask = table.DrawnWheels(n) & chosen;
    if (mask == 0) continue;
    const int wheelsDrawn = std::popcount(mask);
    int k = 0;
    if (sorte == Sorte::Estratto) {
      // The numbers out on any of the wheels, each once: bit n - 1 of a 90-bit set.
      std::uint64_t low = 0, high = 0;
      while (mask != 0) {
        const int w = std::countr_zero(mask);
        mask &= mask - 1;
        for (std::uint8_t x : table.Numbers(n, w)) {
          const unsigned bit = x - 1U;
          if (bit < 64)
            low |= std::uint64_t{1} << bit;
          else
            high |= std::uint64_t{1} << (bit - 64);
        }
      }
      for (; low != 0; low &= low - 1) ids[k++] = std::countr_zero(low);
      for (; high != 0; high &= high - 1) ids[k++] = 64 + std::countr_zero(high);
    } else {
      while (mask != 0) {
        const int w = std::countr_zero(mask);
        mask &= mask - 1;
        // The numbers are ascending; a repeated number makes no pair with itself.
        const auto nums = table.Numbers(n, w);
        for (int i = 0; i < kNumbersPerWheel; ++i) {
          const int row = (nums[i] - 1) * kNumbers - 1;
          for (int j = i + 1; j < kNumbersPerWheel; ++j)
            if (nums[i] != nums[j]) ids[k++] = row + nums[j];
        }
      }
    }
    fn(n, std::span<const int>(ids.data(), static_cast<std::size_t>(k)), wheelsDrawn);
  }
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

int OrderKey(const StatsRow& row, StatsOrder order) {
  switch (order) {
    case StatsOrder::Frequency:
      return row.frequency;
    case StatsOrder::CurrentDelay:
      return row.current_delay;
    case StatsOrder::MaxDelay:
      return row.max_delay;
    case StatsOrder::Numbers:
      break;
  }
  return 0;
}

auto RowLess(StatsOrder order) {
  return [order](const StatsRow& a, const StatsRow& b) {
    const int ka = OrderKey(a, order), kb = OrderKey(b, order);
    if (ka != kb) return ka > kb;
    return a.numbers < b.numbers;
  };
}

}  // namespace

std::pair<std::int64_t, std::int64_t> ResolveRange(int count, std::optional<std::int64_t> from,
                                                   std::optional<std::int64_t> to) {
  if (count <= 0) return {0, 0};
  const std::int64_t a = std::clamp<std::int64_t>(from.value_or(1), 1, count);
  const std::int64_t b = std::clamp<std::int64_t>(to.value_or(count), 1, count);
  return {std::min(a, b), std::max(a, b)};
}

StatsResult ComputeStats(const DrawTable& draws, const StatsQuery& query) {
  StatsResult result;
  result.wheel = query.wheel;
  result.sorte = query.sorte;
  std::tie(result.from, result.to) = ResolveRange(draws.Count(), query.from, query.to);

  // For every combination: the wheel draw (0-based) of its last appearance, its
  // appearances, its longest run of absence closed by an appearance, and the mark of
  // the wheel draw in which it was last counted (t + 1), so that a combination out on
  // several wheels of one record counts once.
  struct Tally {
    int last = -1;
    int frequency = 0;
    int longest = 0;
    int seen = 0;
  };
  std::vector<Tally> tally(query.sorte == Sorte::Estratto ? kNumbers : kIdSpace);
  std::array<int, kCityWheelCount + 2> recordsByWheels{};
  int t = 0;
  ForEachWheelDraw(draws, query.wheel, query.sorte, result.from, result.to,
                   [&](int n, std::span<const int> ids, int wheelsDrawn) {
                     if (t == 0) result.first_draw = n;
                     result.last_draw = n;
                     for (int id : ids) {
                       Tally& c = tally[id];
                       if (c.seen == t + 1) continue;
                       c.seen = t + 1;
                       c.longest = std::max(c.longest, t - c.last - 1);
                       ++c.frequency;
                       c.last = t;
                     }
                     ++recordsByWheels[wheelsDrawn];
                     ++t;
                   });
  const int total = t;
  result.draws = total;

  const double p = Chance(query.sorte);
  double expected = 0, variance = 0;
  if (query.wheel == kAllCityWheels) {
    // A sum of independent records, each out with chance q.
    for (int w = 1; w < static_cast<int>(recordsByWheels.size()); ++w) {
      const double q = 1.0 - std::pow(1.0 - p, w);
      expected += recordsByWheels[w] * q;
      variance += recordsByWheels[w] * q * (1.0 - q);
    }
  } else {
    // Binomial over the wheel draws.
    expected = total * p;
    variance = total * p * (1.0 - p);
  }
  const double deviation = std::sqrt(variance);

  auto row = [&](int a, int b, int id) {
    StatsRow r;
    r.numbers = {a, b};
    r.size = b == 0 ? 1 : 2;
    const Tally& c = tally[id];
    r.frequency = c.frequency;
    r.expected_frequency = expected;
    r.expected_deviation = deviation;
    r.current_delay = total - 1 - c.last;
    r.max_delay = std::max(c.longest, r.current_delay);
    r.average_delay = static_cast<double>(total - r.frequency) / (r.frequency + 1);
    return r;
  };
  if (query.sorte == Sorte::Estratto) {
    result.rows.reserve(kNumbers);
    for (int a = 1; a <= kNumbers; ++a) result.rows.push_back(row(a, 0, a - 1));
  } else {
    result.rows.reserve(kNumbers * (kNumbers - 1) / 2);
    for (int a = 1; a <= kNumbers; ++a)
      for (int b = a + 1; b <= kNumbers; ++b) result.rows.push_back(row(a, b, (a - 1) * kNumbers + (b - 1)));
  }
  return result;
}

std::vector<DelayPoint> DelayHistory(const DrawTable& draws, const StatsQuery& query, std::array<int, 2> numbers) {
  std::vector<DelayPoint> points;
  int target = 0;
  if (query.sorte == Sorte::Estratto) {
    if (numbers[0] < 1 || numbers[0] > kNumbers) return points;
    target = numbers[0] - 1;
  } else {
    const int a = std::min(numbers[0], numbers[1]), b = std::max(numbers[0], numbers[1]);
    if (a < 1 || b > kNumbers || a == b) return points;
    target = (a - 1) * kNumbers + (b - 1);
  }
  const auto [from, to] = ResolveRange(draws.Count(), query.from, query.to);
  int delay = 0;
  ForEachWheelDraw(draws, query.wheel, query.sorte, from, to, [&](int n, std::span<const int> ids, int) {
    delay = std::find(ids.begin(), ids.end(), target) != ids.end() ? 0 : delay + 1;
    points.push_back({n, delay});
  });
  return points;
}

void SortRows(std::vector<StatsRow>& rows, StatsOrder order) { std::sort(rows.begin(), rows.end(), RowLess(order)); }

void KeepTopRows(std::vector<StatsRow>& rows, StatsOrder order, std::size_t k) {
  if (k < rows.size()) {
    std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(k), rows.end(), RowLess(order));
    rows.resize(k);
  } else {
    SortRows(rows, order);
  }
}

std::string_view WheelName(int wheel) {
  return wheel >= 0 && wheel <= kAllCityWheels ? kWheelNames[wheel] : std::string_view();
}

std::optional<int> ParseWheelName(std::string_view name) {
  for (int w = 0; w <= kAllCityWheels; ++w)
    if (SameName(name, kWheelNames[w])) return w;
  return std::nullopt;
}

std::string_view SorteName(Sorte sorte) { return sorte == Sorte::Estratto ? "estratto" : "ambo"; }

std::optional<Sorte> ParseSorte(std::string_view name) {
  if (SameName(name, "estratto")) return Sorte::Estratto;
  if (SameName(name, "ambo")) return Sorte::Ambo;
  return std::nullopt;
}

std::string_view OrderName(StatsOrder order) {
  switch (order) {
    case StatsOrder::Frequency:
      return "frequency";
    case StatsOrder::CurrentDelay:
      return "current-delay";
    case StatsOrder::MaxDelay:
      return "max-delay";
    case StatsOrder::Numbers:
      break;
  }
  return "number";
}

std::optional<StatsOrder> ParseOrder(std::string_view name) {
  for (StatsOrder o : {StatsOrder::Numbers, StatsOrder::Frequency, StatsOrder::CurrentDelay, StatsOrder::MaxDelay})
    if (SameName(name, OrderName(o))) return o;
  return std::nullopt;
}

}  // namespace sortilux
