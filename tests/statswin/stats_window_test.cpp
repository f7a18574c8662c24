// The statistics window driven as a player drives it: choices, the table, the board,
// the copy and the export.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <set>

#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"
#include "stats/stats_export.hpp"
#include "statswin/delay_plot.hpp"
#include "statswin/stats_table_model.hpp"
#include "statswin/stats_window.hpp"
#include "test_support.hpp"
#include "widgets/export_file_chooser.hpp"
#include "widgets/number_board.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

constexpr int kDraws = 60;

class FixedChooser : public ExportFileChooser {
 public:
  QString ChooseExportFile(QWidget*, const QString& suggestedName) override {
    suggested = suggestedName;
    ++asked;
    return path;
  }
  QString path;
  QString suggested;
  int asked = 0;
};

QString Two(int n) { return QString::asprintf("%02d", n); }

// A row as the table should show it, written out from the figures.
QStringList Cells(const StatsRow& r) {
  QStringList numbers;
  for (int n : r.Numbers()) numbers << Two(n);
  QStringList cells = {
      r.group != GroupKind::None ? QString::fromStdString(GroupName(r.group, r.group_index)) : numbers.join(" - "),
      QString::number(r.frequency),
      QString::number(r.expected_frequency, 'f', 2).replace('.', ','),
      QString::number(r.current_delay),
      QString::number(r.max_delay),
      QString::number(r.average_delay, 'f', 2).replace('.', ',')};
  if (r.group != GroupKind::None) cells << QString::number(r.numbers_out);
  return cells;
}

class StatsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteGeneratedArchive(dir.path(), kDraws);
    state.ProgramFolder = dir.path();
    Open();
  }
  void TearDown() override { delete window; }

  void Open() {
    delete window;
    window = new StatsWindow(state, fakes.services);
    window->SetExportFileChooser(&chooser);
    window->show();
    QApplication::processEvents();
  }

  template <class T = QWidget>
  T* Find(const char* name) const {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QTableView* Table() const { return Find<QTableView>("Tabella"); }
  QStringList TableRow(int row) const {
    QStringList cells;
    for (int c = 0; c < Table()->model()->columnCount(); ++c)
      cells << Table()->model()->index(row, c).data().toString();
    return cells;
  }
  StatsResult Expected(int wheel, Sorte sorte, int from, int to, StatsOrder order, int position = 0,
                       GroupKind group = GroupKind::None) const {
    StatsQuery query{wheel, sorte, from, to};
    query.position = position;
    query.group = group;
    return Expected(query, order);
  }
  StatsResult Expected(const StatsQuery& query, StatsOrder order) const {
    const auto table = DrawTable::Load(state.ArchiveFile());
    EXPECT_TRUE(table.has_value());
    StatsResult r = ComputeStats(*table, query);
    SortRows(r.rows, order);
    return r;
  }
  // The table against the expected rows: all of them, or for the sets of three the
  // first thousand and every 97th.
  void ExpectTable(const StatsResult& expected) const {
    ASSERT_EQ(Table()->model()->rowCount(), static_cast<int>(expected.rows.size()));
    for (int r = 0; r < static_cast<int>(expected.rows.size()); ++r) {
      if (r >= 1000 && r % 97 != 0) continue;
      ASSERT_EQ(TableRow(r), Cells(expected.rows[r])) << "row " << r;
    }
  }
  // Until the window has its figures (the sets of three come from a worker).
  void WaitForFigures() const {
    for (int i = 0; i < 2000 && window->Computing(); ++i) QTest::qWait(5);
    ASSERT_FALSE(window->Computing());
  }
  void ClickBoard(int number) const {
    auto* board = Find<NumberBoard>("Tabellone");
    QTest::mouseClick(board, Qt::LeftButton, {}, board->CellRect(number).center());
  }
  void ClickHeader(int column) const {
    QHeaderView* header = Table()->horizontalHeader();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
  }
  void TypeInSpin(const char* name, int value) const {
    auto* spin = Find<QSpinBox>(name);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Return);
  }

  TempDir dir;
  ProgramState state;
  FakeServices fakes;
  FixedChooser chooser;
  StatsWindow* window = nullptr;
};

