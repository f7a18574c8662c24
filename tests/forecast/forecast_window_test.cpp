#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "archive/draw_texts.hpp"
#include "archive/program_state.hpp"
#include "forecast/check_report.hpp"
#include "forecast/forecast_window.hpp"
#include "forecast/forecast_window_logic.hpp"
#include "test_support.hpp"
#include "widgets/system_separators.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

class ForecastWindowTest : public ::testing::Test {
 protected:
  ForecastWindowTest() {
    WriteVariedArchive(dir.path(), 5000);
    state.ProgramFolder = dir.path();
  }

  template <typename T>
  T* Find(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QString Cell(QTableView* view, int row, int col, int role = Qt::DisplayRole) {
    return view->model()->index(row, col).data(role).toString();
  }
  // Picks an item of a combo box's list the way a user does: open it, click the item.
  static void Pick(QComboBox* combo, const QString& item) {
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndex index = list->model()->index(combo->findText(item), 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
  }

  TempDir dir;
  ProgramState state;
};

}  // namespace

TEST_F(ForecastWindowTest, LoadsWithControlsInPlace) {
  ForecastWindow window(state);
  EXPECT_EQ(window.objectName(), "METODOVERTIBILI");
  EXPECT_EQ(window.size(), QSize(465, 726));
  EXPECT_TRUE(window.windowTitle().trimmed().isEmpty());

  // Places in pixels (1/1440 inch divided by 15).
  struct Place {
    const char* name;
    QRect rect;
  } places[] = {
      {"Combo3", {8, 8, 153, 33}},       {"Combo2", {168, 8, 145, 33}},    {"Command1", {320, 8, 129, 41}},
      {"Grid2", {8, 56, 441, 481}},      {"Label4", {24, 544, 48, 25}},    {"Label1", {72, 544, 143, 25}},
      {"HScroll1", {72, 568, 145, 16}},  {"Label3", {256, 544, 41, 25}},   {"Label2", {296, 544, 129, 25}},
      {"HScroll2", {296, 568, 129, 16}}, {"SSPanel1", {533, 0, 533, 727}}, {"Label5", {16, 8, 217, 41}},
      {"Label6", {232, 8, 225, 41}},     {"grid3", {16, 48, 441, 457}},    {"Label10", {16, 544, 105, 41}},
      {"Label8", {128, 544, 97, 41}},    {"Label11", {232, 544, 105, 41}}, {"Command3", {344, 544, 113, 41}},
      {"Image1", {0, -8, 1600, 1067}},
  };
  for (const auto& p : places) {
    if (QWidget* w = Find<QWidget>(&window, p.name)) {
      EXPECT_EQ(w->geometry(), p.rect) << p.name;
    }
  }
  for (const char* name : {"Label7", "Label9", "Label12"}) EXPECT_NE(Find<QLabel>(&window, name), nullptr);

  auto* combo3 = Find<QComboBox>(&window, "Combo3");
  auto* combo2 = Find<QComboBox>(&window, "Combo2");
  EXPECT_EQ(combo3->currentText(), "BARI");
  EXPECT_EQ(combo3->count(), 11);
  EXPECT_EQ(combo3->itemText(10), "NAZIONALE");
  EXPECT_FALSE(combo3->isEditable());  // the wheel is chosen from the list only
  EXPECT_EQ(combo2->currentText(), "METODO");
  EXPECT_EQ(combo2->itemText(0), "VERTIBILI");
  EXPECT_EQ(combo2->itemText(1), "MAGIC");
  EXPECT_EQ(Find<QPushButton>(&window, "Command1")->text(), "CONTROLLO");
  EXPECT_EQ(Find<QLabel>(&window, "Label8")->text(), "150");
  EXPECT_TRUE(Find<QLabel>(&window, "Label10")->text().isEmpty());

  // The range bars and their dates.
  auto* bar1 = Find<QScrollBar>(&window, "HScroll1");
  auto* bar2 = Find<QScrollBar>(&window, "HScroll2");
  EXPECT_EQ(bar1->value(), 5000);
  EXPECT_EQ(bar2->value(), 4896);
  EXPECT_EQ(bar1->maximum(), 5000);
  EXPECT_EQ(bar2->maximum(), 5000);
  EXPECT_EQ(bar1->minimum(), 0);
  EXPECT_EQ(bar1->pageStep(), 52);
  EXPECT_EQ(bar1->singleStep(), 1);
  EXPECT_EQ(Find<QLabel>(&window, "Label1")->text().toStdString(), DateFor(5000));
  EXPECT_EQ(Find<QLabel>(&window, "Label2")->text().toStdString(), DateFor(4896));
  EXPECT_EQ(static_cast<double>(state.RangeFrom), 5000);
  EXPECT_EQ(static_cast<double>(state.RangeTo), 4895);
  EXPECT_EQ(state.WheelNames[11], "NAZIONALE");

  // The grids: headings in row 0 (shown as the header), widths, the collapsed columns.
  auto* grid2 = Find<QTableView>(&window, "Grid2");
  auto* grid3 = Find<QTableView>(&window, "grid3");
  EXPECT_EQ(grid2->model()->rowCount(), 200);
  EXPECT_EQ(grid2->model()->columnCount(), 20);
  EXPECT_EQ(Cell(grid2, 0, 4), "IV");
  EXPECT_EQ(grid2->model()->headerData(0, Qt::Horizontal).toString(), "DATA");
  EXPECT_EQ(Cell(grid3, 0, 12), "Estr.");
  EXPECT_EQ(grid2->columnWidth(0), 80);
  EXPECT_EQ(grid2->columnWidth(10), 67);
  EXPECT_EQ(grid3->columnWidth(0), 67);
  EXPECT_EQ(grid3->columnWidth(16), 20);
  for (int c = 6; c <= 12; ++c) EXPECT_EQ(grid3->columnWidth(c), 0) << c;
}

TEST_F(ForecastWindowTest, RunCheckExitAndReopen) {
  auto* window = new ForecastWindow(state);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  auto* combo2 = Find<QComboBox>(window, "Combo2");
  auto* grid2 = Find<QTableView>(window, "Grid2");
  auto* grid3 = Find<QTableView>(window, "grid3");
  auto* command1 = Find<QPushButton>(window, "Command1");
  auto* panel = Find<QWidget>(window, "SSPanel1");
  // Both models keep their promises through every run and check below.
  QAbstractItemModelTester workTester(grid2->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester resultTester(grid3->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy workResets(grid2->model(), &QAbstractItemModel::modelReset);
  QSignalSpy resultResets(grid3->model(), &QAbstractItemModel::modelReset);

  // Picking VERTIBILI runs the default range: 106 draws, 5000 down to 4895.
  Pick(Find<QComboBox>(window, "Combo3"), "ROMA");
  Pick(combo2, "VERTIBILI");
  EXPECT_EQ(static_cast<double>(state.MethodCode), 9);
  EXPECT_EQ(static_cast<int>(state.ForecastRowCount), 318);
  EXPECT_EQ(workResets.count(), 1);
  EXPECT_EQ(resultResets.count(), 1);
  EXPECT_EQ(grid2->model()->rowCount(), 320);
  EXPECT_EQ(Cell(grid2, 2, 12), "5000");
  EXPECT_EQ(Cell(grid2, 2, 0).toStdString(), DateFor(5000));
  EXPECT_EQ(Cell(grid2, 2, 1), "RO");
  EXPECT_EQ(grid2->model()->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  EXPECT_EQ(grid2->model()->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 180, 0));
  EXPECT_EQ(Cell(grid3, 318, 12), "4895");
  EXPECT_EQ(Cell(grid3, 3, 1), "TUTT");
  EXPECT_FALSE(command1->testAttribute(Qt::WA_SetCursor));

  // CONTROLLO: what the panel shows is the check's outcome on the same lines.
  ProgramState same;
  same.ProgramFolder = dir.path();
  FlexGrid work = MakeForecastGrid(), result = MakeForecastGrid();
  LoadForecastWindow(same, {work, result});
  RunForecast(same, {work, result}, "VERTIBILI", "ROMA");
  const CheckOutcome expected = CheckForecasts(same, {work, result}, SystemSeparators());
  QTest::mouseClick(command1, Qt::LeftButton);
  EXPECT_EQ(resultResets.count(), 2);
  EXPECT_EQ(workResets.count(), 1);
  EXPECT_EQ(Find<QLabel>(window, "Label10")->text(), " 106");
  EXPECT_EQ(Find<QLabel>(window, "Label8")->text().toStdString(), expected.won);
  EXPECT_EQ(Find<QLabel>(window, "Label11")->text().toStdString(), expected.percent);
  EXPECT_EQ(Cell(grid3, 1, 14).toStdString(), std::string(result.TextAt(1, 14)));
  EXPECT_EQ(panel->x(), 0);
  EXPECT_FALSE(command1->testAttribute(Qt::WA_SetCursor));

  // The percentage keeps separators that are not single bytes (thin space, Arabic
  // decimal separator) as they are.
  window->SetSeparators({"\u2009", "\u066b"});
  QTest::mouseClick(command1, Qt::LeftButton);
  const CheckOutcome arabic = CheckForecasts(same, {work, result}, {"\u2009", "\u066b"});
  EXPECT_EQ(Find<QLabel>(window, "Label11")->text(), QString::fromStdString(arabic.percent));
  EXPECT_TRUE(Find<QLabel>(window, "Label11")->text().contains(QChar(0x066b)));

  // ESCI moves the panel out of view; CONTROLLO brings it back.
  QTest::mouseClick(Find<QPushButton>(window, "Command3"), Qt::LeftButton);
  EXPECT_GE(panel->x(), window->width());
  QTest::mouseClick(command1, Qt::LeftButton);
  EXPECT_EQ(panel->x(), 0);
  QTest::mouseClick(Find<QPushButton>(window, "Command3"), Qt::LeftButton);

  // A single draw: one group, and the panel still comes in.
  auto* bar1 = Find<QScrollBar>(window, "HScroll1");
  auto* bar2 = Find<QScrollBar>(window, "HScroll2");
  bar2->setValue(5000);
  EXPECT_EQ(static_cast<double>(state.RangeTo), 5000);
  Pick(combo2, "MAGIC");
  Pick(combo2, "VERTIBILI");
  EXPECT_EQ(static_cast<int>(state.ForecastRowCount), 3);
  QTest::mouseClick(command1, Qt::LeftButton);
  EXPECT_EQ(Find<QLabel>(window, "Label10")->text(), " 1");
  EXPECT_EQ(panel->x(), 0);

  // A click beside the thumb moves "DA :" by 52 draws; "A :" at 0 shows draw 1.
  bar1->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(static_cast<double>(state.RangeFrom), 4948);
  EXPECT_EQ(Find<QLabel>(window, "Label1")->text().toStdString(), DateFor(4948));
  bar2->setValue(0);
  EXPECT_EQ(static_cast<double>(state.RangeTo), 1);
  EXPECT_EQ(Find<QLabel>(window, "Label2")->text().toStdString(), DateFor(1));

  // Close; a draw arrives; the window opens afresh one draw further.
  QPointer<QWidget> closed(window);
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  WriteVariedArchive(dir.path(), 5001);
  ForecastWindow reopened(state);
  EXPECT_EQ(Find<QScrollBar>(&reopened, "HScroll1")->value(), 5001);
  EXPECT_EQ(Find<QScrollBar>(&reopened, "HScroll1")->maximum(), 5001);
  EXPECT_EQ(Find<QScrollBar>(&reopened, "HScroll2")->value(), 4897);
  EXPECT_EQ(Find<QLabel>(&reopened, "Label2")->text().toStdString(), DateFor(4897));
  EXPECT_EQ(static_cast<double>(state.RangeTo), 4896);
  EXPECT_EQ(Find<QTableView>(&reopened, "grid3")->model()->rowCount(), 200);
}

TEST_F(ForecastWindowTest, MagicCheckWidensColumnFive) {
  ForecastWindow window(state);
  auto* grid3 = Find<QTableView>(&window, "grid3");
  const int before = grid3->columnWidth(5);
  Pick(Find<QComboBox>(&window, "Combo2"), "MAGIC");
  EXPECT_EQ(grid3->columnWidth(5), before);
  QTest::mouseClick(Find<QPushButton>(&window, "Command1"), Qt::LeftButton);
  EXPECT_EQ(grid3->columnWidth(5), 27);
  // The panel shows the check of the same MAGIC lines.
  ProgramState same;
  same.ProgramFolder = dir.path();
  FlexGrid work = MakeForecastGrid(), result = MakeForecastGrid();
  LoadForecastWindow(same, {work, result});
  RunForecast(same, {work, result}, "MAGIC", "BARI");
  ASSERT_GT(static_cast<int>(same.ForecastRowCount), 0);
  const CheckOutcome expected = CheckForecasts(same, {work, result}, SystemSeparators());
  EXPECT_EQ(Find<QLabel>(&window, "Label10")->text().toStdString(), expected.played);
  EXPECT_EQ(Find<QLabel>(&window, "Label8")->text().toStdString(), expected.won);
  EXPECT_EQ(Find<QWidget>(&window, "SSPanel1")->x(), 0);
}

// Below the counts, the card with what they mean: the same figures as the report on the
// same lines, written with the window's separators.
TEST_F(ForecastWindowTest, CheckFiguresBesideTheCounts) {
  ForecastWindow window(state);
  window.show();
  Pick(Find<QComboBox>(&window, "Combo2"), "MAGIC");

  ProgramState same;
  same.ProgramFolder = dir.path();
  FlexGrid work = MakeForecastGrid(), result = MakeForecastGrid();
  LoadForecastWindow(same, {work, result});
  RunForecast(same, {work, result}, "MAGIC", "BARI");
  CheckForecasts(same, {work, result}, ItalianSeparators());
  const CheckReport want = RoundedForDisplay(
      ComputeCheckReport(result, RoundHalfEven(same.ForecastRowCount), ReadArchiveDraws(same.ArchiveFile())));
  ASSERT_GT(want.pending, 0);  // the last ten draws' forecasts are still open
  ASSERT_GT(want.concluded, 0);

  for (const Separators& sep : {ItalianSeparators(), Separators{",", "."}}) {
    SCOPED_TRACE(sep.decimal);
    window.SetSeparators(sep);
    QTest::mouseClick(Find<QPushButton>(&window, "Command1"), Qt::LeftButton);
    const auto text = [&](double v) { return QString::fromStdString(FormatPattern(v, "###,###,##0.00", sep)); };
    const QString euro = QStringLiteral(" \u20ac");
    EXPECT_EQ(Find<QLabel>(&window, "pendingCount")->text(),
              QString::fromStdString(FormatPattern(want.pending, "###,###,##0", sep)));
    EXPECT_EQ(Find<QLabel>(&window, "concludedWinPercent")->text(), text(want.concludedWinPercent) + " %");
    EXPECT_EQ(Find<QLabel>(&window, "chancePercent")->text(), text(want.chancePercent) + " %");
    EXPECT_EQ(Find<QLabel>(&window, "verdict")->text().toStdString(), want.verdict);
    EXPECT_EQ(Find<QLabel>(&window, "spent")->text(), text(want.money.spent) + euro);
    EXPECT_EQ(Find<QLabel>(&window, "wonNet")->text(), text(want.money.wonNet) + euro);
    EXPECT_EQ(Find<QLabel>(&window, "balance")->text(), text(want.money.balance) + euro);
    EXPECT_EQ(Find<QLabel>(&window, "returnPercent")->text(), text(want.money.returnPercent) + " %");
  }
  EXPECT_TRUE(Find<QLabel>(&window, "spent")->text().contains(".")) << "thousands grouped";
  // The card names the draws it covers: the default range, 5000 down to 4895.
  EXPECT_EQ(Find<QLabel>(&window, "checkedRange")->text().toStdString(),
            "Previsioni dal " + SpacedDate(DateFor(4895)) + " al " + SpacedDate(DateFor(5000)) +
                " (estrazioni 4,895 - 5,000)");

  // The captions, and the card in full view below the counts, which keep their places.
  const std::pair<const char*, const char*> captions[] = {
      {"pendingCaption", "IN CORSO"}, {"concludedCaption", "% CONCLUSE"}, {"chanceCaption", "CASO %"},
      {"spentCaption", "SPESA"},      {"wonNetCaption", "VINTO NETTO"},   {"balanceCaption", "SALDO"},
      {"returnCaption", "RESA %"}};
  for (const auto& [name, caption] : captions) EXPECT_EQ(Find<QLabel>(&window, name)->text(), caption);
  auto* card = Find<QWidget>(&window, "checkFigures");
  EXPECT_TRUE(card->isVisible());
  EXPECT_GE(card->y(), Find<QWidget>(&window, "Label10")->geometry().bottom());
  EXPECT_LE(card->geometry().bottom(), window.height());
  // No figure touches the edge of its box, in the card or in the counts above it.
  QList<QLabel*> figures = card->findChildren<QLabel*>();
  for (const char* name : {"Label10", "Label8", "Label11"}) figures.push_back(Find<QLabel>(&window, name));
  for (auto* label : figures) {
    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << label->objectName().toStdString();
    if (!label->wordWrap()) {
      // Four pixels free on either side (a left-aligned figure is indented by them).
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()) + 2 * 4, label->contentsRect().width())
          << label->objectName().toStdString();
    }
  }
}

// The balance and the return are red for a loss and green for a gain, whatever the
// percentage of the return says.
TEST_F(ForecastWindowTest, BalanceAndReturnTakeTheColourOfTheBalance) {
  ForecastWindow window(state);
  window.show();
  Pick(Find<QComboBox>(&window, "Combo2"), "MAGIC");
  QTest::mouseClick(Find<QPushButton>(&window, "Command1"), Qt::LeftButton);
  const QString balance = Find<QLabel>(&window, "balance")->text();
  // MAGIC over the default range loses, while its return is still a positive percentage.
  ASSERT_TRUE(balance.startsWith('-')) << balance.toStdString();
  const QColor expected(192, 0, 0);
  EXPECT_EQ(Find<QLabel>(&window, "balance")->palette().color(QPalette::WindowText), expected) << balance.toStdString();
  EXPECT_EQ(Find<QLabel>(&window, "returnPercent")->palette().color(QPalette::WindowText), expected);
}

TEST_F(ForecastWindowTest, TheWheelIsChosenFromTheListAndCountsOnlyForVertibili) {
  ForecastWindow window(state);
  window.show();
  auto* wheel = Find<QComboBox>(&window, "Combo3");
  EXPECT_EQ(wheel->lineEdit(), nullptr);
  // Typing only moves among the eleven wheels.
  wheel->setFocus();
  QTest::keyClicks(wheel, "PIPPO");
  EXPECT_GE(wheel->findText(wheel->currentText()), 0) << wheel->currentText().toStdString();
  EXPECT_EQ(wheel->count(), 11);
  EXPECT_TRUE(wheel->isEnabled());

  Pick(Find<QComboBox>(&window, "Combo2"), "MAGIC");
  EXPECT_FALSE(wheel->isEnabled());
  EXPECT_TRUE(wheel->toolTip().contains("MAGIC"));
  Pick(Find<QComboBox>(&window, "Combo2"), "VERTIBILI");
  EXPECT_TRUE(wheel->isEnabled());
}

// CONTROLLO checks what the window shows: a range or a wheel changed after the run is
// run again first.
TEST_F(ForecastWindowTest, ControlloRunsAgainWhenTheRangeOrTheWheelMoved) {
  ForecastWindow window(state);
  window.show();
  auto* command1 = Find<QPushButton>(&window, "Command1");
  const auto expected = [&](const char* method, const char* wheel, int from, int to) {
    ProgramState same;
    same.ProgramFolder = dir.path();
    FlexGrid work = MakeForecastGrid(), result = MakeForecastGrid();
    LoadForecastWindow(same, {work, result});
    RangeFromChanged(same, from);
    RangeToChanged(same, to);
    RunForecast(same, {work, result}, method, wheel);
    return CheckForecasts(same, {work, result}, SystemSeparators());
  };

  // MAGIC on the default range, then the bars over the whole archive.
  Pick(Find<QComboBox>(&window, "Combo2"), "MAGIC");
  Find<QScrollBar>(&window, "HScroll2")->setValue(0);
  QTest::mouseClick(command1, Qt::LeftButton);
  const CheckOutcome whole = expected("MAGIC", "BARI", 5000, 0);
  EXPECT_EQ(Find<QLabel>(&window, "Label10")->text().toStdString(), whole.played);
  EXPECT_EQ(Find<QLabel>(&window, "Label8")->text().toStdString(), whole.won);
  EXPECT_EQ(Find<QLabel>(&window, "checkedRange")->text().toStdString(),
            "Previsioni dal " + SpacedDate(DateFor(1)) + " al " + SpacedDate(DateFor(5000)) + " (estrazioni " +
                FormatPattern(1, "###,###,##0", SystemSeparators()) + " - " +
                FormatPattern(5000, "###,###,##0", SystemSeparators()) + ")");
  QTest::mouseClick(Find<QPushButton>(&window, "Command3"), Qt::LeftButton);

  // VERTIBILI on ROMA over 20 draws, then the wheel changed to GENOVA.
  Find<QScrollBar>(&window, "HScroll2")->setValue(4981);
  Pick(Find<QComboBox>(&window, "Combo3"), "ROMA");
  Pick(Find<QComboBox>(&window, "Combo2"), "VERTIBILI");
  Pick(Find<QComboBox>(&window, "Combo3"), "GENOVA");
  QTest::mouseClick(command1, Qt::LeftButton);
  EXPECT_EQ(Cell(Find<QTableView>(&window, "grid3"), 1, 1), "GE");
  EXPECT_EQ(Find<QLabel>(&window, "Label8")->text().toStdString(), expected("VERTIBILI", "GENOVA", 5000, 4981).won);

  // Under MAGIC the wheel does not count: the same lines are checked again.
  Pick(Find<QComboBox>(&window, "Combo2"), "MAGIC");
  const int rows = static_cast<int>(state.ForecastRowCount);
  QTest::mouseClick(command1, Qt::LeftButton);
  EXPECT_EQ(static_cast<int>(state.ForecastRowCount), rows);
}

TEST_F(ForecastWindowTest, MagicWithoutCoincidenceChecksNothing) {
  WriteGeneratedArchive(dir.path(), 5000);  // no two wheels share a number at a position
  ForecastWindow window(state);
  Pick(Find<QComboBox>(&window, "Combo2"), "MAGIC");
  QTest::mouseClick(Find<QPushButton>(&window, "Command1"), Qt::LeftButton);
  EXPECT_EQ(Find<QTableView>(&window, "grid3")->columnWidth(5), 27);
  // Nothing checked: the panel stays out of view.
  EXPECT_EQ(Find<QLabel>(&window, "Label10")->text(), " 1");
  EXPECT_GE(Find<QWidget>(&window, "SSPanel1")->x(), window.width());
}

TEST_F(ForecastWindowTest, DeletingAShownWindowAfterACheck) {
  // The views still show the grids while the window goes: nothing of them is read
  // after it is freed.
  auto* window = new ForecastWindow(state);
  window->show();
  QPointer<QTableView> grid3 = Find<QTableView>(window, "grid3");
  Pick(Find<QComboBox>(window, "Combo2"), "VERTIBILI");
  QTest::mouseClick(Find<QPushButton>(window, "Command1"), Qt::LeftButton);
  grid3->scrollToBottom();
  // The views hold the focus and a current cell, as after a player's click.
  QApplication::setActiveWindow(window);
  auto* grid2 = Find<QTableView>(window, "Grid2");
  grid2->setFocus();
  grid2->setCurrentIndex(grid2->model()->index(5, 2));
  grid3->setCurrentIndex(grid3->model()->index(5, 2));
  QCoreApplication::processEvents();
  ASSERT_TRUE(window->isVisible());
  delete window;
  EXPECT_TRUE(grid3.isNull());
  QCoreApplication::processEvents();
}

TEST_F(ForecastWindowTest, LoadsWithoutAnArchive) {
  TempDir empty;
  state.ProgramFolder = empty.path();
  ForecastWindow window(state);
  EXPECT_EQ(Find<QScrollBar>(&window, "HScroll1")->maximum(), 0);
  EXPECT_TRUE(Find<QLabel>(&window, "Label1")->text().isEmpty());
  Pick(Find<QComboBox>(&window, "Combo2"), "VERTIBILI");
  EXPECT_EQ(static_cast<int>(state.ForecastRowCount), 0);
}

TEST_F(ForecastWindowTest, EveryRunShowsBothGridsFromTheirFirstRow) {
  ForecastWindow window(state);
  window.show();
  auto* grid2 = Find<QTableView>(&window, "Grid2");
  auto* grid3 = Find<QTableView>(&window, "grid3");
  Pick(Find<QComboBox>(&window, "Combo2"), "VERTIBILI");
  QTest::mouseClick(Find<QPushButton>(&window, "Command1"), Qt::LeftButton);
  // The player reads down (and across) both grids...
  for (QTableView* grid : {grid2, grid3}) {
    grid->scrollToBottom();
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);
  }
  // ...then runs again: both start from the first line, the newest forecasts.
  for (const char* method : {"MAGIC", "VERTIBILI"}) {
    Pick(Find<QComboBox>(&window, "Combo2"), method);
    for (QTableView* grid : {grid2, grid3}) {
      EXPECT_EQ(grid->verticalScrollBar()->value(), 0) << method;
      EXPECT_EQ(grid->horizontalScrollBar()->value(), 0) << method;
      int firstShown = 0;  // the first row under the headings
      while (grid->isRowHidden(firstShown)) ++firstShown;
      EXPECT_EQ(grid->rowAt(0), firstShown) << method;
    }
    QTest::mouseClick(Find<QPushButton>(&window, "Command1"), Qt::LeftButton);
    grid3->scrollToBottom();
    grid2->scrollToBottom();
  }
}
