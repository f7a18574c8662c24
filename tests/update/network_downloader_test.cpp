#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <chrono>
#include <filesystem>

#include "test_http_server.hpp"
#include "test_support.hpp"
#include "update/network_downloader.hpp"

using namespace sortilux;
using namespace sortilux::testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::string Archive(int draws) {
  std::string all;
  for (int i = 1; i <= draws; ++i) all += MakeRecord(DateFor(i), PlainDraw(i));
  return all;
}

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// The names in a folder: after any download only the archive itself may be there.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

class Download : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = dir.path() / "dati";
    target = folder / "estraz05";
    WriteFile(target, oldArchive);
  }
  TempDir dir;
  fs::path folder;
  fs::path target;
  const std::string oldArchive = Archive(3);
};

TEST_F(Download, ReplacesOnlyAfterCompleteValidTransfer) {
  const std::string larger = Archive(5);
  std::string badField = larger;
  badField[9 + 2 * 7] = 'x';  // one number field of the first record: "x" + digit
  std::string blankAndDigit = larger;
  blankAndDigit[9] = ' ';  // " 7": neither two digits nor two blanks
  using E = CannedResponse::Ending;
  struct Case {
    const char* name;
    CannedResponse response;
    bool ok;
    std::string afterwards;
    const char* why = "";  // expected at the start of LastError, when given
  } cases[] = {
      {"larger archive", {200, Bytes(larger)}, true, larger},
      {"same archive", {200, Bytes(oldArchive)}, true, oldArchive},
      {"redirect on the same scheme", {302, {}, "/larger"}, true, larger},
      {"redirect to a file address", {302, {}, "file:///etc/hostname"}, false, oldArchive},
      {"redirect without a location, archive body",
       {302, Bytes(larger)},
       false,
       oldArchive,
       "il server ha risposto 302"},
      {"not found", {404, "<html>404</html>"}, false, oldArchive},
      {"server error with an archive body", {500, Bytes(larger)}, false, oldArchive},
      {"web page", {200, "<!DOCTYPE html><html><body>Manutenzione</body></html>"}, false, oldArchive},
      {"empty body", {200, {}}, false, oldArchive},
      {"partial last record", {200, Bytes(larger.substr(0, 4 * 119 + 60))}, false, oldArchive},
      {"letter in a number field", {200, Bytes(badField)}, false, oldArchive},
      {"blank and digit in a field", {200, Bytes(blankAndDigit)}, false, oldArchive},
      {"connection cut mid-body", {200, Bytes(larger), {}, E::CutMidBody}, false, oldArchive},
      {"transfer stalls mid-body", {200, Bytes(larger), {}, E::StallMidBody}, false, oldArchive},
      {"no answer at all", {200, Bytes(larger), {}, E::NoAnswer}, false, oldArchive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(target, oldArchive);
    TestHttpServer server;
    server.Route("/larger", {200, Bytes(larger)});
    server.Route("/lotto/estraz05", c.response);
    NetworkDownloader downloader(1s);  // short, so the stalled cases end soon
    const bool ok = downloader.DownloadFile(server.Url("/lotto/estraz05").toStdString(), target.string());
    EXPECT_EQ(ok, c.ok) << downloader.LastError();
    EXPECT_EQ(downloader.LastError().empty(), c.ok);
    EXPECT_TRUE(downloader.LastError().starts_with(c.why)) << downloader.LastError();
    EXPECT_EQ(ReadFile(target), c.afterwards);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"estraz05"});
  }
}

TEST_F(Download, FailsCleanlyWithoutServerOrFolder) {
  QTcpServer probe;  // a port that was free a moment ago and has no listener now
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const std::string url = "http://127.0.0.1:" + std::to_string(probe.serverPort()) + "/lotto/estraz05";
  probe.close();

  NetworkDownloader downloader(2s);
  EXPECT_FALSE(downloader.DownloadFile(url, target.string()));
  EXPECT_FALSE(downloader.LastError().empty());
  EXPECT_EQ(ReadFile(target), oldArchive);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"estraz05"});

  // A folder that does not exist: nothing is fetched, nothing is created.
  TestHttpServer server;
  server.Route("/lotto/estraz05", {200, Bytes(Archive(4))});
  const fs::path elsewhere = dir.path() / "manca" / "estraz05";
  EXPECT_FALSE(downloader.DownloadFile(server.Url("/lotto/estraz05").toStdString(), elsewhere.string()));
  EXPECT_FALSE(fs::exists(elsewhere.parent_path()));

  // Addresses other than http and https are refused before any transfer.
  for (const char* bad : {"file:///etc/passwd", "ftp://127.0.0.1/estraz05", "non un indirizzo", ""}) {
    EXPECT_FALSE(downloader.DownloadFile(bad, target.string())) << bad;
  }
  EXPECT_EQ(ReadFile(target), oldArchive);
}

TEST_F(Download, CreatesMissingArchiveInExistingFolder) {
  fs::remove(target);
  TestHttpServer server;
  const std::string fresh = Archive(2);
  server.Route("/lotto/estraz05", {200, Bytes(fresh)});
  NetworkDownloader downloader(2s);
  EXPECT_TRUE(downloader.DownloadFile(server.Url("/lotto/estraz05").toStdString(), target.string()));
  EXPECT_EQ(ReadFile(target), fresh);
}

TEST_F(Download, HttpsWorksAndNeverFallsBackToHttp) {
  if (!TrustTestCertificate()) GTEST_SKIP() << "Qt has no TLS backend here";
  const std::string larger = Archive(6);
  TestHttpServer plain;
  TestHttpServer secure(/*tls=*/true);
  plain.Route("/larger", {200, Bytes(larger)});
  plain.Route("/to-https", {301, {}, secure.Url("/larger").toLatin1()});
  secure.Route("/larger", {200, Bytes(larger)});
  secure.Route("/to-http", {302, {}, plain.Url("/larger").toLatin1()});
  NetworkDownloader downloader(5s);

  // https -> http: refused, and the plain server is never asked.
  EXPECT_FALSE(downloader.DownloadFile(secure.Url("/to-http").toStdString(), target.string()));
  EXPECT_TRUE(plain.requests.isEmpty());
  EXPECT_EQ(ReadFile(target), oldArchive);

  // http -> https: followed.
  EXPECT_TRUE(downloader.DownloadFile(plain.Url("/to-https").toStdString(), target.string())) << downloader.LastError();
  EXPECT_EQ(ReadFile(target), larger);
  EXPECT_EQ(secure.requests, (QStringList{"/to-http", "/larger"}));
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"estraz05"});
}

TEST_F(Download, RefusesABodyAboveTheSizeLimit) {
  TestHttpServer server;
  server.Route("/lotto/estraz05", {200, Bytes(Archive(5))});
  NetworkDownloader downloader(2s, /*maxBytes=*/4 * 119);
  EXPECT_FALSE(downloader.DownloadFile(server.Url("/lotto/estraz05").toStdString(), target.string()));
  EXPECT_EQ(ReadFile(target), oldArchive);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"estraz05"});
}

TEST_F(Download, KeepsThePermissionsOfTheArchive) {
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  TestHttpServer server;
  server.Route("/lotto/estraz05", {200, Bytes(Archive(4))});
  NetworkDownloader downloader(2s);
  ASSERT_TRUE(downloader.DownloadFile(server.Url("/lotto/estraz05").toStdString(), target.string()));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace

int main(int argc, char** argv) {
  // No widgets: the downloader must work under a plain QCoreApplication.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
