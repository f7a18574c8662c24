// Pictures of the statistics window for a look at it: BARI estratti coloured by the
// current delay, TUTTE ambi coloured by frequency, and NAZIONALE (drawn since 2005)
// sorted by frequency, where the frequencies far from chance show their colours.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>

#include "archive/program_state.hpp"
#include "statswin/stats_table_model.hpp"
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

  auto* wheel = window.findChild<QComboBox*>("Ruota");
  auto* sorte = window.findChild<QComboBox*>("Sorte");
  wheel->setCurrentIndex(sortilux::kAllCityWheels);
  sorte->setCurrentIndex(1);
  window.findChild<QPushButton*>("ColoraFrequenza")->click();
  QApplication::processEvents();
  window.grab().save(out + "/statistiche_ambo.png");

  wheel->setCurrentIndex(sortilux::kNazionale);
  sorte->setCurrentIndex(0);
  window.findChild<QTableView*>("Tabella")->sortByColumn(sortilux::StatsTableModel::kFrequency, Qt::DescendingOrder);
  QApplication::processEvents();
  window.grab().save(out + "/statistiche_nazionale.png");
  return 0;
}
