// The SISTEMI window driven as a player drives it: numbers on the board and typed,
// the build off the interface thread with its progress and "Annulla", the tables, the
// spoglio on a small archive, the copy, the export and the printed sheet.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <functional>

#include "sistemi/cover_proof.hpp"
#include "sistemiwin/filter_panel.hpp"
#include "sistemiwin/sistema_sheet.hpp"
#include "sistemiwin/sistemi_window.hpp"
#include "test_support.hpp"
#include "widgets/export_file_chooser.hpp"
#include "widgets/number_board.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

class FixedChooser : public ExportFileChooser {
 public:
  QString ChooseExportFile(QWidget*, const QString& suggestedName) override {
    suggested = suggestedName;
    return path;
  }
  QString path;
  QString suggested;
};

class PdfSetup : public PrintSetup {
 public:
  bool Prepare(QPrinter& printer, QWidget*) override {
    ++asked;
    offered = printer.outputFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return !giveUp;
  }
  QString file;
  bool giveUp = false;
  int asked = 0;
  QString offered;  // the file the window offered to print to
};

// Pages of a PDF written by Qt: its page objects.
int PdfPages(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  int pages = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

class SistemiWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Draw 1: BARI 1 2 40 50 60; draw 2: BARI 4 5 6 70 80, every other wheel apart.
    DrawNumbersList first{}, second{};
    for (int w = 0; w < 11; ++w) {
      first[w] = {11 + w, 21 + w, 31 + w, 43 + w, 53 + w};
      second[w] = first[w];
    }
    first[0] = {40, 2, 1, 60, 50};
    second[0] = {80, 4, 5, 6, 70};
    WriteArchive(dir.path(), {MakeRecord("07gen1939", first), MakeRecord("14gen1939", second)});
    state.ProgramFolder = dir.path();
    window = new SistemiWindow(state, fakes.services);
    window->SetExportFileChooser(&chooser);
    window->SetPrintSetup(&printer);
    window->show();
    QApplication::processEvents();
  }
  void TearDown() override { delete window; }

  template <class T = QWidget>
  T* Find(const char* name) const {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void ClickBoard(int number) const {
    auto* board = Find<NumberBoard>("Tabellone");
    QTest::mouseClick(board, Qt::LeftButton, {}, board->CellRect(number).center());
  }
  void TypeNumbers(const QString& text, bool enter = true) const {
    auto* edit = Find<QLineEdit>("Numeri");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
  }
  void SetSpin(const char* name, int value) const { Find<QSpinBox>(name)->setValue(value); }
  // Clicks "Costruisci" and waits for the build, the interface running meanwhile.
  void BuildAndWait(int seconds = 60) const {
    QSignalSpy done(window, &SistemiWindow::buildFinished);
    QTest::mouseClick(Find<QPushButton>("Costruisci"), Qt::LeftButton);
    ASSERT_TRUE(done.wait(seconds * 1000));
  }
  // Starts a search of the whole 90 that runs until it is cancelled.
  void StartLongSearch() const {
    std::vector<int> ninety;
    for (int n = 1; n <= 90; ++n) ninety.push_back(n);
    window->SetChosenNumbers(ninety);
    SetSpin("Secondi", 600);
    QTest::mouseClick(Find<QPushButton>("Costruisci"), Qt::LeftButton);
  }
  void CancelAndWait() const {
    QSignalSpy done(window, &SistemiWindow::buildFinished);
    QTest::mouseClick(Find<QPushButton>("Annulla"), Qt::LeftButton);
    ASSERT_TRUE(done.count() == 1 || done.wait(30000));
  }
  QString Cell(const char* table, int row, int column) const {
    return Find<QTableView>(table)->model()->index(row, column).data().toString();
  }

  TempDir dir;
  ProgramState state;
  FakeServices fakes;
  FixedChooser chooser;
  PdfSetup printer;
  SistemiWindow* window = nullptr;
};

