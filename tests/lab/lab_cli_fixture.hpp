// The tool run in-process on an archive the test writes, for the tests of the commands
// that play over the archive (giocata, metodo, lab), and what they check its output with.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_run.hpp"
#include "lab_fixture.hpp"

namespace sortilux::testing {

class LabCliTest : public ::testing::Test {
 protected:
  void Write(const std::vector<std::string>& records) {
    WriteArchive(dir.path(), records);
    archive = (dir.path() / "dati" / "estraz05").string();
  }
  CliResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--archive", archive});
    return RunCliInProcess(args, dir.path());
  }
  TempDir dir;
  std::string archive;
};

// The keys of the output appear in this order (the text, not the parsed object, which
// does not keep it).
inline void ExpectKeysInOrder(const std::string& text, const std::vector<std::string>& keys) {
  std::size_t at = 0;
  for (const std::string& key : keys) {
    const std::size_t found = text.find("\"" + key + "\": ", at);
    ASSERT_NE(found, std::string::npos) << key << " missing or out of order in\n" << text.substr(0, 2000);
    at = found;
  }
}

// The output's lines, each with what ends it but the "\n".
inline std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace sortilux::testing
