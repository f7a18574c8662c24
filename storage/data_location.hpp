// Where the user's draw archive lives, and how it is set up on first use.
//
// A "dati" folder beside the executable (the build tree, a portable copy) is used as it
// is. Otherwise the archive is <data home>/sortilux/dati/estraz05, where the data home is
// XDG_DATA_HOME when it is an absolute path and HOME/.local/share otherwise (on Windows
// the system's application data folder stands for XDG_DATA_HOME). The copy
// installed with the program (<executable folder>/../share/sortilux/dati/estraz05) seeds
// the user's archive on first use and brings it forward after an upgrade of the
// package, but never replaces draws the user downloaded.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sortilux {

// The largest archive the program reads: about a million draws.
inline constexpr std::size_t kMaxArchiveBytes = std::size_t{1'000'000} * 119;

// What LocateArchive did to the user's archive.
enum class ArchiveSetup {
  kBesideProgram,    // a "dati" folder beside the executable: used as it is
  kUserArchive,      // the user's archive was there and stays as it was
  kCreated,          // first use: the user's archive was copied from the installed one
  kUpgraded,         // the installed copy held the user's draws and more: copied over
  kKeptUserDraws,    // the installed copy has more draws but disagrees: the user's kept
  kNoInstalledCopy,  // no user archive and no installed copy to create it from
  kFailed,           // the user's archive is not a regular file, or could not be written
};

struct ArchiveLocation {
  std::filesystem::path archive;  // the archive file to use (empty only when no home is known)
  ArchiveSetup setup = ArchiveSetup::kUserArchive;
  std::string message;  // for kKeptUserDraws, kNoInstalledCopy and kFailed: why, in Italian
};

// The folder that holds the user's data: xdgDataHome when absolute, else
// home/.local/share; nothing when neither is an absolute path.
std::optional<std::filesystem::path> UserDataHome(std::string_view xdgDataHome, std::string_view home);

// The installed copy of the archive for a program in executableFolder.
std::filesystem::path InstalledArchivePath(const std::filesystem::path& executableFolder);

// Chooses the archive for a program in executableFolder, given the values of the
// environment variables XDG_DATA_HOME and HOME (empty when unset), and creates or
// brings forward the user's archive from the installed copy as described above. Never
// throws; reads and replaces regular files only, and never opens anything else.
ArchiveLocation LocateArchive(const std::filesystem::path& executableFolder, std::string_view xdgDataHome,
                              std::string_view home);

// Reads a whole regular file of at most maxBytes. The type is checked before the file
// is opened (a FIFO or a device is never opened) and again on the open file. On
// failure returns nothing and sets error to an Italian message that names the path.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);

}  // namespace sortilux
