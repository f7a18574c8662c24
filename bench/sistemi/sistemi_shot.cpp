// Pictures of the SISTEMI window for a look at it, and its printed sheet as a PDF:
//   sistemi_shot <output folder> [program folder [WIDTHxHEIGHT]]
// With a size, the spoglio (a win chosen) is also saved as sistemi_WIDTHxHEIGHT.png.
// Then a search of the whole 90 while it runs: sistemi_ricerca.png; last, a sistema
// condizionato: its filters (sistemi_condizionato_filtri.png) and its price
// (sistemi_condizionato.png, and sistemi_condizionato_WIDTHxHEIGHT.png with a size).
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTabWidget>
#include <QTableView>

#include "archive/program_state.hpp"
#include "sistemiwin/sistema_sheet.hpp"
#include "sistemiwin/sistemi_window.hpp"
#include "shot_size.hpp"
#include "test_support.hpp"
#include "wait_for.hpp"

namespace {

class PdfSetup : public sortilux::PrintSetup {
 public:
  explicit PdfSetup(QString file) : file_(std::move(file)) {}
  bool Prepare(QPrinter& printer, QWidget*) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file_);
    return true;
  }

 private:
  QString file_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  sortilux::ProgramState state;
  state.ProgramFolder = argc > 2 ? argv[2] : SORTILUX_SOURCE_DIR;
  sortilux::testing::FakeServices fakes;
  sortilux::SistemiWindow window(state, fakes.services);
  PdfSetup pdf(out + "/sistemi_foglio.pdf");
  window.SetPrintSetup(&pdf);
  if (argc > 3) sortilux::testing::ResizeFromArgument(window, argv[3]);
  window.show();
  QApplication::processEvents();
  window.grab().save(out + "/sistemi_vuota.png");
  window.SetChosenNumbers({3, 8, 12, 17, 21, 26, 30, 34, 39, 44, 48, 52, 57, 61, 66, 70, 75, 79, 83, 88});
  window.Build();
  WaitFor(window, &sortilux::SistemiWindow::buildFinished);
  QApplication::processEvents();
  window.grab().save(out + "/sistemi_colonne.png");
  auto* tabs = window.findChild<QTabWidget*>("Schede");
  tabs->setCurrentWidget(window.findChild<QWidget*>("PaginaEsiti"));
  QApplication::processEvents();
  window.grab().save(out + "/sistemi_esiti.png");
  tabs->setCurrentWidget(window.findChild<QWidget*>("PaginaSpoglio"));
  window.RunSpoglio();
  WaitFor(window, &sortilux::SistemiWindow::spoglioFinished);
  if (auto* wins = window.findChild<QTableView*>("TabellaSpoglio"); wins && wins->model()->rowCount() > 0) wins->selectRow(0);
  QApplication::processEvents();
  window.grab().save(out + "/sistemi_spoglio.png");
  if (argc > 3) window.grab().save(out + "/sistemi_" + QString::fromLocal8Bit(argv[3]) + ".png");
  window.Print();

  // A search of the whole 90 while it runs.
  std::vector<int> ninety;
  for (int n = 1; n <= 90; ++n) ninety.push_back(n);
  window.SetChosenNumbers(ninety);
  tabs->setCurrentWidget(window.findChild<QWidget*>("TabellaColonne"));
  window.Build();
  QElapsedTimer running;
  running.start();
  while (running.elapsed() < 2500) QApplication::processEvents(QEventLoop::AllEvents, 50);
  window.grab().save(out + "/sistemi_ricerca.png");
  window.Cancel();
  WaitFor(window, &sortilux::SistemiWindow::buildFinished);

  // A sistema condizionato: its filters with the count of the columns kept, then what
  // they give up (sistemi_condizionato.png; with a size, also at that size).
  window.SetChosenNumbers({3, 8, 12, 17, 21, 26, 30, 34, 39, 44, 48, 52});
  window.findChild<QPushButton*>("Condizionato")->click();
  for (const char* name : {"FiltroPari", "FiltroConsecutivi", "FiltroDecina", "FiltroGruppo"}) {
    window.findChild<QCheckBox*>(name)->setChecked(true);
  }
  window.findChild<QLineEdit*>("GruppoNumeri")->setText(QStringLiteral("3 17 44"));
  QApplication::processEvents();
  window.grab().save(out + "/sistemi_condizionato_filtri.png");
  window.Build();
  WaitFor(window, &sortilux::SistemiWindow::buildFinished);
  QApplication::processEvents();
  window.grab().save(out + "/sistemi_condizionato.png");
  if (argc > 3) window.grab().save(out + "/sistemi_condizionato_" + QString::fromLocal8Bit(argv[3]) + ".png");
  PdfSetup filteredPdf(out + "/sistemi_condizionato_foglio.pdf");
  window.SetPrintSetup(&filteredPdf);
  window.Print();
  return 0;
}
