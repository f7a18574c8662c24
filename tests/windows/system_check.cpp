// The Windows side of sortilux_system and of the file handling over it, checked on
// Windows itself (under Wine by tests/windows/wine_checks): paths with accents and
// spaces, the devices that exist in every folder refused, the atomic replace of an
// existing file, the user's archive seeded in the application data folder. Prints one
// line per check and "N passed, N failed"; exits 1 when any failed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "archive/draw_archive.hpp"
#include "archive/history_import.hpp"
#include "platform/system.hpp"
#include "storage/data_location.hpp"
#include "storage/program_archive.hpp"

namespace fs = std::filesystem;
using namespace sortilux;

namespace {

int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  (ok ? passed : failed)++;
}

std::string Read(const fs::path& file) {
  std::string error;
  return ReadRegularFile(file, 1 << 20, error).value_or("<" + error + ">");
}

}  // namespace

int main(int argc, char** argv) {
  UseUtf8Output();
  const std::vector<std::string> args = CommandLineArguments(argc, argv);
  // The folder to work in, as UTF-8 (the checks pass one with accents and spaces).
  const fs::path work = PathFromUtf8(args.empty() ? "C:\\Città Perù" : args[0]);
  std::error_code ec;
  fs::create_directories(work, ec);
  Check(fs::is_directory(work), "folder " + PathToUtf8(work));
  Check(PathToUtf8(PathFromUtf8("C:\\Città Perù\\è")) == "C:\\Città Perù\\è", "UTF-8 path text round trip");

  const fs::path file = work / PathFromUtf8("perché.txt");
  Check(!WriteFileAtomically(file, "uno"), "new file written atomically");
  Check(Read(file) == "uno", "new file read back");
  Check(!WriteFileAtomically(file, "due, più lungo"), "existing file replaced atomically");
  Check(Read(file) == "due, più lungo", "replaced file read back");
  std::uintmax_t size = 0;
  Check(KindOfFile(file, &size) == FileKind::kRegular && size == 15, "a regular file and its size");
  Check(KindOfFile(work / "manca") == FileKind::kMissing, "a missing file");
  Check(KindOfFile(work) == FileKind::kOther, "a folder is not a regular file");
  int leftovers = 0;
  for (const auto& entry : fs::directory_iterator(work)) leftovers += entry.path().filename() != file.filename();
  Check(leftovers == 0, "no temporary file left");

  // The devices every folder holds by name are never read, written or opened as archives.
  for (const char* device : {"NUL", "CON", "nul.txt", "COM1"}) {
    const fs::path path = work / device;
    std::string error;
    Check(!ReadRegularFile(path, 1000, error) && !error.empty(), std::string("read refuses ") + device);
    OpenedFile opened = OpenRegularFile(path);
    if (opened.file) std::fclose(opened.file);
    Check(!opened.file, std::string("open refuses ") + device);
  }
  DrawArchive device(work / "NUL");
  const bool deviceOpened = device.OpenArchive();
  Check(!deviceOpened, "the archive NUL is refused: " + device.LastError());
  Check(WriteFileAtomically(work, "x").has_value(), "a folder is never replaced");

  // The user's archive: the application data folder, seeded from the installed copy.
  const auto appData = SystemAppDataFolder();
  Check(appData && fs::is_directory(*appData), "application data folder " + (appData ? PathToUtf8(*appData) : ""));
  const fs::path program = work / "Programma" / "bin";
  fs::create_directories(program.parent_path() / "share" / "sortilux" / "dati", ec);
  fs::create_directories(program, ec);
  // The bundled archive beside this program (the build's bin/dati) is the installed copy.
  const std::string bundled = Read(ExecutableFolder() / "dati" / "estraz05");
  Check(IsValidArchive(bundled), "bundled archive beside the program");
  Check(!WriteFileAtomically(InstalledArchivePath(program), bundled), "installed copy written");
  const fs::path home = work / "Dati utente";
  const ArchiveLocation located = LocateArchive(program, PathToUtf8(home), "");
  Check(located.archive == home / "sortilux" / "dati" / "estraz05", "user archive " + PathToUtf8(located.archive));
  Check(located.setup == ArchiveSetup::kCreated && Read(located.archive) == bundled,
        "first use seeds the user's archive from the installed copy " + located.message);
  DrawArchive user(located.archive);
  const bool userOpened = user.OpenArchive();
  Check(userOpened && user.CountDraws() * kRecordLength == bundled.size(), "the user's archive opens in a folder with accents");
  Check(ExecutableFolder().is_absolute(), "program folder " + PathToUtf8(ExecutableFolder()));
  Check(DataHomeVariables::FromEnvironment().xdgDataHome == PathToUtf8(*appData), "data home is AppData");

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}
