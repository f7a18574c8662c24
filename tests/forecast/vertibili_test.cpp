#include <gtest/gtest.h>

#include "forecast_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

using Lines = std::vector<std::vector<std::string>>;

class Vertibili : public ForecastTest {
 protected:
  // Puts five numbers on a wheel of DrawNumbers and runs the step for draw G as the
  // first draw of a run; returns the three lines (work-grid rows 2 to 4).
  Lines Step(int wheel, std::array<double, 5> numbers, double G = 7800) {
    for (int j = 1; j <= 5; ++j) state.DrawNumbers[wheel][j] = numbers[j - 1];
    state.ResultRow = 1;
    VertibiliStep(state, work, G, Record("13mar2010"));
    EXPECT_EQ(static_cast<int>(state.ResultRow), 4);
    return {Line(work, 2), Line(work, 3), Line(work, 4)};
  }
};

}  // namespace

TEST(VertibiliPartner, EveryBase) {
  const int partner[90] = {
      9, 10, 20, 30, 40, 50, 60, 70, 80, 90,  // 0-9
      1, 19, 21, 31, 41, 51, 61, 71, 81, 11,  // 10-19
      2, 12, 29, 32, 42, 52, 62, 72, 82, 22,  // 20-29
      3, 13, 23, 39, 43, 53, 63, 73, 83, 33,  // 30-39
      4, 14, 24, 34, 49, 54, 64, 74, 84, 44,  // 40-49
      5, 15, 25, 35, 45, 59, 65, 75, 85, 55,  // 50-59
      6, 16, 26, 36, 46, 56, 69, 76, 86, 66,  // 60-69
      7, 17, 27, 37, 47, 57, 67, 79, 87, 77,  // 70-79
      8, 18, 28, 38, 48, 58, 68, 78, 89, 88,  // 80-89
  };
  for (int b = 0; b < 90; ++b) EXPECT_EQ(VertibilePartner(b), partner[b]) << "base " << b;
}

TEST_F(Vertibili, WorkedExamples) {
  struct Case {
    std::array<double, 5> numbers;
    std::string b, p, x;
  } cases[] = {
      {{10, 20, 30, 40, 50}, "90", "9", "45"},  // base 0 becomes 90
      {{1, 90, 2, 89, 3}, "90", "9", "45"},    {{5, 17, 33, 60, 2}, "13", "31", "58"},
      {{45, 1, 1, 1, 1}, "44", "49", "89"},                                          // equal digits
      {{28, 1, 1, 1, 1}, "27", "72", "73"},                                          // x would equal the partner
      {{10, 1, 1, 1, 1}, "9", "90", "54"},     {{47, 1, 1, 1, 1}, "46", "64", "1"},  // x wraps past 90
      {{46, 1, 1, 1, 1}, "45", "54", "90"},    {{0, 0, 0, 0, 0}, "90", "9", "45"},   // blank numbers read as 0
  };
  state.SelectedWheel = 8;
  for (const auto& c : cases) {
    const Lines lines = Step(8, c.numbers);
    const Lines expected = {
        {"13mar2010", "RO", " " + c.b, "", "", "", "", "", "", "", "", "", "7800"},
        {"", "RO", " " + c.p},
        {"", "TUTT", c.b, c.p, c.x},
    };
    EXPECT_EQ(lines, expected) << c.b;
  }
  // Colours: the date blue, every other written cell green, the draw number none.
  EXPECT_EQ(work.ColorAt(2, 0), kBlue);
  for (int row : {2, 3, 4})
    for (int col : {1, 2}) EXPECT_EQ(work.ColorAt(row, col), kGreen);
  EXPECT_EQ(work.ColorAt(4, 4), kGreen);
  EXPECT_FALSE(work.ColorAt(2, 12).has_value());
}

TEST_F(Vertibili, NazionaleAndAllWheels) {
  // NAZIONALE writes "NZ", never the "NA" of NAPOLI; 12 (and anything above it) works
  // on NAZIONALE and stays 11.
  for (double selected : {11.0, 12.0, 13.0}) {
    state.SelectedWheel = selected;
    state.DrawNumbers[6] = {0, 1, 2, 3, 4, 5};  // NAPOLI: base 0 would give 90
    const Lines lines = Step(11, {5, 17, 33, 60, 2});
    EXPECT_EQ(lines[0][1], "NZ");
    EXPECT_EQ(lines[0][2], " 13");
    EXPECT_EQ(lines[1][1], "NZ");
    EXPECT_EQ(static_cast<double>(state.SelectedWheel), 11);
  }
}

TEST_F(Vertibili, WheelSelectorText) {
  struct Case {
    std::string text;
    double before, after;
  } cases[] = {
      {"ROMA", 3, 8},       {"ROMOLO", 3, 8}, {"ROM", 0, 8},     {"NAPOLI", 3, 6},   {"NAP", 3, 6},
      {"NAZIONALE", 3, 11}, {"NAZ", 3, 11},   {"BARI", 7, 1},    {"VENEZIA", 1, 10}, {"", 5, 0},
      {"roma", 5, 6},       {"RO", 5, 6},     {"TUTTE", 11, 12}, {"PIPPO", 0, 1},
  };
  for (const auto& c : cases) {
    state.SelectedWheel = c.before;
    EXPECT_EQ(PickWheel(state, c.text), c.after) << c.text;
  }
}

TEST_F(Vertibili, TextMatchingNothingTwiceInARun) {
  // Two runs with an unknown wheel text move on by one wheel each time; MAGIC leaves
  // the wheel alone.
  WriteArchive(dir.path(), {MakeRecord("d1", PlainDraw(1)), MakeRecord("d2", PlainDraw(2))});
  state.RangeFrom = 2;
  state.RangeTo = 2;
  RunForecast(state, grids, "VERTIBILI", "ROMA");
  EXPECT_EQ(static_cast<double>(state.SelectedWheel), 8);
  EXPECT_EQ(work.TextAt(2, 1), "RO");
  RunForecast(state, grids, "VERTIBILI", "PIPPO");
  EXPECT_EQ(static_cast<double>(state.SelectedWheel), 9);
  EXPECT_EQ(work.TextAt(2, 1), "TO");
  RunForecast(state, grids, "VERTIBILI", "PIPPO");
  EXPECT_EQ(static_cast<double>(state.SelectedWheel), 10);
  EXPECT_EQ(work.TextAt(2, 1), "VE");
  RunForecast(state, grids, "MAGIC", "BARI");
  EXPECT_EQ(static_cast<double>(state.SelectedWheel), 10);
  RunForecast(state, grids, "VERTIBILI", "PIPPO");
  RunForecast(state, grids, "VERTIBILI", "PIPPO");  // 12: NAZIONALE, kept as 11
  EXPECT_EQ(static_cast<double>(state.SelectedWheel), 11);
  EXPECT_EQ(work.TextAt(2, 1), "NZ");
}