TEST_F(StatsWindowTest, TableShowsTheFiguresOfTheChosenWheelSorteAndRange) {
  EXPECT_EQ(window->objectName(), "STATISTICHE");
  // Every change below goes through the model's own checks as well.
  QAbstractItemModelTester tester(Table()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Opened: BARI, ESTRATTO, the whole archive, longest current delay first.
  ExpectTable(Expected(0, Sorte::Estratto, 1, kDraws, StatsOrder::CurrentDelay));
  EXPECT_EQ(Find<QLabel>("DataDa")->text(), QString::fromStdString(DateFor(1)).trimmed());
  EXPECT_EQ(Find<QLabel>("DataA")->text(), QString::fromStdString(DateFor(kDraws)).trimmed());

  // TUTTE and AMBO from the keyboard: every pair.
  QTest::keyClick(Find<QComboBox>("Ruota"), Qt::Key_End);
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Down);
  EXPECT_EQ(Find<QComboBox>("Ruota")->currentText(), "TUTTE");
  EXPECT_EQ(Find<QComboBox>("Sorte")->currentText(), "AMBO");
  ExpectTable(Expected(kAllCityWheels, Sorte::Ambo, 1, kDraws, StatsOrder::CurrentDelay));

  // A header click sorts by that figure, largest first.
  QHeaderView* header = Table()->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
  ExpectTable(Expected(kAllCityWheels, Sorte::Ambo, 1, kDraws, StatsOrder::Frequency));

  // A range typed in reverse order, on NAPOLI estratti; then the whole archive again.
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Up);
  QTest::keyClick(Find<QComboBox>("Ruota"), Qt::Key_Home);
  for (int i = 0; i < 5; ++i) QTest::keyClick(Find<QComboBox>("Ruota"), Qt::Key_Down);
  EXPECT_EQ(Find<QComboBox>("Ruota")->currentText(), "NAPOLI");
  TypeInSpin("DallaEstrazione", 50);
  TypeInSpin("AllaEstrazione", 20);
  EXPECT_EQ(Find<QLabel>("DataDa")->text(), QString::fromStdString(DateFor(50)).trimmed());
  ExpectTable(Expected(5, Sorte::Estratto, 20, 50, StatsOrder::Frequency));
  EXPECT_TRUE(Find<QLabel>("Riepilogo")->text().contains("31 estrazioni"))
      << Find<QLabel>("Riepilogo")->text().toStdString();
  QTest::mouseClick(Find<QPushButton>("TuttoArchivio"), Qt::LeftButton);
  EXPECT_EQ(Find<QSpinBox>("DallaEstrazione")->value(), 1);
  EXPECT_EQ(Find<QSpinBox>("AllaEstrazione")->value(), kDraws);
  ExpectTable(Expected(5, Sorte::Estratto, 1, kDraws, StatsOrder::Frequency));
  EXPECT_TRUE(fakes.dialogs.calls.empty());
}

TEST_F(StatsWindowTest, BoardNumberSelectsItsRowAndShowsItsHistory) {
  const auto table = DrawTable::Load(state.ArchiveFile());
  ClickBoard(17);
  EXPECT_EQ(window->SelectedNumbers(), std::vector<int>{17});
  EXPECT_EQ(TableRow(Table()->currentIndex().row())[0], "17");
  const auto history = Find<DelayPlot>("StoriaRitardo")->History();
  const auto expected = DelayHistory(*table, {0, Sorte::Estratto, 1, kDraws}, {17});
  ASSERT_EQ(history.size(), expected.size());
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(history.back().delay, Table()->model()->index(Table()->currentIndex().row(), 3).data().toInt());

  // Among pairs: the first pair holding the number in the table's order.
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Down);
  ClickBoard(42);
  const int row = Table()->currentIndex().row();
  const auto selected = window->SelectedNumbers();
  EXPECT_TRUE(std::count(selected.begin(), selected.end(), 42) == 1) << selected.size();
  for (int r = 0; r < row; ++r) EXPECT_FALSE(TableRow(r)[0].contains("42")) << r;
  EXPECT_EQ(Find<DelayPlot>("StoriaRitardo")->History().size(), expected.size());
}

TEST_F(StatsWindowTest, CopiesTheSelectedRowsAndExportsTheCsv) {
  // Rows 0 to 2: click the first, shift-click the third.
  QTableView* view = Table();
  const auto rowPoint = [view](int row) { return view->visualRect(view->model()->index(row, 1)).center(); };
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowPoint(0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(2));
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  QString expected = "Numero\tFrequenza\tAttesa\tRitardo attuale\tRitardo massimo\tRitardo medio\r\n";
  for (int r = 0; r < 3; ++r) expected += TableRow(r).join('\t') + "\r\n";
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

  // The export: every row in the table's order, with the byte-order mark.
  const fs::path file = dir.path() / "uscita.csv";
  chooser.path = QString::fromStdString(file.string());
  QTest::mouseClick(Find<QPushButton>("EsportaCsv"), Qt::LeftButton);
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_EQ(chooser.suggested, "statistiche_bari_estratto_1-60.csv");
  const std::string csv = ReadFile(file);
  const StatsResult rows = Expected(0, Sorte::Estratto, 1, kDraws, StatsOrder::CurrentDelay);
  EXPECT_EQ(csv, StatsCsv(Sorte::Estratto, GroupKind::None, rows.rows));
  ASSERT_GT(csv.size(), 3u);
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  const QString second = QString::fromStdString(csv).split("\r\n")[1];
  EXPECT_EQ(second, TableRow(0).join(';'));
  EXPECT_TRUE(fakes.dialogs.calls.empty());

  // Given up: nothing written. An unwritable place: an error box, no file.
  fs::remove(file);
  chooser.path.clear();
  QTest::mouseClick(Find<QPushButton>("EsportaCsv"), Qt::LeftButton);
  EXPECT_FALSE(fs::exists(file));
  chooser.path = QString::fromStdString((dir.path() / "missing" / "folder" / "x.csv").string());
  QTest::mouseClick(Find<QPushButton>("EsportaCsv"), Qt::LeftButton);
  ASSERT_EQ(fakes.dialogs.calls.size(), 1u);
  EXPECT_EQ(fakes.dialogs.calls[0].kind, "error");
}

