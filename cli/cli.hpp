// sortilux-cli: the program's archive reader, forecast engine, tables, calculator,
// history import and archive update, driven from the command line. A thin front end
// over the same code as the windows; QtCore and QtNetwork only.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "storage/program_archive.hpp"

namespace sortilux::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs one command. args: the command line without the program name. The result
// goes to out only when the command succeeded; errors go to err as one line.
// programFolder: the folder of the program; without --archive, the commands that read
// the archive use its dati/estraz05 when that folder exists, else the user's archive
// below the data home that dataHome names (see storage/data_location.hpp). The update
// needs a QCoreApplication.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::filesystem::path& programFolder, const DataHomeVariables& dataHome = {});

}  // namespace sortilux::cli