TEST_F(SistemiWindowTest, NumbersFromTheBoardAndTyped) {
  EXPECT_EQ(window->objectName(), "SISTEMI");
  auto* board = Find<NumberBoard>("Tabellone");
  EXPECT_TRUE(board->ChoiceMode());
  for (const int n : {33, 5, 17}) ClickBoard(n);
  EXPECT_EQ(window->ChosenNumbers(), (std::vector<int>{5, 17, 33}));
  EXPECT_TRUE(board->IsMarked(17));
  ClickBoard(17);  // a second click takes it back
  EXPECT_EQ(window->ChosenNumbers(), (std::vector<int>{5, 33}));
  EXPECT_FALSE(board->IsMarked(17));
  EXPECT_EQ(Find<QLineEdit>("Numeri")->text(), "05 33");

  // Taken as typed, without Enter; every token that is not a number 1..90 listed.
  TypeNumbers("7 14 21 28", false);
  EXPECT_EQ(window->ChosenNumbers(), (std::vector<int>{7, 14, 21, 28}));
  EXPECT_TRUE(board->IsMarked(21));
  EXPECT_EQ(Find<QLineEdit>("Numeri")->text(), "7 14 21 28");  // not rewritten under the cursor
  SetSpin("Colonne", 3);
  EXPECT_TRUE(Find<QPushButton>("Costruisci")->isEnabled());
  SetSpin("Colonne", 5);
  TypeNumbers("12, 7 7;90 91 abc 0 44 5x");
  EXPECT_EQ(window->ChosenNumbers(), (std::vector<int>{7, 12, 44, 90}));
  EXPECT_TRUE(board->IsMarked(90));
  EXPECT_EQ(Find<QLineEdit>("Numeri")->text(), "07 12 44 90");
  EXPECT_TRUE(Find<QLabel>("Stato")->text().contains("Ignorati (non sono numeri fra 1 e 90): 91, abc, 0, 5x."))
      << Find<QLabel>("Stato")->text().toStdString();
  // Four numbers cannot fill cinquine: the build waits, and says why.
  EXPECT_FALSE(Find<QPushButton>("Costruisci")->isEnabled());
  EXPECT_TRUE(Find<QLabel>("Stato")->text().contains("soli 4"));
  EXPECT_TRUE(state.SistemaNumbers.empty());
}

TEST_F(SistemiWindowTest, NumbersFromTheLaboratorysMethod) {
  auto* take = Find<QPushButton>("DaLaboratorio");
  EXPECT_FALSE(take->isEnabled());
  // LABORATORIO leaves its method's numbers; the window sees them when it comes back.
  state.MetodoNumbers = {8, 52, 70};
  window->hide();
  window->show();
  EXPECT_TRUE(take->isEnabled());
  EXPECT_TRUE(take->toolTip().contains("08 52 70"));
  take->click();
  EXPECT_EQ(window->ChosenNumbers(), (std::vector<int>{8, 52, 70}));
}

TEST_F(SistemiWindowTest, BuildsAProvenSystemAndOffersItsNumbers) {
  TypeNumbers("2 4 6 8 10 12 14 16 18 20 22 24 26");
  SetSpin("Colonne", 4);
  BuildAndWait();
  auto* columns = Find<QTableView>("TabellaColonne");
  QAbstractItemModelTester tester(columns->model());
  ASSERT_EQ(columns->model()->rowCount(), 13);  // the projective plane of order 3
  EXPECT_EQ(columns->model()->columnCount(), 5);
  EXPECT_EQ(Cell("TabellaColonne", 0, 0), "1");
  EXPECT_EQ(Cell("TabellaColonne", 0, 1), "02");
  EXPECT_EQ(state.SistemaNumbers, window->ChosenNumbers());
  const QString figures = Find<QLabel>("Cifre")->text();
  EXPECT_TRUE(figures.contains("Schönheim")) << figures.toStdString();
  EXPECT_TRUE(figures.contains("13,00\u00A0€")) << figures.toStdString();

  ASSERT_TRUE(window->CurrentSistema().has_value());
  const sistemi::Sistema& s = *window->CurrentSistema();
  std::vector<std::vector<int>> points;
  for (const auto& column : s.columns) {
    std::vector<int> p;
    for (const int n : column) p.push_back(n / 2 - 1);
    points.push_back(p);
  }
  EXPECT_TRUE(sistemi::CheckGuarantee(13, 2, 2, points).holds);

  // The outcome table: m = 0, then one row per sorte up to min(m, 4).
  auto* outcomes = Find<QTableView>("TabellaEsiti");
  EXPECT_EQ(outcomes->model()->rowCount(), 1 + 1 + 2 + 3 + 4 + 4);
  EXPECT_EQ(Cell("TabellaEsiti", 0, 2), "nessuna");
  // Two out: each lies on 4 lines of the plane, one line holds both: 7 columns with
  // an estratto and exactly one with the ambo, however they come out.
  EXPECT_EQ(Cell("TabellaEsiti", 2, 3), "7");
  EXPECT_EQ(Cell("TabellaEsiti", 2, 4), "7");
  EXPECT_EQ(Cell("TabellaEsiti", 3, 3), "1");
  EXPECT_EQ(Cell("TabellaEsiti", 3, 4), "1");
}

