// "AGGIORNA": the question, the download with its progress box, the question before
// held draws change, the recount and the browser's move to the new latest draw; and
// failures, refusals and Cancel that leave everything as it was.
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
  // Records whether the wait cursor is already set at the moment the transfer starts, then hands
  // back FakeDownloader's canned result unchanged.
  Download Fetch(const std::string& url, std::size_t maxBytes, const TransferProgress& progress) override {
    const QCursor* cursor = QApplication::overrideCursor();
    busyWhileRunning = cursor && cursor->shape() == Qt::WaitCursor;
    return FakeDownloader::Fetch(url, maxBytes, progress);
  }
  // Stays false when Fetch is never called, as when the player answers No.
  bool busyWhileRunning = false;
};

// Replaces the fixture's downloader with the watching one; each test builds its window through
// StartWith or by hand, never through the base fixture.
class UpdateTest : public MainWindowTest {
 protected:
  WatchingDownloader downloader;
  // Declared after downloader, so the reference it takes refers to a member that is already
  // constructed.
  Services services{fakes.dialogs, fakes.pages, downloader};

  // Writes a generated archive into the fixture's folder and starts a window whose downloads go
  // through the watching downloader.
  void StartWith(int draws) {
    WriteGeneratedArchive(dir.path(), draws);
    state.ProgramFolder = dir.path();
    window = std::make_unique<MainWindow>(state, services, settings);
    window->StartUp();
  }
  // Built in a separate temporary folder, so producing a payload never touches the archive under
  // test.
  static std::string Generated(int draws) {
    TempDir other;
    WriteGeneratedArchive(other.path(), draws);
    return ReadFile(other.path() / "dati" / "estraz05");
  }
  std::string ArchiveBytes() const { return ReadFile(dir.path() / "dati" / "estraz05"); }
  // Asserts exactly two dialogs: the opening download question, then the outcome box of the given
  // kind and text.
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
  // Only the question: answering No shows no outcome box.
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
  EXPECT_TRUE(downloader.busyWhileRunning);
  EXPECT_EQ(fakes.dialogs.progress.title, "Download !");
  EXPECT_FALSE(fakes.dialogs.progress.open);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(state.DrawCount.Num(), 45);
  EXPECT_EQ(Bar()->maximum(), 45);
  ExpectShowing(45);
  EXPECT_EQ(Box()->text(), "45");
  // Generated draws carry no day's date: the summary names the draw alone.
  ExpectOnlyQuestionThen("information", "Aggiornato: 15 nuove estrazioni, l'ultima è la n. 45");
}

// The payload is the archive as it stands, so the browser moves from draw 12 to draw 30 even
// though nothing changes.
TEST_F(UpdateTest, FromAnOlderDrawTheBrowserMovesToTheLatest) {
  StartWith(30);
  Bar()->setValue(12);
  ExpectShowing(12);
  fakes.dialogs.answerYes = true;
  downloader.payload = ArchiveBytes();
  window->UpdateArchive();
  ExpectShowing(30);
  EXPECT_EQ(Box()->text(), "30");
  ExpectOnlyQuestionThen("information", "L'archivio era già aggiornato");
}

TEST_F(UpdateTest, SameCountOnTheLatestDrawShowsWhatTheNewFileHolds) {
  StartWith(30);
  fakes.dialogs.answerYes = true;
  // Same archive: nothing moves, and the player is told so.
  downloader.payload = ArchiveBytes();
  window->UpdateArchive();
  ExpectShowing(30);
  ExpectOnlyQuestionThen("information", "L'archivio era già aggiornato");

  // Same number of draws, but the latest one corrected: the window shows the new numbers.
  std::string corrected = ArchiveBytes();
  // Offset 29 * 119 is the start of the 30th record; the two bytes at 9 within it are read back
  // below as wheel 0's first number and as DrawNumbers[1][1].
  corrected.replace(29 * 119 + 9, 2, "90");
  downloader.payload = corrected;
  // Cleared so the helper checks can count the second update's dialogs alone.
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
  // The fake then fails with the message "errore di rete finto", which the error box repeats after
  // the URL.
  downloader.succeed = false;
  window->UpdateArchive();

  EXPECT_TRUE(downloader.busyWhileRunning);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ExpectOnlyQuestionThen("error",
                         "Errore durante il download!\nhttp://127.0.0.1:9/lotto/estraz05: errore di rete finto");
  EXPECT_EQ(ArchiveBytes(), before);
  EXPECT_EQ(state.DrawCount.Num(), 30);
  EXPECT_EQ(Bar()->maximum(), 30);
  ExpectShowing(17);
  EXPECT_EQ(Box()->text(), "17");
}

