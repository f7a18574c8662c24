// The laboratory window driven as a player drives it: numbers clicked, typed or taken
// from the other windows, the figures and their colours, the families run in the
// background, their progress and their cancel.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "lab/families.hpp"
#include "lab/giocata.hpp"
#include "lab/lab_texts.hpp"
#include "lab_fixture.hpp"
#include "lab_window_fixture.hpp"
#include "labwin/lab_plots.hpp"
#include "labwin/lab_window.hpp"
#include "widgets/number_board.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

const QColor kRed(192, 0, 0), kGreen(0, 128, 0);

TEST_F(LabWindowTest, OpensOnThreeTabsAndRunsTheFirstFamily) {
  Open(EightDrawRecords());
  EXPECT_EQ(window->objectName(), "LABORATORIO");
  auto* tabs = Find<QTabWidget>("Schede");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "La mia giocata");
  EXPECT_EQ(tabs->tabText(1), "Metodi a confronto");
  EXPECT_EQ(tabs->tabText(2), "Il mio metodo");
  // No numbers yet: the figures wait, and say why.
  EXPECT_EQ(Text("Cicli"), "–");
  EXPECT_TRUE(Find<QLabel>("Avviso")->isVisible());
  EXPECT_EQ(Text("Avviso"), "Scegli almeno un numero.");
  // The spia family on BARI ran on opening: 8,100 rows and the sentence of the core.
  const lab::FamilyResult core = lab::RunFamily(TableOf(EightDrawRecords()), {lab::Family::Spia, 0, 3, 1, 8});
  auto* table = Find<QTableView>("Metodi");
  EXPECT_EQ(table->model()->rowCount(), 8100);
  QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
  EXPECT_EQ(Text("Frase").toStdString(), lab::FamilySentence(core));
  EXPECT_EQ(Find<labwin::PValueHistogram>("Istogramma")->Total(), core.tested);
  EXPECT_TRUE(Find<QProgressBar>("Avanzamento")->isHidden());
}

TEST_F(LabWindowTest, NumbersClickedOnTheBoardArePlayedAtOnce) {
  Open(EightDrawRecords());
  Find<QSpinBox>("Colpi")->setValue(2);
  ClickNumber(7);
  EXPECT_EQ(window->ChosenNumbers(), std::vector<int>{7});
  EXPECT_EQ(Find<QLineEdit>("Numeri")->text(), "07");
  EXPECT_TRUE(Find<NumberBoard>("Tabellone")->IsMarked(7));
  // Counted by hand (giocata_test.cpp): five cycles on BARI, three won at once.
  EXPECT_EQ(Text("Cicli"), "5");
  EXPECT_EQ(Text("Vinti"), "3");
  EXPECT_EQ(Text("InCorso"), "0");
  EXPECT_EQ(Text("PercentualeVinti"), "60,00 %");
  EXPECT_EQ(Text("PercentualeCaso"), "10,80 %");
  EXPECT_EQ(Text("Verdetto"), "sopra il caso");
  EXPECT_EQ(Text("Spesa"), "7,00 €");
  EXPECT_EQ(Text("VintoNetto"), "30,99 €");
  EXPECT_EQ(Text("Saldo"), "23,99 €");
  EXPECT_EQ(Text("Resa"), "442,78 %");
  EXPECT_EQ(Text("RitardoAttuale"), "0");
  EXPECT_EQ(Text("RitardoMassimo"), "2");
  EXPECT_TRUE(PaintedIn(Find<QLabel>("Saldo"), kGreen));
  EXPECT_FALSE(PaintedIn(Find<QLabel>("Saldo"), kRed));
  EXPECT_TRUE(PaintedIn(Find<QLabel>("Resa"), kGreen));
  EXPECT_FALSE(Find<QLabel>("Avviso")->isVisible());

  auto* wins = Find<QTableView>("Vincite");
  ASSERT_EQ(wins->model()->rowCount(), 3);
  EXPECT_EQ(wins->model()->index(1, 0).data().toString(), "5");
  EXPECT_EQ(wins->model()->index(1, 1).data().toString(), "05 gen 2020");
  EXPECT_EQ(wins->model()->index(1, 3).data().toString(), "BARI");
  EXPECT_EQ(wins->model()->index(1, 5).data().toString(), "11,23 €");
  // The running balance: the start and one point per concluded cycle, ending at the saldo.
  const auto& points = Find<labwin::BalancePlot>("Saldo progressivo")->Points();
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points.front().balance, 0);
  EXPECT_NEAR(points.back().balance, window->Report().money.balance, 1e-9);

  // A second click takes the number away.
  ClickNumber(7);
  EXPECT_TRUE(window->ChosenNumbers().empty());
  EXPECT_EQ(Text("Cicli"), "–");
  EXPECT_EQ(Find<QTableView>("Vincite")->model()->rowCount(), 0);
}