TEST_F(StatsWindowTest, SummaryNamesTheFirstAndLastDrawCounted) {
  // NAZIONALE drawn only in records 21 to 50 of 60.
  std::vector<std::string> records;
  for (int i = 1; i <= kDraws; ++i) {
    DrawNumbersList d = PlainDraw(i);
    if (i < 21 || i > 50) d[kNazionale] = {0, 0, 0, 0, 0};
    records.push_back(MakeRecord(DateFor(i), d));
  }
  WriteArchive(dir.path(), records);
  Open();
  Find<QComboBox>("Ruota")->setCurrentIndex(kNazionale);
  const QString summary = Find<QLabel>("Riepilogo")->text();
  const QString first = QString::fromStdString(DateFor(21)).trimmed();
  const QString last = QString::fromStdString(DateFor(50)).trimmed();
  EXPECT_TRUE(summary.startsWith("NAZIONALE: 30 estrazioni dal " + first + " al " + last + " (n. 21 - 50)."))
      << summary.toStdString();
  // A range that starts before the wheel's first draw names the first one counted.
  TypeInSpin("DallaEstrazione", 10);
  TypeInSpin("AllaEstrazione", 30);
  EXPECT_TRUE(Find<QLabel>("Riepilogo")
                  ->text()
                  .contains("10 estrazioni dal " + first + " al " + QString::fromStdString(DateFor(30)).trimmed() +
                            " (n. 21 - 30)"))
      << Find<QLabel>("Riepilogo")->text().toStdString();
}

TEST_F(StatsWindowTest, ANewChoiceShowsTheTableFromItsTopRow) {
  QTableView* view = Table();
  const auto scrollDown = [&] {
    view->selectRow(80);
    view->scrollTo(view->model()->index(80, 0));
    ASSERT_GT(view->verticalScrollBar()->value(), 0);
  };
  const auto expectTop = [&](const char* after) {
    EXPECT_EQ(view->verticalScrollBar()->value(), 0) << after;
    EXPECT_EQ(view->currentIndex().row(), 0) << after;
  };
  scrollDown();
  QTest::keyClick(Find<QComboBox>("Ruota"), Qt::Key_Down);
  expectTop("wheel");
  scrollDown();
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Down);
  expectTop("sorte");
  scrollDown();
  TypeInSpin("DallaEstrazione", 10);
  expectTop("range");
  scrollDown();
  QTest::mouseClick(Find<QPushButton>("TuttoArchivio"), Qt::LeftButton);
  expectTop("whole archive");
  // The history shown is the top row's.
  EXPECT_EQ(Find<DelayPlot>("StoriaRitardo")->History().back().delay, TableRow(0)[3].toInt());
}

