// The program installed without a data folder beside it: the main window shows the
// user's archive, created from the installed copy on first use.
#include <filesystem>
#include <string>

#include "main_window_fixture.hpp"
#include "storage/program_archive.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

// dir holds the program as the package lays it out (usr/bin, the shipped archive in
// usr/share/sortilux/dati) and a data home of its own.
class UserArchiveTest : public MainWindowTest {
 protected:
  fs::path Bin() const { return dir.path() / "usr" / "bin"; }
  fs::path Installed() const { return dir.path() / "usr" / "share" / "sortilux" / "dati" / "estraz05"; }
  fs::path DataHome() const { return dir.path() / "data"; }
  fs::path UserArchive() const { return DataHome() / "sortilux" / "dati" / "estraz05"; }

  void SetUp() override { fs::create_directories(Bin()); }

  // What the program's main does before its window starts.
  ArchiveLocation StartInstalled(const DataHomeVariables& dataHome) {
    window.reset();
    state = ProgramState{};
    state.ProgramFolder = Bin();
    const ArchiveLocation location = UseProgramArchive(state, dataHome);
    window = std::make_unique<MainWindow>(state, fakes.services, settings);
    window->StartUp();
    return location;
  }
  ArchiveLocation StartInstalled() { return StartInstalled({DataHome().string(), ""}); }
};

TEST_F(UserArchiveTest, TheWindowShowsTheUserArchiveMadeFromTheInstalledOne) {
  WriteFile(Installed(), GeneratedArchiveBytes(5));
  EXPECT_EQ(StartInstalled().setup, ArchiveSetup::kCreated);
  EXPECT_EQ(ReadFile(UserArchive()), GeneratedArchiveBytes(5));
  ExpectShowing(5);
  // Browsing reads the same archive.
  QTest::mouseClick(Button(5), Qt::LeftButton);
  ExpectShowing(1);

  // The user's newer archive is what the next start shows, and stays as it is.
  WriteFile(UserArchive(), GeneratedArchiveBytes(7));
  EXPECT_EQ(StartInstalled().setup, ArchiveSetup::kUserArchive);
  ExpectShowing(7);
  EXPECT_EQ(ReadFile(UserArchive()), GeneratedArchiveBytes(7));
  EXPECT_TRUE(fakes.dialogs.calls.empty());
}

TEST_F(UserArchiveTest, ADataFolderBesideTheProgramIsUsedAsBefore) {
  WriteFile(Installed(), GeneratedArchiveBytes(5));
  WriteGeneratedArchive(Bin(), 3);
  EXPECT_EQ(StartInstalled().setup, ArchiveSetup::kBesideProgram);
  EXPECT_TRUE(state.ArchiveOverride.empty());
  ExpectShowing(3);
  EXPECT_FALSE(fs::exists(DataHome()));
}

TEST_F(UserArchiveTest, AUserArchiveThatIsNoFileIsNeitherReadNorReplaced) {
  WriteFile(Installed(), GeneratedArchiveBytes(5));
  fs::create_directories(UserArchive());
  const ArchiveLocation location = StartInstalled();
  EXPECT_EQ(location.setup, ArchiveSetup::kFailed);
  EXPECT_NE(location.message.find(UserArchive().string()), std::string::npos) << location.message;
  EXPECT_EQ(Box()->text(), "0");
  EXPECT_TRUE(fs::is_directory(UserArchive()));

  // No data home at all: the window starts empty and nothing is created.
  fs::remove_all(DataHome());
  EXPECT_EQ(StartInstalled({}).setup, ArchiveSetup::kFailed);
  EXPECT_EQ(Box()->text(), "0");
  EXPECT_FALSE(fs::exists(DataHome()));
}

}  // namespace
