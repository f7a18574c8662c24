#include "storage/program_archive.hpp"

#include <cstdlib>
#include <system_error>

namespace sortilux {

namespace {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DataHomeVariables DataHomeVariables::FromEnvironment() {
  return {EnvironmentValue("XDG_DATA_HOME"), EnvironmentValue("HOME")};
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