// Which way the header's sort arrow points over a section, from two pictures of the
// header that differ only in the order: +1 down, -1 up, 0 no arrow told apart.
int ArrowDirection(QHeaderView* header, int section) {
  const auto picture = [&](Qt::SortOrder order) {
    header->setSortIndicator(section, order);
    return header->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QImage down = picture(Qt::DescendingOrder), up = picture(Qt::AscendingOrder);
  const QColor background = down.pixelColor(header->sectionViewportPosition(section) + 3, 3);
  const auto distance = [&](QRgb c) {
    return std::abs(qRed(c) - background.red()) + std::abs(qGreen(c) - background.green()) +
           std::abs(qBlue(c) - background.blue());
  };
  // Where the pictures differ, the ink belongs to one arrow or the other: the arrow
  // whose ink lies higher is the one with its wide side on top, pointing down.
  double downY = 0, upY = 0;
  int downCount = 0, upCount = 0;
  for (int y = 0; y < down.height(); ++y) {
    for (int x = header->sectionViewportPosition(section);
         x < header->sectionViewportPosition(section) + header->sectionSize(section); ++x) {
      const QRgb a = down.pixel(x, y), b = up.pixel(x, y);
      if (a == b) continue;
      if (distance(a) > distance(b)) {
        downY += y;
        ++downCount;
      } else {
        upY += y;
        ++upCount;
      }
    }
  }
  if (downCount == 0 || upCount == 0) return 0;
  return downY / downCount < upY / upCount ? 1 : -1;
}

TEST_F(StatsWindowTest, SortArrowPointsTheWayTheRowsRun) {
  const QString original = QApplication::style()->name();
  for (const char* style : {"", "Fusion", "Windows"}) {
    SCOPED_TRACE(style[0] ? style : "default style");
    if (style[0]) {
      QStyle* s = QStyleFactory::create(style);
      ASSERT_NE(s, nullptr);
      QApplication::setStyle(s);
    }
    Open();
    QHeaderView* header = Table()->horizontalHeader();
    // Opened largest current delay first: the rows run down from the largest.
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_GE(TableRow(0)[3].toInt(), TableRow(89)[3].toInt());
    EXPECT_EQ(ArrowDirection(header, StatsTableModel::kCurrentDelay), 1);

    // Frequency, largest first, then smallest first: the rows and the arrow agree.
    ClickHeader(StatsTableModel::kFrequency);
    EXPECT_GT(TableRow(0)[1].toInt(), TableRow(89)[1].toInt());
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    ClickHeader(StatsTableModel::kFrequency);
    EXPECT_LT(TableRow(0)[1].toInt(), TableRow(89)[1].toInt());
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(ArrowDirection(header, StatsTableModel::kFrequency), 1);
  }
  QApplication::setStyle(QStyleFactory::create(original));
}

TEST_F(StatsWindowTest, PositionsSetsOfThreeAndGroups) {
  WriteVariedArchive(dir.path(), kDraws);
  Open();
  QAbstractItemModelTester tester(Table()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  const auto table = DrawTable::Load(state.ArchiveFile());
  auto* position = Find<QComboBox>("Posizione");
  auto* board = Find<NumberBoard>("Tabellone");

  // ESTRATTO in the second position: the table and the board.
  QTest::keyClick(position, Qt::Key_Down);
  QTest::keyClick(position, Qt::Key_Down);
  EXPECT_EQ(position->currentText(), "2ª");
  const StatsResult second = Expected(0, Sorte::Estratto, 1, kDraws, StatsOrder::CurrentDelay, 2);
  ExpectTable(second);
  EXPECT_EQ(Table()->model()->headerData(0, Qt::Horizontal).toString(), "Numero\nin 2ª");
  for (const StatsRow& row : second.rows) ASSERT_EQ(board->ValueOf(row.numbers[0]), row.current_delay);
  EXPECT_TRUE(Find<QLabel>("Riepilogo")->text().contains("un numero in 2ª posizione"));
  ClickBoard(33);
  EXPECT_EQ(Find<DelayPlot>("StoriaRitardo")->History().size(),
            DelayHistory(*table, StatsQuery{0, Sorte::Estratto, 1, kDraws, 2}, {33}).size());
  EXPECT_TRUE(Find<QLabel>("TitoloStoria")->text().contains("di 33 in 2ª posizione su BARI"));

  // TERNO: the position does not apply; every set of three, from the worker.
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_End);
  EXPECT_FALSE(position->isEnabled());
  WaitForFigures();
  ExpectTable(Expected(0, Sorte::Terno, 1, kDraws, StatsOrder::CurrentDelay));
  EXPECT_EQ(Table()->model()->headerData(0, Qt::Horizontal).toString(), "Terno");
  const std::vector<int> terno = window->SelectedNumbers();
  ASSERT_EQ(terno.size(), 3u);
  for (int n : terno) EXPECT_TRUE(board->IsMarked(n)) << n;
  const auto history = DelayHistory(*table, {0, Sorte::Terno, 1, kDraws}, terno);
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(Find<DelayPlot>("StoriaRitardo")->History().back().delay, history.back().delay);
  EXPECT_EQ(history.back().delay, TableRow(0)[3].toInt());

  // The groups: figure on ROMA. Each number shows its group's figure; a number picks
  // its group's row and rings the group's members.
  QTest::mouseClick(Find<QPushButton>("VistaGruppi"), Qt::LeftButton);
  auto* group = Find<QComboBox>("Gruppo");
  QTest::keyClick(group, Qt::Key_End);
  EXPECT_EQ(group->currentText(), "figure");
  Find<QComboBox>("Ruota")->setCurrentIndex(7);
  const StatsResult figures = Expected(7, Sorte::Estratto, 1, kDraws, StatsOrder::CurrentDelay, 0, GroupKind::Figura);
  ExpectTable(figures);
  EXPECT_EQ(Table()->model()->columnCount(), 7);
  EXPECT_EQ(Table()->model()->headerData(0, Qt::Horizontal).toString(), "Figura");
  for (const StatsRow& row : figures.rows)
    for (int n : row.Numbers()) ASSERT_EQ(board->ValueOf(n), row.current_delay) << n;
  ClickBoard(90);
  EXPECT_EQ(TableRow(Table()->currentIndex().row())[0], "9");
  EXPECT_EQ(window->SelectedNumbers(), GroupMembers(GroupKind::Figura, 8));
  for (int n = 1; n <= 90; ++n) EXPECT_EQ(board->IsMarked(n), GroupOf(GroupKind::Figura, n) == 8) << n;
  EXPECT_EQ(Find<DelayPlot>("StoriaRitardo")->History().size(),
            DelayHistory(*table, StatsQuery{7, Sorte::Estratto, 1, kDraws, 0, GroupKind::Figura},
                         GroupMembers(GroupKind::Figura, 8))
                .size());
  EXPECT_TRUE(Find<QLabel>("TitoloStoria")->text().contains("della figura 9 su ROMA"));

  // Sorted by the numbers out, then back to numbers: the table sorts by the current
  // delay again, with its arrow.
  ClickHeader(StatsTableModel::kNumbersOut);
  EXPECT_GE(TableRow(0)[6].toInt(), TableRow(8)[6].toInt());
  QTest::mouseClick(Find<QPushButton>("VistaNumeri"), Qt::LeftButton);
  EXPECT_EQ(Table()->horizontalHeader()->sortIndicatorSection(), StatsTableModel::kCurrentDelay);
  WaitForFigures();  // TERNO is still chosen
  EXPECT_EQ(Table()->model()->columnCount(), 6);
  ExpectTable(Expected(7, Sorte::Terno, 1, kDraws, StatsOrder::CurrentDelay));
  EXPECT_TRUE(fakes.dialogs.calls.empty());
}

TEST_F(StatsWindowTest, SetsOfThreeOnAllWheelsLeaveTheWindowInUse) {
  WriteVariedArchive(dir.path(), 400);
  Open();
  auto* board = Find<NumberBoard>("Tabellone");
  auto* busy = Find<QWidget>("Calcolo");
  auto* busyDelay = Find<QTimer>("AttesaCalcolo");
  QTest::keyClick(Find<QComboBox>("Ruota"), Qt::Key_End);
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_End);
  // The sets of three are being computed; after a frame without them the busy bar shows.
  ASSERT_TRUE(window->Computing());
  EXPECT_TRUE(busyDelay->isActive());
  EXPECT_LE(busyDelay->interval(), 20);
  EXPECT_FALSE(busy->isVisible());
  QMetaObject::invokeMethod(busyDelay, "timeout");
  EXPECT_TRUE(busy->isVisible());
  EXPECT_FALSE(Find<QPushButton>("EsportaCsv")->isEnabled());

  // Meanwhile the window answers: the board already shows TUTTE, and takes a new
  // colouring and a click.
  const StatsResult numbers = Expected(kAllCityWheels, Sorte::Estratto, 1, 400, StatsOrder::Numbers);
  QTest::mouseClick(Find<QPushButton>("ColoraFrequenza"), Qt::LeftButton);
  for (const StatsRow& row : numbers.rows) ASSERT_EQ(board->ValueOf(row.numbers[0]), row.frequency);
  ClickBoard(5);

  // Then the table fills, from its top row, and the bar goes.
  WaitForFigures();
  EXPECT_FALSE(busy->isVisible());
  EXPECT_TRUE(Find<QPushButton>("EsportaCsv")->isEnabled());
  ExpectTable(Expected(kAllCityWheels, Sorte::Terno, 1, 400, StatsOrder::CurrentDelay));
  EXPECT_EQ(Table()->currentIndex().row(), 0);
  EXPECT_TRUE(Find<QLabel>("Riepilogo")->text().startsWith("TUTTE: 400 estrazioni"));

  // A choice made while they are computed wins: the sets of three of the choice before
  // never take the table.
  QTest::keyClick(Find<QComboBox>("Ruota"), Qt::Key_Up);    // NAZIONALE, sets of three
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Home);  // estratti at once
  EXPECT_FALSE(window->Computing());
  const StatsResult nazionale = Expected(kNazionale, Sorte::Estratto, 1, 400, StatsOrder::CurrentDelay);
  for (int i = 0; i < 40; ++i) {
    QTest::qWait(10);
    ASSERT_EQ(Table()->model()->rowCount(), 90);
  }
  ExpectTable(nazionale);
  EXPECT_FALSE(busy->isVisible());
}

