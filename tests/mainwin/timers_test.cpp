// The two timers: web pages at every fifth count, the donation panel sliding in,
// and each timer stopping at its own count.
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include "main_window_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

class TimersTest : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteGeneratedArchive(dir.path(), 10);
    Start();
  }
  QTimer* Timer(const char* name) const { return window->findChild<QTimer*>(name); }
  int PanelX() const { return Child<QFrame>("SSPanel1")->x(); }
  void ClosePanel() const { QTest::mouseClick(Child<ClickArea>("Image3"), Qt::LeftButton); }
  std::string Banner() const { return settings.BannerUrl(); }
  std::string Home() const { return settings.homePage; }
};

TEST_F(TimersTest, FirstTimerAloneOpensPagesAtEveryFifthCountAndStopsAt21) {
  for (int tick = 1; tick <= 21; ++tick) {
    ASSERT_TRUE(Timer("Timer1")->isActive()) << tick;
    window->onPageTimerTick();
    EXPECT_EQ(state.TickCount.Num(), tick);
    EXPECT_EQ(fakes.pages.opened.size(), static_cast<std::size_t>(tick / 5)) << tick;
  }
  EXPECT_EQ(fakes.pages.opened, (std::vector<std::string>{Banner(), Home(), Banner(), Home()}));
  EXPECT_EQ(state.PageToggle.Num(), 0);
  EXPECT_FALSE(Timer("Timer1")->isActive());
  EXPECT_TRUE(Timer("Timer2")->isActive());
  EXPECT_EQ(PanelX(), 528);  // the first timer never moves the panel
}

TEST_F(TimersTest, WithoutAnArchiveServerOnlyTheHomePageOpens) {
  window.reset();
  settings.server.clear();
  Start();
  for (int tick = 1; tick <= 21; ++tick) window->onPageTimerTick();
  EXPECT_EQ(fakes.pages.opened, (std::vector<std::string>{Home(), Home()}));
}

TEST_F(TimersTest, SecondTimerAloneShowsThePanelAtCountsNotMultipleOfThreeAndStopsAt13) {
  EXPECT_EQ(PanelX(), 528);
  for (int tick = 1; tick <= 13; ++tick) {
    ASSERT_TRUE(Timer("Timer2")->isActive()) << tick;
    ClosePanel();
    window->onDonationTimerTick();
    EXPECT_EQ(PanelX(), tick % 3 == 0 ? 533 : 0) << tick;
  }
  EXPECT_FALSE(Timer("Timer2")->isActive());
  EXPECT_TRUE(Timer("Timer1")->isActive());
  // Counts 5 and 10 came from the second timer: no page.
  EXPECT_TRUE(fakes.pages.opened.empty());
}

TEST_F(TimersTest, PanelCoversTheWholeWindowAboveEverything) {
  window->onDonationTimerTick();
  auto* panel = Child<QFrame>("SSPanel1");
  EXPECT_EQ(panel->geometry(), QRect(0, 0, 481, 625));
  EXPECT_TRUE(panel->isAncestorOf(window->childAt(200, 300)) || window->childAt(200, 300) == panel);
  EXPECT_TRUE(panel->isAncestorOf(window->childAt(40, 40)) || window->childAt(40, 40) == panel);
}

TEST_F(TimersTest, ThePanelComesInWithItsPictures) {
  // Start-up leaves the pictures of the panel waiting outside the window undecoded.
  auto* appeal = Child<QLabel>("Image2");
  EXPECT_TRUE(appeal->pixmap().isNull());
  window->onDonationTimerTick();
  EXPECT_EQ(appeal->pixmap().size(), QSize(345, 610));
  const QImage panel = Child<QFrame>("SSPanel1")->grab().toImage();
  EXPECT_NE(panel.pixel(20, 20), panel.pixel(470, 20));  // the panel's picture, not a flat fill
}

TEST_F(TimersTest, ExitButtonBeforeAndAfterTheSecondTimerStops) {
  window->onDonationTimerTick();  // 1: shown
  ClosePanel();
  EXPECT_EQ(PanelX(), 533);
  window->onDonationTimerTick();  // 2: shown again
  EXPECT_EQ(PanelX(), 0);
  for (int tick = 3; tick <= 13; ++tick) window->onDonationTimerTick();
  ASSERT_FALSE(Timer("Timer2")->isActive());
  ClosePanel();
  for (int tick = 14; tick <= 21; ++tick) window->onPageTimerTick();
  EXPECT_EQ(PanelX(), 533);  // hidden for good
}

TEST_F(TimersTest, DonationButtonOpensTheDonationPage) {
  window->onDonationTimerTick();
  QTest::mouseClick(Child<ClickArea>("Image4"), Qt::LeftButton);
  EXPECT_EQ(fakes.pages.opened, std::vector<std::string>{settings.donationPage});
  EXPECT_EQ(PanelX(), 0);  // the panel stays where it is
}

TEST_F(TimersTest, BothTimersTogetherFirstTimerFirst) {
  // Falling due together, the first timer's tick runs first: it sees the odd counts,
  // the second the even ones. The second never meets 13 itself; it stops at 14, the
  // first count it sees past 13, having shown the panel for the last time. The first
  // then takes every count and stops at 21. (The donation panel used to go on
  // sliding in for ever here.)
  for (int pair = 1; pair <= 15; ++pair) {
    if (Timer("Timer1")->isActive()) window->onPageTimerTick();
    if (Timer("Timer2")->isActive()) window->onDonationTimerTick();
    if (state.TickCount.Num() == 14) {
      EXPECT_FALSE(Timer("Timer2")->isActive());
      EXPECT_EQ(PanelX(), 0);
      ClosePanel();
    }
  }
  EXPECT_EQ(state.TickCount.Num(), 21);  // 14 ticks of the first timer, 7 of the second
  EXPECT_EQ(fakes.pages.opened, (std::vector<std::string>{Banner(), Home(), Banner()}));  // at 5, 15, 20
  EXPECT_FALSE(Timer("Timer1")->isActive());
  EXPECT_FALSE(Timer("Timer2")->isActive());
  EXPECT_EQ(PanelX(), 533);  // closed for good
}

TEST_F(TimersTest, RealTicksRunTheHandlersInOrder) {
  Timer("Timer1")->setInterval(20);
  Timer("Timer2")->setInterval(20);
  Timer("Timer1")->start();
  Timer("Timer2")->start();
  QElapsedTimer clock;
  clock.start();
  while (state.TickCount.Num() < 2 && clock.elapsed() < 5000) QTest::qWait(5);
  ASSERT_GE(state.TickCount.Num(), 2);
  EXPECT_EQ(PanelX(), 0);  // the second timer's tick moved the panel
}

TEST_F(TimersTest, ClosingTheWindowStopsTheTimers) {
  window->close();
  EXPECT_FALSE(Timer("Timer1")->isActive());
  EXPECT_FALSE(Timer("Timer2")->isActive());
}

}  // namespace