TEST_F(LabWindowTest, ALossIsRedAndTheChoicesReplayTheGiocata) {
  Open(EightDrawRecords());
  Find<QSpinBox>("Colpi")->setValue(2);
  QTest::keyClicks(Find<QLineEdit>("Numeri"), "90 89");
  EXPECT_EQ(window->ChosenNumbers(), (std::vector<int>{89, 90}));
  EXPECT_TRUE(Find<NumberBoard>("Tabellone")->IsMarked(89));
  EXPECT_TRUE(Text("Saldo").startsWith("-"));
  EXPECT_TRUE(PaintedIn(Find<QLabel>("Saldo"), kRed));
  EXPECT_TRUE(PaintedIn(Find<QLabel>("Resa"), kRed));

  // Each choice plays again what the core plays for the same choice.
  Find<QPushButton>("Ruota_ROMA")->click();
  Find<QComboBox>("Sorte")->setCurrentIndex(1);
  Find<QSpinBox>("Colpi")->setValue(3);
  Find<QSpinBox>("DallaEstrazione")->setValue(2);
  Find<QSpinBox>("AllaEstrazione")->setValue(6);
  lab::Giocata g;
  g.numbers = {89, 90};
  g.wheels = 1U << kLabBari | 1U << kLabRoma;
  g.sorte = 2;
  g.colpi = 3;
  g.from = 2;
  g.to = 6;
  EXPECT_EQ(window->CurrentGiocata().WheelMask(), g.WheelMask());
  const lab::GiocataReport core = lab::PlayGiocata(TableOf(EightDrawRecords()), g);
  EXPECT_EQ(window->Report().cycles, core.cycles);
  EXPECT_EQ(window->Report().pending, 1);
  EXPECT_EQ(Text("Spesa"), QString::fromStdString(lab::ItalianCents(core.money.spent)) + " €");
  EXPECT_EQ(Find<QLabel>("DataDa")->text(), "02 gen 2020");

  // TUTTE stands alone: the single wheels wait, greyed.
  Find<QPushButton>("Ruota_TUTTE")->click();
  EXPECT_FALSE(Find<QPushButton>("Ruota_BARI")->isEnabled());
  EXPECT_TRUE(window->CurrentGiocata().allCityWheels);
  Find<QPushButton>("TuttoArchivio")->click();
  EXPECT_EQ(Find<QSpinBox>("DallaEstrazione")->value(), 1);
  EXPECT_EQ(Find<QSpinBox>("AllaEstrazione")->value(), 8);
  EXPECT_EQ(window->Report().playedDraws, 8);

  // What cannot be played is said, and nothing is shown.
  QLineEdit* edit = Find<QLineEdit>("Numeri");
  edit->clear();
  QTest::keyClicks(edit, "7");
  EXPECT_EQ(Text("Avviso"), "Per l'ambo servono almeno 2 numeri.");
  EXPECT_EQ(Text("Cicli"), "–");
  QTest::keyClicks(edit, " x");
  EXPECT_EQ(Text("Avviso"), "\"x\" non è un numero da 1 a 90.");
  EXPECT_EQ(Text("Saldo"), "–");
}

TEST_F(LabWindowTest, AtMostTenNumbers) {
  Open(EightDrawRecords());
  for (int n = 1; n <= 10; ++n) ClickNumber(n);
  EXPECT_EQ(window->ChosenNumbers().size(), 10u);
  ClickNumber(42);
  EXPECT_EQ(window->ChosenNumbers().size(), 10u);
  EXPECT_FALSE(Find<NumberBoard>("Tabellone")->IsMarked(42));
  EXPECT_TRUE(Find<QLabel>("Avviso")->isVisible());
  EXPECT_TRUE(Text("Avviso").contains("al massimo 10 numeri"));
  Find<QPushButton>("Svuota")->click();
  EXPECT_TRUE(window->ChosenNumbers().empty());
}

