#include "stats/statistics.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "stats/lotto_odds.hpp"

namespace sortilux {

namespace {

constexpr int kNumbers = 90;
constexpr std::uint16_t kCityWheels = (1U << kCityWheelCount) - 1;
// At most ten pairs or ten sets of three on each of the ten city wheels.
constexpr int kMaxIdsPerRecord = kCityWheelCount * 10;
constexpr int kTerni = 117480;  // C(90, 3)

constexpr std::string_view kWheelNames[] = {"BARI",    "CAGLIARI", "FIRENZE", "GENOVA",  "MILANO",    "NAPOLI",
                                            "PALERMO", "ROMA",     "TORINO",  "VENEZIA", "NAZIONALE", "TUTTE"};

// What a query counts, and how its combinations are told apart (their identifiers):
// - Numbers, Position: a number n is n - 1;
// - Pairs: (a, b) with a < b is (a - 1) * 90 + (b - 1);
// - Triples: (a, b, c) with a < b < c is its rank among the sets of three in number
//   order, TripleBase()[a][b] + (c - b - 1);
// - Groups: the group's index.
enum class Kind { Numbers, Position, Pairs, Triples, Groups };

struct Plan {
  Kind kind = Kind::Numbers;
  int position = 0;  // Position: 0..4
  GroupKind group = GroupKind::None;
  std::uint16_t wheels = 0;  // the wheels that count
};

Plan MakePlan(const StatsQuery& query) {
  Plan plan;
  if (query.group != GroupKind::None) {
    plan.kind = Kind::Groups;
    plan.group = query.group;
  } else if (query.sorte == Sorte::Ambo) {
    plan.kind = Kind::Pairs;
  } else if (query.sorte == Sorte::Terno) {
    plan.kind = Kind::Triples;
  } else if (query.position >= 1 && query.position <= kNumbersPerWheel) {
    plan.kind = Kind::Position;
    plan.position = query.position - 1;
  }
  if (query.wheel == kAllCityWheels) {
    plan.wheels = kCityWheels;
  } else if (query.wheel >= 0 && query.wheel < kAllCityWheels) {
    plan.wheels = static_cast<std::uint16_t>(1U << query.wheel);
  }
  return plan;
}

int IdCount(const Plan& plan) {
  switch (plan.kind) {
    case Kind::Pairs:
      return kNumbers * kNumbers;
    case Kind::Triples:
      return kTerni;
    case Kind::Groups:
      return GroupCount(plan.group);
    default:
      return kNumbers;
  }
}

// For every a < b, the rank of (a, b, b + 1) among the sets of three in number order.
const std::array<std::array<int, kNumbers + 1>, kNumbers + 1>& TripleBase() {
  static const auto base = [] {
    std::array<std::array<int, kNumbers + 1>, kNumbers + 1> t{};
    int rank = 0;
    for (int a = 1; a <= kNumbers; ++a)
      for (int b = a + 1; b <= kNumbers; ++b) {
        t[a][b] = rank;
        rank += kNumbers - b;
      }
    return t;
  }();
  return base;
}

// The group of each number 1..90 for each kind.
const std::array<std::array<std::uint8_t, kNumbers + 1>, 4>& GroupTable() {
  static const auto table = [] {
    std::array<std::array<std::uint8_t, kNumbers + 1>, 4> t{};
    for (int n = 1; n <= kNumbers; ++n) {
      t[static_cast<int>(GroupKind::Decina)][n] = static_cast<std::uint8_t>((n - 1) / 10);
      t[static_cast<int>(GroupKind::Cadenza)][n] = static_cast<std::uint8_t>(n % 10);
      t[static_cast<int>(GroupKind::Figura)][n] = static_cast<std::uint8_t>((n - 1) % 9);
    }
    return t;
  }();
  return table;
}

// A set of up to 128 small identifiers, read back ascending.
struct SmallSet {
  std::uint64_t low = 0, high = 0;
  void Add(unsigned id) {
    if (id < 64)
      low |= std::uint64_t{1} << id;
    else
      high |= std::uint64_t{1} << (id - 64);
  }
  int Drain(int* out) {
    int k = 0;
    for (; low != 0; low &= low - 1) out[k++] = std::countr_zero(low);
    for (; high != 0; high &= high - 1) out[k++] = 64 + std::countr_zero(high);
    return k;
  }
};

// Calls fn(drawNumber, ids, wheelsDrawn) for every wheel draw of from..to, oldest
// first: ids are the combinations that came out there (numbers and groups once each,
// ascending; a pair or a set of three may appear more than once when it came out on
// several wheels), wheelsDrawn the wheels that count. For groups, numbersOut (when
// given) gains every group's numbers out on each wheel.
template <class Fn>
void ForEachWheelDraw(const DrawTable& table, const Plan& plan, std::int64_t from, std::int64_t to, int* numbersOut,
                      Fn&& fn) {
  if (from < 1 || to > table.Count() || plan.wheels == 0) return;
  std::array<int, kMaxIdsPerRecord> ids;
  const auto& tripleBase = TripleBase();
  const auto& groupOf = GroupTable()[static_cast<int>(plan.group)];
  for (int n = static_cast<int>(from); n <= static_cast<int>(to); ++n) {
    unsigned mask = table.DrawnWheels(n) & plan.wheels;
    if (mask == 0) continue;
    const int wheelsDrawn = std::popcount(mask);
    int k = 0;
    switch (plan.kind) {
      case Kind::Numbers:
      case Kind::Position: {
        // The numbers out on any of the wheels, each once.
        SmallSet out;
        for (; mask != 0; mask &= mask - 1) {
          const int w = std::countr_zero(mask);
          if (plan.kind == Kind::Position) {
            out.Add(table.Extracted(n, w)[plan.position] - 1U);
          } else {
            for (std::uint8_t x : table.Numbers(n, w)) out.Add(x - 1U);
          }
        }
        k = out.Drain(ids.data());
        break;
      }
      case Kind::Groups: {
        SmallSet out;
        for (; mask != 0; mask &= mask - 1) {
          const auto nums = table.Numbers(n, std::countr_zero(mask));
          for (int i = 0; i < kNumbersPerWheel; ++i) {
            if (i > 0 && nums[i] == nums[i - 1]) continue;  // a repeated number is one number
            const int g = groupOf[nums[i]];
            out.Add(static_cast<unsigned>(g));
            if (numbersOut) ++numbersOut[g];
          }
        }
        k = out.Drain(ids.data());
        break;
      }
      case Kind::Pairs:
        for (; mask != 0; mask &= mask - 1) {
          // The numbers are ascending; a repeated number makes no pair with itself.
          const auto nums = table.Numbers(n, std::countr_zero(mask));
          for (int i = 0; i < kNumbersPerWheel; ++i) {
            const int row = (nums[i] - 1) * kNumbers - 1;
            for (int j = i + 1; j < kNumbersPerWheel; ++j)
              if (nums[i] != nums[j]) ids[k++] = row + nums[j];
          }
        }
        break;
      case Kind::Triples:
        for (; mask != 0; mask &= mask - 1) {
          const auto nums = table.Numbers(n, std::countr_zero(mask));
          for (int i = 0; i < kNumbersPerWheel; ++i)
            for (int j = i + 1; j < kNumbersPerWheel; ++j) {
              if (nums[i] == nums[j]) continue;
              const int base = tripleBase[nums[i]][nums[j]] - nums[j] - 1;
              for (int l = j + 1; l < kNumbersPerWheel; ++l)
                if (nums[j] != nums[l]) ids[k++] = base + nums[l];
            }
        }
        break;
    }
    fn(n, std::span<const int>(ids.data(), static_cast<std::size_t>(k)), wheelsDrawn);
  }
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
    return RowKey(a) < RowKey(b);
  };
}

// The chance that a group of g numbers has at least one among the five of a wheel.
double GroupChance(int g) { return 1.0 - odds::ChanceOfExactly(g, 0); }

}  // namespace

