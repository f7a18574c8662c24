/*
 * POSIX side of the system interface: paths pass through as bytes, and file types come from stat,
 * lstat and fstat. Writes are made durable with fsync on the file and then on its folder.
 */
#include "platform/system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace sortilux {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view text) { return fs::path(std::string(text)); }

std::string PathToUtf8(const fs::path& path) { return path.string(); }

FileKind KindOfFile(const fs::path& path, std::uintmax_t* size) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return FileKind::kOther;
    if (size) *size = static_cast<std::uintmax_t>(st.st_size);
    return FileKind::kRegular;
  }
  // stat follows links. When it finds nothing but lstat finds an entry, the link dangles and
  // counts as kOther, as does any error other than ENOENT.
  if (errno == ENOENT && ::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return FileKind::kMissing;
  return FileKind::kOther;
}

OpenedFile OpenRegularFile(const fs::path& path) {
  OpenedFile opened;
  // O_NONBLOCK: a FIFO put in the file's place must not make the open wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    opened.reason = std::strerror(errno);
    return opened;
  }
  struct stat st {};
  // The type is taken from the open descriptor, so it belongs to the very file that will be read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    opened.notRegular = true;
    return opened;
  }
  // Back to ordinary blocking reads for the regular file.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream owns fd; fd is closed here only on failure.
  opened.file = ::fdopen(fd, "rb");
  if (!opened.file) {
    opened.reason = std::strerror(errno);
    ::close(fd);
    return opened;
  }
  opened.size = static_cast<std::uintmax_t>(st.st_size);
  return opened;
}

std::FILE* OpenFile(const fs::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// The "x" flag makes fopen fail when the path already exists.
std::FILE* CreateNewFile(const fs::path& path) { return std::fopen(path.c_str(), "wbx"); }

// fsync covers only what has left the stdio buffer, so the caller flushes first.
bool SyncFile(std::FILE* file) { return ::fsync(::fileno(file)) == 0; }

void SyncFolder(const fs::path& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::optional<fs::path> SystemAppDataFolder() { return std::nullopt; }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // argv[0], the program's name, is skipped; an argc of 0 or 1 gives no arguments.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void UseUtf8Output() {}

}  // namespace sortilux
