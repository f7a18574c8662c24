// "AGGIORNA" end to end with the real downloader against a small HTTP server on
// 127.0.0.1: what the archive holds and what the window shows after each answer.
#include <QApplication>
#include <QTcpServer>

#include <chrono>

#include "main_window_fixture.hpp"
#include "test_http_server.hpp"
#include "update/network_downloader.hpp"
#include "zip_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;
using namespace std::chrono_literals;

namespace {

// Concatenates one MakeRecord record per draw, 1 through draws, so a served body can be compared
// byte for byte with the archive file after the update; Generated(45) holds 45 records.
QByteArray Generated(int draws) {
  std::string all;
  for (int i = 1; i <= draws; ++i) all += MakeRecord(DateFor(i), PlainDraw(i));
  return QByteArray(all.data(), static_cast<qsizetype>(all.size()));
}

// Each case starts from a fresh 30-draw archive with the browser on draw 12 and runs one AGGIORNA
// against a real socket. A drawsAfter of 0 marks an answer that must fail and leave the file, the
// count and the browser exactly as they were.
TEST(UpdateOverHttp, EveryAnswerOfTheServer) {
  using E = CannedResponse::Ending;
  struct Case {
    const char* name;
    CannedResponse response;
    bool served;  // false: no server listens at the address
    // Draws the archive must hold afterwards; 0 means the update must fail and keep the 30 written
    // beforehand.
    int drawsAfter;
  } cases[] = {
      {"larger archive", {200, Generated(45)}, true, 45},
      {"same archive", {200, Generated(30)}, true, 30},
      {"not found", {404, "<html>non trovato</html>"}, true, 0},
      {"a page, not an archive", {200, "<html><body>" + QByteArray(200, 'x') + "</body></html>"}, true, 0},
      {"cut mid-body", {200, Generated(45), {}, E::CutMidBody}, true, 0},
      {"no server", {}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteGeneratedArchive(dir.path(), 30);
    const std::string before = ReadFile(dir.path() / "dati" / "estraz05");

    TestHttpServer server;
    server.Route("/lotto/estraz05", c.response);
    QString base = server.Url("");
    if (!c.served) {
      // The probe is destroyed at the end of this block, so the port it reserved has no listener
      // when the downloader connects, and the connection fails.
      QTcpServer probe;  // a port that was free a moment ago and has no listener now
      ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
      base = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    }

    ProgramState state;
    state.ProgramFolder = dir.path();
    FakeDialogs dialogs;
    dialogs.answerYes = true;
    FakePageOpener pages;
    NetworkDownloader downloader(5s);
    Services services{dialogs, pages, downloader};
    // The server base is passed without a path; the request recorded below as /lotto/estraz05
    // shows the window appends the archive's path to it.
    const Settings settings{base.toStdString(), "https://home.example/", "https://dona.example/", "", {}};
    MainWindow window(state, services, settings);
    window.StartUp();
    // Draw 12 is neither the first nor the last, so a failed update, which keeps it, can be told
    // apart from a successful one, which moves to the new latest draw.
    window.findChild<QScrollBar*>("HScroll1")->setValue(12);

    window.UpdateArchive();

    // The wait cursor set during the transfer must be gone whatever the server answered.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The Yes to the opening question, then one box with the outcome.
    ASSERT_EQ(dialogs.calls.size(), 2u);
    const int draws = c.drawsAfter ? c.drawsAfter : 30;
    if (c.drawsAfter) {
      // 45 served against 30 held gives 15 new draws; serving 30 means the same archive.
      EXPECT_EQ(dialogs.calls[1].text, draws == 30 ? "L'archivio era già aggiornato"
                                                   : "Aggiornato: 15 nuove estrazioni, l'ultima è la n. 45");
      EXPECT_EQ(ReadFile(dir.path() / "dati" / "estraz05"), Generated(draws).toStdString());
    } else {
      EXPECT_EQ(dialogs.calls[1].kind, "error");
      EXPECT_TRUE(dialogs.calls[1].text.starts_with("Errore durante il download!\n")) << dialogs.calls[1].text;
      EXPECT_EQ(ReadFile(dir.path() / "dati" / "estraz05"), before);
    }
    // With no server, the request never reaches this one, so its log is not checked.
    if (c.served) {
      EXPECT_EQ(server.requests, QStringList{"/lotto/estraz05"});
    }
    // Success moves the browser to the new latest draw; failure leaves it on draw 12.
    const int shown = c.drawsAfter ? draws : 12;
    EXPECT_EQ(state.DrawCount.Num(), draws);
    EXPECT_EQ(window.findChild<QScrollBar*>("HScroll1")->maximum(), draws);
    EXPECT_EQ(window.findChild<QScrollBar*>("HScroll1")->value(), shown);
    EXPECT_EQ(window.findChild<QLineEdit*>("TextBOX1")->text(), QString::number(shown));
    EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(),
              QStringLiteral(" ESTRAZIONE DEL  ") + QString::fromStdString(DateFor(shown)));
  }
}

// Without a server, AGGIORNA takes the official history: a zip served on 127.0.0.1
// brings an archive of its first 7,300 draws to the whole archive, byte for byte.
TEST(UpdateOverHttp, OfficialHistoryWithProgress) {
  const SharedHistory* shared = SharedData();
  if (!shared) GTEST_SKIP() << "no shared data";
  TempDir dir;
  // Each record takes 119 bytes, so this prefix keeps exactly the first 7300 draws of the shared
  // archive.
  WriteFile(dir.path() / "dati" / "estraz05", shared->archive.substr(0, 7300 * 119));
  TestHttpServer server;
  const std::string zip = MakeZip({{"storico.txt", shared->history}});
  server.Route("/storico.zip", {200, QByteArray(zip.data(), static_cast<qsizetype>(zip.size()))});

  ProgramState state;
  state.ProgramFolder = dir.path();
  FakeDialogs dialogs;
  dialogs.answerYes = true;
  FakePageOpener pages;
  NetworkDownloader downloader(5s);
  Services services{dialogs, pages, downloader};
  // With no server set, AGGIORNA fetches from historyUrls instead.
  Settings settings{"", "https://home.example/", "https://dona.example/", "", {}};
  settings.historyUrls = {server.Url("/storico.zip").toStdString()};
  MainWindow window(state, services, settings);
  window.StartUp();
  window.UpdateArchive();

  ASSERT_EQ(dialogs.calls.size(), 2u);
  // 7365 held after the update minus the 7300 written gives the 65 new draws.
  EXPECT_EQ(dialogs.calls[1].text, "Aggiornato: 65 nuove estrazioni, l'ultima è la n. 7365 del 21 ago 2026");
  EXPECT_EQ(ReadFile(dir.path() / "dati" / "estraz05"), shared->archive);
  EXPECT_EQ(state.DrawCount.Num(), 7365);
  EXPECT_EQ(window.findChild<QScrollBar*>("HScroll1")->value(), 7365);
  ASSERT_FALSE(dialogs.progress.reports.empty());
  // The second value of a progress report is the total; the last one must equal the full size of
  // the served zip.
  EXPECT_EQ(dialogs.progress.reports.back().second, static_cast<std::int64_t>(zip.size()));
  EXPECT_FALSE(dialogs.progress.open);
}

}  // namespace
