// Pictures of the statistics window for a look at it: BARI estratti coloured by the
// current delay; TUTTE ambi coloured by frequency; NAZIONALE (drawn since 2005) sorted
// by frequency, where the frequencies far from chance show their colours; BARI
// estratti in the first position; TUTTE terni; and the groups (cadenze on NAPOLI,
// decine on ROMA), the board coloured by each number's group and the chosen group's
// members ringed.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>

#include "archive/program_state.hpp"
#include "statswin/stats_table_model.hpp"
#include "statswin/stats_window.hpp"
#include "shot_size.hpp"
#include "test_support.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  sortilux::ProgramState state;
  state.ProgramFolder = argc > 2 ? argv[2] : SORTILUX_SOURCE_DIR;
  sortilux::testing::FakeServices fakes;
  sortilux::StatsWindow window(state, fakes.services);
  if (argc > 3) sortilux::testing::ResizeFromArgument(window, argv[3]);
  window.show();
  QApplication::processEvents();
  const auto shot = [&](const char* name) {
    QElapsedTimer waited;
    waited.start();
    while (window.Computing() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    window.grab().save(out + "/" + name);
  };
  shot("statistiche_estratto.png");

  auto* wheel = window.findChild<QComboBox*>("Ruota");
  auto* sorte = window.findChild<QComboBox*>("Sorte");
  auto* table = window.findChild<QTableView*>("Tabella");
  wheel->setCurrentIndex(sortilux::kAllCityWheels);
  sorte->setCurrentIndex(1);
  window.findChild<QPushButton*>("ColoraFrequenza")->click();
  shot("statistiche_ambo.png");

  wheel->setCurrentIndex(sortilux::kNazionale);
  sorte->setCurrentIndex(0);
  table->sortByColumn(sortilux::StatsTableModel::kFrequency, Qt::DescendingOrder);
  table->scrollToTop();
  shot("statistiche_nazionale.png");

  window.findChild<QPushButton*>("ColoraRitardo")->click();
  table->sortByColumn(sortilux::StatsTableModel::kCurrentDelay, Qt::DescendingOrder);
  wheel->setCurrentIndex(0);
  window.findChild<QComboBox*>("Posizione")->setCurrentIndex(1);
  shot("statistiche_posizione.png");

  window.findChild<QComboBox*>("Posizione")->setCurrentIndex(0);
  wheel->setCurrentIndex(sortilux::kAllCityWheels);
  sorte->setCurrentIndex(2);
  shot("statistiche_terno.png");

  window.findChild<QPushButton*>("VistaGruppi")->click();
  window.findChild<QComboBox*>("Gruppo")->setCurrentIndex(1);
  wheel->setCurrentIndex(5);
  shot("statistiche_cadenze.png");

  wheel->setCurrentIndex(7);
  window.findChild<QComboBox*>("Gruppo")->setCurrentIndex(0);
  shot("statistiche_decine.png");
  return 0;
}
