// The tool's commands. Each reads the rest of its command line through the
// CommandLine it is given and returns what it prints when it succeeds; errors are
// thrown (UsageError, Failure). A new command is one file here, its declaration
// below and its line in the command table (cli.cpp).
#pragma once

#include <string>

#include "cli/command_line.hpp"

namespace sortilux::cli {

using CommandFunction = std::string (*)(CommandLine& line);

// The main window after start-up: the latest draw.
std::string InfoCommand(CommandLine& line);
// One draw as the wheel board shows it.
std::string ShowCommand(CommandLine& line);
// A forecast run (VERTIBILI or MAGIC), with the check when asked.
std::string ForecastCommand(CommandLine& line);
// The three reference pages of "Prontuari".
std::string TablesCommand(CommandLine& line);
// The winnings calculator.
std::string CalcCommand(CommandLine& line);
// An archive built from the official history text.
std::string ImportCommand(CommandLine& line);
// The archive update from the server.
std::string UpdateCommand(CommandLine& line);
// Ritardi and frequenze of numbers or pairs on a wheel or on all the city wheels.
std::string StatsCommand(CommandLine& line);
// A sistema (integral or reduced, its guarantee proven) with its outcome table and spoglio.
std::string SistemaCommand(CommandLine& line);
// The player's numbers played over the archive, with chance and money.
std::string GiocataCommand(CommandLine& line);
// A family of methods played and tested together, corrected for multiple comparisons.
std::string LabCommand(CommandLine& line);
// The numbers of formulas on the draw before each cycle, played over the archive.
std::string MetodoCommand(CommandLine& line);

}  // namespace sortilux::cli