std::uint32_t RowKey(const StatsRow& row) {
  if (row.group != GroupKind::None) return (1U << 24) | row.group_index;
  return (static_cast<std::uint32_t>(row.numbers[0]) << 16) | (static_cast<std::uint32_t>(row.numbers[1]) << 8) |
         row.numbers[2];
}

std::pair<std::int64_t, std::int64_t> ResolveRange(int count, std::optional<std::int64_t> from,
                                                   std::optional<std::int64_t> to) {
  if (count <= 0) return {0, 0};
  const std::int64_t a = std::clamp<std::int64_t>(from.value_or(1), 1, count);
  const std::int64_t b = std::clamp<std::int64_t>(to.value_or(count), 1, count);
  return {std::min(a, b), std::max(a, b)};
}

StatsResult ComputeStats(const DrawTable& draws, const StatsQuery& query) {
  const Plan plan = MakePlan(query);
  StatsResult result;
  result.wheel = query.wheel;
  result.group = plan.group;
  result.sorte = plan.kind == Kind::Groups ? Sorte::Estratto : query.sorte;
  result.position = plan.kind == Kind::Position ? plan.position + 1 : 0;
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
  std::vector<Tally> tally(static_cast<std::size_t>(IdCount(plan)));
  std::array<int, kMaxRowNumbers> numbersOut{};
  std::array<int, kCityWheelCount + 2> recordsByWheels{};
  int t = 0;
  ForEachWheelDraw(draws, plan, result.from, result.to, numbersOut.data(),
                   [&](int n, std::span<const int> ids, int wheelsDrawn) {
                     if (t == 0) result.first_draw = n;
                     result.last_draw = n;
                     for (int id : ids) {
                       Tally& c = tally[static_cast<std::size_t>(id)];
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

  // What chance expects of a combination out with chance p in one wheel draw, and the
  // standard deviation.
  const auto expectation = [&](double p) {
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
    return std::pair{expected, std::sqrt(variance)};
  };

  const auto fill = [&](StatsRow& r, int id, std::pair<double, double> chance) {
    const Tally& c = tally[static_cast<std::size_t>(id)];
    r.frequency = c.frequency;
    std::tie(r.expected_frequency, r.expected_deviation) = chance;
    r.current_delay = total - 1 - c.last;
    r.max_delay = std::max(c.longest, r.current_delay);
    r.average_delay = static_cast<double>(total - r.frequency) / (r.frequency + 1);
  };
  switch (plan.kind) {
    case Kind::Numbers:
    case Kind::Position: {
      const auto chance = expectation(plan.kind == Kind::Numbers ? 5.0 / 90.0 : 1.0 / 90.0);
      result.rows.resize(kNumbers);
      for (int a = 1; a <= kNumbers; ++a) {
        StatsRow& r = result.rows[static_cast<std::size_t>(a - 1)];
        r.numbers[0] = static_cast<std::uint8_t>(a);
        fill(r, a - 1, chance);
      }
      break;
    }
    case Kind::Pairs: {
      const auto chance = expectation(10.0 / 4005.0);
      result.rows.resize(kNumbers * (kNumbers - 1) / 2);
      auto row = result.rows.begin();
      for (int a = 1; a <= kNumbers; ++a)
        for (int b = a + 1; b <= kNumbers; ++b, ++row) {
          row->numbers[0] = static_cast<std::uint8_t>(a);
          row->numbers[1] = static_cast<std::uint8_t>(b);
          row->size = 2;
          fill(*row, (a - 1) * kNumbers + (b - 1), chance);
        }
      break;
    }
    case Kind::Triples: {
      const auto chance = expectation(10.0 / kTerni);
      result.rows.resize(kTerni);
      int id = 0;
      for (int a = 1; a <= kNumbers; ++a)
        for (int b = a + 1; b <= kNumbers; ++b)
          for (int c = b + 1; c <= kNumbers; ++c, ++id) {
            StatsRow& r = result.rows[static_cast<std::size_t>(id)];
            r.numbers[0] = static_cast<std::uint8_t>(a);
            r.numbers[1] = static_cast<std::uint8_t>(b);
            r.numbers[2] = static_cast<std::uint8_t>(c);
            r.size = 3;
            fill(r, id, chance);
          }
      break;
    }
    case Kind::Groups: {
      const int count = GroupCount(plan.group);
      result.rows.resize(static_cast<std::size_t>(count));
      for (int g = 0; g < count; ++g) {
        StatsRow& r = result.rows[static_cast<std::size_t>(g)];
        const std::vector<int> members = GroupMembers(plan.group, g);
        std::copy(members.begin(), members.end(), r.numbers.begin());
        r.size = static_cast<std::uint8_t>(members.size());
        r.group = plan.group;
        r.group_index = static_cast<std::uint8_t>(g);
        r.numbers_out = numbersOut[static_cast<std::size_t>(g)];
        fill(r, g, expectation(GroupChance(static_cast<int>(members.size()))));
      }
      break;
    }
  }
  return result;
}

std::vector<DelayPoint> DelayHistory(const DrawTable& draws, const StatsQuery& query, std::vector<int> numbers) {
  std::vector<DelayPoint> points;
  std::sort(numbers.begin(), numbers.end());
  if (numbers.empty() || numbers.front() < 1 || numbers.back() > kNumbers ||
      std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end())
    return points;
  const Plan plan = MakePlan(query);
  int target = 0;
  switch (plan.kind) {
    case Kind::Groups:
      target = GroupOf(plan.group, numbers[0]);
      if (GroupMembers(plan.group, target) != numbers) return points;
      break;
    case Kind::Numbers:
    case Kind::Position:
      if (numbers.size() != 1) return points;
      target = numbers[0] - 1;
      break;
    case Kind::Pairs:
      if (numbers.size() != 2) return points;
      target = (numbers[0] - 1) * kNumbers + (numbers[1] - 1);
      break;
    case Kind::Triples:
      if (numbers.size() != 3) return points;
      target = TripleBase()[numbers[0]][numbers[1]] + (numbers[2] - numbers[1] - 1);
      break;
  }
  const auto [from, to] = ResolveRange(draws.Count(), query.from, query.to);
  int delay = 0;
  ForEachWheelDraw(draws, plan, from, to, nullptr, [&](int n, std::span<const int> ids, int) {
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

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

std::optional<int> ParseWheelName(std::string_view name) {
  for (int w = 0; w <= kAllCityWheels; ++w)
    if (SameName(name, kWheelNames[w])) return w;
  return std::nullopt;
}

std::string_view SorteName(Sorte sorte) { return odds::SorteName(static_cast<int>(sorte) + 1); }

std::optional<Sorte> ParseSorte(std::string_view name) {
  for (Sorte s : {Sorte::Estratto, Sorte::Ambo, Sorte::Terno})
    if (SameName(name, SorteName(s))) return s;
  return std::nullopt;
}

int SorteSize(Sorte sorte) { return sorte == Sorte::Terno ? 3 : sorte == Sorte::Ambo ? 2 : 1; }

std::string_view GroupKindName(GroupKind kind) {
  switch (kind) {
    case GroupKind::Decina:
      return "decina";
    case GroupKind::Cadenza:
      return "cadenza";
    case GroupKind::Figura:
      return "figura";
    case GroupKind::None:
      break;
  }
  return "";
}

std::optional<GroupKind> ParseGroupKind(std::string_view name) {
  for (GroupKind k : {GroupKind::Decina, GroupKind::Cadenza, GroupKind::Figura})
    if (SameName(name, GroupKindName(k))) return k;
  return std::nullopt;
}

int GroupCount(GroupKind kind) {
  switch (kind) {
    case GroupKind::Decina:
    case GroupKind::Figura:
      return 9;
    case GroupKind::Cadenza:
      return 10;
    case GroupKind::None:
      break;
  }
  return 0;
}

int GroupOf(GroupKind kind, int number) {
  if (kind == GroupKind::None || number < 1 || number > kNumbers) return -1;
  return GroupTable()[static_cast<int>(kind)][number];
}

std::string GroupName(GroupKind kind, int index) {
  if (index < 0 || index >= GroupCount(kind)) return {};
  switch (kind) {
    case GroupKind::Decina:
      return std::to_string(10 * index + 1) + "-" + std::to_string(10 * index + 10);
    case GroupKind::Cadenza:
      return std::to_string(index);
    case GroupKind::Figura:
      return std::to_string(index + 1);
    case GroupKind::None:
      break;
  }
  return {};
}

std::vector<int> GroupMembers(GroupKind kind, int index) {
  std::vector<int> members;
  for (int n = 1; n <= kNumbers; ++n)
    if (GroupOf(kind, n) == index) members.push_back(n);
  return members;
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