TEST_F(StatsWindowTest, ChosenRowsAreOfferedAsNumbers) {
  QTableView* view = Table();
  const auto choose = [&](int first, int last) {
    const auto point = [view](int row) { return view->visualRect(view->model()->index(row, 1)).center(); };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point(first));
    if (last != first) QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, point(last));
  };
  const auto numbersOf = [&](int first, int last) {
    std::set<int> all;
    for (int r = first; r <= last; ++r)
      for (const QString& n : TableRow(r)[0].split(" - ")) all.insert(n.toInt());
    return std::vector<int>(all.begin(), all.end());
  };
  // Single numbers, pairs (sharing numbers), sets of three: ascending, each once.
  choose(2, 5);
  EXPECT_EQ(state.StatsChosenNumbers, numbersOf(2, 5));
  EXPECT_EQ(state.StatsChosenNumbers.size(), 4u);
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Down);
  EXPECT_EQ(state.StatsChosenNumbers, numbersOf(0, 0));  // the top row, chosen anew
  choose(0, 6);
  EXPECT_EQ(state.StatsChosenNumbers, numbersOf(0, 6));
  EXPECT_TRUE(std::is_sorted(state.StatsChosenNumbers.begin(), state.StatsChosenNumbers.end()));
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Down);
  WaitForFigures();
  choose(3, 4);
  EXPECT_EQ(state.StatsChosenNumbers, numbersOf(3, 4));
  // A group: its members.
  QTest::mouseClick(Find<QPushButton>("VistaGruppi"), Qt::LeftButton);
  choose(1, 1);
  const int decina = TableRow(1)[0].split('-')[0].toInt() / 10;
  EXPECT_EQ(state.StatsChosenNumbers, GroupMembers(GroupKind::Decina, decina));
  // Nothing chosen: nothing offered.
  view->clearSelection();
  EXPECT_TRUE(state.StatsChosenNumbers.empty());
}

