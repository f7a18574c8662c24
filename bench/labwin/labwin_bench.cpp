// Speed of "La mia giocata" in the window on the bundled archive (offscreen): a choice
// changed and the giocata played again with its figures, its list of wins fitted to its
// texts and its running balance. Ten numbers, estratto, on TUTTE in cycles of one or
// two colpi: tens of thousands of wins.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>

#include "archive/program_state.hpp"
#include "labwin/lab_window.hpp"
#include "test_support.hpp"

using namespace sortilux;

namespace {

void BM_ReplayManyWins(benchmark::State& bench) {
  ProgramState state;
  state.ProgramFolder = SORTILUX_SOURCE_DIR;
  testing::FakeServices fakes;
  LabWindow window(state, fakes.services);
  window.show();
  window.SetChosenNumbers({7, 12, 21, 33, 45, 51, 63, 70, 81, 88});
  window.findChild<QPushButton*>("Ruota_TUTTE")->click();
  auto* colpi = window.findChild<QSpinBox*>("Colpi");
  int value = 1;
  for (auto _ : bench) {
    value = 3 - value;
    colpi->setValue(value);
  }
  bench.counters["wins"] = static_cast<double>(window.Report().wins.size());
}
BENCHMARK(BM_ReplayManyWins)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