// No StartWith here: no archive is written, so the window starts with 0 draws and no data folder
// exists.
TEST_F(UpdateTest, AMissingDataFolderIsMadeForTheDownload) {
  state.ProgramFolder = dir.path();
  window = std::make_unique<MainWindow>(state, services, settings);
  window->StartUp();
  ASSERT_EQ(state.DrawCount.Num(), 0);
  fakes.dialogs.answerYes = true;
  downloader.payload = Generated(5);
  window->UpdateArchive();
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "dati" / "estraz05"));
  ExpectShowing(5);
  EXPECT_EQ(Box()->text(), "5");
}

TEST_F(UpdateTest, FewerDrawsAreRefusedAndChangedDrawsNeedTheAnswerYes) {
  StartWith(30);
  const std::string before = ArchiveBytes();
  fakes.dialogs.answerYes = true;
  // 20 draws against 30 held is refused before anything is written.
  downloader.payload = Generated(20);
  window->UpdateArchive();
  ExpectOnlyQuestionThen("error",
                         "Errore durante il download!\nhttp://127.0.0.1:9/lotto/estraz05: l'archivio scaricato ha meno "
                         "estrazioni di quello attuale");
  EXPECT_EQ(ArchiveBytes(), before);

  // A held draw corrected, and more draws: asked; No (the default) keeps everything.
  std::string changed = Generated(40);
  // Changes draw 4, which the archive already holds; with 40 draws this also brings 10 new ones.
  changed.replace(3 * 119 + 9, 2, "90");
  downloader.payload = changed;
  // No runs first, so the archive is still the original 30 when Yes is tried.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    fakes.dialogs.calls.clear();
    fakes.dialogs.questions = 0;
    // The opening question still takes answerYes; laterAnswers supplies the answer to the
    // replacement question that follows.
    fakes.dialogs.laterAnswers = {yes};
    window->UpdateArchive();
    ASSERT_GE(fakes.dialogs.calls.size(), 2u);
    EXPECT_EQ(fakes.dialogs.calls[1].kind, "question");
    EXPECT_EQ(fakes.dialogs.calls[1].text,
              "L'archivio scaricato modifica estrazioni già presenti. Sostituire comunque?");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (yes) {
      ASSERT_EQ(fakes.dialogs.calls.size(), 3u);
      EXPECT_EQ(fakes.dialogs.calls[2].text, "Aggiornato: 10 nuove estrazioni, l'ultima è la n. 40");
      EXPECT_EQ(ArchiveBytes(), changed);
      ExpectShowing(40);
    } else {
      EXPECT_EQ(fakes.dialogs.calls.size(), 2u);
      EXPECT_EQ(ArchiveBytes(), before);
      ExpectShowing(30);
    }
  }
}

TEST_F(UpdateTest, CancelInTheProgressBoxLeavesTheArchive) {
  StartWith(30);
  const std::string before = ArchiveBytes();
  fakes.dialogs.answerYes = true;
  downloader.payload = Generated(45);
  // Three reports of a 5355-byte total; cancelAtReport set to 2 cancels at the second, so the
  // third is never recorded.
  downloader.progressSteps = {{1000, 5355}, {3000, 5355}, {5355, 5355}};
  fakes.dialogs.progress.cancelAtReport = 2;
  window->UpdateArchive();
  EXPECT_EQ(fakes.dialogs.progress.reports,
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{1000, 5355}, {3000, 5355}}));
  EXPECT_FALSE(fakes.dialogs.progress.open);
  // Cancel adds no outcome box, so only the opening question is recorded.
  ASSERT_EQ(fakes.dialogs.calls.size(), 1u);  // the first question only: Cancel needs no box
  EXPECT_EQ(ArchiveBytes(), before);
  ExpectShowing(30);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// With no server, the history URLs are tried in turn; since every one fails, a single error box
// follows.
TEST_F(UpdateTest, WithoutAServerTheOfficialHistoryIsUsed) {
  settings.server.clear();
  settings.historyUrls = {"http://127.0.0.1:9/storico.zip", "http://127.0.0.1:9/vecchio/storico.zip"};
  StartWith(3);
  fakes.dialogs.answerYes = true;
  downloader.succeed = false;
  window->UpdateArchive();
  // Each history URL is requested once, in the listed order.
  EXPECT_EQ(downloader.urls, settings.historyUrls);
  ASSERT_EQ(fakes.dialogs.calls.size(), 2u);
  EXPECT_EQ(fakes.dialogs.calls[1].kind, "error");
}

}  // namespace