TEST_F(StatsWindowTest, CopiesAndExportsGroupsAndSetsOfThree) {
  // The groups: Ctrl+C on a row.
  QTest::mouseClick(Find<QPushButton>("VistaGruppi"), Qt::LeftButton);
  QTest::keyClick(Find<QComboBox>("Gruppo"), Qt::Key_Down);  // cadenze
  QTableView* view = Table();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 1)).center());
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  const StatsResult cadenze = Expected(0, Sorte::Estratto, 1, kDraws, StatsOrder::CurrentDelay, 0, GroupKind::Cadenza);
  QString expected =
      "Gruppo\tNumeri\tNumeri usciti\tFrequenza\tAttesa\tRitardo attuale\tRitardo massimo\tRitardo medio\r\n";
  const std::vector<StatsRow> top(cadenze.rows.begin(), cadenze.rows.begin() + 1);
  expected += QString::fromStdString(StatsCsv(Sorte::Estratto, GroupKind::Cadenza, top, false)).split("\r\n")[1];
  expected.replace(';', '\t');
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected + "\r\n");
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("\tcadenza ") ||
              QGuiApplication::clipboard()->text().contains("\r\ncadenza "));

  // Exported: every group in the table's order, under a name that says what.
  const fs::path file = dir.path() / "gruppi.csv";
  chooser.path = QString::fromStdString(file.string());
  QTest::mouseClick(Find<QPushButton>("EsportaCsv"), Qt::LeftButton);
  EXPECT_EQ(chooser.suggested, "statistiche_bari_cadenze_1-60.csv");
  EXPECT_EQ(ReadFile(file), StatsCsv(Sorte::Estratto, GroupKind::Cadenza, cadenze.rows));

  // The sets of three on NAPOLI, and ESTRATTO in the fifth position.
  QTest::mouseClick(Find<QPushButton>("VistaNumeri"), Qt::LeftButton);
  Find<QComboBox>("Ruota")->setCurrentIndex(5);
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_End);
  WaitForFigures();
  QTest::mouseClick(Find<QPushButton>("EsportaCsv"), Qt::LeftButton);
  EXPECT_EQ(chooser.suggested, "statistiche_napoli_terno_1-60.csv");
  EXPECT_EQ(ReadFile(file), StatsCsv(Sorte::Terno, GroupKind::None,
                                     Expected(5, Sorte::Terno, 1, kDraws, StatsOrder::CurrentDelay).rows));
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Home);
  QTest::keyClick(Find<QComboBox>("Posizione"), Qt::Key_End);
  QTest::mouseClick(Find<QPushButton>("EsportaCsv"), Qt::LeftButton);
  EXPECT_EQ(chooser.suggested, "statistiche_napoli_estratto_5a_1-60.csv");
  EXPECT_EQ(ReadFile(file), StatsCsv(Sorte::Estratto, GroupKind::None,
                                     Expected(5, Sorte::Estratto, 1, kDraws, StatsOrder::CurrentDelay, 5).rows));
  EXPECT_TRUE(fakes.dialogs.calls.empty());
}

