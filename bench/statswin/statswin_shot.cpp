// Pictures of the statistics window for a look at it: BARI estratti coloured by the
// current delay, and TUTTE ambi coloured by frequency.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "archive/program_state.hpp"
#include "statswin/stats_window.hpp"
#include "test_support.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  sortilux::ProgramState state;
  state.ProgramFolder = argc > 2 ? argv[2] : SORTILUX_SOURCE_DIR;
  sortilux::testing::FakeServices fakes;
  sortilux::StatsWindow window(state, fakes.services);
  window.show();
  QApplication::processEvents();
  window.grab().save(out + "/statistiche_estratto.png");
  window.findChild<QComboBox*>("Ruota")->setCurrentIndex(sortilux::kAllCityWheels);
  window.findChild<QComboBox*>("Sorte")->setCurrentIndex(1);
  window.findChild<QPushButton*>("ColoraFrequenza")->click();
  QApplication::processEvents();
  window.grab().save(out + "/statistiche_ambo.png");
  return 0;
}
