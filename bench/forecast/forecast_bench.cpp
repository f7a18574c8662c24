// Speed of the forecast run, copy and check on the bundled archive, without widgets and
// through the window (offscreen).
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "archive/program_state.hpp"
#include "forecast/check_report.hpp"
#include "forecast/forecast_window.hpp"
#include "forecast/forecast_window_logic.hpp"

using namespace sortilux;

namespace {

// Leaves ArchiveOverride empty, so ArchiveFile() resolves to the archive below the source folder.
ProgramState RealArchiveState() {
  ProgramState state;
  state.ProgramFolder = SORTILUX_SOURCE_DIR;
  return state;
}

// The two grids as the window loads them, the range the whole archive (latest draw
// down to draw 1).
struct LoadedGrids {
  ProgramState state = RealArchiveState();
  FlexGrid work = MakeForecastGrid();
  FlexGrid result = MakeForecastGrid();
  // Built from work and result, so it must stay declared after them; members are initialised in
  // declaration order.
  ForecastGrids grids{work, result};

  // LoadForecastWindow fills DrawCount, so the range can only be set afterwards: from the latest
  // draw down to draw 1.
  LoadedGrids() {
    LoadForecastWindow(state, grids);
    state.RangeFrom = state.DrawCount.Num();
    state.RangeTo = 1;
  }
  LoadedGrids(const LoadedGrids&) = delete;  // grids refers to its own members
};

// Each iteration reruns the forecast and the check on the same loaded grids; the counters read the
// state left by the last iteration.
void BM_RunCopyCheck(benchmark::State& bench, const char* method) {
  LoadedGrids g;
  const Separators italian = ItalianSeparators();
  for (auto _ : bench) {
    RunForecast(g.state, g.grids, method, "ROMA");
    const CheckOutcome out = CheckForecasts(g.state, g.grids, italian);
    benchmark::DoNotOptimize(out);
  }
  bench.counters["lines"] = static_cast<double>(g.state.ForecastRowCount);
  bench.counters["draws"] = static_cast<double>(g.state.DrawCount);
}
BENCHMARK_CAPTURE(BM_RunCopyCheck, magic, "MAGIC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunCopyCheck, vertibili, "VERTIBILI")->Unit(benchmark::kMillisecond);

// The same MAGIC run and check, then the report on them (chance, z, money), as
// CONTROLLO shows it.
void BM_RunCopyCheckReport(benchmark::State& bench) {
  LoadedGrids g;
  const Separators italian = ItalianSeparators();
  for (auto _ : bench) {
    RunForecast(g.state, g.grids, "MAGIC", "ROMA");
    const CheckOutcome out = CheckForecasts(g.state, g.grids, italian);
    // The report reads the result grid together with the draws the check just returned, so it must
    // come after CheckForecasts in the same iteration.
    benchmark::DoNotOptimize(ComputeGridCheckReport(g.result, RoundHalfEven(g.state.ForecastRowCount), *out.draws));
  }
  bench.counters["lines"] = static_cast<double>(g.state.ForecastRowCount);
}
BENCHMARK(BM_RunCopyCheckReport)->Unit(benchmark::kMillisecond);

void BM_RunOnly(benchmark::State& bench) {
  LoadedGrids g;
  for (auto _ : bench) RunForecast(g.state, g.grids, "MAGIC", "ROMA");
  bench.counters["lines"] = static_cast<double>(g.state.ForecastRowCount);
}
BENCHMARK(BM_RunOnly)->Unit(benchmark::kMillisecond);

void BM_CheckOnly(benchmark::State& bench) {
  LoadedGrids g;
  // One run before the loop gives the check lines to work on, so the loop times the check alone.
  RunForecast(g.state, g.grids, "MAGIC", "ROMA");
  for (auto _ : bench) benchmark::DoNotOptimize(CheckForecasts(g.state, g.grids, ItalianSeparators()));
}
BENCHMARK(BM_CheckOnly)->Unit(benchmark::kMillisecond);

// From picking MAGIC in the method selector to the filled, painted grids; then
// CONTROLLO to the painted result panel.
void BM_WindowMagic(benchmark::State& bench) {
  ProgramState state = RealArchiveState();
  ForecastWindow window(state);
  window.show();
  auto* combo2 = window.findChild<QComboBox*>("Combo2");
  auto* command1 = window.findChild<QPushButton*>("Command1");
  auto* grid2 = window.findChild<QTableView*>("Grid2");
  window.findChild<QScrollBar*>("HScroll2")->setValue(1);
  QApplication::processEvents();
  for (auto _ : bench) {
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to start the same
    // work a user's pick starts.
    combo2->setCurrentIndex(1);
    emit combo2->activated(1);
    // Scrolling to the bottom and repainting bring the painting of the filled grid into the
    // timing, not just the model update.
    grid2->scrollToBottom();
    window.repaint();
    QApplication::processEvents();
    // The CONTROLLO press, timed through to the repaint that follows.
    command1->click();
    window.repaint();
    QApplication::processEvents();
  }
  bench.counters["lines"] = static_cast<double>(state.ForecastRowCount);
  bench.counters["rows"] = grid2->model()->rowCount();
}
BENCHMARK(BM_WindowMagic)->Unit(benchmark::kMillisecond);

void BM_WindowMagicRunOnly(benchmark::State& bench) {
  ProgramState state = RealArchiveState();
  ForecastWindow window(state);
  window.show();
  auto* combo2 = window.findChild<QComboBox*>("Combo2");
  window.findChild<QScrollBar*>("HScroll2")->setValue(1);
  QApplication::processEvents();
  for (auto _ : bench) {
    combo2->setCurrentIndex(1);
    emit combo2->activated(1);
    window.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_WindowMagicRunOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is built, so the benchmark runs without a display unless the caller
  // chose another platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Constructed before benchmark::Initialize because QApplication removes the Qt options it
  // recognises from argc and argv, which leaves only benchmark flags to be checked.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
