// sortilux-cli: see cli.hpp. No widgets: a QCoreApplication for the network.
#include <QCoreApplication>
#include <QFile>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.hpp"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::filesystem::path programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  return sortilux::cli::RunCli(args, std::cout, std::cerr, programFolder,
                               sortilux::DataHomeVariables::FromEnvironment());
}
