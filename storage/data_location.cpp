/*
 * Finds the archive file to use and prepares it, reading and replacing only regular files.
 * LocateArchive prefers a data folder beside the executable. Otherwise it builds the user's folder
 * from UserDataHome, refuses a user archive that exists but is not a regular file, and inspects
 * the installed copy. An existing user archive goes to BringForward, which replaces it only with a
 * larger, valid installed copy that begins with all of its bytes. A missing one goes to
 * CreateFromInstalled, which creates the folder and seeds it. Both write through
 * WriteFileAtomically and report through ArchiveLocation, where Fail sets kFailed and the message.
 */
#include "storage/data_location.hpp"

#include <cstdio>
#include <system_error>
#include <utility>

#include "archive/draw_archive.hpp"
#include "archive/history_import.hpp"
#include "platform/system.hpp"

namespace sortilux {

namespace fs = std::filesystem;

namespace {

std::string NotRegular(const fs::path& path) { return path.string() + " non è un file regolare"; }

}  // namespace

std::optional<std::string> ReadRegularFile(const fs::path& file, std::size_t maxBytes, std::string& error) {
  std::uintmax_t size = 0;
  switch (KindOfFile(file, &size)) {
    case FileKind::kMissing:
      error = "impossibile leggere " + file.string() + ": il file non esiste";
      return std::nullopt;
    case FileKind::kOther:
      error = NotRegular(file);
      return std::nullopt;
    case FileKind::kRegular:
      break;
  }
  // The size from the type check rejects a large file before it is opened. The read loop checks
  // again, because the file can grow between the two.
  if (size > maxBytes) {
    error = file.string() + " è troppo grande (" + std::to_string(size) + " byte)";
    return std::nullopt;
  }
  // Checked again on the open file: should it have been swapped for a FIFO or a device
  // since, the open does not wait and the file is refused.
  OpenedFile opened = OpenRegularFile(file);
  if (opened.notRegular) {
    error = NotRegular(file);
    return std::nullopt;
  }
  if (!opened.file) {
    error = "impossibile leggere " + file.string() + ": " + opened.reason;
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  // The file is read in 64 KiB chunks until fread returns 0, which happens both at end of file and
  // on error. ferror afterwards tells the two apart.
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, opened.file);
    if (got == 0) break;
    // The cap is checked before appending, so bytes never holds more than maxBytes.
    if (bytes.size() + got > maxBytes) {
      std::fclose(opened.file);
      error = file.string() + " è troppo grande";
      return std::nullopt;
    }
    bytes.append(buffer, got);
  }
  const bool failed = std::ferror(opened.file) != 0;
  std::fclose(opened.file);
  if (failed) {
    error = "impossibile leggere " + file.string() + ": errore di lettura";
    return std::nullopt;
  }
  return bytes;
}

std::optional<fs::path> UserDataHome(std::string_view xdgDataHome, std::string_view home) {
  const fs::path xdg = PathFromUtf8(xdgDataHome);
  // A relative XDG_DATA_HOME is ignored rather than treated as an error. For example, "data" with
  // HOME=/home/u gives /home/u/.local/share.
  if (!xdgDataHome.empty() && xdg.is_absolute()) return xdg;
  const fs::path homeFolder = PathFromUtf8(home);
  if (!home.empty() && homeFolder.is_absolute()) return homeFolder / ".local" / "share";
  return std::nullopt;
}

fs::path InstalledArchivePath(const fs::path& executableFolder) {
  // lexically_normal resolves ".." as text, without touching the file system. For example,
  // /usr/bin gives /usr/share/sortilux/dati/estraz05.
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
  // present is false both for a missing copy and for one that is not a regular file. size is
  // consulted only when present is true.
  bool present = false;
  std::uintmax_t size = 0;
};

// The user's archive is there (userSize bytes): it stays as it is unless the installed
// copy is larger, valid, and starts with every byte of it.
void BringForward(ArchiveLocation& result, const InstalledCopy& installed, std::uintmax_t userSize) {
  // This is set first, so every early return below leaves the user's archive in use as it was.
  result.setup = ArchiveSetup::kUserArchive;
  // Only a larger installed copy can bring the user's archive forward.
  if (!installed.present || installed.size <= userSize) return;
  std::string error;
  const auto newer = ReadRegularFile(installed.path, kMaxArchiveBytes, error);
  // An installed copy that is unreadable or invalid is ignored silently and kUserArchive stands.
  // Only a failure to read the user's own file becomes kFailed.
  if (!newer || !IsValidArchive(*newer)) return;
  const auto current = ReadRegularFile(result.archive, kMaxArchiveBytes, error);
  if (!current) return Fail(result, error);
  // The test is repeated on the bytes actually read. For example, a 1000-byte user archive and a
  // 1500-byte installed copy whose first 1000 bytes match gives kUpgraded; any differing byte
  // gives kKeptUserDraws.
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
  // create_directories reports through ec instead of throwing. is_directory then confirms that the
  // folder is really there.
  if (ec || !fs::is_directory(folder, ec)) return Fail(result, "impossibile creare la cartella " + folder.string());
  std::string error;
  // A missing installed copy and an unreadable or invalid one both end in kNoInstalledCopy, not
  // kFailed, and the folder created above stays.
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
  // A data folder beside the program wins, without any look at the user's folder or the installed
  // copy.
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

  std::uintmax_t userSize = 0;
  const FileKind user = KindOfFile(result.archive, &userSize);
  // A user path holding anything but a regular file is refused before anything reads or writes it.
  // A missing one falls through to creation.
  if (user == FileKind::kOther) {
    Fail(result, NotRegular(result.archive));
    return result;
  }
  InstalledCopy installed;
  installed.path = InstalledArchivePath(executableFolder);
  // KindOfFile fills installed.size, which BringForward compares with userSize before reading
  // either file.
  installed.present = KindOfFile(installed.path, &installed.size) == FileKind::kRegular;

  if (user == FileKind::kRegular) {
    BringForward(result, installed, userSize);
  } else {
    CreateFromInstalled(result, folder, installed);
  }
  return result;
}

}  // namespace sortilux
