#include "storage/data_location.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "archive/draw_archive.hpp"
#include "archive/history_import.hpp"

namespace sortilux {

namespace fs = std::filesystem;

namespace {

enum class Kind { kMissing, kRegular, kOther };

// What is at path, following links; a dangling link counts as something else, so it is
// never replaced by a file of ours.
Kind KindOf(const fs::path& path, off_t* size = nullptr) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Kind::kOther;
    if (size) *size = st.st_size;
    return Kind::kRegular;
  }
  if (errno == ENOENT && ::lstat(path.c_str(), &st) != 0) return Kind::kMissing;
  return Kind::kOther;
}

std::string NotRegular(const fs::path& path) { return path.string() + " non è un file regolare"; }

}  // namespace

std::optional<std::string> ReadRegularFile(const fs::path& file, std::size_t maxBytes, std::string& error) {
  off_t size = 0;
  switch (KindOf(file, &size)) {
    case Kind::kMissing:
      error = "impossibile leggere " + file.string() + ": il file non esiste";
      return std::nullopt;
    case Kind::kOther:
      error = NotRegular(file);
      return std::nullopt;
    case Kind::kRegular:
      break;
  }
  if (static_cast<std::uintmax_t>(size) > maxBytes) {
    error = file.string() + " è troppo grande (" + std::to_string(size) + " byte)";
    return std::nullopt;
  }
  // O_NONBLOCK: should the file have been swapped for a FIFO since the check, the open
  // does not wait for a writer, and the check below refuses it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "impossibile leggere " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = NotRegular(file);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "impossibile leggere " + file.string() + ": " + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      ::close(fd);
      error = file.string() + " è troppo grande";
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

std::optional<fs::path> UserDataHome(std::string_view xdgDataHome, std::string_view home) {
  const fs::path xdg(xdgDataHome);
  if (!xdgDataHome.empty() && xdg.is_absolute()) return xdg;
  const fs::path homeFolder(home);
  if (!home.empty() && homeFolder.is_absolute()) return homeFolder / ".local" / "share";
  return std::nullopt;
}

fs::path InstalledArchivePath(const fs::path& executableFolder) {
  return (executableFolder / ".." / "share" / "sortilux" / "dati" / "estraz05").lexically_normal();
}

namespace {

void Fail(ArchiveLocation& result, std::string message) {
  result.setup = ArchiveSetup::kFailed;
  result.message = std::move(message);
}

// The copy installed with the program, when it is a regular file.
struct InstalledCopy {
  fs::path path;
  bool present = false;
  off_t size = 0;
};

// The user's archive is there (userSize bytes): it stays as it is unless the installed
// copy is larger, valid, and starts with every byte of it.
void BringForward(ArchiveLocation& result, const InstalledCopy& installed, off_t userSize) {
  result.setup = ArchiveSetup::kUserArchive;
  // Only a larger installed copy can bring the user's archive forward.
  if (!installed.present || installed.size <= userSize) return;
  std::string error;
  const auto newer = ReadRegularFile(installed.path, kMaxArchiveBytes, error);
  if (!newer || !IsValidArchive(*newer)) return;
  const auto current = ReadRegularFile(result.archive, kMaxArchiveBytes, error);
  if (!current) return Fail(result, error);
  if (newer->size() <= current->size() || newer->compare(0, current->size(), *current) != 0) {
    result.setup = ArchiveSetup::kKeptUserDraws;
    result.message = "l'archivio installato con il programma non concorda con quello in " + result.archive.string() +
                     ": tenuto quello dell'utente";
    return;
  }
  if (auto failed = WriteFileAtomically(result.archive, *newer)) return Fail(result, *failed);
  result.setup = ArchiveSetup::kUpgraded;
}

// First use: the folder, then the archive from the installed copy.
void CreateFromInstalled(ArchiveLocation& result, const fs::path& folder, const InstalledCopy& installed) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) return Fail(result, "impossibile creare la cartella " + folder.string());
  std::string error;
  const auto seed = installed.present ? ReadRegularFile(installed.path, kMaxArchiveBytes, error) : std::nullopt;
  if (!seed || !IsValidArchive(*seed)) {
    result.setup = ArchiveSetup::kNoInstalledCopy;
    result.message = "nessun archivio installato in " + installed.path.string();
    return;
  }
  if (auto failed = WriteFileAtomically(result.archive, *seed)) return Fail(result, *failed);
  result.setup = ArchiveSetup::kCreated;
}

}  // namespace

ArchiveLocation LocateArchive(const fs::path& executableFolder, std::string_view xdgDataHome, std::string_view home) {
  ArchiveLocation result;
  if (DataFolder(executableFolder)) {
    result.archive = ArchivePath(executableFolder);
    result.setup = ArchiveSetup::kBesideProgram;
    return result;
  }
  const auto dataHome = UserDataHome(xdgDataHome, home);
  if (!dataHome) {
    Fail(result, "impossibile trovare la cartella dei dati dell'utente: HOME e XDG_DATA_HOME non sono impostate");
    return result;
  }
  const fs::path folder = *dataHome / "sortilux" / "dati";
  result.archive = folder / "estraz05";

  off_t userSize = 0;
  const Kind user = KindOf(result.archive, &userSize);
  if (user == Kind::kOther) {
    Fail(result, NotRegular(result.archive));
    return result;
  }
  InstalledCopy installed;
  installed.path = InstalledArchivePath(executableFolder);
  installed.present = KindOf(installed.path, &installed.size) == Kind::kRegular;

  if (user == Kind::kRegular) {
    BringForward(result, installed, userSize);
  } else {
    CreateFromInstalled(result, folder, installed);
  }
  return result;
}

}  // namespace sortilux
