// The sistema condizionato at its largest: the coverage of the 90 numbers in terzine
// (117,480 columns; every way up to five numbers out, C(90, 5) = 43,949,268 at the top),
// the count alone of an integral close to the limit of 1,000,000 columns (as the
// window's filters' panel works it out at each change), and the whole build of the
// window on that integral (kept columns, outcome table, coverage).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sistemi/filters.hpp"
#include "sistemi/outcomes.hpp"

namespace {

using namespace sortilux::sistemi;

std::vector<int> Numbers(int n) {
  std::vector<int> v;
  for (int x = 1; x <= n; ++x) v.push_back(x);
  return v;
}

std::vector<ColumnFilter> Filters(const std::vector<std::string>& texts, int k) {
  std::vector<ColumnFilter> filters;
  for (const std::string& t : texts) filters.push_back(ReadFilter(t, k));
  return filters;
}

// arg 0: the whole integral; 1: at most two of a decina and one even number or two.
void BM_CoverageNinetyTerzine(benchmark::State& state) {
  const std::vector<ColumnFilter> filters =
      state.range(0) ? Filters({"decina=2", "pari=1-2"}, 3) : std::vector<ColumnFilter>{};
  const FilteredIntegral kept = FilterIntegral(Numbers(90), 3, filters);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeCoverage(Numbers(90), 3, kept.columns).size());
  state.counters["columns"] = static_cast<double>(kept.columns.size());
}
BENCHMARK(BM_CoverageNinetyTerzine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 43 numbers in cinquine: 962,598 columns, counted through three filters.
void BM_CountNearlyAMillion(benchmark::State& state) {
  const std::vector<ColumnFilter> filters = Filters({"pari=2-3", "somma=80-140", "consecutivi=0-1"}, 5);
  FilteredIntegral counted;
  for (auto _ : state) {
    counted = FilterIntegral(Numbers(43), 5, filters, true);
    benchmark::DoNotOptimize(counted.kept);
  }
  state.counters["integral"] = static_cast<double>(counted.integral);
  state.counters["kept"] = static_cast<double>(counted.kept);
}
BENCHMARK(BM_CountNearlyAMillion)->Unit(benchmark::kMillisecond);

// The window's build of the same: the kept columns, their outcome table (within its
// budget) and the coverage.
void BM_BuildNearlyAMillion(benchmark::State& state) {
  const std::vector<ColumnFilter> filters = Filters({"pari=2-3", "somma=80-140", "consecutivi=0-1"}, 5);
  for (auto _ : state) {
    const Sistema s = FilteredSistema(Numbers(43), 5, filters);
    benchmark::DoNotOptimize(ComputeOutcomes(s).size());
    benchmark::DoNotOptimize(ComputeCoverage(s.numbers, 5, s.columns).size());
    state.counters["kept"] = static_cast<double>(s.columns.size());
  }
}
BENCHMARK(BM_BuildNearlyAMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
