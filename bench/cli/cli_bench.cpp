// The command-line tool as a whole process: a MAGIC run over the whole bundled
// archive with its check and the check's report (chance, z, money); the same with the
// windows' texts, which leave the report out; and the statistics of every pair on all
// the wheels. Output to /dev/null. Reports the wall time per run and the child's peak
// resident memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program with stdout and stderr to /dev/null; returns the peak resident
// set size in kilobytes, or -1 when the run failed.
long RunOnce(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void RunMagicWholeArchive(benchmark::State& state, bool windowTexts) {
  std::vector<std::string> argv = {SORTILUX_CLI_PATH,
                                   "--archive",
                                   SORTILUX_BUNDLED_ARCHIVE,
                                   "--locale",
                                   "it_IT",
                                   "forecast",
                                   "--method",
                                   "MAGIC",
                                   "--from",
                                   "7365",
                                   "--to",
                                   "1",
                                   "--check"};
  if (windowTexts) argv.insert(argv.begin() + 1, "--window-texts");
  long peakKb = 0;
  for (auto _ : state) {
    const long kb = RunOnce(argv);
    if (kb < 0) {
      state.SkipWithError("sortilux-cli failed");
      return;
    }
    peakKb = std::max(peakKb, kb);
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

void BM_CliMagicWholeArchiveWithCheck(benchmark::State& state) { RunMagicWholeArchive(state, false); }
BENCHMARK(BM_CliMagicWholeArchiveWithCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Every pair on all the city wheels over the whole archive, as JSON.
void BM_CliStatsTutteAmbo(benchmark::State& state) {
  const std::vector<std::string> argv = {
      SORTILUX_CLI_PATH, "--archive", SORTILUX_BUNDLED_ARCHIVE, "stats", "--wheel", "TUTTE", "--sorte", "ambo"};
  long peakKb = 0;
  for (auto _ : state) {
    const long kb = RunOnce(argv);
    if (kb < 0) {
      state.SkipWithError("sortilux-cli failed");
      return;
    }
    peakKb = std::max(peakKb, kb);
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_CliStatsTutteAmbo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_CliMagicWholeArchiveWindowTexts(benchmark::State& state) { RunMagicWholeArchive(state, true); }
BENCHMARK(BM_CliMagicWholeArchiveWindowTexts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
