// Speed of the statistics core on the bundled archive: decoding it; estratti and ambi
// for the eleven wheels and TUTTE; estratti in one position, terni and groups.
#include <benchmark/benchmark.h>

#include "bench/stats/bundled_table.hpp"
#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"
#include "stats/stats_export.hpp"

using namespace sortilux;

namespace {

using bench::BundledTable;
using bench::kBundledArchive;

// Reading and decoding the whole archive file.
void BM_LoadArchive(benchmark::State& bench) {
  for (auto _ : bench) benchmark::DoNotOptimize(DrawTable::Load(kBundledArchive));
  bench.counters["draws"] = BundledTable().Count();
}
BENCHMARK(BM_LoadArchive)->Unit(benchmark::kMillisecond);

// Every wheel (BARI .. NAZIONALE, TUTTE) for both sorti over the whole archive.
void BM_AllWheelsBothSorti(benchmark::State& bench) {
  const DrawTable& table = BundledTable();
  for (auto _ : bench) {
    for (int wheel = 0; wheel <= kAllCityWheels; ++wheel)
      for (Sorte s : {Sorte::Estratto, Sorte::Ambo}) benchmark::DoNotOptimize(ComputeStats(table, {wheel, s, {}, {}}));
  }
  bench.counters["draws"] = table.Count();
}
BENCHMARK(BM_AllWheelsBothSorti)->Unit(benchmark::kMillisecond);

// One choice, as the window and the tool make it.
void BM_One(benchmark::State& bench, int wheel, Sorte sorte) {
  const DrawTable& table = BundledTable();
  for (auto _ : bench) benchmark::DoNotOptimize(ComputeStats(table, {wheel, sorte, {}, {}}));
}
BENCHMARK_CAPTURE(BM_One, bari_estratto, 0, Sorte::Estratto)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_One, bari_ambo, 0, Sorte::Ambo)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_One, tutte_estratto, kAllCityWheels, Sorte::Estratto)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_One, tutte_ambo, kAllCityWheels, Sorte::Ambo)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_One, bari_terno, 0, Sorte::Terno)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_One, tutte_terno, kAllCityWheels, Sorte::Terno)->Unit(benchmark::kMillisecond);

// Terni on TUTTE as the window shows them: computed, then sorted by the current delay.
void BM_TutteTernoSorted(benchmark::State& bench) {
  const DrawTable& table = BundledTable();
  for (auto _ : bench) {
    StatsResult r = ComputeStats(table, {kAllCityWheels, Sorte::Terno, {}, {}});
    SortRows(r.rows, StatsOrder::CurrentDelay);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_TutteTernoSorted)->Unit(benchmark::kMillisecond);

// An estratto in one position (the first), on one wheel and on TUTTE.
void BM_Position(benchmark::State& bench, int wheel) {
  const DrawTable& table = BundledTable();
  StatsQuery query{wheel, Sorte::Estratto, {}, {}};
  query.position = 1;
  for (auto _ : bench) benchmark::DoNotOptimize(ComputeStats(table, query));
}
BENCHMARK_CAPTURE(BM_Position, bari, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Position, tutte, kAllCityWheels)->Unit(benchmark::kMicrosecond);

// The groups of each kind, on one wheel and on TUTTE.
void BM_Groups(benchmark::State& bench, int wheel, GroupKind kind) {
  const DrawTable& table = BundledTable();
  StatsQuery query{wheel, Sorte::Estratto, {}, {}};
  query.group = kind;
  for (auto _ : bench) benchmark::DoNotOptimize(ComputeStats(table, query));
}
BENCHMARK_CAPTURE(BM_Groups, bari_decina, 0, GroupKind::Decina)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Groups, tutte_decina, kAllCityWheels, GroupKind::Decina)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Groups, tutte_cadenza, kAllCityWheels, GroupKind::Cadenza)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Groups, tutte_figura, kAllCityWheels, GroupKind::Figura)->Unit(benchmark::kMicrosecond);

// The tool's heaviest answer, from the file to the text: TUTTE ambo sorted, as JSON.
void BM_TutteAmboToJson(benchmark::State& bench) {
  for (auto _ : bench) {
    const auto table = DrawTable::Load(kBundledArchive);
    StatsResult r = ComputeStats(*table, {kAllCityWheels, Sorte::Ambo, {}, {}});
    SortRows(r.rows, StatsOrder::CurrentDelay);
    benchmark::DoNotOptimize(StatsJson(r));
  }
}
BENCHMARK(BM_TutteAmboToJson)->Unit(benchmark::kMillisecond);

// The tool's heaviest answer now: every terno on TUTTE, from the file to the JSON text.
void BM_TutteTernoToJson(benchmark::State& bench) {
  for (auto _ : bench) {
    const auto table = DrawTable::Load(kBundledArchive);
    StatsResult r = ComputeStats(*table, {kAllCityWheels, Sorte::Terno, {}, {}});
    SortRows(r.rows, StatsOrder::Numbers);
    benchmark::DoNotOptimize(StatsJson(r));
  }
}
BENCHMARK(BM_TutteTernoToJson)->Unit(benchmark::kMillisecond);

void BM_DelayHistory(benchmark::State& bench) {
  const DrawTable& table = BundledTable();
  for (auto _ : bench) benchmark::DoNotOptimize(DelayHistory(table, {kAllCityWheels, Sorte::Ambo, {}, {}}, {44, 80}));
}
BENCHMARK(BM_DelayHistory)->Unit(benchmark::kMicrosecond);

void BM_DelayHistoryTerno(benchmark::State& bench) {
  const DrawTable& table = BundledTable();
  for (auto _ : bench)
    benchmark::DoNotOptimize(DelayHistory(table, {kAllCityWheels, Sorte::Terno, {}, {}}, {7, 44, 80}));
}
BENCHMARK(BM_DelayHistoryTerno)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
