// The update decision, and the whole update of an archive file against hostile
// servers and files: after each case the archive's bytes are checked.
#include "storage/archive_update.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "storage/history_source.hpp"
#include "test_http_server.hpp"
#include "test_support.hpp"
#include "update/network_downloader.hpp"
#include "zip_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Concatenates records for draws 1..draws, each of 119 bytes as the offsets in these tests assume.
// shift moves the drawn numbers, so Archive(n, 1) has the same dates but different draws.
std::string Archive(int draws, int shift = 0) {
  std::string all;
  for (int i = 1; i <= draws; ++i) all += MakeRecord(DateFor(i), PlainDraw(i + shift));
  return all;
}

// Passes the size explicitly so every byte of the string is copied, including any zero bytes.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// The held archive with one field of its last record replaced.
std::string WithField(std::string archive, int offset, const char* two) {
  // The offset counts from the start of the last record. The record is a 9-byte date followed by
  // eleven wheels of five two-digit numbers (9 + 110 = 119), so offset 9 is the first number of
  // the first wheel.
  archive.replace(archive.size() - 119 + offset, 2, two);
  return archive;
}

TEST(ArchiveUpdateCheck, FollowsTheRecordLayoutAndNeverLosesDraws) {
  const std::string held = Archive(5);
  const std::string more = Archive(7);
  std::string changed = more;
  // Record 1 (the second held draw) gets a new first number, so it differs from the held archive
  // where the two overlap.
  changed.replace(119 + 9, 2, "90");  // a held draw, corrected
  std::string repeated = more;
  // In record 6, the number at offset 11 is overwritten with the one at offset 9, so one wheel
  // repeats a number.
  repeated.replace(6 * 119 + 11, 2, repeated.substr(6 * 119 + 9, 2));  // a wheel's second number = its first
  std::string undrawnWheel = more;
  // Blanks the last wheel, the bytes 109..118 of record 6, entirely; a wholly blank wheel is
  // accepted, while a half-blank field is refused.
  undrawnWheel.replace(6 * 119 + 109, 10, std::string(10, ' '));
  std::string blankDate = more;
  blankDate.replace(6 * 119, 9, std::string(9, ' '));
  std::string html = "<html><body>Manutenzione</body></html>";
  // Padded to exactly one record length, so only the content, not the size, can reveal that it is
  // not an archive.
  html.resize(119, ' ');
  using V = UpdateVerdict;
  struct Case {
    const char* name;
    std::string bytes;
    bool force;
    V verdict;
    // The empty default makes the starts_with check pass for cases that give no reason.
    const char* reason = "";
  } cases[] = {
      {"more draws", more, false, V::kAccept},
      {"the same archive", held, false, V::kAccept},
      {"a wheel not drawn", undrawnWheel, false, V::kAccept},
      {"fewer draws", Archive(4), false, V::kRefuse, "l'archivio scaricato ha meno estrazioni di quello attuale"},
      {"fewer draws, forced", Archive(4), true, V::kRefuse, "l'archivio scaricato ha meno"},
      {"changes a held draw", changed, false, V::kAskBeforeChanging},
      {"changes a held draw, forced", changed, true, V::kAccept},
      {"00", WithField(more, 9, "00"), false, V::kRefuse, "il file scaricato non è un archivio"},
      {"99", WithField(more, 19, "99"), false, V::kRefuse, "il file scaricato non è un archivio"},
      {"repeated number", repeated, false, V::kRefuse, "il file scaricato non è un archivio"},
      {"half a blank field", WithField(more, 9, " 7"), false, V::kRefuse, "il file scaricato non è un archivio"},
      {"blank date", blankDate, false, V::kRefuse, "il file scaricato non è un archivio"},
      {"page padded to a record", html, false, V::kRefuse, "il file scaricato non è un archivio"},
      {"a partial record", more.substr(0, 6 * 119 + 60), false, V::kRefuse, "il file scaricato non è un archivio"},
      {"empty", "", false, V::kRefuse, "il file scaricato è vuoto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const UpdateCheck check = ArchiveUpdateCheck(c.bytes, held, c.force);
    EXPECT_EQ(check.verdict, c.verdict) << check.reason;
    EXPECT_TRUE(check.reason.starts_with(c.reason)) << check.reason;
  }
  // Identical bytes are accepted and flagged as unchanged.
  EXPECT_TRUE(ArchiveUpdateCheck(held, held, false).unchanged);
  EXPECT_EQ(ArchiveUpdateCheck(more, held, false).draws, 7u);
  // With no held archive, any valid download is accepted.
  EXPECT_EQ(ArchiveUpdateCheck(more, "", false).verdict, V::kAccept);  // no archive yet
}

class UpdateFile : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile(target, held); }
  // Each call builds its own downloader with a 2-second limit. The confirmation hook counts how
  // often the player is asked and returns the given answer; asked is reset per call.
  UpdateOutcome Update(const std::string& url, bool force = false, bool answer = false, bool history = false) {
    NetworkDownloader downloader(2s);
    UpdateHooks hooks{downloader, {}, {}, force};
    asked = 0;
    hooks.confirmChange = [this, answer] {
      ++asked;
      return answer;
    };
    const auto kind = history ? UpdateSource::Kind::kHistory : UpdateSource::Kind::kArchive;
    return UpdateArchiveFile(target, {kind, {url}}, hooks);
  }
  // Lists everything in the temporary folder, so tests can check that no leftover file stays
  // beside the archive.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    return names;
  }
  TempDir dir;
  fs::path target = dir.path() / "estraz05";
  const std::string held = Archive(30);
  int asked = 0;
};

