// Small archives for the laboratory's tests, as records, counted by hand in the tests.
#pragma once

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "stats/draw_table.hpp"
#include "test_support.hpp"

namespace sortilux::testing {

inline constexpr int kLabBari = 0, kLabGenova = 3, kLabRoma = 7, kLabNazionale = 10;

// Eight draws of January 2020; BARI, ROMA and NAZIONALE only ({} is a wheel not drawn).
//   draw  BARI               ROMA               NAZIONALE
//   1     7 11 12 13 14      1  2  3  4  5      -
//   2     21 22 23 24 25     7 30 31 32 33      -
//   3     -                  40 41 42 43 44     -
//   4     50 51 52 53 54     -                  7 9 10 15 16
//   5     7  8 60 61 62      7  8 63 64 65      -
//   6     70 71 72 73 74     75 76 77 78 79     -
//   7     80 81 82 83 84     85 86 87 88 89     -
//   8     7  1  2  3  4      -                  -
inline std::vector<std::string> EightDrawRecords() {
  const std::vector<std::array<std::array<int, 5>, 3>> draws = {
      {{{7, 11, 12, 13, 14}, {1, 2, 3, 4, 5}, {}}},        {{{21, 22, 23, 24, 25}, {7, 30, 31, 32, 33}, {}}},
      {{{}, {40, 41, 42, 43, 44}, {}}},                    {{{50, 51, 52, 53, 54}, {}, {7, 9, 10, 15, 16}}},
      {{{7, 8, 60, 61, 62}, {7, 8, 63, 64, 65}, {}}},      {{{70, 71, 72, 73, 74}, {75, 76, 77, 78, 79}, {}}},
      {{{80, 81, 82, 83, 84}, {85, 86, 87, 88, 89}, {}}}, {{{7, 1, 2, 3, 4}, {}, {}}}};
  std::vector<std::string> records;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    DrawNumbersList d{};
    d[kLabBari] = draws[i][0];
    d[kLabRoma] = draws[i][1];
    d[kLabNazionale] = draws[i][2];
    records.push_back(MakeRecord("0" + std::to_string(i + 1) + "gen2020", d));
  }
  return records;
}

// An archive with only BARI: five numbers per draw, or {} for a draw without BARI.
inline DrawTable BariDraws(const std::vector<std::array<int, 5>>& bari) {
  std::string bytes;
  for (const auto& five : bari) {
    DrawNumbersList d{};
    d[kLabBari] = five;
    bytes += MakeRecord("01gen2020", d);
  }
  return DrawTable::FromBytes(bytes);
}

// `count` random draws on BARI and GENOVA where 17 out on BARI is always followed, in
// the next draw, by 63 on BARI.
inline std::vector<std::string> PlantedSpiaRecords(int count) {
  std::mt19937 random(2024);
  std::vector<std::string> records;
  bool plant = false;
  for (int i = 0; i < count; ++i) {
    std::array<int, 90> pool;
    std::iota(pool.begin(), pool.end(), 1);
    std::shuffle(pool.begin(), pool.end(), random);
    if (plant && std::find(pool.begin(), pool.begin() + 5, 63) == pool.begin() + 5) pool[4] = 63;
    DrawNumbersList d{};
    std::copy(pool.begin(), pool.begin() + 5, d[kLabBari].begin());
    std::copy(pool.begin() + 5, pool.begin() + 10, d[kLabGenova].begin());
    records.push_back(MakeRecord(DateFor(i + 1), d));
    plant = std::find(pool.begin(), pool.begin() + 5, 17) != pool.begin() + 5;
  }
  return records;
}

inline DrawTable TableOf(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& r : records) bytes += r;
  return DrawTable::FromBytes(bytes);
}

}  // namespace sortilux::testing
