// Start-up of the main window: the controls, and what they show for archives of
// 0, 1 and many draws.
#include <QApplication>
#include <QFrame>
#include <QTimer>

#include <filesystem>

#include <sys/stat.h>

#include "main_window_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

// No SetUp here: each test writes its own archive and calls Start itself.
class StartUpTest : public MainWindowTest {
 protected:
  // Maps the centre of the first-draw button into main-window coordinates, for clicks sent to the
  // window handle rather than to the widget.
  QPoint FirstDrawButtonPoint() const { return Button(5)->mapTo(window.get(), Button(5)->rect().center()); }
};

TEST_F(StartUpTest, EveryControlInItsPlace) {
  WriteGeneratedArchive(dir.path(), 3);
  Start();
  EXPECT_EQ(window->objectName(), "Sortilux");
  EXPECT_EQ(window->windowTitle(), "Sortilux Mini 2020");
  EXPECT_EQ(window->size(), QSize(474, 626));
  EXPECT_TRUE(window->isVisible());

  struct Place {
    const char* name;
    const char* container;
    QRect rect;
  } places[] = {
      {"Label36", "Sortilux", {112, 16, 377, 65}},       {"Image1", "Sortilux", {0, 0, 97, 81}},
      {"List1", "Sortilux", {0, 80, 209, 373}},          {"Panel1", "Sortilux", {8, 88, 460, 522}},
      {"Picture1", "Panel1", {0, 0, 465, 521}},          {"Label1", "Picture1", {7, 3, 209, 41}},
      {"ruotante(0)", "Picture1", {120, 48, 263, 27}},   {"ruotante(2)", "Picture1", {120, 128, 263, 27}},
      {"ruotante(3)", "Picture1", {128, 168, 263, 27}},  {"ruotante(5)", "Picture1", {120, 248, 263, 27}},
      {"ruotante(10)", "Picture1", {128, 448, 263, 27}}, {"Image8(0)", "Picture1", {432, 152, 25, 33}},
      {"Image8(1)", "Picture1", {432, 184, 25, 33}},     {"Image8(2)", "Picture1", {432, 216, 25, 25}},
      {"Image8(3)", "Picture1", {432, 240, 25, 33}},     {"Image8(4)", "Picture1", {432, 272, 25, 33}},
      {"Image8(5)", "Picture1", {432, 304, 25, 33}},     {"TextBOX1", "Picture1", {8, 488, 73, 25}},
      {"HScroll1", "Picture1", {104, 488, 345, 25}},     {"SSPanel1", "Sortilux", {528, 0, 481, 625}},
      {"Image2", "SSPanel1", {64, 0, 345, 610}},         {"Image4", "SSPanel1", {72, 520, 152, 71}},
      {"Image3", "SSPanel1", {240, 520, 160, 71}},
  };
  // Each widget is looked up anywhere under the window. Its geometry must match exactly, and its
  // direct parent must be the named container.
  for (const auto& p : places) {
    auto* w = window->findChild<QWidget*>(p.name);
    ASSERT_NE(w, nullptr) << p.name;
    EXPECT_EQ(w->geometry(), p.rect) << p.name;
    EXPECT_EQ(w->parentWidget()->objectName(), p.container) << p.name;
  }
  // Wheel labels lie 40 pixels apart from y 48. For e = 10 that is 48 + 400 = 448, as in the
  // table.
  for (int e = 0; e < 11; ++e) {
    EXPECT_EQ(Child<QLabel>(QStringLiteral("ruotante(%1)").arg(e))->geometry().y(), 48 + 40 * e);
  }
  EXPECT_EQ(Child<QLabel>("Label36")->text(), "SORTILUX 2020");
  EXPECT_FALSE(Child<QWidget>("List1")->isVisible());
  EXPECT_EQ(Bar()->orientation(), Qt::Horizontal);
  EXPECT_EQ(Bar()->minimum(), 0);
  EXPECT_EQ(Bar()->singleStep(), 1);
  // A page step of 1 makes a click on the track move by one draw, as a single step does.
  EXPECT_EQ(Bar()->pageStep(), 1);

  // The donation panel lies above everything, the menu above the wheel board.
  QStringList stacking;
  // children() is in stacking order from bottom to top, so the last widget is the topmost.
  for (QObject* child : window->children())
    if (child->isWidgetType()) stacking << child->objectName();
  EXPECT_EQ(stacking.last(), "SSPanel1");
  EXPECT_GT(stacking.indexOf("List1"), stacking.indexOf("Panel1"));

  for (const char* name : {"Timer1", "Timer2"}) {
    auto* timer = window->findChild<QTimer*>(name);
    ASSERT_NE(timer, nullptr) << name;
    // Both timers run at 64000 ms from start-up on.
    EXPECT_EQ(timer->interval(), 64000);
    EXPECT_TRUE(timer->isActive()) << name;
  }
}

