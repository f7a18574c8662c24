#include "storage/program_archive.hpp"

#include <system_error>

#include "platform/system.hpp"

namespace sortilux {

DataHomeVariables DataHomeVariables::FromEnvironment() {
  // Windows: the user's application data folder (%APPDATA%) holds the data.
  if (const auto appData = SystemAppDataFolder()) return {PathToUtf8(*appData), ""};
  return {EnvironmentText("XDG_DATA_HOME"), EnvironmentText("HOME")};
}

ArchiveLocation UseProgramArchive(ProgramState& state, const DataHomeVariables& dataHome) {
  ArchiveLocation location = LocateArchive(state.ProgramFolder, dataHome.xdgDataHome, dataHome.home);
  // Beside the program the archive is found below ProgramFolder, as always.
  if (location.setup == ArchiveSetup::kBesideProgram || location.archive.empty()) return location;
  // A failed set-up leaves the user's archive readable only when it is a regular file
  // (an upgrade that could not be written); anything else is never opened.
  std::error_code ec;
  if (location.setup == ArchiveSetup::kFailed && !std::filesystem::is_regular_file(location.archive, ec)) {
    return location;
  }
  state.ArchiveOverride = location.archive;
  return location;
}

}  // namespace sortilux