TEST_F(SistemiWindowTest, AnnullaKeepsTheBestProvenSystemWithoutBlocking) {
  StartLongSearch();
  QSignalSpy done(window, &SistemiWindow::buildFinished);  // the build ends on the interface thread
  EXPECT_TRUE(window->Searching());
  auto* bar = Find<QProgressBar>("Avanzamento");
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(Find<QPushButton>("Costruisci")->isEnabled());
  // The interface keeps running: wait until the bar shows a best size, then cancel.
  QTRY_VERIFY_WITH_TIMEOUT(Find<QLabel>("Stato")->text().contains("limite inferiore 414"), 20000);
  QTest::mouseClick(Find<QPushButton>("Annulla"), Qt::LeftButton);
  ASSERT_TRUE(done.count() == 1 || done.wait(20000));
  EXPECT_FALSE(window->Searching());
  ASSERT_TRUE(window->CurrentSistema().has_value());
  EXPECT_TRUE(window->CurrentSistema()->cancelled);
  EXPECT_TRUE(window->CurrentSistema()->verified);
  EXPECT_GE(window->CurrentSistema()->columns.size(), 414u);
  EXPECT_TRUE(Find<QLabel>("Stato")->text().contains("annullata"));
  EXPECT_FALSE(bar->isVisible());
}

// Costruisci and Annulla keep their places, idle or searching: a click where Costruisci
// was never cancels; the bar never goes back, whatever the reports say.
TEST_F(SistemiWindowTest, ButtonsStayPutAndTheBarOnlyGoesForward) {
  auto* build = Find<QPushButton>("Costruisci");
  auto* cancel = Find<QPushButton>("Annulla");
  const QRect buildIdle = build->geometry(), cancelIdle = cancel->geometry();
  EXPECT_FALSE(buildIdle.intersects(cancelIdle));
  StartLongSearch();
  ASSERT_TRUE(window->Searching());
  QApplication::processEvents();
  EXPECT_EQ(build->geometry(), buildIdle);
  EXPECT_EQ(cancel->geometry(), cancelIdle);
  QTest::mouseClick(window, Qt::LeftButton, {}, build->mapTo(window, build->rect().center()));
  QTest::mouseDClick(window, Qt::LeftButton, {}, build->mapTo(window, build->rect().center()));
  QTest::qWait(50);
  EXPECT_TRUE(window->Searching());
  EXPECT_FALSE(Find<QLabel>("Stato")->text().contains("Annullata"));

  auto* bar = Find<QProgressBar>("Avanzamento");
  window->ShowSearchProgress({500, 414, 0.6});
  EXPECT_EQ(bar->value(), 600);
  window->ShowSearchProgress({480, 414, 0.0});  // a better size found: the bar stays
  window->ShowSearchProgress({470, 414, 0.2});
  EXPECT_EQ(bar->value(), 600);
  EXPECT_TRUE(Find<QLabel>("Stato")->text().contains("il migliore finora: 470 colonne"));
  CancelAndWait();
  EXPECT_EQ(build->geometry(), buildIdle);
  EXPECT_EQ(cancel->geometry(), cancelIdle);
}

