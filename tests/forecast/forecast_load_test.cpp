/*
 * Checks that loading the forecast window sets the range bars, the program state, the wheel names
 * and both grids' widths and headings, and that the default range it leaves feeds a VERTIBILI run
 * and a check. The load reads the archive from the state's ProgramFolder. The bar handlers run on
 * a copy of the state, so the RangeFrom and RangeTo that the load wrote stay as they are.
 */
#include <gtest/gtest.h>

#include "forecast_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

TEST_F(ForecastTest, LoadOnFiveThousandDraws) {
  WriteVariedArchive(dir.path(), 5000);
  ProgramState fresh;  // WheelNames are the load's to fill
  fresh.ProgramFolder = dir.path();
  const ForecastWindowView view = LoadForecastWindow(fresh, grids);
  EXPECT_EQ(static_cast<double>(fresh.DrawCount), 5000);
  EXPECT_EQ(view.load.fromPosition, 5000);
  // The to bar sits 104 draws below the last draw, and RangeTo one draw further down: 4896 on the
  // bar, 4895 in the state.
  EXPECT_EQ(view.load.toPosition, 4896);
  EXPECT_EQ(view.load.barMaximum, 5000);
  EXPECT_EQ(static_cast<double>(fresh.RangeFrom), 5000);
  EXPECT_EQ(static_cast<double>(fresh.RangeTo), 4895);
  // What the bars' handlers show where the load placed the bars.
  ProgramState probe = fresh;
  // Handler calls write into probe, because RangeToChanged at 4896 would set RangeTo to 4896 and
  // replace the loaded 4895.
  EXPECT_EQ(RangeFromChanged(probe, view.load.fromPosition), DateFor(5000));
  EXPECT_EQ(RangeToChanged(probe, view.load.toPosition), DateFor(4896));

  // Slot 0 is empty, slots 1..11 are the wheels padded with spaces to nine characters, and slot 12
  // is TUTT.
  const std::array<std::string, 13> names = {"",          "BARI     ", "CAGLIARI ", "FIRENZE  ", "GENOVA   ",
                                             "MILANO   ", "NAPOLI   ", "PALERMO  ", "ROMA     ", "TORINO   ",
                                             "VENEZIA  ", "NAZIONALE", "TUTT"};
  EXPECT_EQ(fresh.WheelNames, names);

  // Widths and headings of both grids.
  const int design = FlexGrid::kDesignColWidth;
  // Result grid: columns 6..12 are collapsed to width 1.
  const int widths3[20] = {1000, 400, 400, 400, 400, design, 1,   1,   1,   1,
                           1,    1,   1,   400, 400, 1000,   300, 300, 300, design};
  const int widths2[20] = {1200, 600, 400,    400,    400,    400,    400,    400,    400,    400,
                           1000, 400, design, design, design, design, design, design, design, design};
  for (int c = 0; c < 20; ++c) {
    EXPECT_EQ(result.ColWidth(c), widths3[c]) << c;
    EXPECT_EQ(work.ColWidth(c), widths2[c]) << c;
  }
  EXPECT_EQ(Line(result, 0),
            (std::vector<std::string>{"Data", "Ruota", "Prev", "", "", "", "", "", "", "", "", "", "Estr."}));
  EXPECT_EQ(Line(work, 0), (std::vector<std::string>{"DATA", "Ruota", "I", "II", "IV", "V", "VI"}));
  EXPECT_EQ(work.Rows(), 200);
  EXPECT_EQ(result.FixedRows(), 1);

  // The default range: 106 draws, 5000 down to 4895.
  RunForecast(fresh, grids, "VERTIBILI", "BARI");
  // Three lines per draw, so 106 draws give 318, and the newest draw comes first in column 12.
  EXPECT_EQ(static_cast<int>(fresh.ForecastRowCount), 318);
  EXPECT_EQ(result.TextAt(1, 12), "5000");
  EXPECT_EQ(result.TextAt(318, 12), "4895");
}

TEST_F(ForecastTest, RangeBars) {
  WriteVariedArchive(dir.path(), 300);
  struct Case {
    bool from;
    int position;
    double range;
    std::string label;
  } cases[] = {
      {true, 248, 248, DateFor(248)}, {true, 0, 0, DateFor(1)},  {true, 300, 300, DateFor(300)},
      {false, 52, 52, DateFor(52)},   {false, 0, 1, DateFor(1)}, {false, 1, 1, DateFor(1)},
  };
  // At position 0 either bar shows draw 1's date, but only the to bar raises its range to 1; the
  // from bar keeps 0.
  for (const auto& c : cases) {
    const std::string label = c.from ? RangeFromChanged(state, c.position) : RangeToChanged(state, c.position);
    EXPECT_EQ(label, c.label) << c.from << " " << c.position;
    EXPECT_EQ(static_cast<double>(c.from ? state.RangeFrom : state.RangeTo), c.range) << c.from << " " << c.position;
  }
}

TEST_F(ForecastTest, LoadOnSmallEmptyOrMissingArchives) {
  struct Case {
    int draws;  // -1: no archive folder at all
    int toPosition;
    std::string label1, label2;
    double rangeTo;
    int lines;  // lines of a VERTIBILI run over the default range
  } cases[] = {
      {150, 46, DateFor(150), DateFor(46), 45, 318},
      {105, 1, DateFor(105), DateFor(1), 0, 315},
      {104, 0, DateFor(104), DateFor(1), -1, 312},
      {50, 0, DateFor(50), DateFor(1), -55, 150},
      {1, 0, DateFor(1), DateFor(1), -104, 3},
      {0, 0, "", "", -105, 0},
      {-1, 0, "", "", -105, 0},
  };
  // With n draws the to bar lands on max(n - 104, 0) and RangeTo on n - 105, even below 0. A run
  // counts only draws 1..n, so 50 draws give RangeTo -55 and 50 draws of three lines.
  for (const auto& c : cases) {
    TempDir folder;
    if (c.draws >= 0) WriteVariedArchive(folder.path(), c.draws);
    ProgramState s;
    s.ProgramFolder = folder.path();
    const ForecastWindowView view = LoadForecastWindow(s, grids);
    EXPECT_EQ(view.load.fromPosition, std::max(c.draws, 0)) << c.draws;
    EXPECT_EQ(view.load.toPosition, c.toPosition) << c.draws;
    ProgramState probe = s;
    EXPECT_EQ(RangeFromChanged(probe, view.load.fromPosition), c.label1) << c.draws;
    EXPECT_EQ(RangeToChanged(probe, view.load.toPosition), c.label2) << c.draws;
    EXPECT_EQ(static_cast<double>(s.RangeTo), c.rangeTo) << c.draws;
    RunForecast(s, grids, "VERTIBILI", "BARI");
    EXPECT_EQ(static_cast<int>(s.ForecastRowCount), c.lines) << c.draws;
    const CheckOutcome out = CheckForecasts(s, grids, ItalianSeparators());
    // A check with no lines still reports one played group, hence the floor of 1.
    EXPECT_EQ(out.played, " " + std::to_string(std::max(c.lines / 3, 1))) << c.draws;
  }
}
