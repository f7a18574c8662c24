/*
 * Drives a TablesWindow through Qt Test and checks what the player sees and gets. The fixture
 * builds the window on a shared ProgramState and fake services, gives it Italian separators, shows
 * it and lets pending events run before any check. The helpers find named children, switch the tab
 * control to the page holding a widget so it is laid out, click scroll-bar arrows, read the eight
 * result labels and press CALCOLA. The tests cover layout in twips, the starting state, the
 * reference grids against FillTables, the calculation and its overflow box, the coupling of the
 * two counts, closing, and where the payout figures land. SetUp opens a fresh window for every
 * test, and Open can be called again inside a test to start over.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt_services.hpp"
#include "tables/payout_label.hpp"
#include "tables/tables_core.hpp"
#include "tables/tables_window.hpp"
#include "test_support.hpp"

using namespace sortilux;

namespace {

// Twips to pixels at 15 twips per pixel, rounded to the nearest pixel: 7815 gives exactly 521,
// while 220 gives 14.67 and rounds to 15.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

class TablesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  // Tests that destroy the window themselves set the pointer to null first, so this delete becomes
  // a no-op instead of a second delete.
  void TearDown() override { delete window; }

  // Deletes any window already open, so calling Open mid-test gives a new window on the same state
  // and fakes. Separators are set before show, and processEvents lets the show and the first
  // layout finish before anything is measured.
  void Open() {
    delete window;
    window = new TablesWindow(state, fakes.services);
    window->SetSeparators(ItalianSeparators());
    window->show();
    QApplication::processEvents();
  }

  template <class T = QWidget>
  T* Find(const QString& name) {
    // A missing child records a non-fatal failure naming the object and returns null, so a test
    // can go on and report every missing name.
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QString Text(const QString& label) {
    QLabel* l = Find<QLabel>(label);
    // Turns a missing label into a text no expectation matches, so the test fails on the
    // comparison instead of dereferencing null.
    return l ? l->text() : QStringLiteral("<missing>");
  }

  // Shows the page that holds w, so that the tab control lays it out.
  void ShowPageOf(QWidget* w) {
    auto* tabs = Find<QTabWidget>("SSTab1");
    for (int i = 0; i < tabs->count(); ++i) {
      // Selects the page that contains w; if no page contains it, the current tab stays as it was.
      if (tabs->widget(i)->isAncestorOf(w)) tabs->setCurrentIndex(i);
    }
    QApplication::processEvents();
  }

  void ClickArrow(const QString& bar, bool lower, int times = 1) {
    auto* s = Find<QScrollBar>(bar);
    ShowPageOf(s);
    // The point sits at the horizontal centre, 2 px below the top for the upper arrow or 3 px
    // above the bottom for the lower one. In this window the upper arrow raises the count and the
    // lower one lowers it.
    const QPoint at(s->width() / 2, lower ? s->height() - 3 : 2);
    for (int i = 0; i < times; ++i) QTest::mouseClick(s, Qt::LeftButton, {}, at);
  }

  std::array<QString, 8> Outputs() {
    // Order: the five per-game wins Label4(0..4), then Label6, Label5(0) and Label5(1), matching
    // Case::shown in the calculation test.
    return {Text("Label4(0)"), Text("Label4(1)"), Text("Label4(2)"), Text("Label4(3)"),
            Text("Label4(4)"), Text("Label6"),    Text("Label5(0)"), Text("Label5(1)")};
  }

  void Calcola() {
    auto* b = Find<QPushButton>("Command3D4");
    // The button must be on the current page, or the click lands on a widget that is hidden and
    // not laid out.
    ShowPageOf(b);
    QTest::mouseClick(b, Qt::LeftButton);
  }

  // Shared by reference with the window, so tests can read values the window stores in it, such as
  // PlayedCount.
  ProgramState state;
  // Records the calls made to the dialog service, which lets tests count information boxes without
  // showing any.
  sortilux::testing::FakeServices fakes;
  TablesWindow* window = nullptr;
};

}  // namespace

TEST_F(TablesWindowTest, OpensOnTheFirstOfFourPictureTabs) {
  EXPECT_EQ(window->objectName(), "TABELLE");
  EXPECT_EQ(window->windowTitle(), "Prontuari");
  EXPECT_EQ(window->size(), QSize(532, 361));
  auto* tabs = Find<QTabWidget>("SSTab1");
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->currentIndex(), 0);
  const char* titles[] = {"Combinazioni", "Vincite", "Probabilita'", "Calcolo Vincite"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tabs->tabBar()->accessibleTabName(i), titles[i]);
    // Tab texts are a single space and the names are only accessible names, so the pictures carry
    // the captions. The loop checks the backgrounds of the four pages.
    EXPECT_EQ(tabs->tabText(i), " ");
    // Every page and the window show their pictures.
    EXPECT_FALSE(Find<QLabel>(QStringLiteral("SfondoTab(%1)").arg(i))->pixmap().isNull());
  }
  // The fifth background, SfondoTab(4), is the window's own picture and is not inside any page.
  EXPECT_FALSE(Find<QLabel>("SfondoTab(4)")->pixmap().isNull());
  // The four tabs fit in one row.
  EXPECT_LE(tabs->tabBar()->tabRect(3).right(), tabs->width());
}

TEST_F(TablesWindowTest, ControlsSitWhereTheLayoutPlacesThem) {
  auto* tabs = Find<QTabWidget>("SSTab1");
  // Relative to the window: Px(105)=7, Px(45)=3, Px(7815)=521, Px(5295)=353.
  EXPECT_EQ(tabs->geometry(), QRect(Px(105), Px(45), Px(7815), Px(5295)));
  // Places from the top-left corner of the tab control, in 1/1440 inch.
  struct Case {
    const char* name;
    int x, y, w, h;
  } cases[] = {
      {"Grid1", 240, 720, 7095, 4335},      {"Label1", 240, 1200, 7095, 2895},
      {"Grid2", 240, 1200, 7095, 2655},     {"Label7(4)", 240, 720, 2295, 2250},
      {"Text1(0)", 360, 1080, 1095, 285},   {"Text1(4)", 360, 2520, 1095, 285},
      {"Ambo(1)", 1560, 1440, 855, 255},    {"Ambata(10)", 3120, 2520, 855, 255},
      {"Label4(0)", 3960, 1080, 1575, 255}, {"Label4(4)", 3960, 2520, 1575, 255},
      {"Label7(7)", 5760, 720, 1815, 1095}, {"Option3D1", 5880, 1080, 195, 195},
      {"Option3D2", 5880, 1440, 195, 195},  {"Command3D4", 5880, 1920, 1575, 1095},
      {"Checkbox1", 3000, 3120, 220, 255},  {"Ambata(13)", 3360, 3120, 2415, 255},
      {"Label2", 600, 3240, 375, 255},      {"VScroll1", 960, 3240, 255, 255},
      {"Label3", 600, 3600, 375, 255},      {"VScroll2", 960, 3600, 255, 255},
      {"Label6", 360, 4440, 1935, 255},     {"Label5(0)", 3000, 4560, 2055, 255},
      {"Label5(1)", 5400, 4560, 2055, 255}, {"Label7(9)", 5280, 4200, 2295, 735},
  };
  for (const Case& c : cases) {
    QWidget* w = Find(c.name);
    // Find has already recorded the failure; skipping keeps one missing name from stopping the
    // other checks.
    if (!w) continue;
    // Only the page being shown is laid out, so the geometry and isVisible checks need the
    // widget's page to be current.
    ShowPageOf(w);
    // The widget's top-left is mapped into the tab control's coordinates, the same origin the twip
    // table uses.
    const QRect actual(w->mapTo(tabs, QPoint(0, 0)), w->size());
    EXPECT_EQ(actual, QRect(Px(c.x), Px(c.y), Px(c.w), Px(c.h))) << c.name;
    EXPECT_TRUE(w->isVisible()) << c.name;
  }
}

TEST_F(TablesWindowTest, CalculatorPageStartsInItsInitialState) {
  struct Case {
    const char* name;
    const char* text;
  } captions[] = {
      {"Label7(4)", "Puntate in Euro"},
      {"Label7(6)", "Totali Vinti in Euro"},
      {"Label7(7)", "Tipo giocata"},
      {"Label7(5)", "Quantita'"},
      {"Label7(10)", "Totale Puntate in Euro"},
      {"Label7(8)", "Totale Lordo in Euro"},
      {"Label7(9)", "Totale Netto in Euro"},
      {"Ambata(0)", "Ambata"},
      {"Ambo(1)", "Ambo"},
      {"Ambata(2)", "Terno"},
      {"Ambata(3)", "Quaterna"},
      {"Ambata(4)", "Cinquina"},
      {"Ambata(7)", "Ambata"},
      {"Ambo(0)", "Ambo"},
      {"Ambata(8)", "Terno"},
      {"Ambata(9)", "Quaterna"},
      {"Ambata(10)", "Cinquina"},
      {"Ambata(11)", "Singola ruota"},
      {"Ambata(12)", "Tutte le ruote"},
      {"Ambata(13)", "AMBATA DETERMINATA"},
      {"Ambata(1)", "Nr. puntati"},
      {"Ambata(5)", "Nr. Azzeccati"},
      {"Ambata(6)", "ritenuta 8% - 12%"},
      {"Label4(0)", "0"},
      {"Label4(4)", "0"},
      {"Label5(0)", "0"},
      {"Label5(1)", "0"},
      {"Label6", ""},
      {"Label2", "1"},
      {"Label3", "1"},
  };
  // Before any calculation the win labels show "0" and Label6 is empty; after CALCOLA a zero shows
  // as ",00".
  for (const Case& c : captions) EXPECT_EQ(Text(c.name), c.text) << c.name;
  EXPECT_EQ(Find<QPushButton>("Command3D4")->text(), "CALCOLA");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Find<QLineEdit>(QStringLiteral("Text1(%1)").arg(i))->text().isEmpty());
  EXPECT_FALSE(Find<QCheckBox>("Checkbox1")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("Option3D1")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("Option3D2")->isChecked());
  for (const char* name : {"VScroll1", "VScroll2"}) {
    auto* s = Find<QScrollBar>(name);
    EXPECT_EQ(s->orientation(), Qt::Vertical);
    // Both counts run from 1 to 10 and start at 1, matching the "1" shown in Label2 and Label3.
    EXPECT_EQ(s->minimum(), 1);
    EXPECT_EQ(s->maximum(), 10);
    EXPECT_EQ(s->value(), 1);
  }
}

TEST_F(TablesWindowTest, ReferencePagesShowTheTables) {
  // The same builder the window uses gives the expected texts, so only the display of the tables
  // is under test here.
  const ReferenceTables expected = FillTables(state, ItalianSeparators());
  EXPECT_EQ(Text("Label1"), QString::fromStdString(expected.payoutText));
  EXPECT_TRUE(Text("Label1").contains("\r\n\r\n    1                 11,23 \r\n"));

  auto* grid1 = Find<QTableView>("Grid1");
  auto* grid2 = Find<QTableView>("Grid2");
  // Row 0 of each model holds the headings and is hidden (checked below), which leaves 90 count
  // rows in Grid1 and 11 in Grid2.
  ASSERT_EQ(grid1->model()->rowCount(), 91);
  ASSERT_EQ(grid2->model()->rowCount(), 12);
  for (auto [grid, texts] : {std::pair{grid1, &expected.grid1}, std::pair{grid2, &expected.grid2}}) {
    const QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->columnCount(), 6);
    for (int r = 0; r < model->rowCount(); ++r) {
      for (int c = 0; c < 6; ++c) {
        const QModelIndex cell = model->index(r, c);
        EXPECT_EQ(cell.data().toString().toStdString(), (*texts)[r][c]) << r << "," << c;
        // Column 0 is left out of the alignment check; every figure in columns 1 to 5 must be
        // right-aligned.
        if (c > 0) {
          EXPECT_EQ(cell.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        }
      }
    }
    // The headings stay in view above the scrolling counts, in place of row 0.
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), "QUATERNA");
    EXPECT_TRUE(grid->isRowHidden(0));
    EXPECT_EQ(grid->columnWidth(0), Px(500));
    EXPECT_EQ(grid->columnWidth(5), Px(1250));
    EXPECT_EQ(grid->rowHeight(1), Px(210));
  }
  // With Italian separators the grouping mark is "."; after the switch below the same figure is
  // grouped with ",".
  EXPECT_EQ(grid1->model()->index(90, 5).data().toString(), "43.949.268");
  EXPECT_EQ(grid2->model()->index(10, 5).data().toString(), "0.000015%");

  // Other separators refill the grids in place, a well-behaved model all along.
  QAbstractItemModelTester tester1(grid1->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester tester2(grid2->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  window->SetSeparators(Separators{",", "."});
  EXPECT_EQ(grid1->model()->index(90, 5).data().toString(), "43,949,268");
  // The hidden heading row and the column widths survive the refill, which shows the view is not
  // rebuilt.
  EXPECT_TRUE(grid1->isRowHidden(0));
  EXPECT_EQ(grid1->columnWidth(5), Px(1250));
}

TEST_F(TablesWindowTest, CalcolaShowsTheWinsOfThePlay) {
  struct Case {
    const char* what;
    std::array<const char*, 5> stakes;
    int n, h;
    bool determinata, allWheels;
    // For example, in the first case the gross total 261,20 is the sum of the ambata win 11,20 and
    // the ambo win 250,00 on a total stake of 2,00. In the "nothing typed" case every output reads
    // ",00".
    std::array<QString, 8> shown;  // Label4(0..4), Label6, Label5(0), Label5(1)
  } cases[] = {
      {"ambata and ambo",
       {"1", "1", "", "", ""},
       2,
       2,
       false,
       false,
       {"11,20", "250,00", ",00", ",00", ",00", "2,00", "261,20", "240,30"}},
      {"determinata",
       {"1", "", "", "", ""},
       1,
       1,
       true,
       false,
       {"55,00", ",00", ",00", ",00", ",00", "1,00", "55,00", "50,60"}},
      {"all wheels",
       {"", "", "", "", "1"},
       5,
       5,
       false,
       true,
       {",00", ",00", ",00", ",00", "600.000,00", "1,00", "600.000,00", "528.020,00"}},
      {"ten played, three hit",
       {"", "1", "1", "", ""},
       10,
       3,
       false,
       false,
       {",00", "16,50", "37,50", ",00", ",00", "2,00", "54,00", "49,68"}},
      {"a stake typed the Italian way",
       {"", "2,50", "", "", ""},
       2,
       2,
       false,
       false,
       {",00", "625,00", ",00", ",00", ",00", "2,50", "625,00", "570,00"}},
      {"nothing typed",
       {"", "", "", "", ""},
       1,
       1,
       false,
       false,
       {",00", ",00", ",00", ",00", ",00", ",00", ",00", ",00"}},
  };
  for (const Case& c : cases) {
    // Each case starts from a new window so that stakes, counts and ticks from the previous case
    // do not carry over.
    Open();
    for (int i = 0; i < 5; ++i) {
      auto* edit = Find<QLineEdit>(QStringLiteral("Text1(%1)").arg(i));
      ShowPageOf(edit);
      QTest::keyClicks(edit, c.stakes[i]);
    }
    // The played count is set before the hit count because a hit count above the played count
    // snaps back; in the other order, setting h to 2 while n is still 1 would leave h at 1.
    Find<QScrollBar>("VScroll1")->setValue(c.n);
    Find<QScrollBar>("VScroll2")->setValue(c.h);
    if (c.determinata) QTest::mouseClick(Find<QCheckBox>("Checkbox1"), Qt::LeftButton);
    // Clicking the second option clears the first, which the next expectation checks.
    if (c.allWheels) QTest::mouseClick(Find<QRadioButton>("Option3D2"), Qt::LeftButton);
    EXPECT_EQ(Find<QRadioButton>("Option3D1")->isChecked(), !c.allWheels) << c.what;
    Calcola();
    EXPECT_EQ(Outputs(), c.shown) << c.what;
  }
  // None of these stakes is out of range, so no case may open a dialog.
  EXPECT_TRUE(fakes.dialogs.calls.empty());
}

TEST_F(TablesWindowTest, ResultsStayUntilTheNextCalcolaAndAnOverflowChangesNothing) {
  auto* ambata = Find<QLineEdit>("Text1(0)");
  auto* ambo = Find<QLineEdit>("Text1(1)");
  ShowPageOf(ambata);
  QTest::keyClicks(ambata, "1");
  QTest::keyClicks(ambo, "1");
  Find<QScrollBar>("VScroll1")->setValue(2);
  Find<QScrollBar>("VScroll2")->setValue(2);
  Calcola();
  const auto shown = Outputs();
  EXPECT_EQ(shown[6], "261,20");

  // Changing the inputs changes nothing until CALCOLA is pressed.
  QTest::keyClicks(ambata, "0");
  Find<QCheckBox>("Checkbox1")->setChecked(true);
  EXPECT_EQ(Outputs(), shown);

  // A stake beyond the number range: an information box, and the results stay.
  ambo->setText("1e308");
  Calcola();
  EXPECT_EQ(Outputs(), shown);
  ASSERT_EQ(fakes.dialogs.calls.size(), 1u);
  EXPECT_EQ(fakes.dialogs.calls[0].kind, "information");
  EXPECT_EQ(fakes.dialogs.calls[0].title, "Sortilux Mini 2020");
  EXPECT_EQ(fakes.dialogs.calls[0].text, "Importo troppo grande: impossibile calcolare la vincita.");
  // PlayedCount in the shared state keeps 261.2, the gross total of the last calculation that
  // succeeded.
  EXPECT_DOUBLE_EQ(state.PlayedCount.Num(), 261.2);

  // Only the total stake beyond range: stakes on TERNO and QUATERNA, which two numbers
  // played cannot win, so every win is a finite 0. The same box, and the results stay.
  ambo->setText("1");
  auto* terno = Find<QLineEdit>("Text1(2)");
  auto* quaterna = Find<QLineEdit>("Text1(3)");
  // Each stake alone is finite, but their sum passes the double range, so only the total stake
  // overflows.
  terno->setText("1e308");
  quaterna->setText("1e308");
  Calcola();
  EXPECT_EQ(Outputs(), shown);
  ASSERT_EQ(fakes.dialogs.calls.size(), 2u);
  EXPECT_EQ(fakes.dialogs.calls[1].text, "Importo troppo grande: impossibile calcolare la vincita.");
  EXPECT_DOUBLE_EQ(state.PlayedCount.Num(), 261.2);
  terno->clear();
  quaterna->clear();

  // Back within range, CALCOLA works again.
  Calcola();
  // The ambata stake is now 10 and the determinata tick from above still holds, giving 550,00, ten
  // times the 55,00 of the determinata case.
  EXPECT_EQ(Outputs()[0], "550,00");
}

TEST_F(TablesWindowTest, NumbersHitFollowTheNumbersPlayedThroughTheArrows) {
  // The upper arrow raises the count, the lower one lowers it.
  ClickArrow("VScroll1", false, 5);
  EXPECT_EQ(Find<QScrollBar>("VScroll1")->value(), 6);
  EXPECT_EQ(Text("Label2"), "6");
  ClickArrow("VScroll2", false, 4);
  EXPECT_EQ(Find<QScrollBar>("VScroll2")->value(), 5);
  EXPECT_EQ(Text("Label3"), "5");

  // Played from 6 down to 4 with 5 hit: the hit count comes down with it.
  ClickArrow("VScroll1", true, 2);
  EXPECT_EQ(Find<QScrollBar>("VScroll1")->value(), 4);
  EXPECT_EQ(Text("Label2"), "4");
  EXPECT_EQ(Find<QScrollBar>("VScroll2")->value(), 4);
  EXPECT_EQ(Text("Label3"), "4");

  // Hit above played snaps back.
  ClickArrow("VScroll2", false, 3);
  EXPECT_EQ(Find<QScrollBar>("VScroll2")->value(), 4);
  EXPECT_EQ(Text("Label3"), "4");

  // Both stay within 1 to 10.
  ClickArrow("VScroll1", false, 12);
  ClickArrow("VScroll2", false, 12);
  EXPECT_EQ(Text("Label2"), "10");
  EXPECT_EQ(Text("Label3"), "10");
  ClickArrow("VScroll1", true, 12);
  EXPECT_EQ(Text("Label2"), "1");
  EXPECT_EQ(Text("Label3"), "1");
}

TEST_F(TablesWindowTest, CountKeysAndWheelGoTheWayOfTheArrows) {
  auto* played = Find<QScrollBar>("VScroll1");
  ShowPageOf(played);
  played->setFocus();
  QTest::keyClick(played, Qt::Key_Up);
  QTest::keyClick(played, Qt::Key_Up);
  EXPECT_EQ(Text("Label2"), "3");
  QTest::keyClick(played, Qt::Key_Down);
  EXPECT_EQ(Text("Label2"), "2");

  // One notch of the wheel away from the player raises the count, towards lowers it.
  const auto turn = [played](int notches) {
    const QPointF at(played->width() / 2.0, played->height() / 2.0);
    // The angle delta's y is 120 per notch, Qt's unit for one wheel step; a positive y is a turn
    // away from the user, and it must raise the count like the upper arrow.
    QWheelEvent wheel(at, played->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(played, &wheel);
  };
  turn(1);
  EXPECT_EQ(Text("Label2"), "3");
  turn(-1);
  turn(-1);
  EXPECT_EQ(Text("Label2"), "1");

  // The hit count follows the same way and still never passes the played count.
  auto* hit = Find<QScrollBar>("VScroll2");
  hit->setFocus();
  // With 1 played, the hit count cannot rise above 1; once the played count is 2 it can.
  QTest::keyClick(hit, Qt::Key_Up);
  EXPECT_EQ(Text("Label3"), "1");
  QTest::keyClick(played, Qt::Key_Up);
  QTest::keyClick(hit, Qt::Key_Up);
  EXPECT_EQ(Text("Label3"), "2");
}

TEST_F(TablesWindowTest, ClosingDestroysTheWindowAndTheNextOpeningStartsAfresh) {
  ShowPageOf(Find("Text1(0)"));
  QTest::keyClicks(Find<QLineEdit>("Text1(0)"), "3");
  Find<QScrollBar>("VScroll1")->setValue(7);
  QPointer<TablesWindow> closed = window;
  window->close();
  // The window deletes itself on close through a posted deferred delete; flushing the posted
  // events runs it so the QPointer can be seen to go null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  // Cleared so that Open and TearDown do not delete the destroyed window again.
  window = nullptr;

  Open();
  // The stake, the count and the tab come back to their defaults, so none of them is kept across
  // openings.
  EXPECT_TRUE(Find<QLineEdit>("Text1(0)")->text().isEmpty());
  EXPECT_EQ(Text("Label2"), "1");
  EXPECT_EQ(Find<QTabWidget>("SSTab1")->currentIndex(), 0);
}

TEST_F(TablesWindowTest, VinciteFiguresSitUnderTheirHeadings) {
  auto* label = Find<tables::PayoutLabel>("Label1");
  ShowPageOf(label);
  const std::vector<tables::PayoutLabel::Cell> cells = label->Cells();
  std::vector<QString> headings;
  std::vector<QRectF> headingRects;
  for (const auto& cell : cells) {
    if (cell.line != 0) continue;
    headings.push_back(cell.text);
    headingRects.push_back(cell.rect);
  }
  ASSERT_EQ(headings, (std::vector<QString>{"QUANTITA", "AMBATA", "AMBO", "TERNO", "QUATERNA", "CINQUINA"}));
  // The heading whose centre is nearest the figure's centre.
  const auto under = [&](const QRectF& r) {
    // Picks the heading whose centre has the smallest horizontal distance to the figure's centre;
    // with the strict comparison a tie goes to the earlier heading.
    std::size_t best = 0;
    for (std::size_t c = 1; c < headingRects.size(); ++c) {
      if (std::abs(headingRects[c].center().x() - r.center().x()) <
          std::abs(headingRects[best].center().x() - r.center().x())) {
        best = c;
      }
    }
    return headings[best];
  };
  struct Case {
    const char* figure;
    const char* heading;
  } cases[] = {{"11,23", "AMBATA"}, {"5,6", "AMBATA"},      {"250", "AMBO"},         {"83,3", "AMBO"},
               {"4500", "TERNO"},   {"120000", "QUATERNA"}, {"6000000", "CINQUINA"}, {"23809", "CINQUINA"},
               {"10", "QUANTITA"},  {"1,1", "AMBATA"}};
  for (const Case& c : cases) {
    const auto at = std::find_if(cells.begin(), cells.end(), [&](const auto& cell) { return cell.text == c.figure; });
    ASSERT_NE(at, cells.end()) << c.figure;
    EXPECT_EQ(under(at->rect), c.heading) << c.figure;
  }
  // Every figure of a row lies under the heading of its place in the row, inside the
  // label, and figures of one column line up on their decimal comma.
  for (const auto& cell : cells) {
    EXPECT_TRUE(QRectF(label->rect()).contains(cell.rect)) << cell.text.toStdString();
    // Cells with a negative column are left out; each other cell must sit under the heading of its
    // column index.
    if (cell.line > 0 && cell.column >= 0) {
      EXPECT_EQ(under(cell.rect), headings[cell.column]) << cell.text.toStdString();
    }
  }
  const auto commaX = [&](const char* figure) {
    const auto at = std::find_if(cells.begin(), cells.end(), [&](const auto& cell) { return cell.text == figure; });
    const QString text = at->text;
    // Estimates the comma's x by assuming equally wide characters: for "11,23" the comma is at
    // index 2 of 5, so left + 0.4 × width.
    return at->rect.left() + at->rect.width() * text.indexOf(',') / text.size();
  };
  EXPECT_NEAR(commaX("11,23"), commaX("1,1"), 0.5);
  // The caption itself is kept as built.
  EXPECT_EQ(label->text().toStdString(), FillTables(state, ItalianSeparators()).payoutText);
}

TEST_F(TablesWindowTest, EnterOnTheCalculatorPressesCalcola) {
  auto* ambo = Find<QLineEdit>("Text1(1)");
  ShowPageOf(ambo);
  // A stake typed with a dot gives the same 625,00 as "2,50" in the calculation test.
  QTest::keyClicks(ambo, "2.50");
  Find<QScrollBar>("VScroll1")->setValue(2);
  Find<QScrollBar>("VScroll2")->setValue(2);
  QTest::keyClick(ambo, Qt::Key_Return);
  EXPECT_EQ(Text("Label4(1)"), "625,00");
  // Enter on the keypad, from another control of the page, as well.
  ambo->setText("1");
  // Enter on the keypad pressed from the checkbox goes to the default button, which the last
  // expectation checks is CALCOLA.
  QTest::keyClick(Find<QCheckBox>("Checkbox1"), Qt::Key_Enter);
  EXPECT_EQ(Text("Label4(1)"), "250,00");
  EXPECT_TRUE(Find<QPushButton>("Command3D4")->isDefault());
}

TEST_F(TablesWindowTest, MessageBoxesAreCentredOnTheCalculator) {
  // The program's real boxes, parented to another window (as the main window is).
  QWidget mainWindow;
  mainWindow.setGeometry(0, 0, 200, 150);
  mainWindow.show();
  QtDialogs dialogs(&mainWindow);
  Services services{dialogs, fakes.pages, fakes.downloader};
  delete window;
  window = new TablesWindow(state, services);
  window->SetSeparators(ItalianSeparators());
  // Moved so that the window's frame and the 200×150 main window at the origin do not overlap,
  // which lets the box's centre tell the two apart.
  window->move(260, 230);
  window->show();
  QApplication::processEvents();

  // The box is closed as soon as it shows; what it was parented to and where it
  // stood are kept.
  QWidget* parent = nullptr;
  QPoint boxCentre;
  QString message;
  QTimer closer;
  // The box is modal, so the click inside Calcola does not return until it closes; the timer fires
  // within the box's own event loop, records the box and closes it.
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      parent = box->parentWidget();
      boxCentre = box->frameGeometry().center();
      message = box->text();
      box->done(QMessageBox::Ok);
    }
  });
  closer.start();
  // A total stake beyond the number range.
  ShowPageOf(Find("Text1(2)"));
  Find<QLineEdit>("Text1(2)")->setText("1e308");
  Find<QLineEdit>("Text1(3)")->setText("1e308");
  Calcola();
  closer.stop();

  EXPECT_EQ(message, "Importo troppo grande: impossibile calcolare la vincita.");
  // The box must belong to the calculator window, not to the window the dialog service was built
  // with.
  EXPECT_EQ(parent, window);
  EXPECT_TRUE(window->frameGeometry().contains(boxCentre)) << boxCentre.x() << "," << boxCentre.y();
  EXPECT_FALSE(mainWindow.frameGeometry().contains(boxCentre));
  // Deleted here while dialogs and mainWindow still exist, and nulled so TearDown does not delete
  // it again.
  delete window;
  window = nullptr;
}
