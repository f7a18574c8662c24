// The tool run in-process by the tests of its commands: its exit code, what it printed
// and that output read as JSON.
#pragma once

#include <QJsonObject>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/program_archive.hpp"

namespace sortilux::testing {

struct CliResult {
  int code = 0;
  std::string out;
  std::string err;
  // The output as a JSON object; a failed check (with the parser's complaint and the
  // output) when it is not one.
  QJsonObject Json() const;
};

// Runs the tool with args (the command line without the program name) for a program
// in programFolder, with dataHome for the user's archive.
CliResult RunCliInProcess(const std::vector<std::string>& args, const std::filesystem::path& programFolder,
                          const DataHomeVariables& dataHome = {});

}  // namespace sortilux::testing
