// Pictures of the laboratory window for a look at it: a giocata of three numbers on
// two wheels with its list of wins, the spia family on BARI and on TUTTE (while it
// runs, and done), the somme family on BARI, and a method of two formulas with its
// casi and a formula refused.
//   labwin_shot <output folder> [program folder [WIDTHxHEIGHT]]
// With a size, the pictures' names end with it: laboratorio_giocata_1000x640.png.
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "archive/program_state.hpp"
#include "lab/families.hpp"
#include "labwin/lab_window.hpp"
#include "shot_size.hpp"
#include "test_support.hpp"

namespace {

void WaitForTheRun(sortilux::LabWindow& window) {
  if (window.FamilyRunning()) {
    QEventLoop loop;
    QObject::connect(&window, &sortilux::LabWindow::familyFinished, &loop, &QEventLoop::quit);
    loop.exec();
  }
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  sortilux::ProgramState state;
  state.ProgramFolder = argc > 2 ? argv[2] : SORTILUX_SOURCE_DIR;
  state.SistemaNumbers = {3, 18, 27, 45, 61, 72};
  sortilux::testing::FakeServices fakes;
  sortilux::LabWindow window(state, fakes.services);
  if (argc > 3) sortilux::testing::ResizeFromArgument(window, argv[3]);
  const QString size = argc > 3 ? QStringLiteral("_") + QString::fromLocal8Bit(argv[3]) : QString();
  const auto save = [&](const char* name) { window.grab().save(out + "/" + name + size + ".png"); };
  window.show();
  window.SetChosenNumbers({7, 21, 45});
  window.findChild<QPushButton*>("Ruota_NAPOLI")->click();
  window.findChild<QComboBox*>("Sorte")->setCurrentIndex(1);
  window.findChild<QSpinBox*>("Colpi")->setValue(10);
  WaitForTheRun(window);
  save("laboratorio_giocata");
  window.findChild<QTabWidget*>("Risultati")->setCurrentIndex(1);
  save("laboratorio_vincite");

  window.findChild<QTabWidget*>("Schede")->setCurrentIndex(1);
  WaitForTheRun(window);
  save("laboratorio_metodi");
  window.findChild<QComboBox*>("RuotaMetodi")->setCurrentIndex(sortilux::kCityWheelCount + 1);
  // As the run starts: the last one's table and histogram gone, the progress going.
  QApplication::processEvents();
  save("laboratorio_metodi_in_corso");
  WaitForTheRun(window);
  save("laboratorio_metodi_tutte");
  window.findChild<QComboBox*>("RuotaMetodi")->setCurrentIndex(0);
  window.findChild<QComboBox*>("Famiglia")->setCurrentIndex(static_cast<int>(sortilux::lab::Family::Somme));
  WaitForTheRun(window);
  save("laboratorio_metodi_somme");

  window.findChild<QTabWidget*>("Schede")->setCurrentIndex(2);
  window.SetFormulaTexts({QStringLiteral("BA1 + NA2"), QStringLiteral("diam(BA1)"), QStringLiteral("vert(RM5) - 3")});
  window.findChild<QPushButton*>("Ruota_NAPOLI_Metodo")->click();
  QApplication::processEvents();
  save("laboratorio_metodo");
  window.findChild<QTabWidget*>("RisultatiMetodo")->setCurrentIndex(1);
  save("laboratorio_metodo_casi");
  window.SetFormulaTexts({QStringLiteral("BA1 + NA2"), QStringLiteral("diam(BA1)"), QStringLiteral("vert(RM6) - 3")});
  QApplication::processEvents();
  save("laboratorio_metodo_formula_sbagliata");
  return 0;
}
