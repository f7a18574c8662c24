// Speed of the whole check on the bundled archive, without widgets: MAGIC over every
// draw, the copy to the result grid, CONTROLLO and the report (chance, z, money).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "archive/numbers.hpp"
#include "archive/program_state.hpp"
#include "forecast/check_report.hpp"
#include "forecast/forecast_window_logic.hpp"

using namespace sortilux;

namespace {

struct WholeArchiveMagic {
  ProgramState state;
  FlexGrid work = MakeForecastGrid(), result = MakeForecastGrid();
  ForecastGrids grids{work, result};

  WholeArchiveMagic() {
    state.ProgramFolder = SORTILUX_SOURCE_DIR;
    LoadForecastWindow(state, grids);
    state.RangeFrom = state.DrawCount.Num();
    state.RangeTo = 1;
  }
  // The draws the last check read.
  std::shared_ptr<const CheckedDraws> draws;

  CheckReport RunCheckReport() {
    RunForecast(state, grids, "MAGIC", "ROMA");
    draws = CheckForecasts(state, grids, ItalianSeparators()).draws;
    return ComputeGridCheckReport(result, RoundHalfEven(state.ForecastRowCount), *draws);
  }
};

void Counters(benchmark::State& bench, const WholeArchiveMagic& magic, const CheckReport& report) {
  bench.counters["draws"] = static_cast<double>(magic.state.DrawCount);
  bench.counters["lines"] = static_cast<double>(magic.state.ForecastRowCount);
  bench.counters["played"] = report.played;
  bench.counters["won"] = report.won;
}

// Run + copy + check + report, as one press of CONTROLLO after a run.
void BM_MagicRunCheckReport(benchmark::State& bench) {
  WholeArchiveMagic magic;
  CheckReport report;
  for (auto _ : bench) {
    report = magic.RunCheckReport();
    benchmark::DoNotOptimize(report);
  }
  Counters(bench, magic, report);
}
BENCHMARK(BM_MagicRunCheckReport)->Unit(benchmark::kMillisecond);

// The report alone, over lines already run and checked.
void BM_ReportOnly(benchmark::State& bench) {
  WholeArchiveMagic magic;
  CheckReport report = magic.RunCheckReport();
  const auto lines = RoundHalfEven(magic.state.ForecastRowCount);
  for (auto _ : bench) {
    report = ComputeGridCheckReport(magic.result, lines, *magic.draws);
    benchmark::DoNotOptimize(report);
  }
  Counters(bench, magic, report);
}
BENCHMARK(BM_ReportOnly)->Unit(benchmark::kMillisecond);

// The figures themselves, once, for the record.
void PrintReport() {
  WholeArchiveMagic magic;
  const CheckReport r = RoundedForDisplay(magic.RunCheckReport());
  std::printf(
      "MAGIC %d..1: played %d won %d pending %d concluded %d concluded %% %s chance %% %s z %s (%s)\n"
      "money: spent %s won gross %s won net %s balance %s return %% %s\n",
      static_cast<int>(magic.state.DrawCount.Num()), r.played, r.won, r.pending, r.concluded,
      HundredthsText(r.concludedWinPercent).c_str(), HundredthsText(r.chancePercent).c_str(),
      HundredthsText(r.z).c_str(), r.verdict.c_str(), HundredthsText(r.money.spent).c_str(),
      HundredthsText(r.money.wonGross).c_str(), HundredthsText(r.money.wonNet).c_str(),
      HundredthsText(r.money.balance).c_str(), HundredthsText(r.money.returnPercent).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PrintReport();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
