// What the laboratory's benchmarks share: the bundled archive, read once, a family run
// over it, and the tool run as a whole process with its output thrown away.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "bench/stats/bundled_table.hpp"
#include "lab/families.hpp"

extern char** environ;

namespace sortilux::lab_bench {

using bench::BundledTable;

// Runs `sortilux-cli --archive <bundled> <arguments>` with stdout to /dev/null; true
// when it exits with 0.
inline bool RunCliQuietly(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {SORTILUX_CLI_PATH, "--archive", SORTILUX_BUNDLED_ARCHIVE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A family over the whole archive at its own default colpi, p-values, Holm and
// Benjamini-Hochberg included; the benchmark's arguments are the family and the wheel.
inline void FamilyOverArchive(benchmark::State& bench) {
  const auto family = static_cast<lab::Family>(bench.range(0));
  const lab::FamilyQuery query{family, static_cast<int>(bench.range(1)), lab::DefaultFamilyColpi(family), {}, {}};
  std::size_t strategies = 0;
  for (auto _ : bench) {
    const lab::FamilyResult result = lab::RunFamily(BundledTable(), query);
    strategies = result.rows.size();
    benchmark::DoNotOptimize(result.rows.data());
  }
  bench.counters["strategies"] = static_cast<double>(strategies);
}

// The whole tool process, once per iteration (wall time).
inline void CliProcess(benchmark::State& bench, const std::vector<std::string>& arguments) {
  for (auto _ : bench) {
    if (!RunCliQuietly(arguments)) {
      bench.SkipWithError("sortilux-cli failed");
      return;
    }
  }
}

}  // namespace sortilux::lab_bench