TEST_F(LabWindowTest, NumbersTakenFromSistemiAndStatistiche) {
  Open(EightDrawRecords());
  auto* sistemi = Find<QPushButton>("DaSistemi");
  auto* statistiche = Find<QPushButton>("DaStatistiche");
  // Nothing offered yet: greyed, with the reason.
  EXPECT_FALSE(sistemi->isEnabled());
  EXPECT_FALSE(statistiche->isEnabled());
  EXPECT_TRUE(sistemi->toolTip().contains("SISTEMI"));
  EXPECT_TRUE(statistiche->toolTip().contains("STATISTICHE"));

  // The other windows leave numbers; the window sees them when it comes back.
  state.SistemaNumbers = {7, 8, 21};
  state.StatsChosenNumbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  window->hide();
  window->show();
  EXPECT_TRUE(sistemi->isEnabled());
  EXPECT_TRUE(sistemi->toolTip().contains("07 08 21"));
  EXPECT_TRUE(statistiche->isEnabled());
  EXPECT_TRUE(statistiche->toolTip().contains("12"));
  Find<QTabWidget>("Schede")->setCurrentIndex(1);
  sistemi->click();
  EXPECT_EQ(Find<QTabWidget>("Schede")->currentIndex(), 0);
  EXPECT_EQ(window->ChosenNumbers(), (std::vector<int>{7, 8, 21}));
  EXPECT_EQ(Find<QLineEdit>("Numeri")->text(), "07 08 21");
  EXPECT_EQ(Text("Cicli"), QString::number(window->Report().cycles));
  // Twelve numbers cannot be a giocata: said, and the numbers stay.
  statistiche->click();
  EXPECT_EQ(Text("Avviso"), "STATISTICHE offre 12 numeri: una giocata ne ha al massimo 10.");
  EXPECT_EQ(window->ChosenNumbers(), (std::vector<int>{7, 8, 21}));
}

TEST_F(LabWindowTest, ThePlantedSpiaComesFirstAndSurvives) {
  Open(PlantedSpiaRecords(600));
  Find<QSpinBox>("ColpiMetodi")->setValue(1);
  WaitForTheRun();
  const lab::FamilyResult core =
      lab::RunFamily(TableOf(PlantedSpiaRecords(600)), {lab::Family::Spia, 0, 1, 1, 600});
  ASSERT_GE(core.holmSurvivors, 1);
  EXPECT_EQ(Text("Frase").toStdString(), lab::FamilySentence(core));
  EXPECT_TRUE(Text("Correzioni").contains("Benjamini-Hochberg"));
  QAbstractItemModel* model = Find<QTableView>("Metodi")->model();
  EXPECT_EQ(model->index(0, 0).data().toString(), "17");
  EXPECT_EQ(model->index(0, 1).data().toString(), "63");
  EXPECT_EQ(model->index(0, 2).data().toString(), "BARI");
  EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(205, 238, 205));

  // Sorting by a column and back to the p-values.
  QHeaderView* header = Find<QTableView>("Metodi")->horizontalHeader();
  const int pColumn = 3 + 4;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
  EXPECT_EQ(model->index(0, 0).data().toString(), "01");
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(pColumn) + 5, header->height() / 2));
  EXPECT_EQ(model->index(0, 1).data().toString(), "63");

  // Another family: its own columns.
  Find<QComboBox>("Famiglia")->setCurrentIndex(2);
  WaitForTheRun();
  EXPECT_EQ(model->rowCount(), 30);
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Finestra");
  EXPECT_EQ(window->FamilyResultShown()->family, lab::Family::Frequenti);
}

