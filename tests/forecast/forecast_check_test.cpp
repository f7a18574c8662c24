#include <gtest/gtest.h>

#include "forecast_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

// Wheels by their place in a DrawNumbersList (0-based).
enum { BA, CA, FI, GE, MI, NA, PA, RO, TO, VE, NZ };

class Check : public ForecastTest {
 protected:
  // The result columns 13..19 of a row.
  std::vector<std::string> Marks(int row) const {
    std::vector<std::string> texts;
    for (int c = 13; c <= 19; ++c) texts.emplace_back(result.TextAt(row, c));
    while (!texts.empty() && texts.back().empty()) texts.pop_back();
    return texts;
  }
  // A line as a run leaves it in the result grid: date on a group's first line only.
  void Put(int row, const std::string& date, const std::string& wheel, std::vector<std::string> numbers, int base) {
    std::vector<std::string> texts(13);
    texts[0] = date;
    texts[1] = wheel;
    for (std::size_t i = 0; i < numbers.size(); ++i) texts[2 + i] = numbers[i];
    texts[12] = std::to_string(base);
    PutLine(result, row, texts);
  }
};

}  // namespace

TEST_F(Check, MarksTheFirstDrawWhereALineCameOut) {
  // Plain draws never hold 12-18, 30-36, 48-54, 66-72 or 84-90: the numbers below
  // come out only where a case puts them.
  auto d = PlainDraws(120);
  auto put = [&](int draw, int wheel, int pos, int number) { d[draw - 1][wheel][pos] = number; };
  put(103, RO, 2, 13);                     // a: RO 13 from draw 100
  put(1, NA, 0, 13);                       // b: RO 13, out on NAPOLI only
  put(11, RO, 0, 13), put(14, RO, 4, 31);  // c: RO 13 31, one at a time...
  put(16, RO, 3, 31), put(16, RO, 1, 13);  //    ...then both in draw 16
  put(22, NZ, 0, 13), put(22, NZ, 1, 50);  // d: TUTT 13 31 50: NAZIONALE no
  put(25, VE, 0, 13), put(25, VE, 4, 50);  //    VENEZIA and FIRENZE: FIRENZE
  put(25, FI, 2, 50), put(25, FI, 3, 13);
  put(31, NZ, 0, 13), put(37, NA, 4, 13);  // e: NA 13: NAPOLI, not NAZIONALE
  put(41, NZ, 2, 13);                      // f: NZ 13
  put(59, BA, 1, 14);                      // g: BA 14 14: one 14 is enough
  put(61, BA, 0, 13);                      // h: TUTT with one number: never
  put(71, RO, 0, 13), put(71, BA, 0, 31);  // l: RO 13 31 on two wheels: no
  put(120, RO, 0, 15);                     // j: RO 15 from draw 119
  put(90, RO, 1, 17);                      // k: RO 17 from draw 80, on the tenth attempt
  WriteDraws(d);

  struct Case {
    std::string wheel;
    std::vector<std::string> numbers;
    int base;
    std::vector<std::string> marks;
  } cases[] = {
      {"RO", {" 13"}, 100, {"RO", "3", DateFor(103), "13"}},
      {"RO", {" 13"}, 0, {"", "/"}},
      {"RO", {"13", "31"}, 10, {"RO", "6", DateFor(16), "13", "31"}},
      {"TUTT", {"13", "31", "50"}, 20, {"FI", "5", DateFor(25), "13", "50"}},
      {"NA", {" 13"}, 30, {"NA", "7", DateFor(37), "13"}},
      {"NZ", {" 13"}, 40, {"NZ", "1", DateFor(41), "13"}},
      {"BA", {"14", "14"}, 50, {"BA", "9", DateFor(59), "14", "14"}},
      {"TUTT", {"13"}, 60, {"", "/"}},
      {"RO", {"13", "31"}, 70, {"", "/"}},
      {"RO", {"16"}, 118, {"", "/"}},  // attempts past the last draw
      {"RO", {"15"}, 119, {"RO", "1", DateFor(120), "15"}},
      {"TUTT", {"15", "", "16"}, 115, {"", "/"}},  // a 0 among the numbers: still no
      {"RO", {" 17"}, 80, {"RO", "10", DateFor(90), "17"}},
      {"RO", {" 17"}, 79, {"", "/"}},  // the same draw is one attempt too far
  };
  int row = 0;
  for (const auto& c : cases) Put(++row, "x", c.wheel, c.numbers, c.base);
  state.MethodCode = 9;
  state.ForecastRowCount = row;
  const CheckOutcome out = CheckForecasts(state, grids, ItalianSeparators());
  EXPECT_TRUE(out.showPanel);  // every line is checked: its marks below

  row = 0;
  for (const auto& c : cases) {
    ++row;
    EXPECT_EQ(Marks(row), c.marks) << "line " << row;
    for (int col = 13; col <= 19; ++col) {
      // Every written cell is red; so is the place of a matched entry that stayed 0.
      if (!result.TextAt(row, col).empty()) {
        EXPECT_EQ(result.ColorAt(row, col), kRed) << row << "," << col;
      }
    }
  }
  // The TUTT line with two of its three numbers: its third place turns red, empty.
  EXPECT_EQ(result.ColorAt(4, 18), kRed);
  EXPECT_FALSE(result.ColorAt(4, 19).has_value());

  // Checking again writes the same marks; column 5 keeps its width after VERTIBILI.
  CheckForecasts(state, grids, ItalianSeparators());
  EXPECT_EQ(Marks(3), cases[2].marks);
  EXPECT_EQ(result.ColWidth(5), FlexGrid::kDesignColWidth);
}

