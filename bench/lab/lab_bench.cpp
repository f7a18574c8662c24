// Speed of the laboratory on the bundled archive: a giocata over the whole archive,
// the families with their p-values and both corrections on one wheel and on TUTTE,
// and the whole `sortilux-cli lab` process (wall time, output to /dev/null).
#include <benchmark/benchmark.h>

#include "bench_archive.hpp"
#include "lab/families.hpp"
#include "lab/giocata.hpp"

using namespace sortilux;

namespace {

const DrawTable& Table() { return lab_bench::BundledTable(); }

// Five numbers for ambo: on BARI in cycles of 10, and on TUTTE (ten wheels a draw).
void BM_GiocataWholeArchive(benchmark::State& bench) {
  lab::Giocata g;
  g.numbers = {7, 21, 45, 63, 88};
  g.sorte = 2;
  g.colpi = 10;
  g.allCityWheels = bench.range(0) == 1;
  g.wheels = 1;
  for (auto _ : bench) benchmark::DoNotOptimize(lab::PlayGiocata(Table(), g));
  bench.counters["draws"] = Table().Count();
}
BENCHMARK(BM_GiocataWholeArchive)->Arg(0)->Arg(1)->ArgNames({"tutte"})->Unit(benchmark::kMillisecond);

// A family over the whole archive in cycles of 3, p-values, Holm and Benjamini-Hochberg
// included.
void BM_Family(benchmark::State& bench) { lab_bench::FamilyOverArchive(bench); }
BENCHMARK(BM_Family)
    ->ArgNames({"family", "wheel"})
    ->Args({0, 0})                               // spia, BARI: 8,100 strategies
    ->Args({0, kAllCityWheels})       // spia, TUTTE: 81,000
    ->Args({1, kAllCityWheels})       // ritardatari, TUTTE
    ->Args({2, kAllCityWheels})       // frequenti, TUTTE
    ->Unit(benchmark::kMillisecond);

// The whole process: `sortilux-cli lab --family spia --wheel BARI`, JSON to /dev/null.
void BM_CliLabSpiaBari(benchmark::State& bench) {
  lab_bench::CliProcess(bench, {"lab", "--family", "spia", "--wheel", "BARI"});
}
BENCHMARK(BM_CliLabSpiaBari)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
