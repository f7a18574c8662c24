// "AGGIORNA": the question, the download, the recount and the browser's move to the
// new latest draw; and a failure that leaves everything as it was.
#include <QApplication>
#include <QCursor>

#include <filesystem>

#include "main_window_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

// Notes the mouse pointer while the transfer runs.
class WatchingDownloader : public FakeDownloader {
 public:
  bool DownloadFile(const std::string& url, const std::string& localFile) override {
    const QCursor* cursor = QApplication::overrideCursor();
    busyWhileRunning = cursor && cursor->shape() == Qt::WaitCursor;
    target = localFile;
    return FakeDownloader::DownloadFile(url, localFile);
  }
  bool busyWhileRunning = false;
  std::string target;
};

class UpdateTest : public MainWindowTest {
 protected:
  WatchingDownloader downloader;
  Services services{fakes.dialogs, fakes.pages, downloader};

  void StartWith(int draws) {
    WriteGeneratedArchive(dir.path(), draws);
    state.ProgramFolder = dir.path();
    window = std::make_unique<MainWindow>(state, services, settings);
    window->StartUp();
  }
  static std::string Generated(int draws) {
    TempDir other;
    WriteGeneratedArchive(other.path(), draws);
    return ReadFile(other.path() / "dati" / "estraz05");
  }
  std::string ArchiveBytes() const { return ReadFile(dir.path() / "dati" / "estraz05"); }
  void ExpectOnlyQuestionThen(const char* kind, const char* text) const {
    ASSERT_EQ(fakes.dialogs.calls.size(), 2u);
    EXPECT_EQ(fakes.dialogs.calls[0].kind, "question");
    EXPECT_EQ(fakes.dialogs.calls[0].title, "Download !");
    EXPECT_EQ(fakes.dialogs.calls[0].text, "VUOI SCARICARE LE ESTRAZIONI ?");
    EXPECT_EQ(fakes.dialogs.calls[1].kind, kind);
    EXPECT_EQ(fakes.dialogs.calls[1].title, "Sortilux Mini 2020");
    EXPECT_EQ(fakes.dialogs.calls[1].text, text);
  }
};

TEST_F(UpdateTest, AnswerNoDownloadsNothing) {
  StartWith(30);
  const std::string before = ArchiveBytes();
  fakes.dialogs.answerYes = false;
  window->UpdateArchive();
  ASSERT_EQ(fakes.dialogs.calls.size(), 1u);
  EXPECT_EQ(fakes.dialogs.calls[0].text, "VUOI SCARICARE LE ESTRAZIONI ?");
  EXPECT_TRUE(downloader.urls.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ArchiveBytes(), before);
  ExpectShowing(30);
}

TEST_F(UpdateTest, MoreDrawsMoveTheBrowserToTheNewLatest) {
  StartWith(30);
  fakes.dialogs.answerYes = true;
  downloader.payload = Generated(45);
  window->UpdateArchive();

  EXPECT_EQ(downloader.urls, std::vector<std::string>{"http://127.0.0.1:9/lotto/estraz05"});
  EXPECT_EQ(fs::path(downloader.target), state.ArchiveFile());
  EXPECT_TRUE(downloader.busyWhileRunning);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(state.DrawCount.Num(), 45);
  EXPECT_EQ(Bar()->maximum(), 45);
  ExpectShowing(45);
  EXPECT_EQ(Box()->text(), "45");
  ExpectOnlyQuestionThen("information", "Download completato con successo");
}

TEST_F(UpdateTest, FromAnOlderDrawTheBrowserMovesToTheLatest) {
  StartWith(30);
  Bar()->setValue(12);
  ExpectShowing(12);
  fakes.dialogs.answerYes = true;
  downloader.payload = ArchiveBytes();
  window->UpdateArchive();
  ExpectShowing(30);
  EXPECT_EQ(Box()->text(), "30");
  ExpectOnlyQuestionThen("information", "Download completato con successo");
}

TEST_F(UpdateTest, SameCountOnTheLatestDrawShowsWhatTheNewFileHolds) {
  StartWith(30);
  fakes.dialogs.answerYes = true;
  // Same archive: nothing moves, success is reported.
  downloader.payload = ArchiveBytes();
  window->UpdateArchive();
  ExpectShowing(30);
  ExpectOnlyQuestionThen("information", "Download completato con successo");

  // Same number of draws, but the latest one corrected: the window shows the new numbers.
  std::string corrected = ArchiveBytes();
  corrected.replace(29 * 119 + 9, 2, "90");
  downloader.payload = corrected;
  fakes.dialogs.calls.clear();
  window->UpdateArchive();
  EXPECT_EQ(Bar()->value(), 30);
  EXPECT_TRUE(Wheel(0).startsWith("      90      ")) << Wheel(0).toStdString();
  EXPECT_EQ(state.DrawNumbers[1][1], 90);
}

TEST_F(UpdateTest, FailureLeavesArchiveAndWindowAsTheyWere) {
  StartWith(30);
  Bar()->setValue(17);
  const std::string before = ArchiveBytes();
  fakes.dialogs.answerYes = true;
  downloader.succeed = false;
  window->UpdateArchive();

  EXPECT_TRUE(downloader.busyWhileRunning);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ExpectOnlyQuestionThen("error", "Errore durante il download!");
  EXPECT_EQ(ArchiveBytes(), before);
  EXPECT_EQ(state.DrawCount.Num(), 30);
  EXPECT_EQ(Bar()->maximum(), 30);
  ExpectShowing(17);
  EXPECT_EQ(Box()->text(), "17");
}

TEST_F(UpdateTest, AMissingDataFolderIsMadeForTheDownload) {
  state.ProgramFolder = dir.path();
  window = std::make_unique<MainWindow>(state, services, settings);
  window->StartUp();
  ASSERT_EQ(state.DrawCount.Num(), 0);
  fakes.dialogs.answerYes = true;
  downloader.payload = Generated(5);
  window->UpdateArchive();
  EXPECT_EQ(fs::path(downloader.target), dir.path() / "dati" / "estraz05");
  ExpectShowing(5);
  EXPECT_EQ(Box()->text(), "5");
}

TEST_F(UpdateTest, DownloadFileHandsOverToTheDownloader) {
  StartWith(3);
  downloader.payload = "abc";
  const fs::path target = dir.path() / "other";
  EXPECT_TRUE(window->DownloadFile("http://127.0.0.1:9/x", target.string()));
  EXPECT_EQ(ReadFile(target), "abc");
  downloader.succeed = false;
  EXPECT_FALSE(window->DownloadFile("http://127.0.0.1:9/x", target.string()));
  EXPECT_EQ(downloader.urls.size(), 2u);
}

}  // namespace
