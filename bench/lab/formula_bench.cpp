// Speed of the formula methods on the bundled archive: a method over the whole archive,
// the families of formulas with their p-values and both corrections, and the whole
// `sortilux-cli lab --family costante --wheel TUTTE` process (wall time, output to
// /dev/null).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_archive.hpp"
#include "lab/families.hpp"
#include "lab/metodo.hpp"

using namespace sortilux;

namespace {

lab::Metodo MetodoOf(const std::vector<std::string>& texts) {
  lab::Metodo m;
  for (const std::string& t : texts) m.formulas.push_back(*lab::ReadFormula(t).formula);
  return m;
}

// Three formulas for ambo on BARI and NAPOLI in cycles of 9, and one formula, estratto,
// on TUTTE.
void BM_MetodoWholeArchive(benchmark::State& bench) {
  const bool tutte = bench.range(0) == 1;
  lab::Metodo m = tutte ? MetodoOf({"BA1+NA2"}) : MetodoOf({"BA1+NA2", "vert(RM5)-3", "diam(compl(GE1+TO2))"});
  m.wheels = (1U << 0) | (1U << 5);
  m.allCityWheels = tutte;
  m.sorte = tutte ? 1 : 2;
  m.colpi = 9;
  std::size_t casi = 0;
  for (auto _ : bench) {
    const lab::MetodoReport r = lab::PlayMetodo(lab_bench::BundledTable(), m);
    casi = r.casi.size();
    benchmark::DoNotOptimize(r.play.z);
  }
  bench.counters["casi"] = static_cast<double>(casi);
}
BENCHMARK(BM_MetodoWholeArchive)->Arg(0)->Arg(1)->ArgNames({"tutte"})->Unit(benchmark::kMillisecond);

// A family of formulas over the whole archive in cycles of 9, p-values, Holm and
// Benjamini-Hochberg included.
void BM_FormulaFamily(benchmark::State& bench) { lab_bench::FamilyOverArchive(bench); }
BENCHMARK(BM_FormulaFamily)
    ->ArgNames({"family", "wheel"})
    ->Args({static_cast<int>(lab::Family::Somme), 0})       // BARI: 1,275 strategies
    ->Args({static_cast<int>(lab::Family::Differenze), 0})  // BARI: 2,450
    ->Args({static_cast<int>(lab::Family::Costante), 0})    // BARI: 4,500
    ->Args({static_cast<int>(lab::Family::Costante), kAllCityWheels})  // TUTTE: 45,000
    ->Unit(benchmark::kMillisecond);

// The whole process: `sortilux-cli lab --family costante --wheel TUTTE`, 45,000 rows of
// JSON to /dev/null.
void BM_CliLabCostanteTutte(benchmark::State& bench) {
  lab_bench::CliProcess(bench, {"lab", "--family", "costante", "--wheel", "TUTTE"});
}
BENCHMARK(BM_CliLabCostanteTutte)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
