/*
 * Turns a statistics query into a Plan (kind, 0-based position, group kind, mask of wheels) and,
 * for one record of the draw table, lists the identifiers of the combinations that came out on the
 * wheels of a mask. IdCount tells callers how large their per-identifier arrays must be. GroupsOf
 * builds the number-to-group map that IdsOut reads for group plans. The rank table behind the
 * identifiers of sets of three is built once, on first use, and shared by TripleId and IdsOut.
 */
#include "stats/wheel_draw_walk.hpp"

#include <algorithm>

namespace sortilux::walk {

namespace {

// One bit for each city wheel: with ten wheels this is 1023.
constexpr std::uint16_t kCityWheels = (1U << kCityWheelCount) - 1;

// For every a < b, the rank of (a, b, b + 1) among the sets of three in number order.
const std::array<std::array<int, kNumbers + 1>, kNumbers + 1>& TripleBase() {
  // Built once, on the first call. Each prefix (a, b) is followed by kNumbers - b sets of three,
  // so the rank advances by that much. For example, t[1][2] = 0 covers (1,2,3)..(1,2,90), which is
  // 88 sets, so t[1][3] = 88. The last entry, t[88][89], is 117479, that is kTerni - 1. Entries
  // with b <= a stay 0.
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

// A set of up to 128 small identifiers, read back ascending.
struct SmallSet {
  // Identifiers 0..63 live in low, 64..127 in high.
  std::uint64_t low = 0, high = 0;
  void Add(unsigned id) {
    if (id < 64)
      low |= std::uint64_t{1} << id;
    else
      high |= std::uint64_t{1} << (id - 64);
  }
  // Clears each bit as it writes it, so the set is empty afterwards. Low comes before high, which
  // gives ascending order. out needs room for every identifier added.
  int Drain(int* out) {
    int k = 0;
    for (; low != 0; low &= low - 1) out[k++] = std::countr_zero(low);
    for (; high != 0; high &= high - 1) out[k++] = 64 + std::countr_zero(high);
    return k;
  }
};

}  // namespace

// A group query wins over the sorte. An Estratto whose position lies outside 1..kNumbersPerWheel
// stays Kind::Numbers, counting every position. A wheel outside 0..kAllCityWheels leaves wheels at
// 0, which makes ForEachWheelDraw visit nothing.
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
      // Pairs use the full 90 x 90 grid of (a - 1) * 90 + (b - 1), so only the cells with a < b
      // are ever filled.
      return kNumbers * kNumbers;
    case Kind::Triples:
      return kTerni;
    case Kind::Groups:
      return GroupCount(plan.group);
    default:
      // Numbers and Position: one identifier per number.
      return kNumbers;
  }
}

// Example: TripleId(1, 2, 3) = 0, TripleId(1, 3, 4) = 88 + 0 = 88.
int TripleId(int a, int b, int c) { return TripleBase()[a][b] + (c - b - 1); }

NumberGroups GroupsOf(const Plan& plan) {
  // Indexed by the number itself, so slot 0 goes unused.
  std::array<int, kNumbers + 1> groupOf{};
  if (plan.kind == Kind::Groups)
    for (int x = 1; x <= kNumbers; ++x) groupOf[x] = GroupOf(plan.group, x);
  return groupOf;
}

int IdsOut(const DrawTable& table, const Plan& plan, int n, unsigned mask, const NumberGroups& groupOf, int* numbersOut,
           std::array<int, kMaxIdsPerRecord>& ids) {
  int k = 0;
  switch (plan.kind) {
    case Kind::Numbers:
    case Kind::Position: {
      // The numbers out on any of the wheels, each once.
      SmallSet out;
      for (; mask != 0; mask &= mask - 1) {
        const int w = std::countr_zero(mask);
        if (plan.kind == Kind::Position) {
          // Position reads table.Extracted at plan.position, while Kind::Numbers reads all of
          // table.Numbers; both store the number minus one.
          out.Add(table.Extracted(n, w)[plan.position] - 1U);
        } else {
          for (std::uint8_t x : table.Numbers(n, w)) out.Add(x - 1U);
        }
      }
      return out.Drain(ids.data());
    }
    case Kind::Groups: {
      SmallSet out;
      for (; mask != 0; mask &= mask - 1) {
        const auto nums = table.Numbers(n, std::countr_zero(mask));
        for (int i = 0; i < kNumbersPerWheel; ++i) {
          // The skip relies on table.Numbers being ascending, so that repeats sit side by side.
          // numbersOut then gains each distinct number once per wheel, up to five per wheel for
          // one group.
          if (i > 0 && nums[i] == nums[i - 1]) continue;  // a repeated number is one number
          const int g = groupOf[nums[i]];
          out.Add(static_cast<unsigned>(g));
          if (numbersOut) ++numbersOut[g];
        }
      }
      return out.Drain(ids.data());
    }
    case Kind::Pairs:
      for (; mask != 0; mask &= mask - 1) {
        // The numbers are ascending; a repeated number makes no pair with itself.
        const auto nums = table.Numbers(n, std::countr_zero(mask));
        for (int i = 0; i < kNumbersPerWheel; ++i) {
          // row + b equals (a - 1) * 90 + (b - 1). For (5, 12): 4 * 90 - 1 + 12 = 371. Five
          // numbers give at most ten pairs per wheel, within kMaxIdsPerRecord.
          const int row = (nums[i] - 1) * kNumbers - 1;
          for (int j = i + 1; j < kNumbersPerWheel; ++j)
            if (nums[i] != nums[j]) ids[k++] = row + nums[j];
        }
      }
      return k;
    case Kind::Triples: {
      const auto& tripleBase = TripleBase();
      for (; mask != 0; mask &= mask - 1) {
        const auto nums = table.Numbers(n, std::countr_zero(mask));
        for (int i = 0; i < kNumbersPerWheel; ++i)
          for (int j = i + 1; j < kNumbersPerWheel; ++j) {
            if (nums[i] == nums[j]) continue;
            // base + c equals tripleBase[a][b] + (c - b - 1), the same value TripleId computes,
            // without calling it for every set.
            const int base = tripleBase[nums[i]][nums[j]] - nums[j] - 1;
            for (int l = j + 1; l < kNumbersPerWheel; ++l)
              if (nums[j] != nums[l]) ids[k++] = base + nums[l];
          }
      }
      return k;
    }
  }
  // Reached only for a Kind value outside the enumerators.
  return k;
}

}  // namespace sortilux::walk