TEST_F(StatsWindowTest, ASortShowsTheTopRowsAndKeepsTheChosenRow) {
  // AMBO: the top row, the longest current delay, is a pair that never came out.
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Down);
  QTableView* view = Table();
  const std::vector<int> chosen = window->SelectedNumbers();
  ASSERT_EQ(chosen.size(), 2u);
  ASSERT_EQ(TableRow(0)[1], "0");
  // Largest frequency first, then smallest first: each time the table shows its top
  // rows, while the pair chosen stays chosen and in the history.
  for (int click = 0; click < 2; ++click) {
    SCOPED_TRACE(click);
    ClickHeader(StatsTableModel::kFrequency);
    // Largest first, the pair that never came out lies far below the rows shown.
    if (click == 0) {
      EXPECT_GT(view->currentIndex().row(), 100);
    }
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view->rowAt(0), 0);
    EXPECT_EQ(window->SelectedNumbers(), chosen);
    EXPECT_TRUE(Find<QLabel>("TitoloStoria")->text().contains(Two(chosen[0]) + " - " + Two(chosen[1])));
  }
}

TEST_F(StatsWindowTest, PositionReadsTutteWhileAmboOrTernoIsChosen) {
  auto* position = Find<QComboBox>("Posizione");
  auto* sorte = Find<QComboBox>("Sorte");
  position->setCurrentIndex(3);
  EXPECT_EQ(position->currentText(), "3ª");
  for (int s : {1, 2, 1}) {
    sorte->setCurrentIndex(s);
    WaitForFigures();
    SCOPED_TRACE(sorte->currentText().toStdString());
    EXPECT_FALSE(position->isEnabled());
    EXPECT_EQ(position->currentText(), "tutte");
  }
  // Back on ESTRATTO: the third position chosen before, counted again.
  sorte->setCurrentIndex(0);
  EXPECT_TRUE(position->isEnabled());
  EXPECT_EQ(position->currentText(), "3ª");
  EXPECT_EQ(window->CurrentQuery().position, 3);
  ExpectTable(Expected(0, Sorte::Estratto, 1, kDraws, StatsOrder::CurrentDelay, 3));
}

TEST_F(StatsWindowTest, CountsAndFiguresGroupTheirThousands) {
  constexpr int kMany = 2500;
  WriteVariedArchive(dir.path(), kMany);
  Open();
  const auto readable = [](double value, int decimals) {
    return QString::fromStdString(ReadableDecimal(value, decimals));
  };
  const auto label = [&](const char* name) { return Find<QLabel>(name)->text(); };
  EXPECT_EQ(Find<QSpinBox>("AllaEstrazione")->text(), "2.500");
  EXPECT_TRUE(label("Riepilogo").startsWith("BARI: 2.500 estrazioni dal ")) << label("Riepilogo").toStdString();
  EXPECT_TRUE(label("Riepilogo").contains("(n. 1 - 2.500). Il caso attende per un numero un'uscita ogni 18,0 "))
      << label("Riepilogo").toStdString();

  // AMBO on BARI: the longest delays pass a thousand, in the table and the history.
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Down);
  const StatsRow pair = Expected(0, Sorte::Ambo, 1, kMany, StatsOrder::CurrentDelay).rows[0];
  ASSERT_GE(pair.current_delay, 1000);
  EXPECT_EQ(TableRow(0)[3], readable(pair.current_delay, 0));
  EXPECT_EQ(TableRow(0)[5], readable(pair.average_delay, 2));
  EXPECT_TRUE(label("TitoloStoria")
                  .endsWith(QStringLiteral("attuale %1, massimo %2, medio %3")
                                .arg(readable(pair.current_delay, 0), readable(pair.max_delay, 0),
                                     readable(pair.average_delay, 2))))
      << label("TitoloStoria").toStdString();

  // TERNO: chance waits more than eleven thousand draws for one.
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Down);
  WaitForFigures();
  EXPECT_TRUE(label("Riepilogo").contains("un terno un'uscita ogni 11.748,0 estrazioni"))
      << label("Riepilogo").toStdString();

  // ESTRATTO on TUTTE by frequency: frequencies and their expectation past a thousand,
  // in the table and on the board.
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Home);
  Find<QComboBox>("Ruota")->setCurrentIndex(kAllCityWheels);
  ClickHeader(StatsTableModel::kFrequency);
  const StatsRow top = Expected(kAllCityWheels, Sorte::Estratto, 1, kMany, StatsOrder::Frequency).rows[0];
  ASSERT_GE(top.expected_frequency, 1000);
  EXPECT_EQ(TableRow(0)[1], readable(top.frequency, 0));
  EXPECT_EQ(TableRow(0)[2], readable(top.expected_frequency, 2));
  QTest::mouseClick(Find<QPushButton>("ColoraFrequenza"), Qt::LeftButton);
  auto* board = Find<NumberBoard>("Tabellone");
  EXPECT_EQ(board->FigureText(top.numbers[0]), readable(top.frequency, 0));
  EXPECT_TRUE(board->FigureText(top.numbers[0]).contains('.'));
}