TEST_F(UpdateFile, HostileBodiesNeverChangeTheArchive) {
  const std::string more = Archive(35);
  std::string changed = more;
  // Changes the first number of the first draw, a draw the held archive already has.
  changed.replace(9, 2, "90");
  using E = CannedResponse::Ending;
  using R = UpdateResult;
  struct Case {
    const char* name;
    CannedResponse response;
    bool force;
    bool answer;
    R result;
    std::string after;
    int asked = 0;
  } cases[] = {
      {"more draws, announced length", {200, Bytes(more)}, false, false, R::kUpdated, more},
      {"more draws, chunked: the end is not confirmed",
       {200, Bytes(more), {}, E::Chunked},
       false,
       false,
       R::kFailed,
       held},
      {"cut before the last chunk", {200, Bytes(more), {}, E::ChunkedCut}, false, false, R::kFailed, held},
      {"cut at a record boundary, no length",
       {200, Bytes(more.substr(0, 32 * 119)), {}, E::NoLength},
       false,
       false,
       R::kFailed,
       held},
      {"fewer draws", {200, Bytes(Archive(12))}, false, false, R::kFailed, held},
      {"changed draws, the player says no", {200, Bytes(changed)}, false, false, R::kDeclined, held, 1},
      {"changed draws, the player says yes", {200, Bytes(changed)}, false, true, R::kUpdated, changed, 1},
      {"changed draws, forced", {200, Bytes(changed)}, true, false, R::kUpdated, changed},
      {"00", {200, Bytes(WithField(more, 9, "00"))}, false, false, R::kFailed, held},
      {"repeated number",
       {200, Bytes(WithField(more, 11, more.substr(more.size() - 110, 2).c_str()))},
       false,
       false,
       R::kFailed,
       held},
      {"padded page", {200, QByteArray("<html>").leftJustified(119, ' ')}, false, false, R::kFailed, held},
      {"endless", {200, Bytes(more), {}, E::Endless}, false, false, R::kFailed, held},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case restores the 30-draw archive and uses a new server, so a case cannot see what an
    // earlier one did.
    WriteFile(target, held);
    TestHttpServer server;
    server.Route("/estraz05", c.response);
    const UpdateOutcome outcome = Update(server.Url("/estraz05").toStdString(), c.force, c.answer);
    EXPECT_EQ(outcome.result, c.result) << outcome.message;
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(ReadFile(target), c.after);
    // After every outcome, including failures, the folder holds only the archive.
    EXPECT_EQ(Entries(), std::vector<std::string>{"estraz05"});
  }
}