TEST_F(Check, CountsEachGroupOnce) {
  auto d = PlainDraws(60);
  d[3 - 1][RO][0] = 13;   // group 1: its first line comes out
  d[15 - 1][BA][1] = 31;  // group 2: only its last line comes out
  d[15 - 1][BA][2] = 50;
  d[44 - 1][TO][2] = 14;  // group 4: its two follow-up lines come out
  WriteDraws(d);
  // Group 1 (draw 1), group 2 (draw 10), group 3 (draw 20, lost), group 4 (draw 40).
  Put(1, "g1", "RO", {" 13"}, 1);
  Put(2, "", "RO", {" 31"}, 1);
  Put(3, "", "TUTT", {"13", "31", "50"}, 1);
  Put(4, "g2", "RO", {" 31"}, 10);
  Put(5, "", "RO", {" 13"}, 10);
  Put(6, "", "TUTT", {"31", "13", "50"}, 10);
  Put(7, "g3", "MI", {" 88"}, 20);
  Put(8, "", "MI", {" 89"}, 20);
  Put(9, "g4", "TO", {" 12"}, 40);
  Put(10, "", "TO", {" 14"}, 40);
  Put(11, "", "TO", {"14", "15", "16"}, 40);  // one of three: no
  Put(12, "", "TO", {"14", "14", "16"}, 40);
  state.MethodCode = 7;
  state.ForecastRowCount = 12;
  const CheckOutcome out = CheckForecasts(state, grids, ItalianSeparators());
  EXPECT_EQ(result.TextAt(10, 14), "4");
  EXPECT_EQ(result.TextAt(11, 14), "/");
  EXPECT_EQ(result.TextAt(12, 14), "4");
  EXPECT_EQ(result.TextAt(6, 13), "BA");
  EXPECT_EQ(out.played, " 4");
  EXPECT_EQ(out.won, " 3");
  EXPECT_EQ(out.percent, "75, %");
  EXPECT_EQ(static_cast<double>(state.PlayedCount), 4);
  EXPECT_TRUE(out.showPanel);
  EXPECT_EQ(result.ColWidth(5), 400);  // after a MAGIC run column 5 shows its number
}

