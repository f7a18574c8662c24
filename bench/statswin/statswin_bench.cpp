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

// The window open on the bundled archive, its choices of wheel and sorte at hand.
struct OpenWindow {
  ProgramState state = BundledState();
  testing::FakeServices fakes;
  StatsWindow window{state, fakes.services};
  QComboBox* wheel = nullptr;
  QComboBox* sorte = nullptr;

  OpenWindow() {
    window.show();
    QApplication::processEvents();
    wheel = window.findChild<QComboBox*>("Ruota");
    sorte = window.findChild<QComboBox*>("Sorte");
  }
};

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
  OpenWindow open;
  bool flip = false;
  for (auto _ : bench) {
    flip = !flip;
    open.wheel->setCurrentIndex(flip ? wheelA : wheelB);
    open.sorte->setCurrentIndex(flip ? sorteA : sorteB);
    open.window.repaint();
  }
}
BENCHMARK_CAPTURE(BM_ChoiceToTableFilled, tutte_ambo_and_bari_ambo, kAllCityWheels, 1, 0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChoiceToTableFilled, tutte_estratto_and_bari_estratto, kAllCityWheels, 0, 0, 0)
    ->Unit(benchmark::kMillisecond);

// Terni on TUTTE: from the choice until the worker's figures fill the table, painted;
// then back to estratti on BARI.
void BM_TutteTernoToTableFilled(benchmark::State& bench) {
  OpenWindow open;
  for (auto _ : bench) {
    open.wheel->setCurrentIndex(kAllCityWheels);
    open.sorte->setCurrentIndex(2);
    while (open.window.Computing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    open.window.repaint();
    bench.PauseTiming();
    open.wheel->setCurrentIndex(0);
    open.sorte->setCurrentIndex(0);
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