TEST_F(LabWindowTest, ALongRunShowsItsProgressCanBeCancelledAndRunAgain) {
  // The bundled archive, read in place: TUTTE's 81,000 spia take a while.
  OpenBundledArchive();
  ASSERT_EQ(Find<QTableView>("Metodi")->model()->rowCount(), 8100);
  auto* bar = Find<QProgressBar>("Avanzamento");
  auto* prova = Find<QPushButton>("Prova");
  auto* annulla = Find<QPushButton>("Annulla");
  // The bar never reads 100 % while a run goes (the corrections and the sorting come
  // after the last strategy).
  bool wholeWhileRunning = false;
  int highest = 0;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
    wholeWhileRunning = wholeWhileRunning || (value == 100 && window->FamilyRunning());
    highest = std::max(highest, value);
  });
  Find<QTabWidget>("Schede")->setCurrentIndex(1);
  QApplication::processEvents();
  const QRect provaAt = prova->geometry(), annullaAt = annulla->geometry();
  Find<QComboBox>("RuotaMetodi")->setCurrentIndex(kCityWheelCount + 1);
  ASSERT_TRUE(window->FamilyRunning());
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(Text("Frase"), "Prova di 81.000 metodi in corso…");
  // What the last run showed is gone while this one goes.
  EXPECT_EQ(Find<QTableView>("Metodi")->model()->rowCount(), 0);
  EXPECT_EQ(Find<labwin::PValueHistogram>("Istogramma")->Total(), 0);
  // The two buttons stay where they were: Prova greyed, Annulla live.
  EXPECT_FALSE(prova->isEnabled());
  EXPECT_TRUE(annulla->isEnabled());
  QApplication::processEvents();
  EXPECT_EQ(prova->geometry(), provaAt);
  EXPECT_EQ(annulla->geometry(), annullaAt);

  annulla->click();
  WaitForTheRun();
  EXPECT_FALSE(window->FamilyRunning());
  EXPECT_EQ(Text("Frase"), "Prova annullata.");
  EXPECT_TRUE(window->FamilyResultShown()->cancelled);
  EXPECT_EQ(Find<QTableView>("Metodi")->model()->rowCount(), 0);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(annulla->isEnabled());
  EXPECT_EQ(prova->geometry(), provaAt);

  // Prova runs the same family again, to the end.
  ASSERT_TRUE(prova->isVisible() && prova->isEnabled());
  prova->click();
  ASSERT_TRUE(window->FamilyRunning());
  WaitForTheRun();
  EXPECT_TRUE(Text("Frase").contains(" su 81.000 "));
  EXPECT_EQ(Find<QTableView>("Metodi")->model()->rowCount(), 81000);
  EXPECT_GT(highest, 0);
  EXPECT_FALSE(wholeWhileRunning);
  EXPECT_TRUE(prova->isEnabled());

  // Closing the window while a run goes stops it.
  Find<QSpinBox>("ColpiMetodi")->setValue(2);
  ASSERT_TRUE(window->FamilyRunning());
  window.reset();
}

TEST_F(LabWindowTest, TheHistogramSaysThousandsOnlyForThousandsOfMethods) {
  Open(EightDrawRecords());
  struct Case {
    int family;
    int wheel;
    const char* says;
  };
  for (const Case& c : {Case{0, 0, "Con migliaia di metodi, "}, Case{1, 0, "Con 10 metodi, "},
                        Case{2, kCityWheelCount + 1, "Con 300 metodi, "}, Case{0, kCityWheelCount + 1,
                                                                               "Con migliaia di metodi, "}}) {
    Find<QComboBox>("Famiglia")->setCurrentIndex(c.family);
    Find<QComboBox>("RuotaMetodi")->setCurrentIndex(c.wheel);
    WaitForTheRun();
    EXPECT_TRUE(Text("SpiegazioneIstogramma").contains(QString::fromUtf8(c.says)))
        << c.family << " " << c.wheel << " " << Text("SpiegazioneIstogramma").toStdString();
  }
}

TEST_F(LabWindowTest, TheHistogramsFiguresStayClearOfTheBars) {
  labwin::PValueHistogram histogram;
  histogram.resize(320, 200);
  // Rounded figures written alike: "circa 5", as the sentence writes them.
  histogram.SetPValues(std::vector<double>(100, 0.5));
  EXPECT_EQ(histogram.ChanceText(), "il caso: circa 5 per colonna");
  histogram.SetPValues(std::vector<double>(10, 0.5));
  EXPECT_EQ(histogram.ChanceText(), "il caso: circa 0,5 per colonna");

  // The first column's count, short or tall, beside low or tall neighbours: above every
  // bar it spans, inside the widget.
  for (const auto& [first, neighbours] : std::vector<std::pair<int, int>>{
           {3570, 3900}, {385, 420}, {12, 4000}, {4000, 12}, {0, 50}, {23456, 23456}}) {
    std::vector<double> p(static_cast<std::size_t>(first), 0.01);
    for (int c = 1; c < labwin::PValueHistogram::kColumns; ++c)
      p.insert(p.end(), static_cast<std::size_t>(neighbours), (c + 0.5) / labwin::PValueHistogram::kColumns);
    histogram.SetPValues(p);
    const QRectF count = histogram.CountRect();
    EXPECT_GE(count.top(), 0) << first;
    for (int c = 0; c < labwin::PValueHistogram::kColumns; ++c)
      EXPECT_FALSE(count.intersects(histogram.BarRect(c))) << first << " over column " << c;
  }
}

