// The draw browser: the scroll bar, the number box and the six jump buttons, and
// how each keeps the others in step.
#include <filesystem>

#include "main_window_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

constexpr int kDraws = 120;

class BrowserTest : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteGeneratedArchive(dir.path(), kDraws);
    Start();
  }
  // Moves the browser to draw n the way a user would, through the scroll bar.
  void GoTo(int n) {
    Bar()->setValue(n);
    ExpectShowing(n);
  }
  // Replaces the whole text of the number box, as a paste over a selection does.
  void Type(const QString& text) {
    Box()->selectAll();
    Box()->insert(text);
  }
};

TEST_F(BrowserTest, ScrollBarToZeroShowsTheFirstDraw) {
  GoTo(40);
  Bar()->triggerAction(QScrollBar::SliderToMinimum);  // the user moves the bar to its minimum, 0
  ExpectShowing(1);
  EXPECT_EQ(Box()->text(), "1");
}

TEST_F(BrowserTest, ScrollBarStepsWriteTheNumberBox) {
  GoTo(40);
  Bar()->triggerAction(QScrollBar::SliderSingleStepAdd);  // the arrow at the right end
  ExpectShowing(41);
  EXPECT_EQ(Box()->text(), "41");
  Bar()->triggerAction(QScrollBar::SliderPageStepSub);  // a click on the track steps by 1 too
  ExpectShowing(40);
  EXPECT_EQ(Box()->text(), "40");
  Bar()->triggerAction(QScrollBar::SliderToMaximum);
  ExpectShowing(kDraws);
  EXPECT_EQ(Box()->text(), "120");
}

TEST_F(BrowserTest, NumberBox) {
  struct Case {
    int from;
    const char* typed;
    int shown;
    const char* boxAfter;
  } cases[] = {
      {50, "", 1, "1"},     // an empty box reads as 0
      {50, "abc", 1, "1"},  // no leading number reads as 0
      {50, "0", 1, "1"},          {50, "-7", 1, "1"},
      {50, "999", kDraws, "120"}, {kDraws, "999", kDraws, "999"},  // already on the latest draw: nothing moves
      {50, "2.5", 2, "2"},                                         // halves go to the even neighbour
      {50, "3.5", 4, "4"},        {50, " 7 7", 77, "77"},          // blanks are ignored
      {50, "12abc", 12, "12"},                                     // the leading number counts
      {50, "50", 50, "50"},                                        // the draw already shown: the box keeps the text
      {50, "50.4", 50, "50.4"},   {50, " 50 ", 50, " 50 "},
      {1, "abc", 1, "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("from ") + std::to_string(c.from) + " typed '" + c.typed + "'");
    GoTo(c.from);
    Type(QString::fromLatin1(c.typed));
    ExpectShowing(c.shown);
    EXPECT_EQ(Box()->text(), QString::fromLatin1(c.boxAfter));
  }
  EXPECT_TRUE(fakes.dialogs.calls.empty());
}

TEST_F(BrowserTest, TypingKeyByKey) {
  GoTo(50);
  Box()->selectAll();
  QTest::keyClick(Box(), Qt::Key_Backspace);  // clearing the box moves to the first draw
  ExpectShowing(1);
  EXPECT_EQ(Box()->text(), "1");

  Box()->selectAll();
  QTest::keyClicks(Box(), "3.5");  // "3" moves to 3, "3." stays, "3.5" moves to 4
  ExpectShowing(4);
  EXPECT_EQ(Box()->text(), "4");

  Box()->selectAll();
  QTest::keyClicks(Box(), "2.5");  // "2" moves to 2, "2.5" rounds to 2: the text stays as typed
  ExpectShowing(2);
  EXPECT_EQ(Box()->text(), "2.5");

  Box()->selectAll();
  QTest::keyClicks(Box(), "99");
  ExpectShowing(99);
  QTest::keyClick(Box(), '9');  // 999: the latest draw, written back into the box
  ExpectShowing(kDraws);
  EXPECT_EQ(Box()->text(), "120");
}

TEST_F(BrowserTest, JumpButtonsAtBothEnds) {
  struct Case {
    int from;
    int button;
    int shown;
  } cases[] = {
      {1, 0, kDraws},
      {kDraws, 0, kDraws},  // latest
      {60, 1, 112},
      {kDraws - 52, 1, kDraws},
      {kDraws - 10, 1, kDraws},  // +52
      {50, 2, 49},
      {1, 2, 1},  // previous
      {50, 3, 51},
      {kDraws, 3, kDraws},  // next
      {60, 4, 8},
      {53, 4, 1},
      {10, 4, 1},  // -52
      {kDraws, 5, 1},
      {1, 5, 1},  // first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " button " + std::to_string(c.button));
    GoTo(c.from);
    QTest::mouseClick(Button(c.button), Qt::LeftButton);
    ExpectShowing(c.shown);
    EXPECT_EQ(Box()->text(), QString::number(c.shown));
  }
}

TEST_F(BrowserTest, ButtonNumbersOutsideTheSixDoNothing) {
  GoTo(30);
  window->onJumpClicked(6);
  window->onJumpClicked(-1);
  ExpectShowing(30);
}

TEST_F(BrowserTest, AnArchiveGoneMissingLeavesTheWindowUsable) {
  GoTo(30);
  const fs::path saved = dir.path() / "saved";
  fs::rename(dir.path() / "dati", saved);
  QTest::mouseClick(Button(3), Qt::LeftButton);
  EXPECT_EQ(state.CurrentDraw.Num(), 31);
  EXPECT_EQ(Box()->text(), "31");
  for (int e = 0; e < 11; ++e) EXPECT_EQ(Wheel(e), "");
  EXPECT_EQ(DateCaption().trimmed(), "ESTRAZIONE DEL");
  EXPECT_TRUE(fakes.dialogs.calls.empty());

  fs::rename(saved, dir.path() / "dati");
  QTest::mouseClick(Button(3), Qt::LeftButton);
  ExpectShowing(32);
}

using EmptyBrowserTest = MainWindowTest;

TEST_F(EmptyBrowserTest, NoDrawsKeepsTheBrowserAtZero) {
  fs::create_directories(dir.path() / "dati");
  Start();
  for (int k = 0; k < 6; ++k) {
    QTest::mouseClick(Button(k), Qt::LeftButton);
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_EQ(Box()->text(), "0");
    for (int e = 0; e < 11; ++e) EXPECT_EQ(Wheel(e), "") << "button " << k;
  }
  for (const char* typed : {"5", "", "abc"}) {
    Box()->setText(QString::fromLatin1(typed));
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_EQ(Box()->text(), QString::fromLatin1(typed));
  }
  EXPECT_EQ(Bar()->maximum(), 0);
  EXPECT_EQ(fs::file_size(dir.path() / "dati" / "estraz05"), 0u);
  EXPECT_TRUE(fakes.dialogs.calls.empty());
}

}  // namespace
