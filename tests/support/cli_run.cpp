/*
 * Runs the command-line tool inside the test process, captures both output streams as strings, and
 * parses the captured output as JSON on demand.
 */
#include "cli_run.hpp"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>

#include <sstream>

#include "cli/cli.hpp"

namespace sortilux::testing {

QJsonObject CliResult::Json() const {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
  // A parse failure is recorded as a failed expectation, not a stop, and doc.object() then returns
  // an empty object.
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << out;
  return doc.object();
}

CliResult RunCliInProcess(const std::vector<std::string>& args, const std::filesystem::path& programFolder,
                          const DataHomeVariables& dataHome) {
  std::ostringstream out, err;
  const int code = cli::RunCli(args, out, err, programFolder, dataHome);
  return {code, out.str(), err.str()};
}

}  // namespace sortilux::testing