TEST_F(Check, AGroupAfterALostOneIsWonOnce) {
  // A lost group, then a group whose first line and a follow-up line both score: one
  // win, whatever the group before it left behind.
  auto d = PlainDraws(30);
  d[13 - 1][RO][0] = 13;
  d[13 - 1][RO][1] = 31;
  WriteDraws(d);
  Put(1, "g1", "MI", {" 88"}, 1);
  Put(2, "g2", "RO", {" 13"}, 10);
  Put(3, "", "RO", {" 31"}, 10);
  state.ForecastRowCount = 3;
  const CheckOutcome out = CheckForecasts(state, grids, ItalianSeparators());
  EXPECT_EQ(result.TextAt(2, 14), "3");
  EXPECT_EQ(result.TextAt(3, 14), "3");
  EXPECT_EQ(out.played, " 2");
  EXPECT_EQ(out.won, " 1");
  EXPECT_EQ(out.percent, "50, %");
}

TEST_F(Check, LabelTexts) {
  WriteDraws(PlainDraws(30));
  struct Case {
    int groups, won;
    std::string played, wonText, percent;
  } cases[] = {
      {3, 1, " 3", " 1", "33,33 %"},
      {3, 2, " 3", " 2", "66,67 %"},
      {1, 1, " 1", " 1", "100, %"},
      {2, 0, " 2", " 0", ", %"},
  };
  for (const auto& c : cases) {
    // A group is won when its single number is among BARI's numbers of the next draw.
    const auto next = PlainDraw(2);
    for (int g = 1; g <= c.groups; ++g) Put(g, "g", "BA", {g <= c.won ? std::to_string(next[BA][0]) : "90"}, 1);
    state.ForecastRowCount = c.groups;
    const CheckOutcome out = CheckForecasts(state, grids, ItalianSeparators());
    EXPECT_EQ(out.played, c.played);
    EXPECT_EQ(out.won, c.wonText);
    EXPECT_EQ(out.percent, c.percent) << c.groups << "/" << c.won;
  }
  // Other separators come from the caller.
  EXPECT_EQ(CheckForecasts(state, grids, Separators{",", "."}).percent, ". %");
}

TEST_F(Check, NothingToCheck) {
  // Before any run ForecastRowCount is empty: nothing is checked and the panel stays out.
  WriteDraws(PlainDraws(5));
  const CheckOutcome out = CheckForecasts(state, grids, ItalianSeparators());
  EXPECT_EQ(out.played, " 1");
  EXPECT_EQ(out.won, " 0");
  EXPECT_EQ(out.percent, ", %");
  EXPECT_TRUE(result.TextAt(1, 14).empty());
  EXPECT_FALSE(out.showPanel);
}

TEST_F(Check, SingleGroupShowsThePanel) {
  // One VERTIBILI draw gives one group of three lines; its result is shown all the same.
  WriteDraws(PlainDraws(20));
  state.RangeFrom = 5;
  state.RangeTo = 5;
  RunForecast(state, grids, "VERTIBILI", "BARI");
  const CheckOutcome out = CheckForecasts(state, grids, ItalianSeparators());
  for (int row = 1; row <= 3; ++row) EXPECT_FALSE(result.TextAt(row, 14).empty()) << row;
  EXPECT_TRUE(result.TextAt(4, 14).empty());
  EXPECT_EQ(out.played, " 1");
  EXPECT_TRUE(out.showPanel);
}

TEST_F(Check, WithoutTheArchiveNoLineScores) {
  Put(1, "g", "BA", {"1"}, 1);
  Put(2, "", "TUTT", {"1", "2"}, 1);
  state.ForecastRowCount = 2;
  const CheckOutcome out = CheckForecasts(state, grids, ItalianSeparators());
  EXPECT_EQ(result.TextAt(1, 14), "/");
  EXPECT_EQ(result.TextAt(2, 14), "/");
  EXPECT_EQ(out.won, " 0");
  EXPECT_TRUE(out.showPanel);
}