TEST_F(UpdateFile, ReasonsNameTheAddressesTriedInOrder) {
  TestHttpServer server;
  const std::string more = Archive(31);
  server.Route("/gone", {404, "<html>404</html>"});
  server.Route("/ok", {200, Bytes(more)});
  NetworkDownloader downloader(2s);
  UpdateHooks hooks{downloader, {}, {}, false};
  const std::string gone = server.Url("/gone").toStdString();
  // The same address listed twice is tried twice, and each failure adds "address: reason" to the
  // message, joined by "; " in the order tried.
  const UpdateOutcome failed = UpdateArchiveFile(target, {UpdateSource::Kind::kArchive, {gone, gone}}, hooks);
  EXPECT_EQ(failed.result, UpdateResult::kFailed);
  EXPECT_EQ(failed.message, gone + ": il server ha risposto 404; " + gone + ": il server ha risposto 404");
  const UpdateOutcome ok =
      UpdateArchiveFile(target, {UpdateSource::Kind::kArchive, {gone, server.Url("/ok").toStdString()}}, hooks);
  EXPECT_EQ(ok.result, UpdateResult::kUpdated) << ok.message;
  EXPECT_EQ(ok.draws, 31u);
  EXPECT_EQ(ReadFile(target), more);
}

TEST_F(UpdateFile, KeepsThePermissionsOfTheArchive) {
  // Mode 0640 is set before the update; the replaced file must keep it.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  TestHttpServer server;
  server.Route("/estraz05", {200, Bytes(Archive(32))});
  ASSERT_EQ(Update(server.Url("/estraz05").toStdString()).result, UpdateResult::kUpdated);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(UpdateFile, CancelLeavesTheArchiveAsItWas) {
  FakeDownloader fake;
  fake.payload = Archive(40);
  // Two progress steps out of 4760 bytes, which is 40 records of 119 bytes.
  fake.progressSteps = {{100, 4760}, {2000, 4760}};
  int reports = 0;
  // The hook returns true on the first report and false on the second (++reports < 2), so the
  // download is cancelled part way.
  UpdateHooks hooks{fake, [&reports](std::int64_t, std::int64_t) { return ++reports < 2; }, {}, false};
  const UpdateOutcome outcome = UpdateArchiveFile(target, {UpdateSource::Kind::kArchive, {"http://x/"}}, hooks);
  EXPECT_EQ(outcome.result, UpdateResult::kCancelled);
  EXPECT_EQ(ReadFile(target), held);
}

// What the player is told: how many draws arrived and which is the latest, or that the
// archive was already up to date.
TEST_F(UpdateFile, SaysWhatTheUpdateDid) {
  const auto update = [this](const std::string& payload) {
    FakeDownloader fake;
    fake.payload = payload;
    UpdateHooks hooks{fake, {}, {}, false};
    return UpdateArchiveFile(target, {UpdateSource::Kind::kArchive, {"http://x/"}}, hooks);
  };
  const std::string latest = MakeRecord("28ago2026", PlainDraw(33));
  // The held archive has 30 draws and this payload 33, hence three new draws with draw 33 the
  // latest.
  const UpdateOutcome three = update(Archive(32) + latest);
  ASSERT_EQ(three.result, UpdateResult::kUpdated) << three.message;
  EXPECT_EQ(UpdateSummary(three), "Aggiornato: 3 nuove estrazioni, l'ultima è la n. 33 del 28 ago 2026");
  // The same payload again still gives kUpdated, but the summary says the archive was already up
  // to date.
  const UpdateOutcome same = update(Archive(32) + latest);
  EXPECT_EQ(same.result, UpdateResult::kUpdated);
  EXPECT_EQ(UpdateSummary(same), "L'archivio era già aggiornato");
  const UpdateOutcome one = update(Archive(32) + latest + MakeRecord("30ago2026", PlainDraw(34)));
  EXPECT_EQ(UpdateSummary(one), "Aggiornato: 1 nuova estrazione, l'ultima è la n. 34 del 30 ago 2026");
}

// Only a regular file is read or replaced; nothing is even fetched for anything else.
TEST_F(UpdateFile, RefusesWhatIsNotARegularFile) {
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path toDevice = dir.path() / "dispositivo";
  fs::create_symlink("/dev/null", toDevice);
  const fs::path folder = dir.path() / "cartella";
  fs::create_directory(folder);
  const fs::path dangling = dir.path() / "appeso";
  fs::create_symlink(dir.path() / "manca", dangling);
  // A FIFO, a link to a device, a directory and a dangling link. Forcing is on, so any refusal
  // cannot come from the verdict; the download list must stay empty and the message must name the
  // path.
  for (const fs::path& path : {fifo, toDevice, folder, dangling}) {
    SCOPED_TRACE(path.string());
    FakeDownloader fake;
    fake.payload = Archive(40);
    UpdateHooks hooks{fake, {}, {}, true};
    const UpdateOutcome outcome = UpdateArchiveFile(path, {UpdateSource::Kind::kArchive, {"http://x/"}}, hooks);
    EXPECT_EQ(outcome.result, UpdateResult::kFailed);
    EXPECT_NE(outcome.message.find(path.string()), std::string::npos) << outcome.message;
    EXPECT_TRUE(fake.urls.empty());
  }
  // None of these paths is replaced or followed: the FIFO stays a FIFO, /dev/null a character
  // device, and the dangling link's target is not created.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_FALSE(fs::exists(dir.path() / "manca"));
}

TEST_F(UpdateFile, OfficialHistoryBringsTheArchiveForwardAndRefusesBadZips) {
  const SharedHistory* shared = SharedData();
  // The real history data is optional; without it this test is skipped, not failed.
  if (!shared) GTEST_SKIP() << "no shared data";
  const std::string first7300 = shared->archive.substr(0, 7300 * 119);
  TestHttpServer server;
  server.Route("/storico.zip", {200, Bytes(MakeZip({{"storico.txt", shared->history}}))});
  std::string corrupt = MakeZip({{"storico.txt", shared->history}});
  // Flips bits in one byte in the middle of the zip so its data no longer decodes.
  corrupt[corrupt.size() / 2] ^= 0x55;
  server.Route("/corrupt.zip", {200, Bytes(corrupt)});
  server.Route("/nothing.zip", {200, Bytes(MakeZip({{"leggimi.pdf", "%PDF"}}))});
  // An entry sized one byte past kMaxHistoryTextBytes must be refused.
  server.Route("/bomb.zip", {200, Bytes(MakeZip({{"storico.txt", "", kMaxHistoryTextBytes + 1}}))});
  // A history of a single line gives fewer draws than the 7300 held, so it is refused.
  server.Route("/fewer.zip", {200, Bytes(MakeZip({{"storico.txt", "2020/01/02\tBA\t1\t2\t3\t4\t5\n"}}))});
  for (const char* bad : {"/corrupt.zip", "/nothing.zip", "/bomb.zip", "/fewer.zip"}) {
    SCOPED_TRACE(bad);
    WriteFile(target, first7300);
    // Forced, and with a yes ready, so a refusal can only come from the zip's content.
    const UpdateOutcome outcome = Update(server.Url(bad).toStdString(), true, true, /*history=*/true);
    EXPECT_EQ(outcome.result, UpdateResult::kFailed);
    EXPECT_EQ(ReadFile(target), first7300);
  }
  // A cut zip never expands, so a zip in chunks is taken; the text in chunks is not.
  server.Route("/chunked.zip",
               {200, Bytes(MakeZip({{"storico.txt", shared->history}})), {}, CannedResponse::Ending::Chunked});
  server.Route("/chunked.txt", {200, Bytes(shared->history), {}, CannedResponse::Ending::Chunked});
  // History text sent in chunks is refused like a chunked archive, and the file is left as it was.
  EXPECT_EQ(Update(server.Url("/chunked.txt").toStdString(), false, false, true).result, UpdateResult::kFailed);
  EXPECT_EQ(ReadFile(target), first7300);
  for (const char* good : {"/storico.zip", "/chunked.zip"}) {
    SCOPED_TRACE(good);
    WriteFile(target, first7300);
    const UpdateOutcome ok = Update(server.Url(good).toStdString(), false, false, /*history=*/true);
    EXPECT_EQ(ok.result, UpdateResult::kUpdated) << ok.message;
    // The full history extends the first 7300 draws without changing any of them, so the player is
    // never asked.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ReadFile(target), shared->archive);
  }
}

}  // namespace
