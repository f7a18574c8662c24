#include <gtest/gtest.h>

#include "forecast_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

using Lines = std::vector<std::vector<std::string>>;

class Magic : public ForecastTest {
 protected:
  Magic() { LoadPlain(); }

  // A draw without any coincidence (every wheel's number differs at each position).
  void LoadPlain() {
    const auto plain = PlainDraw(3);
    for (int w = 1; w <= 11; ++w)
      for (int j = 1; j <= 5; ++j) state.DrawNumbers[w][j] = plain[w - 1][j - 1];
  }

  // Runs the step for draw 6000 as the first draw of a run; returns every line written.
  Lines Step() {
    state.ResultRow = 1;
    (void)work.SetRows(1);
    (void)work.SetRows(100);
    MagicStep(state, work, 6000, Record("02apr1960"));
    Lines lines;
    for (int r = 2; r <= static_cast<int>(state.ResultRow); ++r) lines.push_back(Line(work, r));
    return lines;
  }

  static std::vector<std::string> Group(const std::string& label, int h, std::vector<int> three) {
    std::vector<std::string> line = {"", label, std::to_string(h)};
    for (int a : three) line.push_back(std::to_string(a));
    return line;
  }
};

std::vector<std::string> First(const std::string& date, const std::string& label, const std::string& h) {
  return {date, label, " " + h, "", "", "", "", "", "", "", "", "", "6000"};
}
std::vector<std::string> Second(const std::string& label, const std::string& h) {
  return {"", label, " " + h, "", "", "", "", "", "", "", "", "", "6000"};
}

}  // namespace

TEST_F(Magic, WorkedCoincidences) {
  struct Case {
    double q;
    int h;
    std::vector<int> figures;  // nine numbers, three per line
  } cases[] = {
      {45, 22, {4, 13, 31, 40, 49, 58, 67, 76, 85}},  // 22 skipped
      {11, 1, {10, 19, 28, 37, 46, 55, 64, 73, 82}},  // the first one is h itself
      {5, 85, {4, 13, 22, 31, 40, 49, 58, 67, 76}},   // h would be the tenth
      {10, 80, {8, 17, 26, 35, 44, 53, 62, 71, 89}}, {0, 90, {9, 18, 27, 36, 45, 54, 63, 72, 81}},  // two blank fields
      {30, 10, {1, 19, 28, 37, 46, 55, 64, 73, 82}}, {89, 88, {7, 16, 25, 34, 43, 52, 61, 70, 79}},
  };
  for (const auto& c : cases) {
    LoadPlain();
    state.DrawNumbers[5][2] = c.q;  // MILANO, second number
    state.DrawNumbers[8][2] = c.q;  // ROMA, second number
    const auto& f = c.figures;
    const Lines expected = {
        First("02apr1960", "MI", std::to_string(c.h)), Second("RO", std::to_string(c.h)),
        Group("RO", c.h, {f[0], f[1], f[2]}),          Group("RO", c.h, {f[3], f[4], f[5]}),
        Group("RO", c.h, {f[6], f[7], f[8]}),
    };
    EXPECT_EQ(Step(), expected) << "q = " << c.q;
  }
  EXPECT_EQ(work.ColorAt(2, 0), kBlue);
  EXPECT_FALSE(work.ColorAt(2, 12).has_value());
  EXPECT_FALSE(work.ColorAt(3, 12).has_value());
  for (int row = 2; row <= 6; ++row) EXPECT_EQ(work.ColorAt(row, 2), kGreen);
  EXPECT_EQ(work.ColorAt(6, 5), kGreen);
}

TEST_F(Magic, FigureNumbersForEveryForecastNumber) {
  // For every coinciding number the nine numbers written are the other numbers of the
  // figure (same digit sum, reduced to one digit) of the forecast number, ascending.
  for (int q = 0; q <= 90; ++q) {
    LoadPlain();
    for (int w = 2; w <= 9; ++w) state.DrawNumbers[w][5] = -w;  // nothing else coincides
    state.DrawNumbers[1][5] = q;
    state.DrawNumbers[10][5] = q;
    const Lines lines = Step();
    ASSERT_EQ(lines.size(), 5u) << q;
    const int h = std::stoi(lines[0][2]);
    EXPECT_EQ(h, q < 11 ? 90 - q : q * q / 90) << q;
    std::vector<int> written;
    for (int i = 2; i < 5; ++i)
      for (int c = 3; c <= 5; ++c) written.push_back(std::stoi(lines[i][c]));
    std::vector<int> figure;
    for (int n = 1; n <= 90; ++n)
      if ((n - 1) % 9 == (h - 1) % 9 && n != h) figure.push_back(n);
    EXPECT_EQ(written, figure) << q;
    EXPECT_EQ(FigureOf(h), (h - 1) % 9 + 1);
  }
}

TEST_F(Magic, ThreeWheelsSharingANumber) {
  // GENOVA, PALERMO and VENEZIA share 45 at the fourth position: (GE, PA), (GE, VE),
  // (PA, VE) in loop order, fifteen lines.
  for (int w : {4, 7, 10}) state.DrawNumbers[w][4] = 45;
  const Lines lines = Step();
  ASSERT_EQ(lines.size(), 15u);
  const std::pair<std::string, std::string> pairs[] = {{"GE", "PA"}, {"GE", "VE"}, {"PA", "VE"}};
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(lines[5 * g], First("02apr1960", pairs[g].first, "22")) << g;
    EXPECT_EQ(lines[5 * g + 1], Second(pairs[g].second, "22")) << g;
    EXPECT_EQ(lines[5 * g + 4][1], pairs[g].second) << g;
  }
}

TEST_F(Magic, NoCoincidenceWithoutSamePositionOrWithNazionale) {
  struct Case {
    int wheelA, posA, wheelB, posB;
  } cases[] = {
      {3, 1, 11, 1},  // FIRENZE and NAZIONALE: NAZIONALE is never compared
      {10, 5, 11, 5},
      {2, 1, 9, 2},  // same number, different positions
  };
  for (const auto& c : cases) {
    LoadPlain();
    state.DrawNumbers[c.wheelA][c.posA] = 50;
    state.DrawNumbers[c.wheelB][c.posB] = 50;
    EXPECT_TRUE(Step().empty()) << c.wheelA << "/" << c.wheelB;
    EXPECT_EQ(static_cast<int>(state.ResultRow), 1);
  }
}
