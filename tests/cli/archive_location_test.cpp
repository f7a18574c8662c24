// Which archive the tool reads without --archive: the one beside it, else the user's
// below the data home, created from the installed copy on first use.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "cli_run.hpp"
#include "test_support.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

// A tool unpacked below root as the package lays it out: root/usr/bin for the
// executables, the shipped archive in root/usr/share/sortilux/dati, and a data home of
// its own.
class ArchiveLocationTest : public ::testing::Test {
 protected:
  TempDir root;
  fs::path Bin() const { return root.path() / "usr" / "bin"; }
  fs::path Installed() const { return root.path() / "usr" / "share" / "sortilux" / "dati" / "estraz05"; }
  fs::path DataHome() const { return root.path() / "data"; }
  fs::path UserArchive() const { return DataHome() / "sortilux" / "dati" / "estraz05"; }

  void SetUp() override { fs::create_directories(Bin()); }

  struct Result : CliResult {
    // The draws the output counts; -1 when it is not an archive's JSON.
    double DrawCount() const {
      return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object()["draws"].toDouble(-1);
    }
  };
  Result Cli(const std::vector<std::string>& args, const DataHomeVariables& dataHome) const {
    return {RunCliInProcess(args, Bin(), dataHome)};
  }
  Result Cli(const std::vector<std::string>& args) const { return Cli(args, {DataHome().string(), ""}); }
};

TEST_F(ArchiveLocationTest, TheUserArchiveIsCreatedAndBroughtForward) {
  WriteFile(Installed(), GeneratedArchiveBytes(5));
  const Result first = Cli({"info"});
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.DrawCount(), 5);
  EXPECT_EQ(ReadFile(UserArchive()), GeneratedArchiveBytes(5));
  EXPECT_EQ(Cli({"show", "5"}).code, 0);

  // The user's update is read from then on, and a smaller installed copy leaves it be.
  WriteFile(UserArchive(), GeneratedArchiveBytes(7));
  EXPECT_EQ(Cli({"info"}).DrawCount(), 7);
  EXPECT_EQ(ReadFile(UserArchive()), GeneratedArchiveBytes(7));

  // A package upgrade with the user's draws and more brings the archive forward.
  WriteFile(Installed(), GeneratedArchiveBytes(9));
  EXPECT_EQ(Cli({"info"}).DrawCount(), 9);
  EXPECT_EQ(ReadFile(UserArchive()), GeneratedArchiveBytes(9));
  EXPECT_EQ(ReadFile(Installed()), GeneratedArchiveBytes(9));
}

TEST_F(ArchiveLocationTest, TheDataHomeComesFromXdgDataHomeElseHome) {
  WriteFile(Installed(), GeneratedArchiveBytes(3));
  const fs::path home = root.path() / "home";
  const fs::path homeArchive = home / ".local" / "share" / "sortilux" / "dati" / "estraz05";
  struct Case {
    std::string xdgDataHome;
    fs::path expected;
  } cases[] = {
      {DataHome().string(), UserArchive()},
      {"", homeArchive},
      {"relative/data", homeArchive},  // not absolute: ignored, as the XDG rule says
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdgDataHome);
    fs::remove_all(DataHome());
    fs::remove_all(home);
    const Result r = Cli({"info"}, {c.xdgDataHome, home.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.DrawCount(), 3);
    EXPECT_EQ(ReadFile(c.expected), GeneratedArchiveBytes(3));
  }
  EXPECT_FALSE(fs::exists(Bin() / "relative"));
}

TEST_F(ArchiveLocationTest, ADataFolderBesideTheToolAndArchiveStayAsBefore) {
  WriteFile(Installed(), GeneratedArchiveBytes(5));
  WriteFile(Bin() / "dati" / "estraz05", GeneratedArchiveBytes(2));
  EXPECT_EQ(Cli({"info"}).DrawCount(), 2);

  fs::remove_all(Bin() / "dati");
  WriteFile(root.path() / "mine", GeneratedArchiveBytes(4));
  EXPECT_EQ(Cli({"--archive", (root.path() / "mine").string(), "info"}).DrawCount(), 4);
  // Commands that never read the archive set nothing up.
  EXPECT_EQ(Cli({"tables"}).code, 0);
  EXPECT_EQ(Cli({"calc", "--stakes", "1", "", "", "", "", "--n", "1", "--h", "1"}).code, 0);
  EXPECT_FALSE(fs::exists(DataHome()));
}

TEST_F(ArchiveLocationTest, AnArchiveThatCannotBeSetUpEndsTheCommand) {
  WriteFile(Installed(), GeneratedArchiveBytes(5));
  // No data home at all: the commands that read the archive fail, the others run.
  const Result noHome = Cli({"info"}, {});
  EXPECT_EQ(noHome.code, cli::kExitFailure);
  EXPECT_NE(noHome.err.find("HOME"), std::string::npos) << noHome.err;
  EXPECT_EQ(Cli({"tables"}, {}).code, 0);

  // Something other than a file where the user's archive belongs is never replaced.
  fs::create_directories(UserArchive());
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"info"}, {"update", "--server", "http://127.0.0.1:9"}}) {
    SCOPED_TRACE(args[0]);
    const Result r = Cli(args);
    EXPECT_EQ(r.code, cli::kExitFailure);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find(UserArchive().string()), std::string::npos) << r.err;
  }
  EXPECT_TRUE(fs::is_directory(UserArchive()));

  // Nothing installed and nothing of the user's: nothing to read, and nothing made up.
  fs::remove_all(DataHome());
  fs::remove(Installed());
  EXPECT_EQ(Cli({"info"}).code, cli::kExitFailure);
  EXPECT_FALSE(fs::exists(UserArchive()));
}

// The built tool copied into the package layout reads XDG_DATA_HOME and HOME from its
// environment and finds the installed copy from its own folder.
TEST_F(ArchiveLocationTest, TheToolAsAProcessFollowsItsEnvironment) {
  WriteFile(Installed(), GeneratedArchiveBytes(6));
  const fs::path tool = Bin() / "sortilux-cli";
  fs::copy_file(SORTILUX_CLI_PATH, tool);
  const fs::path home = root.path() / "home";
  struct Case {
    bool withDataHome;
    fs::path expected;
  } cases[] = {{true, UserArchive()}, {false, home / ".local" / "share" / "sortilux" / "dati" / "estraz05"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withDataHome);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(home.string()));
    if (c.withDataHome) {
      environment.insert("XDG_DATA_HOME", QString::fromStdString(DataHome().string()));
    } else {
      environment.remove("XDG_DATA_HOME");
    }
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(QString::fromStdString(tool.string()), {"info"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(p.readAllStandardOutput()).object()["draws"].toDouble(), 6);
    EXPECT_EQ(ReadFile(c.expected), GeneratedArchiveBytes(6));
  }
}

}  // namespace
