/*
 * Checks where the draw archive is found and how it is prepared. A DATI folder beside the
 * executable is used first. Otherwise the user's copy, below XDG_DATA_HOME or HOME/.local/share,
 * is created from the installed copy, upgraded from it, or left alone. Each fixture test builds a
 * package tree in a temp folder, calls LocateArchive through Locate, and reads the files back to
 * see what was written. Only regular files are read or replaced, and ReadRegularFile also enforces
 * a size cap.
 */
#include "storage/data_location.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "test_support.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

// Builds draws first to first+count-1 back to back. Each record depends only on its draw number,
// so Records(1, 2) is a prefix of Records(1, 5).
std::string Records(int first, int count) {
  std::string all;
  for (int i = first; i < first + count; ++i) all += MakeRecord(DateFor(i), PlainDraw(i));
  return all;
}

// symlink_status does not follow a link, and the error_code overload makes a missing path give
// false instead of throwing.
bool IsFifo(const fs::path& p) {
  std::error_code ec;
  return fs::is_fifo(fs::symlink_status(p, ec));
}

// An unpacked package below a temp folder: <root>/usr/bin is the executable folder,
// <root>/usr/share/sortilux/dati/estraz05 the installed copy; XDG_DATA_HOME and HOME
// point inside the temp folder too.
class DataLocation : public ::testing::Test {
 protected:
  // Only the executable folder exists at the start; the installed copy and the user folders appear
  // only when a test writes them.
  void SetUp() override { fs::create_directories(bin); }
  ArchiveLocation Locate() { return LocateArchive(bin, xdg.string(), home.string()); }
  void Install(const std::string& bytes) { WriteFile(installed, bytes); }

  TempDir dir;
  fs::path bin = dir.path() / "usr" / "bin";
  fs::path installed = dir.path() / "usr" / "share" / "sortilux" / "dati" / "estraz05";
  fs::path xdg = dir.path() / "xdg";
  fs::path home = dir.path() / "home";
  // Where the user's archive is expected while XDG_DATA_HOME is set.
  fs::path user = xdg / "sortilux" / "dati" / "estraz05";
};

}  // namespace

// XDG_DATA_HOME is taken only when it is absolute. Otherwise an absolute HOME gives
// HOME/.local/share, and with neither there is no folder at all.
TEST(UserDataHome, AbsoluteXdgElseHomeLocalShare) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<fs::path> expected;
  } cases[] = {
      {"/data/x", "/home/p", fs::path("/data/x")},
      {"", "/home/p", fs::path("/home/p/.local/share")},
      {"relative/x", "/home/p", fs::path("/home/p/.local/share")},
      {"", "", std::nullopt},
      {"", "relative", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UserDataHome(c.xdg, c.home), c.expected) << c.xdg << " | " << c.home;
}

TEST_F(DataLocation, DatiFolderBesideTheProgramIsUsedAsItIs) {
  Install(Records(1, 5));
  // The uppercase DATI/Estraz05 beside the program wins even though an installed copy exists, and
  // nothing is created below XDG.
  WriteFile(bin / "DATI" / "Estraz05", Records(1, 2));
  const auto where = Locate();
  EXPECT_EQ(where.setup, ArchiveSetup::kBesideProgram);
  EXPECT_EQ(where.archive, bin / "DATI" / "Estraz05");
  EXPECT_EQ(ReadFile(where.archive), Records(1, 2));
  EXPECT_FALSE(fs::exists(xdg));
}

TEST_F(DataLocation, FirstUseCopiesTheInstalledArchiveThenLeavesItAlone) {
  Install(Records(1, 4));
  auto where = Locate();
  EXPECT_EQ(where.setup, ArchiveSetup::kCreated);
  EXPECT_EQ(where.archive, user);
  EXPECT_EQ(ReadFile(user), Records(1, 4));

  where = Locate();
  EXPECT_EQ(where.setup, ArchiveSetup::kUserArchive);
  EXPECT_EQ(ReadFile(user), Records(1, 4));

  // Without XDG_DATA_HOME the archive goes below HOME.
  const auto fromHome = LocateArchive(bin, "", home.string());
  EXPECT_EQ(fromHome.setup, ArchiveSetup::kCreated);
  EXPECT_EQ(fromHome.archive, home / ".local" / "share" / "sortilux" / "dati" / "estraz05");
  EXPECT_EQ(ReadFile(fromHome.archive), Records(1, 4));
}

TEST_F(DataLocation, InstalledCopyFoundFromARelativeExecutableFolder) {
  Install(Records(1, 3));
  const fs::path before = fs::current_path();
  // The working folder is restored right after the call and before any check, so later tests run
  // from the original folder.
  fs::current_path(dir.path());
  const auto where = LocateArchive(fs::path("usr") / "bin", xdg.string(), home.string());
  fs::current_path(before);
  EXPECT_EQ(where.setup, ArchiveSetup::kCreated);
  EXPECT_EQ(ReadFile(user), Records(1, 3));
}