// Whatever makes the system changes, the one shown goes, with every action on it.
TEST_F(SistemiWindowTest, TheSystemShownNeverOutlivesItsChoices) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"Svuota", [this] { QTest::mouseClick(Find<QPushButton>("Svuota"), Qt::LeftButton); }},
      {"a number", [this] { ClickBoard(90); }},
      {"typed", [this] { TypeNumbers("1 2 3 4 5 6 7 9", false); }},
      {"size", [this] { SetSpin("Colonne", 4); }},
      {"guarantee", [this] { Find<QComboBox>("Garanzia")->setCurrentIndex(0); }},
      {"se escono", [this] { SetSpin("SeEscono", 3); }},
      {"mode", [this] { Find<QPushButton>("Integrale")->click(); }},
  };
  for (const auto& [what, change] : changes) {
    Find<QPushButton>("Ridotto")->click();
    Find<QComboBox>("Garanzia")->setCurrentIndex(1);
    SetSpin("SeEscono", 2);
    TypeNumbers("1 2 3 4 5 6 7 8");
    SetSpin("Colonne", 3);
    BuildAndWait();
    ASSERT_TRUE(window->CurrentSistema().has_value()) << what;
    Find<QTabWidget>("Schede")->setCurrentWidget(Find("PaginaSpoglio"));
    QSignalSpy spoglio(window, &SistemiWindow::spoglioFinished);
    QTest::mouseClick(Find<QPushButton>("EseguiSpoglio"), Qt::LeftButton);
    ASSERT_TRUE(spoglio.count() == 1 || spoglio.wait(10000)) << what;
    ASSERT_NE(window->CurrentSpoglio(), nullptr);

    change();
    EXPECT_FALSE(window->CurrentSistema().has_value()) << what;
    EXPECT_EQ(window->CurrentSpoglio(), nullptr) << what;
    for (const char* table : {"TabellaColonne", "TabellaEsiti", "TabellaSpoglio"}) {
      EXPECT_EQ(Find<QTableView>(table)->model()->rowCount(), 0) << what << " " << table;
    }
    for (const char* button : {"Copia", "EsportaCsv", "Stampa", "EseguiSpoglio"}) {
      EXPECT_FALSE(Find<QPushButton>(button)->isEnabled()) << what << " " << button;
    }
    EXPECT_FALSE(Find<QLabel>("Cifre")->text().contains("colonne di")) << what;
    EXPECT_FALSE(Find<QLabel>("RiepilogoSpoglio")->text().contains("spesa")) << what;
    EXPECT_FALSE(Find<QLabel>("Stato")->text().contains("pronto,")) << what;
  }
}

TEST_F(SistemiWindowTest, SpoglioOnTheArchive) {
  TypeNumbers("1 2 3");
  SetSpin("Colonne", 3);
  BuildAndWait();
  Find<QTabWidget>("Schede")->setCurrentWidget(Find("PaginaSpoglio"));
  SetSpin("DallaEstrazione", 1);
  QSignalSpy done(window, &SistemiWindow::spoglioFinished);
  QTest::mouseClick(Find<QPushButton>("EseguiSpoglio"), Qt::LeftButton);
  ASSERT_TRUE(done.wait(10000));
  // BARI, ambo: the terzina 1 2 3 wins an ambo in draw 1 only.
  auto* wins = Find<QTableView>("TabellaSpoglio");
  ASSERT_EQ(wins->model()->rowCount(), 1);
  EXPECT_EQ(Cell("TabellaSpoglio", 0, 0), "1");
  EXPECT_EQ(Cell("TabellaSpoglio", 0, 1), "07 gen 1939");
  EXPECT_EQ(Cell("TabellaSpoglio", 0, 3), "ambo");
  EXPECT_EQ(Cell("TabellaSpoglio", 0, 4), "1");
  EXPECT_EQ(Cell("TabellaSpoglio", 0, 5), "83,33 €");
  QString summary = Find<QLabel>("RiepilogoSpoglio")->text();
  EXPECT_TRUE(summary.contains("spesa <b>2,00\u00A0€</b>")) << summary.toStdString();
  EXPECT_TRUE(summary.contains("57,4&nbsp;%")) << summary.toStdString();
  EXPECT_TRUE(summary.contains("<b>74,67\u00A0€\u00A0netto</b>")) << summary.toStdString();
  // The winning columns of the win chosen.
  wins->selectRow(0);
  EXPECT_TRUE(Find<QLabel>("ColonneVincenti")->text().endsWith(": 1")) << Find<QLabel>("ColonneVincenti")->text().toStdString();

  // The export of the table in view.
  chooser.path = QString::fromStdString((dir.path() / "spoglio.csv").string());
  QTest::mouseClick(Find<QPushButton>("EsportaCsv"), Qt::LeftButton);
  EXPECT_EQ(chooser.suggested, "sistema_3_numeri_1_colonne_da_3_spoglio.csv");
  EXPECT_EQ(ReadFile(dir.path() / "spoglio.csv"),
            "\xEF\xBB\xBF"
            "Estrazione;Data;Ruota;Sorte;Colonne vincenti;Vincita lorda;Colonne\r\n1;1939-01-07;BARI;ambo;1;83,33;1\r\n");

  // A loss: red, "netto" beside it.
  SetSpin("DallaEstrazione", 2);
  QTest::mouseClick(Find<QPushButton>("EseguiSpoglio"), Qt::LeftButton);
  ASSERT_TRUE(done.wait(10000));
  summary = Find<QLabel>("RiepilogoSpoglio")->text();
  EXPECT_TRUE(summary.contains("saldo <b style=\"color:#c00000\">-1,00\u00A0€\u00A0netto</b>")) << summary.toStdString();
}

