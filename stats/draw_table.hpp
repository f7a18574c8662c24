// The whole archive decoded once into a compact table of numbers, for the statistics,
// the sistemi and the laboratory: every record read one time, each wheel's five fields
// turned into bytes (ascending, and in the order they were extracted), and a mark of
// the wheels that were drawn in that record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/draw_archive.hpp"

namespace sortilux {

// Wheels 0..9 are the city wheels BARI..VENEZIA, wheel 10 is NAZIONALE.
inline constexpr int kCityWheelCount = 10;
inline constexpr int kNazionale = 10;
// A query's wheel beyond those: TUTTE, all the city wheels.
inline constexpr int kAllCityWheels = 11;

class DrawTable {
 public:
  DrawTable() = default;

  // Decodes the bytes of an archive file; a trailing partial record is ignored.
  static DrawTable FromBytes(std::string_view archiveBytes);
  // Reads and decodes an archive file; nothing when it cannot be read. A missing file
  // is not created.
  static std::optional<DrawTable> Load(const std::filesystem::path& archiveFile);

  // Number of draws (records).
  int Count() const { return static_cast<int>(drawn_.size()); }

  // Whether wheel w (0..10) was drawn in draw n (1..Count()): its five fields are all
  // two-digit numbers 01-90. Records older than a wheel leave it blank.
  bool Drawn(int n, int wheel) const { return (drawn_[n - 1] >> wheel) & 1U; }
  // Bit w set for every wheel w drawn in draw n.
  std::uint16_t DrawnWheels(int n) const { return drawn_[n - 1]; }
  // The five numbers of wheel w in draw n, ascending; all 0 when not Drawn.
  std::span<const std::uint8_t, kNumbersPerWheel> Numbers(int n, int wheel) const {
    return std::span<const std::uint8_t, kNumbersPerWheel>(
        numbers_.data() + (static_cast<std::size_t>(n - 1) * kWheelCount + wheel) * kNumbersPerWheel, kNumbersPerWheel);
  }
  // The same five numbers in the order they were extracted (the record's order):
  // Extracted(n, w)[0] is the first number extracted; all 0 when not Drawn.
  std::span<const std::uint8_t, kNumbersPerWheel> Extracted(int n, int wheel) const {
    return std::span<const std::uint8_t, kNumbersPerWheel>(
        extracted_.data() + (static_cast<std::size_t>(n - 1) * kWheelCount + wheel) * kNumbersPerWheel,
        kNumbersPerWheel);
  }
  // The date text of draw n (characters 1-9 of its record, unchanged).
  std::string Date(int n) const;

 private:
  std::vector<std::uint8_t> numbers_;    // Count x 11 wheels x 5 numbers, ascending
  std::vector<std::uint8_t> extracted_;  // the same, in extraction order
  std::vector<std::uint16_t> drawn_;   // Count marks
  std::vector<char> dates_;            // Count x 9 characters
};

}  // namespace sortilux