TEST_F(StartUpTest, NoDrawsWhenTheArchiveIsMissingOrEmpty) {
  enum class Setup { MissingFile, MissingFolder, EmptyFile, PartialRecordOnly };
  // Each setup removes the data folder and then rebuilds only what it needs, so no setup sees the
  // previous one's files.
  for (Setup setup : {Setup::MissingFile, Setup::MissingFolder, Setup::EmptyFile, Setup::PartialRecordOnly}) {
    SCOPED_TRACE(static_cast<int>(setup));
    fs::remove_all(dir.path() / "dati");
    if (setup == Setup::MissingFile) fs::create_directories(dir.path() / "dati");
    if (setup == Setup::EmptyFile) WriteFile(dir.path() / "dati" / "estraz05", "");
    if (setup == Setup::PartialRecordOnly) WriteFile(dir.path() / "dati" / "estraz05", std::string(100, '1'));
    // A fresh state and a fresh window for each setup, so counts from the previous round cannot
    // carry over.
    state = ProgramState{};
    Start();

    // The draw count is set, not left empty, and its value is 0.
    EXPECT_FALSE(state.DrawCount.IsEmpty());
    EXPECT_EQ(state.DrawCount.Num(), 0);
    EXPECT_EQ(state.CurrentDraw.Num(), 0);
    // At zero draws the labels keep a placeholder of four blanks before each 00, unlike the six
    // blanks the browser writes for a real draw.
    for (int e = 0; e < 11; ++e) EXPECT_EQ(Wheel(e), "    00    00    00    00    00");
    for (int w = 1; w <= 11; ++w)
      for (int j = 1; j <= 5; ++j) EXPECT_EQ(state.DrawNumbers[w][j], 0);
    EXPECT_EQ(DateCaption().trimmed(), "ESTRAZIONE DEL");
    EXPECT_TRUE(DateCaption().startsWith(" ESTRAZIONE DEL  "));
    EXPECT_EQ(Box()->text(), "0");
    EXPECT_EQ(Bar()->maximum(), 0);
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_EQ(state.LineBreak, "\r\n");
    EXPECT_EQ(state.TickCount.Num(), 0);
    EXPECT_EQ(state.PageToggle.Num(), 0);
    EXPECT_TRUE(window->isVisible());
    // A missing file in an existing folder is created empty; a missing folder stays missing.
    EXPECT_EQ(fs::exists(dir.path() / "dati" / "estraz05"), setup != Setup::MissingFolder);
    EXPECT_TRUE(fakes.dialogs.calls.empty());
  }
}

// A FIFO, a folder or a huge sparse file in the archive's place: start-up neither
// waits nor counts draws, and the player is told which path is wrong.
TEST_F(StartUpTest, WhatIsNotAnArchiveFileIsNamedAndNotRead) {
  const fs::path archive = dir.path() / "dati" / "estraz05";
  for (const char* what : {"fifo", "folder", "sparse"}) {
    SCOPED_TRACE(what);
    fs::remove_all(dir.path() / "dati");
    fs::create_directories(dir.path() / "dati");
    // A reader that opens a FIFO blocks until a writer appears, so start-up must not open it to
    // read.
    if (std::string(what) == "fifo") {
      ASSERT_EQ(::mkfifo(archive.c_str(), 0600), 0);
    }
    if (std::string(what) == "folder") fs::create_directory(archive);
    if (std::string(what) == "sparse") {
      WriteFile(archive, "");
      // Sets the length to 2^40 bytes without writing data, so the file takes almost no disk
      // space.
      fs::resize_file(archive, std::uintmax_t{1} << 40);  // 1 TB of nothing
    }
    state = ProgramState{};
    // The dialog log is cleared because each round must raise exactly one error.
    fakes.dialogs.calls.clear();
    Start();
    EXPECT_EQ(state.DrawCount.Num(), 0);
    EXPECT_EQ(Bar()->maximum(), 0);
    ASSERT_EQ(fakes.dialogs.calls.size(), 1u);
    EXPECT_EQ(fakes.dialogs.calls[0].kind, "error");
    EXPECT_NE(fakes.dialogs.calls[0].text.find(archive.string()), std::string::npos) << fakes.dialogs.calls[0].text;
  }
  // Removes whatever the last round left in the data folder.
  fs::remove_all(dir.path() / "dati");
}