// A long spoglio runs on its thread with its bar and "Annulla", which stops it and
// shows what was done; the choices wait meanwhile.
TEST_F(SistemiWindowTest, SpoglioShowsProgressAndStopsOnAnnulla) {
  DrawNumbersList numbers{};
  for (int w = 0; w < 11; ++w) numbers[w] = {1, 2, 3, 4, 5};
  WriteArchive(dir.path(), std::vector<std::string>(20000, MakeRecord("07gen1939", numbers)));
  delete window;
  window = new SistemiWindow(state, fakes.services);
  window->show();
  Find<QPushButton>("Integrale")->click();
  std::vector<int> numbersChosen;
  for (int n = 1; n <= 30; ++n) numbersChosen.push_back(n);
  window->SetChosenNumbers(numbersChosen);
  BuildAndWait();
  ASSERT_EQ(window->CurrentSistema()->columns.size(), 142506u);
  Find<QTabWidget>("Schede")->setCurrentWidget(Find("PaginaSpoglio"));
  QApplication::processEvents();
  SetSpin("DallaEstrazione", 1);
  Find<QComboBox>("Ruota")->setCurrentIndex(11);  // TUTTE: ten wheels a draw, seconds of work
  auto* run = Find<QPushButton>("EseguiSpoglio");
  auto* stop = Find<QPushButton>("AnnullaSpoglio");
  const QRect runIdle = run->geometry(), stopIdle = stop->geometry();
  EXPECT_FALSE(stop->isEnabled());
  QSignalSpy done(window, &SistemiWindow::spoglioFinished);
  QTest::mouseClick(run, Qt::LeftButton);
  ASSERT_TRUE(window->SpoglioRunning());
  EXPECT_TRUE(Find<QProgressBar>("AvanzamentoSpoglio")->isVisible());
  EXPECT_EQ(run->geometry(), runIdle);
  EXPECT_EQ(stop->geometry(), stopIdle);
  EXPECT_FALSE(run->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("Costruisci")->isEnabled());
  EXPECT_FALSE(Find<NumberBoard>("Tabellone")->isEnabled());
  QTest::mouseClick(stop, Qt::LeftButton);
  ASSERT_TRUE(done.count() == 1 || done.wait(30000));
  ASSERT_NE(window->CurrentSpoglio(), nullptr);
  EXPECT_TRUE(window->CurrentSpoglio()->cancelled);
  EXPECT_LT(window->CurrentSpoglio()->draws, 20000);
  EXPECT_TRUE(Find<QLabel>("RiepilogoSpoglio")->text().contains("Spoglio annullato"));
  EXPECT_FALSE(Find<QProgressBar>("AvanzamentoSpoglio")->isVisible());
  EXPECT_TRUE(Find<QPushButton>("Costruisci")->isEnabled());
  const QString figures = Find<QLabel>("Cifre")->text();
  EXPECT_TRUE(figures.contains("<b>142.506</b> colonne")) << figures.toStdString();
  EXPECT_TRUE(figures.contains("142.506,00\u00A0€")) << figures.toStdString();
}

