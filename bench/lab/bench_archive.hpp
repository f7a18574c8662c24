// What the laboratory's benchmarks share: the bundled archive, read once, and the tool
// run as a whole process with its output thrown away.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "stats/draw_table.hpp"

extern char** environ;

namespace sortilux::lab_bench {

inline const DrawTable& BundledTable() {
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

}  // namespace sortilux::lab_bench