// Whether anything a player reads in the window is cut: the board's numbers and
// figures in their cells, the table's headings in their columns, the texts of labels,
// buttons and boxes in their room.
void ExpectNothingClipped(QWidget* window, const std::string& what) {
  SCOPED_TRACE(what);
  QApplication::processEvents();  // laid out again for the new texts
  auto* board = window->findChild<NumberBoard*>("Tabellone");
  const QFontMetrics numberMetrics(board->NumberFont()), figureMetrics(board->FigureFont());
  for (int n = 1; n <= 90; ++n) {
    const QRect cell = board->CellRect(n);
    ASSERT_GE(cell.height(), numberMetrics.height() + figureMetrics.height()) << "number " << n;
    ASSERT_LE(board->CellTextHeight(), cell.height()) << "number " << n;
    ASSERT_LE(figureMetrics.horizontalAdvance(board->FigureText(n)), cell.width()) << "figure of " << n;
    ASSERT_LE(numberMetrics.horizontalAdvance(QString::number(n)), cell.width()) << "number " << n;
  }
  auto* table = window->findChild<QTableView*>("Tabella");
  QFont headingFont = table->horizontalHeader()->font();
  headingFont.setBold(true);
  for (int c = 0; c < table->model()->columnCount(); ++c) {
    for (const QString& line : table->model()->headerData(c, Qt::Horizontal).toString().split('\n'))
      EXPECT_LE(QFontMetrics(headingFont).horizontalAdvance(line) + 8, table->horizontalHeader()->sectionSize(c))
          << line.toStdString();
  }
  EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
    const std::string text = label->text().toStdString();
    if (label->wordWrap()) {
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << text;
    } else {
      EXPECT_GE(label->width(), label->sizeHint().width()) << text;
    }
    // Inside the window.
    EXPECT_TRUE(window->rect().contains(QRect(label->mapTo(window, QPoint(0, 0)), label->size()))) << text;
  }
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(window)) continue;
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
  }
  for (QComboBox* box : window->findChildren<QComboBox*>()) {
    if (!box->isVisibleTo(window)) continue;
    EXPECT_GE(box->width(), box->minimumSizeHint().width()) << box->currentText().toStdString();
  }
}

TEST_F(StatsWindowTest, NothingClippedFromTheSmallestSizeUp) {
  // Seven thousand draws: four-digit frequencies and draw numbers.
  WriteVariedArchive(dir.path(), 7000);
  Open();
  for (const QSize size : {QSize(1000, 640), QSize(1280, 690)}) {
    window->resize(size);
    QApplication::processEvents();
    ASSERT_EQ(window->size(), size);
    const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
    Find<QComboBox>("Ruota")->setCurrentIndex(0);
    ExpectNothingClipped(window, "BARI estratti at " + at);
    Find<QComboBox>("Posizione")->setCurrentIndex(2);
    ExpectNothingClipped(window, "BARI estratti in the 2nd position at " + at);
    Find<QComboBox>("Posizione")->setCurrentIndex(0);
    Find<QComboBox>("Ruota")->setCurrentIndex(kAllCityWheels);
    QTest::mouseClick(Find<QPushButton>("ColoraFrequenza"), Qt::LeftButton);
    ExpectNothingClipped(window, "TUTTE estratti by frequency at " + at);
    Find<QComboBox>("Sorte")->setCurrentIndex(1);
    ExpectNothingClipped(window, "TUTTE ambi at " + at);
    Find<QComboBox>("Sorte")->setCurrentIndex(0);
    QTest::mouseClick(Find<QPushButton>("VistaGruppi"), Qt::LeftButton);
    ExpectNothingClipped(window, "TUTTE decine at " + at);
    QTest::mouseClick(Find<QPushButton>("VistaNumeri"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("ColoraRitardo"), Qt::LeftButton);
  }
}

TEST_F(StatsWindowTest, MissingArchiveLeavesAnEmptyWindow) {
  fs::remove(state.ArchiveFile());
  Open();
  EXPECT_FALSE(Find<QSpinBox>("DallaEstrazione")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("TuttoArchivio")->isEnabled());
  EXPECT_EQ(Find<QLabel>("Riepilogo")->text(), "Impossibile leggere l'archivio delle estrazioni.");
  ASSERT_EQ(Table()->model()->rowCount(), 90);
  EXPECT_EQ(TableRow(0)[1], "0");
  ClickBoard(90);
  EXPECT_TRUE(Find<DelayPlot>("StoriaRitardo")->History().empty());
  QTest::keyClick(Find<QComboBox>("Sorte"), Qt::Key_Down);
  EXPECT_EQ(Table()->model()->rowCount(), 4005);
}

}  // namespace
