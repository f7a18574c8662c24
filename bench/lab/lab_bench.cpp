// Speed of the laboratory on the bundled archive: a giocata over the whole archive,
// the families with their p-values and both corrections on one wheel and on TUTTE,
// and the whole `sortilux-cli lab` process (wall time, output to /dev/null).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "lab/families.hpp"
#include "lab/giocata.hpp"
#include "stats/draw_table.hpp"

extern char** environ;

using namespace sortilux;

namespace {

const DrawTable& Table() {
  static const DrawTable table = [] {
    auto loaded = DrawTable::Load(SORTILUX_BUNDLED_ARCHIVE);
    if (!loaded || loaded->Count() == 0) {
      std::cerr << "cannot read " << SORTILUX_BUNDLED_ARCHIVE << "\n";
      std::exit(1);
    }
    return *loaded;
  }();
  return table;
}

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

// A family over the whole archive, p-values, Holm and Benjamini-Hochberg included.
void BM_Family(benchmark::State& bench) {
  const lab::FamilyQuery query{static_cast<lab::Family>(bench.range(0)), static_cast<int>(bench.range(1)), 3, {}, {}};
  std::size_t strategies = 0;
  for (auto _ : bench) {
    const lab::FamilyResult result = lab::RunFamily(Table(), query);
    strategies = result.rows.size();
    benchmark::DoNotOptimize(result.rows.data());
  }
  bench.counters["strategies"] = static_cast<double>(strategies);
}
BENCHMARK(BM_Family)
    ->ArgNames({"family", "wheel"})
    ->Args({0, 0})                               // spia, BARI: 8,100 strategies
    ->Args({0, kAllCityWheels})       // spia, TUTTE: 81,000
    ->Args({1, kAllCityWheels})       // ritardatari, TUTTE
    ->Args({2, kAllCityWheels})       // frequenti, TUTTE
    ->Unit(benchmark::kMillisecond);

// The whole process: `sortilux-cli lab --family spia --wheel BARI`, JSON to /dev/null.
void BM_CliLabSpiaBari(benchmark::State& bench) {
  std::vector<std::string> argv = {SORTILUX_CLI_PATH, "--archive", SORTILUX_BUNDLED_ARCHIVE, "lab", "--family",
                                   "spia",            "--wheel",   "BARI"};
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (auto _ : bench) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      bench.SkipWithError("sortilux-cli failed");
      return;
    }
  }
}
BENCHMARK(BM_CliLabSpiaBari)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
