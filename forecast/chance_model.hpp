// The chance side of the check report: what random draws alone would have won with the
// same forecast lines.
//
// In each attempt every wheel the model draws gets five distinct numbers of 1..90 at
// random. A single number scores when it comes out; a line of two or more numbers when
// two of its columns come out (a single number never scores on all wheels). A group's
// chance is exact: per wheel, every way the group's numbers on that wheel can come out
// is counted, weighted by the ways of drawing the rest; wheels are independent of each
// other and attempts of each other.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

namespace sortilux::chance {

inline constexpr int kAttempts = 10;
inline constexpr int kAllWheels = 0;                 // a line for every wheel BARI..VENEZIA
inline constexpr int kNationalWheel = 11;            // NAZIONALE, tried only by its own lines
inline constexpr std::uint16_t kTenWheels = 0x7FE;   // bits 1..10
inline constexpr std::uint16_t kEveryWheel = 0xFFE;  // bits 1..11
inline constexpr int kMaxNumber = 90;

// One forecast line: its wheel, n (how many of columns 2..10 are not 0) and the numbers
// the check compares, columns 2..n+1, each as 1..90 or 0 when it can never come out.
struct Line {
  int wheel = kAllWheels;
  int n = 0;
  std::array<std::uint8_t, 9> values{};
  int attempt = 0;  // the attempt the check marked in column 14, 0 when none
};

// C(n, k) as a whole double; 0 outside 0 <= k <= n.
double Binomial(int n, int k);

class WheelMiss;

// The chances of groups of lines. Wheels whose lines ask the same are worked out once.
class ChanceModel {
 public:
  ChanceModel();
  ~ChanceModel();
  ChanceModel(const ChanceModel&) = delete;
  ChanceModel& operator=(const ChanceModel&) = delete;

  // p: the chance that a line of the group scores in at least one attempt, where
  // wheels[k - 1] holds the wheels drawn in attempt k (bit w for wheel w).
  double GroupChance(std::span<const Line> lines, const std::array<std::uint16_t, kAttempts>& wheels);

 private:
  std::unique_ptr<WheelMiss> wheel_;
  std::unordered_map<std::string, double> cache_;  // the chance per wheel, by the lines played on it
  std::string key_;
};

}  // namespace sortilux::chance