TEST_F(DataLocation, UpgradeBringsTheArchiveForwardOnlyWhenItAgreesWithTheUsersDraws) {
  std::string changed = Records(1, 6);
  // A record is 9 date characters plus 55 two-digit numbers, 119 bytes. Offset 119*2+20 lies in
  // the third record, 11 bytes into its numbers, so flipping that digit between '1' and '2'
  // changes only that draw.
  changed[119 * 2 + 20] = changed[119 * 2 + 20] == '1' ? '2' : '1';  // the third draw differs
  struct Case {
    const char* what;
    std::string user, installed;
    ArchiveSetup setup;
    std::string after;
  } cases[] = {
      {"package upgrade", Records(1, 3), Records(1, 6), ArchiveSetup::kUpgraded, Records(1, 6)},
      {"empty user archive", "", Records(1, 2), ArchiveSetup::kUpgraded, Records(1, 2)},
      {"user downloaded more", Records(1, 8), Records(1, 6), ArchiveSetup::kUserArchive, Records(1, 8)},
      {"same draws", Records(1, 6), Records(1, 6), ArchiveSetup::kUserArchive, Records(1, 6)},
      {"user's draws differ", Records(1, 4), changed, ArchiveSetup::kKeptUserDraws, Records(1, 4)},
      {"partial user record", Records(1, 2) + "xx", Records(1, 6), ArchiveSetup::kKeptUserDraws, Records(1, 2) + "xx"},
      {"invalid installed copy", Records(1, 2), Records(1, 2) + std::string(119 * 3, 'x'), ArchiveSetup::kUserArchive,
       Records(1, 2)},
  };
  // Each case overwrites both files, so no case depends on the outcome of the one before.
  for (const auto& c : cases) {
    WriteFile(user, c.user);
    Install(c.installed);
    const auto where = Locate();
    EXPECT_EQ(where.setup, c.setup) << c.what;
    EXPECT_EQ(ReadFile(user), c.after) << c.what;
    // A message is expected exactly when the user's differing draws were kept.
    EXPECT_EQ(where.setup == ArchiveSetup::kKeptUserDraws, !where.message.empty()) << c.what;
  }
  // No temporary file is left beside the archive.
  EXPECT_EQ(std::distance(fs::directory_iterator(user.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(DataLocation, NoInstalledCopyLeavesAnEmptyFolderForTheArchive) {
  const auto where = Locate();
  EXPECT_EQ(where.setup, ArchiveSetup::kNoInstalledCopy);
  EXPECT_EQ(where.archive, user);
  // The folder is made ready for the archive even though nothing could be copied into it.
  EXPECT_TRUE(fs::is_directory(user.parent_path()));
  EXPECT_FALSE(fs::exists(user));
  EXPECT_NE(where.message.find(installed.string()), std::string::npos) << where.message;
}

TEST_F(DataLocation, OnlyRegularFilesAreReadOrReplaced) {
  // A FIFO as the user's archive is neither opened (which would wait for a writer)
  // nor replaced; nor is a directory or a dangling link.
  Install(Records(1, 3));
  fs::create_directories(user.parent_path());
  ASSERT_EQ(::mkfifo(user.c_str(), 0600), 0);
  auto where = Locate();
  EXPECT_EQ(where.setup, ArchiveSetup::kFailed);
  EXPECT_NE(where.message.find(user.string()), std::string::npos) << where.message;
  EXPECT_TRUE(IsFifo(user));

  fs::remove(user);
  fs::create_directory(user);
  EXPECT_EQ(Locate().setup, ArchiveSetup::kFailed);
  EXPECT_TRUE(fs::is_directory(user));

  fs::remove(user);
  // A link to a missing target must not be followed and written through, so the target never
  // appears.
  fs::create_symlink(dir.path() / "nowhere", user);
  EXPECT_EQ(Locate().setup, ArchiveSetup::kFailed);
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));

  // A FIFO as the installed copy is not opened either.
  fs::remove(user);
  fs::remove(installed);
  ASSERT_EQ(::mkfifo(installed.c_str(), 0600), 0);
  where = Locate();
  EXPECT_EQ(where.setup, ArchiveSetup::kNoInstalledCopy);
  EXPECT_FALSE(fs::exists(user));
}

TEST(ReadRegularFile, RefusesWhatIsNotARegularFileOrTooLarge) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  WriteFile(dir.path() / "big", std::string(1000, 'a'));
  struct Case {
    fs::path file;
    std::size_t cap;
  } cases[] = {{fifo, 1000}, {dir.path(), 1000}, {dir.path() / "missing", 1000}, {dir.path() / "big", 999}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadRegularFile(c.file, c.cap, error)) << c.file;
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
  }
  std::string error;
  // A file exactly as long as the cap is accepted, so the cap is inclusive.
  EXPECT_EQ(ReadRegularFile(dir.path() / "big", 1000, error), std::string(1000, 'a'));
}