TEST_F(LabWindowTest, ColpiGoAsFarAsTheToolsAndCountsHaveThousands) {
  OpenBundledArchive();
  // The tool's range (lab_cli_test.cpp): up to 1,000,000 colpi for the giocata and the
  // families alike.
  for (const char* name : {"Colpi", "ColpiMetodi"}) {
    auto* colpi = Find<QSpinBox>(name);
    EXPECT_EQ(colpi->maximum(), lab::kMaxColpi) << name;
    colpi->setValue(1000000);
    EXPECT_EQ(colpi->text(), "1.000.000") << name;
  }
  EXPECT_EQ(window->CurrentFamilyQuery().colpi, 1000000);
  WaitForTheRun();
  EXPECT_EQ(window->FamilyResultShown()->colpi, 1000000);
  ClickNumber(90);
  EXPECT_EQ(window->CurrentGiocata().colpi, 1000000);
  EXPECT_GT(window->Report().cycles, 0);

  // The draws of the ranges with their thousands, and read back typed without them.
  const int last = Find<QSpinBox>("AllaEstrazione")->value();
  ASSERT_GT(last, 1000);
  const QString lastText = QString::fromStdString(lab::ItalianInteger(last));
  for (const char* name : {"AllaEstrazione", "AllaEstrazioneMetodi"}) EXPECT_EQ(Find<QSpinBox>(name)->text(), lastText);
  auto* from = Find<QSpinBox>("DallaEstrazione");
  from->selectAll();
  QTest::keyClicks(from, "1234");
  QTest::keyClick(from, Qt::Key_Return);
  EXPECT_EQ(from->value(), 1234);
  EXPECT_EQ(from->text(), "1.234");
}

TEST_F(LabWindowTest, NothingIsCutAtTheSmallestSizeNorAtALaptops) {
  OpenBundledArchive();
  // A giocata with thousands of wins and euro, a method with thousands of casi, one of
  // its formulas refused, and the spia of every wheel.
  window->SetChosenNumbers({7, 21, 45});
  Find<QPushButton>("Ruota_NAPOLI")->click();
  Find<QComboBox>("Sorte")->setCurrentIndex(1);
  window->SetFormulaTexts({"BA1 + NA2", "diam(BA1)", "vert(RM5) - 3", "compl(TO4) + 45"});
  Find<QPushButton>("Ruota_TUTTE_Metodo")->click();
  ASSERT_GT(window->MetodoReport().casi.size(), 1000U);
  Find<QTabWidget>("Schede")->setCurrentIndex(1);
  Find<QComboBox>("RuotaMetodi")->setCurrentIndex(kCityWheelCount + 1);
  WaitForTheRun();
  for (const QSize size : {window->minimumSize(), QSize(1280, 690)}) {
    SCOPED_TRACE(size.width());
    window->resize(size);
    for (int tab = 0; tab < 3; ++tab) {
      Find<QTabWidget>("Schede")->setCurrentIndex(tab);
      for (int results = 0; results < 2; ++results) {
        Find<QTabWidget>("Risultati")->setCurrentIndex(results);
        Find<QTabWidget>("RisultatiMetodo")->setCurrentIndex(results);
        QApplication::processEvents();
        ExpectNothingCut();
      }
    }
    // A refused formula's reason has the room of its words.
    Find<QLineEdit>("Formula4")->setText("compl(TO4) + 45 + (((");
    QApplication::processEvents();
    ExpectNothingCut();
    Find<QLineEdit>("Formula4")->setText("compl(TO4) + 45");
  }
}

TEST_F(LabWindowTest, AnArchiveThatCannotBeRead) {
  state.ProgramFolder = dir.path() / "nowhere";
  window = std::make_unique<LabWindow>(state, fakes.services);
  window->show();
  EXPECT_FALSE(window->FamilyRunning());
  EXPECT_EQ(Text("Frase"), "Impossibile leggere l'archivio delle estrazioni.");
  ClickNumber(5);
  EXPECT_EQ(Text("Riepilogo"), "Impossibile leggere l'archivio delle estrazioni.");
  EXPECT_EQ(Text("Cicli"), "–");
}

}  // namespace