TEST_F(SistemiWindowTest, CopyExportAndPrint) {
  TypeNumbers("5 40 7 12");
  Find<QPushButton>("Integrale")->click();
  SetSpin("Colonne", 2);
  BuildAndWait();
  auto* columns = Find<QTableView>("TabellaColonne");
  ASSERT_EQ(columns->model()->rowCount(), 6);
  columns->setFocus();
  columns->selectRow(1);
  QTest::keyClick(columns, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Colonna\t1°\t2°\r\n2\t05\t12\r\n");

  chooser.path = QString::fromStdString((dir.path() / "colonne.csv").string());
  QTest::mouseClick(Find<QPushButton>("EsportaCsv"), Qt::LeftButton);
  EXPECT_EQ(chooser.suggested, "sistema_4_numeri_6_colonne_da_2.csv");
  EXPECT_EQ(ReadFile(dir.path() / "colonne.csv"),
            "\xEF\xBB\xBF"
            "Colonna;Numero 1;Numero 2\r\n1;05;07\r\n2;05;12\r\n3;05;40\r\n4;07;12\r\n5;07;40\r\n6;12;40\r\n");
  // An export given up writes nothing.
  chooser.path.clear();
  QTest::mouseClick(Find<QPushButton>("EsportaCsv"), Qt::LeftButton);
  EXPECT_TRUE(fakes.dialogs.calls.empty());

  const fs::path pdf = dir.path() / "foglio.pdf";
  printer.file = QString::fromStdString(pdf.string());
  QTest::mouseClick(Find<QPushButton>("Stampa"), Qt::LeftButton);
  EXPECT_EQ(printer.asked, 1);
  EXPECT_EQ(printer.offered, QDir(ExportFolder()).filePath("sistema_4_numeri_6_colonne_da_2.pdf"));
  EXPECT_EQ(ReadFile(pdf).rfind("%PDF", 0), 0u);
  EXPECT_EQ(PdfPages(pdf), 1);
  // Given up: no file.
  printer.giveUp = true;
  printer.file = QString::fromStdString((dir.path() / "niente.pdf").string());
  QTest::mouseClick(Find<QPushButton>("Stampa"), Qt::LeftButton);
  EXPECT_FALSE(fs::exists(dir.path() / "niente.pdf"));
}

// INTEGRALE has no guarantee to choose; a status that wraps moves nothing; the rows of
// the outcome table too many to count say what the guarantee makes sure of.
TEST_F(SistemiWindowTest, ChoicesStatusAndOutcomesAtTheSmallestSize) {
  window->resize(window->minimumSize());
  QApplication::processEvents();
  for (const char* name : {"Garanzia", "SeEscono"}) EXPECT_TRUE(Find(name)->isEnabled()) << name;
  Find<QPushButton>("Integrale")->click();
  for (const char* name : {"Garanzia", "SeEscono", "Secondi", "Seme"}) EXPECT_FALSE(Find(name)->isEnabled()) << name;
  Find<QPushButton>("Ridotto")->click();
  EXPECT_TRUE(Find("Garanzia")->isEnabled());

  const QRect board = Find("Tabellone")->geometry(), build = Find("Costruisci")->geometry();
  TypeNumbers("1 2");
  EXPECT_EQ(Find("Tabellone")->geometry(), board);
  TypeNumbers("1 2 3 uno due tre quattro cinque sei sette otto nove dieci undici dodici tredici quattordici");
  auto* status = Find<QLabel>("Stato");
  ASSERT_GT(status->fontMetrics().horizontalAdvance(status->text()), status->width());  // it wraps
  QApplication::processEvents();
  EXPECT_EQ(Find("Tabellone")->geometry(), board);
  EXPECT_EQ(Find("Costruisci")->geometry(), build);

  // 50 numbers in cinquine, ambo: C(50, 5) ways for five out, too many to count.
  std::vector<int> fifty;
  for (int n = 1; n <= 50; ++n) fifty.push_back(n);
  window->SetChosenNumbers(fifty);
  SetSpin("Secondi", 0);
  BuildAndWait();
  auto* outcomes = Find<QTableView>("TabellaEsiti");
  int checked = 0;
  for (int row = 0; row < outcomes->model()->rowCount(); ++row) {
    if (Cell("TabellaEsiti", row, 0) != "5") continue;
    const QString sorte = Cell("TabellaEsiti", row, 2);
    EXPECT_EQ(Cell("TabellaEsiti", row, 3), sorte == "estratto" || sorte == "ambo" ? "almeno 1 (garanzia)"
                                                                                     : "nessuna garanzia")
        << sorte.toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 5);
}

// CONDIZIONATO: the filters' tab, the count of the columns kept as the filters change,
// the kept columns and what they give up, no system when nothing passes.
TEST_F(SistemiWindowTest, CondizionatoCountsBuildsAndSaysThePrice) {
  // The window opens on the columns; the filters' tab is hidden until CONDIZIONATO.
  auto* tabs = Find<QTabWidget>("Schede");
  EXPECT_EQ(tabs->currentWidget(), Find("TabellaColonne"));
  EXPECT_FALSE(tabs->isTabVisible(0));
  TypeNumbers("1 2 3 4 5");
  SetSpin("Colonne", 3);
  Find<QPushButton>("Condizionato")->click();
  EXPECT_EQ(tabs->currentWidget(), Find("Filtri"));
  EXPECT_TRUE(tabs->isTabVisible(0));
  EXPECT_FALSE(Find("Garanzia")->isEnabled());
  auto* count = Find<QLabel>("ColonneTenute");
  EXPECT_TRUE(count->text().contains("<b>10</b> delle 10")) << count->text().toStdString();
  Find<QCheckBox>("FiltroConsecutivi")->click();
  SetSpin("ConsecutiviA", 0);
  EXPECT_TRUE(count->text().contains("<b>1</b> delle 10")) << count->text().toStdString();

  BuildAndWait();
  ASSERT_TRUE(window->CurrentSistema().has_value());
  EXPECT_TRUE(window->CurrentSistema()->filtered);
  ASSERT_EQ(Find<QTableView>("TabellaColonne")->model()->rowCount(), 1);
  EXPECT_EQ(Cell("TabellaColonne", 0, 2), "03");
  EXPECT_TRUE(Find<QLabel>("Cifre")->text().contains("10,0&nbsp;% delle 10 dell'integrale"))
      << Find<QLabel>("Cifre")->text().toStdString();
  // Ambo: with 2 out 3 ways in 10, with 3 out 7 in 10 (1 3 5 holds two of them).
  tabs->setCurrentWidget(Find("PaginaEsiti"));
  auto* coverage = Find<QLabel>("Copertura");
  EXPECT_TRUE(coverage->isVisible());
  const QString text = coverage->text();
  EXPECT_TRUE(text.contains("<b>Ambo</b>: se escono 2 dei tuoi numeri, vinci almeno un ambo nel 30,00\u00A0% dei casi "
                            "(l'integrale: sempre); con 3: 70,00\u00A0%, con 4: sempre, con 5: sempre."))
      << text.toStdString();
  EXPECT_TRUE(text.contains("<b>Terno</b>: se escono 3 dei tuoi numeri, vinci almeno un terno nel 10,00")) << text.toStdString();
  EXPECT_TRUE(text.contains("per estrazione: 0,0085\u00A0% (l'integrale: 0,0822\u00A0%)")) << text.toStdString();
  EXPECT_EQ(Cell("TabellaEsiti", 5, 3), "0");  // m = 3, ambo: 2 4 5 meet no column

  // A filter changed takes the system away; nothing passing gives a message, no system.
  Find<QCheckBox>("FiltroSomma")->click();
  EXPECT_FALSE(window->CurrentSistema().has_value());
  EXPECT_EQ(Find<QTableView>("TabellaColonne")->model()->rowCount(), 0);
  EXPECT_FALSE(coverage->isVisible());
  EXPECT_TRUE(count->text().contains("Nessuna colonna")) << count->text().toStdString();
  BuildAndWait();
  EXPECT_FALSE(window->CurrentSistema().has_value());
  EXPECT_TRUE(Find<QLabel>("Stato")->text().contains("Nessuna colonna delle 10 dell'integrale passa i filtri"))
      << Find<QLabel>("Stato")->text().toStdString();
  EXPECT_FALSE(Find<QPushButton>("Copia")->isEnabled());

  // A bad gruppo says why and the build waits.
  Find<QCheckBox>("FiltroSomma")->click();
  Find<QCheckBox>("FiltroGruppo")->click();
  Find<QLineEdit>("GruppoNumeri")->setText("4 95");
  EXPECT_TRUE(count->text().contains("il numero 95 non è fra 1 e 90")) << count->text().toStdString();
  EXPECT_FALSE(Find<QPushButton>("Costruisci")->isEnabled());
  Find<QPushButton>("Integrale")->click();
  EXPECT_FALSE(tabs->isTabVisible(0));
  EXPECT_TRUE(tabs->isTabVisible(tabs->currentIndex()));
}

// A large integral is counted on a thread; a change meanwhile starts the count again.
// The figures above the tabs change from one line to several as a system comes and
// goes; the tabs, with the filters a player is ticking, stay where they are.
TEST_F(SistemiWindowTest, TheTabsStayPutAsTheFiguresChange) {
  for (const QSize size : {window->minimumSize(), QSize(1280, 690)}) {
    window->resize(size);
    TypeNumbers("1 2 3 4 5 6 7 8");
    Find<QPushButton>("Condizionato")->click();
    QApplication::processEvents();
    auto* tabs = Find<QTabWidget>("Schede");
    const int top = tabs->mapTo(window, QPoint()).y();
    BuildAndWait();
    ASSERT_TRUE(window->CurrentSistema().has_value());
    tabs->setCurrentWidget(Find("Filtri"));
    QApplication::processEvents();
    EXPECT_EQ(tabs->mapTo(window, QPoint()).y(), top) << size.width();
    Find<QCheckBox>("FiltroPari")->click();  // the system goes
    QApplication::processEvents();
    EXPECT_FALSE(window->CurrentSistema().has_value());
    EXPECT_EQ(tabs->mapTo(window, QPoint()).y(), top) << size.width();
    Find<QCheckBox>("FiltroPari")->click();
  }
}

TEST_F(SistemiWindowTest, CondizionatoCountsALargeIntegralWithoutWaiting) {
  std::vector<int> forty;
  for (int n = 1; n <= 40; ++n) forty.push_back(n);
  window->SetChosenNumbers(forty);
  Find<QPushButton>("Condizionato")->click();
  auto* panel = Find<FilterPanel>("Filtri");
  auto* count = Find<QLabel>("ColonneTenute");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->Counting(); }, 30000));
  EXPECT_TRUE(count->text().contains("<b>658.008</b> delle 658.008")) << count->text().toStdString();
  // Two or three even of 20 even and 20 odd: 2 x C(20, 2) C(20, 3); then two alone.
  Find<QCheckBox>("FiltroPari")->click();
  EXPECT_TRUE(panel->Counting());
  SetSpin("PariA", 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->Counting(); }, 30000));
  EXPECT_TRUE(count->text().contains("<b>216.600</b> delle 658.008")) << count->text().toStdString();
}

TEST(SistemaSheet, PagesFollowTheColumns) {
  TempDir dir;
  std::vector<std::vector<int>> columns;
  for (int a = 1; a <= 18; ++a) {
    for (int b = a + 1; b <= 19; ++b) {
      for (int c = b + 1; c <= 20; ++c) columns.push_back({a, b, c});
    }
  }
  const SheetHead head{"01 02 … 20", "Sistema integrale", "1.140 colonne"};
  int previous = 0;
  for (const std::size_t count : {std::size_t{1}, std::size_t{300}, columns.size()}) {
    const fs::path file = dir.path() / ("foglio" + std::to_string(count) + ".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    const std::vector<std::vector<int>> some(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(count));
    const int pages = PrintSheet(printer, head, some);
    EXPECT_EQ(PdfPages(file), pages) << count;
    EXPECT_GE(pages, previous) << count;
    previous = pages;
    if (count == 1) {
      EXPECT_EQ(pages, 1);
    }
  }
  EXPECT_GT(previous, 3);  // 1,140 terzine do not fit a few pages
}

}  // namespace
