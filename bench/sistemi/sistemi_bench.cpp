// The exhaustive proof of a guarantee and the outcome table, on the whole 90 numbers;
// the spoglio over the real archive (one of 658,008 columns among them).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <optional>

#include "sistemi/cover_proof.hpp"
#include "sistemi/cover_search.hpp"
#include "sistemi/outcomes.hpp"
#include "sistemi/sistema.hpp"
#include "sistemi/spoglio.hpp"
#include "stats/draw_table.hpp"

namespace {

using namespace sortilux::sistemi;

// The start of 90 numbers (no search): for ambo the constructed 417 cinquine, for terno
// the greedy 7,906 sestine; its size is close to what is proven in the end.
const CoverResult& Design(int t) {
  static const CoverResult ambo = SearchCover({90, 5, 2, 2, 0, 1});
  static const CoverResult terno = SearchCover({90, 6, 3, 3, 0, 1});
  return t == 2 ? ambo : terno;
}

// 90 numbers in cinquine, ambo: C(90, 2) = 4,005 pairs.
void BM_ProofNinetyCinquineAmbo(benchmark::State& state) {
  const CoverResult& design = Design(2);
  for (auto _ : state) benchmark::DoNotOptimize(CheckGuarantee(90, 2, 2, design.columns).holds);
  state.counters["columns"] = static_cast<double>(design.columns.size());
}
BENCHMARK(BM_ProofNinetyCinquineAmbo)->Unit(benchmark::kMillisecond);

// 90 numbers in sestine, terno: C(90, 3) = 117,480 triples.
void BM_ProofNinetySestineTerno(benchmark::State& state) {
  const CoverResult& design = Design(3);
  for (auto _ : state) benchmark::DoNotOptimize(CheckGuarantee(90, 3, 3, design.columns).holds);
  state.counters["columns"] = static_cast<double>(design.columns.size());
}
BENCHMARK(BM_ProofNinetySestineTerno)->Unit(benchmark::kMillisecond);

// 90 numbers in cinquine, ambo if 5 come out: all 43,949,268 cinquine of the 90.
void BM_ProofNinetyAmboIfFive(benchmark::State& state) {
  const CoverResult& design = Design(2);
  for (auto _ : state) benchmark::DoNotOptimize(CheckGuarantee(90, 2, 5, design.columns).holds);
}
BENCHMARK(BM_ProofNinetyAmboIfFive)->Unit(benchmark::kMillisecond)->Iterations(1);

// The outcome table of 90 numbers in cinquine, ambo: every way up to 3 numbers out.
void BM_OutcomesNinetyCinquine(benchmark::State& state) {
  Sistema s;
  for (int n = 1; n <= 90; ++n) s.numbers.push_back(n);
  s.size = 5;
  for (const auto& column : Design(2).columns) {
    std::vector<int> numbers;
    for (const int point : column) numbers.push_back(point + 1);
    s.columns.push_back(numbers);
  }
  for (auto _ : state) benchmark::DoNotOptimize(ComputeOutcomes(s));
}
BENCHMARK(BM_OutcomesNinetyCinquine)->Unit(benchmark::kMillisecond);

// The start alone (the greedy design and the constructions), 90 numbers in cinquine, ambo.
void BM_StartNinetyCinquineAmbo(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SearchCover({90, 5, 2, 2, 0, 1}).columns.size());
}
BENCHMARK(BM_StartNinetyCinquineAmbo)->Unit(benchmark::kMillisecond);

// The integral of v numbers in cinquine, point i played as the number step x i + first.
std::vector<std::vector<int>> IntegralOn(int v, int step, int first) {
  std::vector<std::vector<int>> columns = IntegralColumns(v, 5);
  for (auto& column : columns)
    for (int& point : column) point = step * point + first;
  return columns;
}

// The bundled archive, or nothing (the benchmark says so and is skipped).
std::optional<sortilux::DrawTable> Archive(benchmark::State& state) {
  auto table = sortilux::DrawTable::Load(std::filesystem::path(SORTILUX_SOURCE_DIR) / "dati" / "estraz05");
  if (!table) state.SkipWithError("no archive");
  return table;
}

// The spoglio of the integral of 20 numbers in cinquine (15,504 columns) on BARI over
// the whole archive, on ambo.
void BM_SpoglioTwentyIntegralBari(benchmark::State& state) {
  const auto table = Archive(state);
  if (!table) return;
  const std::vector<std::vector<int>> columns = IntegralOn(20, 4, 3);  // 3, 7, .. 79
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunSpoglio(*table, columns, {0, {}, {}, {2}, 1}).wonGross);
  }
}
BENCHMARK(BM_SpoglioTwentyIntegralBari)->Unit(benchmark::kMillisecond);

// The integral of 40 numbers (1..40) in cinquine, 658,008 columns, on BARI over the
// whole archive, on ambo: the large spoglio a player can ask for. The counters give
// the wins and the peak memory of the whole program (the columns included).
void BM_SpoglioFortyIntegralBari(benchmark::State& state) {
  const auto table = Archive(state);
  if (!table) return;
  const std::vector<std::vector<int>> columns = IntegralOn(40, 1, 1);  // 1, 2, .. 40
  SpoglioResult result;
  for (auto _ : state) {
    result = RunSpoglio(*table, columns, {0, {}, {}, {2}, 1});
    benchmark::DoNotOptimize(result.wonGross);
  }
  state.counters["columns"] = static_cast<double>(columns.size());
  state.counters["wins"] = static_cast<double>(result.wins.size());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_SpoglioFortyIntegralBari)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
