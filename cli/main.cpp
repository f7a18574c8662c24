// sortilux-cli: see cli.hpp. No widgets: a QCoreApplication for the network.
#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "platform/system.hpp"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The tool writes UTF-8 and "\n" as they are, to a console as to a file.
  sortilux::UseUtf8Output();
  const std::vector<std::string> args = sortilux::CommandLineArguments(argc, argv);
  return sortilux::cli::RunCli(args, std::cout, std::cerr, sortilux::ExecutableFolder(),
                               sortilux::DataHomeVariables::FromEnvironment());
}
