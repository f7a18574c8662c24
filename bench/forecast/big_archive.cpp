// Writes an archive of random valid draws, for measuring the forecast run and check on
// many more draws than the real archive holds: every draw has all eleven wheels, five
// distinct numbers 01..90 each, and a date three days after the one before.
//
//   big_archive OUT [DRAWS [SEED]]      (500000 draws and seed 1 by default)
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <string>

#include "archive/draw_archive.hpp"

namespace {

constexpr const char* kMonths[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 1 && Leap(year) ? 29 : kDays[month];
}

// A calendar date moved on by three days at a time, written as the archive writes it.
struct Day {
  int day = 7, month = 0, year = 1939;
  void Next() {
    day += 3;
    while (day > DaysIn(month, year)) {
      day -= DaysIn(month, year);
      if (++month == 12) month = 0, ++year;
    }
  }
  std::string Text() const {
    char b[16];
    std::snprintf(b, sizeof b, "%02d%s%04d", day, kMonths[month], year);
    return b;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: big_archive OUT [DRAWS [SEED]]\n");
    return 2;
  }
  const long draws = argc > 2 ? std::stol(argv[2]) : 500000;
  std::mt19937 random(argc > 3 ? static_cast<unsigned>(std::stoul(argv[3])) : 1u);
  std::ofstream out(argv[1], std::ios::binary);
  std::array<int, 90> pool;
  std::iota(pool.begin(), pool.end(), 1);
  Day day;
  std::string record;
  for (long n = 0; n < draws && out; ++n, day.Next()) {
    record = day.Text();
    for (int w = 0; w < sortilux::kWheelCount; ++w) {
      // The first five of a partial shuffle: five distinct numbers.
      for (int j = 0; j < sortilux::kNumbersPerWheel; ++j) {
        std::swap(pool[static_cast<std::size_t>(j)],
                  pool[static_cast<std::size_t>(std::uniform_int_distribution<int>(j, 89)(random))]);
        char b[4];
        std::snprintf(b, sizeof b, "%02d", pool[static_cast<std::size_t>(j)]);
        record += b;
      }
    }
    out.write(record.data(), static_cast<std::streamsize>(record.size()));
  }
  return out ? 0 : 1;
}
