// What differs between the operating systems, behind one interface: files opened only
// when they are regular files, the new file and the durable write of an atomic
// replace, paths as UTF-8 text, the program's folder, the user's application data,
// the command line and the console. system_posix.cpp and system_windows.cpp hold the
// two sides; the build takes the one for its target. Qt-free.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortilux {

// A path from UTF-8 text (a command-line argument, a typed name) and back. On Linux
// the bytes are the path's own; on Windows the text is converted to and from UTF-16.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string PathToUtf8(const std::filesystem::path& path);

enum class FileKind { kMissing, kRegular, kOther };

// What is at path, following links; a dangling link counts as something else, so that
// no file of ours is ever made where it points. size receives a regular file's size.
FileKind KindOfFile(const std::filesystem::path& path, std::uintmax_t* size = nullptr);

// A file opened for reading in binary mode, when it is a regular file. The type is
// checked on the open file, so nothing can be swapped in between, and a FIFO or a
// device never makes the open wait. On failure file is null and either notRegular is
// set or reason tells the system's error.
struct OpenedFile {
  std::FILE* file = nullptr;
  std::uintmax_t size = 0;
  bool notRegular = false;
  std::string reason;
};
OpenedFile OpenRegularFile(const std::filesystem::path& path);

// Opens path with an fopen mode ("rb", "ab", ...), whatever characters it holds.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Creates path for writing in binary mode, failing when anything is already there.
std::FILE* CreateNewFile(const std::filesystem::path& path);

// Makes the written bytes of file durable (before a rename replaces the old file),
// and the folder's entries after the rename. SyncFile returns false on failure.
bool SyncFile(std::FILE* file);
void SyncFolder(const std::filesystem::path& folder);

// The folder of the running program's executable (empty when it cannot be known).
std::filesystem::path ExecutableFolder();

// The value of an environment variable as UTF-8, empty when unset.
std::string EnvironmentText(const char* name);

// The system's folder for the user's application data when the system has one
// (Windows: the roaming AppData folder); nothing where XDG_DATA_HOME and HOME say it.
std::optional<std::filesystem::path> SystemAppDataFolder();

// The command-line arguments after the program's name, as UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Standard output and error carry UTF-8 bytes as they are, "\n" included: on Windows
// the console is set to UTF-8 and the streams to binary mode.
void UseUtf8Output();

}  // namespace sortilux
