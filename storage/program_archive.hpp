// The archive the program and the tool read when no archive is named: the rule of
// data_location.hpp applied to a ProgramState.
#pragma once

#include <string>

#include "archive/program_state.hpp"
#include "storage/data_location.hpp"

namespace sortilux {

// The environment values that place the user's data: XDG_DATA_HOME and HOME, empty
// when unset (on Windows: the application data folder, and no home).
struct DataHomeVariables {
  std::string xdgDataHome;
  std::string home;

  // The values of this process's environment (UTF-8).
  static DataHomeVariables FromEnvironment();
};

// Locates the archive for a program in state.ProgramFolder (creating or bringing
// forward the user's archive as LocateArchive does) and points the state at it: with a
// "dati" folder beside the program the state keeps reading it as it always has,
// otherwise ArchiveOverride names the user's archive. When the set-up failed and the
// user's archive is not a regular file (or no data home is known), ArchiveOverride
// stays empty and nothing of the user's is read. Returns what LocateArchive did; the
// caller tells the player about kFailed (its message).
ArchiveLocation UseProgramArchive(ProgramState& state, const DataHomeVariables& dataHome);

}  // namespace sortilux
