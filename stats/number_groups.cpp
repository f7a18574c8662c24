// The groups of numbers: the nine decine, the ten cadenze and the nine figure.
#include "stats/statistics.hpp"

namespace sortilux {

namespace {

constexpr int kNumbers = 90;

// The group of each number 1..90 for each kind.
const std::array<std::array<std::uint8_t, kNumbers + 1>, 4>& GroupTable() {
  // Built once on the first call; row None stays all zero and column 0 is unused, since numbers
  // start at 1.
  static const auto table = [] {
    std::array<std::array<std::uint8_t, kNumbers + 1>, 4> t{};
    for (int n = 1; n <= kNumbers; ++n) {
      // Decina index 0..8: 1-10 give 0, 81-90 give 8. Cadenza is the last digit, so 90 falls in
      // cadenza 0. Figura index is the figure minus 1: 90 gives 89 mod 9 = 8, named "9".
      t[static_cast<int>(GroupKind::Decina)][n] = static_cast<std::uint8_t>((n - 1) / 10);
      t[static_cast<int>(GroupKind::Cadenza)][n] = static_cast<std::uint8_t>(n % 10);
      t[static_cast<int>(GroupKind::Figura)][n] = static_cast<std::uint8_t>((n - 1) % 9);
    }
    return t;
  }();
  return table;
}

}  // namespace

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
      // Index 2 gives "21-30"; cadenze keep their index as name, figure shift it by one.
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
  // Scanning 1..90 in order leaves the members ascending; an index that no number has gives an
  // empty list.
  for (int n = 1; n <= kNumbers; ++n)
    if (GroupOf(kind, n) == index) members.push_back(n);
  return members;
}

}  // namespace sortilux