TEST_F(StartUpTest, OneDraw) {
  WriteGeneratedArchive(dir.path(), 1);
  Start();
  EXPECT_EQ(state.DrawCount.Num(), 1);
  ExpectShowing(1);
  EXPECT_EQ(Box()->text(), "1");
  // With one draw the scroll bar's range is 0 to 1, and it stands at 1.
  EXPECT_EQ(Bar()->maximum(), 1);
}

TEST_F(StartUpTest, ManyDrawsShowTheLatest) {
  // A trailing partial record is not a draw.
  WriteGeneratedArchive(dir.path(), 75);
  {
    std::string bytes = ReadFile(dir.path() / "dati" / "estraz05");
    // Appends the first 40 bytes of the file, a partial record, which must not raise the count
    // above 75.
    WriteFile(dir.path() / "dati" / "estraz05", bytes + bytes.substr(0, 40));
  }
  Start();
  EXPECT_EQ(state.DrawCount.Num(), 75);
  ExpectShowing(75);
  EXPECT_EQ(Box()->text(), "75");
  EXPECT_EQ(Bar()->maximum(), 75);
  // The labels end up filled by the browser, six blanks before each number.
  EXPECT_EQ(Wheel(0).size(), 40);
}

// Both the folder and the file name are matched without regard to letter case.
TEST_F(StartUpTest, FolderAndFileMatchedWithoutLetterCase) {
  WriteGeneratedArchive(dir.path(), 4);
  fs::rename(dir.path() / "dati" / "estraz05", dir.path() / "dati" / "ESTRAZ05");
  fs::rename(dir.path() / "dati", dir.path() / "Dati");
  Start();
  ExpectShowing(4);
}

TEST_F(StartUpTest, DateBytesShownAsLatin1AndNeverAsMarkup) {
  DrawNumbersList numbers = PlainDraw(1);
  // Nine bytes: markup characters, two bytes above 0x7F, a tab and an ampersand.
  const std::string date =
      "<b>\xe0\xb0"
      "g\t&x";
  WriteArchive(dir.path(), {MakeRecord(date, numbers)});
  Start();
  // All nine bytes appear, one Latin-1 character each. Because the label is plain text, "<b>"
  // shows as written.
  EXPECT_EQ(DateCaption(), QStringLiteral(" ESTRAZIONE DEL  ") + QString::fromLatin1(date.data(), 9));
  EXPECT_EQ(Child<QLabel>("Label1")->textFormat(), Qt::PlainText);
}

// 33000 is above 32767, the largest value a signed sixteen-bit integer holds.
TEST_F(StartUpTest, MoreDrawsThanASixteenBitScrollBarHolds) {
  const int n = 33000;
  WriteGeneratedArchive(dir.path(), n);
  Start();
  ExpectShowing(n);
  EXPECT_EQ(Box()->text(), "33000");
  EXPECT_EQ(Bar()->maximum(), n);
  QTest::mouseClick(Button(4), Qt::LeftButton);
  // The -52 button goes from 33000 to 32948.
  ExpectShowing(n - 52);
  Box()->setText("32767.5");
  // 32767.5 lies halfway, so it goes to the even neighbour, 32768, which is above the sixteen-bit
  // limit.
  ExpectShowing(32768);
}

TEST_F(StartUpTest, EndsWithTheAboutCardModalOverTheShownWindow) {
  WriteGeneratedArchive(dir.path(), 10);
  Start();
  bool clicked = false;
  // ShowStartupCard runs a modal loop, so a zero-delay timer fires inside that loop while the card
  // is open.
  QTimer::singleShot(0, window.get(), [&] {
    QWidget* card = QApplication::activeModalWidget();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->objectName(), "AUTORE");
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(window->isVisible());
    // Meanwhile the main window takes no input: a click delivered the way the
    // windowing system delivers it does not reach the "first draw" button.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, FirstDrawButtonPoint());
    EXPECT_EQ(state.CurrentDraw.Num(), 10);
    // This click on the card closes it, which ends ShowStartupCard.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(30, 200));
    clicked = true;
  });
  // Should the card not close, end the wait rather than hang.
  QTimer::singleShot(10000, window.get(), [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  window->ShowStartupCard();
  EXPECT_TRUE(clicked);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Once the card is closed, the same click reaches the first-draw button and the window shows
  // draw 1.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, FirstDrawButtonPoint());
  ExpectShowing(1);
}

}  // namespace
