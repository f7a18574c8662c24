// Speed of the statistics window on the bundled archive: opening it (the archive is
// decoded once), and a choice of wheel or sorte until the table, the board and the
// history are filled and painted (for the terni on TUTTE, until the worker's figures
// are in the table).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include "archive/program_state.hpp"
#include "statswin/stats_window.hpp"
#include "test_support.hpp"

using namespace sortilux;

namespace {

ProgramState BundledState() {
  ProgramState state;
  state.ProgramFolder = SORTILUX_SOURCE_DIR;
  return state;
}

void BM_OpenWindow(benchmark::State& bench) {
  ProgramState state = BundledState();
  testing::FakeServices fakes;
  for (auto _ : bench) {
    StatsWindow window(state, fakes.services);
    window.show();
    window.repaint();
  }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

// Alternates between two choices; each iteration is one choice, painted.
void BM_ChoiceToTableFilled(benchmark::State& bench, int wheelA, int sorteA, int wheelB, int sorteB) {
  ProgramState state = BundledState();
  testing::FakeServices fakes;
  StatsWindow window(state, fakes.services);
  window.show();
  QApplication::processEvents();
  auto* wheel = window.findChild<QComboBox*>("Ruota");
  auto* sorte = window.findChild<QComboBox*>("Sorte");
  bool flip = false;
  for (auto _ : bench) {
    flip = !flip;
    wheel->setCurrentIndex(flip ? wheelA : wheelB);
    sorte->setCurrentIndex(flip ? sorteA : sorteB);
    window.repaint();
  }
}
BENCHMARK_CAPTURE(BM_ChoiceToTableFilled, tutte_ambo_and_bari_ambo, kAllCityWheels, 1, 0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChoiceToTableFilled, tutte_estratto_and_bari_estratto, kAllCityWheels, 0, 0, 0)
    ->Unit(benchmark::kMillisecond);

// Terni on TUTTE: from the choice until the worker's figures fill the table, painted;
// then back to estratti on BARI.
void BM_TutteTernoToTableFilled(benchmark::State& bench) {
  ProgramState state = BundledState();
  testing::FakeServices fakes;
  StatsWindow window(state, fakes.services);
  window.show();
  QApplication::processEvents();
  auto* wheel = window.findChild<QComboBox*>("Ruota");
  auto* sorte = window.findChild<QComboBox*>("Sorte");
  for (auto _ : bench) {
    wheel->setCurrentIndex(kAllCityWheels);
    sorte->setCurrentIndex(2);
    while (window.Computing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.repaint();
    bench.PauseTiming();
    wheel->setCurrentIndex(0);
    sorte->setCurrentIndex(0);
    QApplication::processEvents();
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_TutteTernoToTableFilled)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
