// The transfer alone: what Fetch takes as a whole body and what it refuses, against
// the test HTTP server on 127.0.0.1.
#include "update/network_downloader.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <chrono>

#include "test_http_server.hpp"
#include "test_support.hpp"

using namespace sortilux;
using namespace sortilux::testing;
using namespace std::chrono_literals;

namespace {

std::string Archive(int draws) {
  std::string all;
  for (int i = 1; i <= draws; ++i) all += MakeRecord(DateFor(i), PlainDraw(i));
  return all;
}

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

constexpr std::size_t kCap = std::size_t{1} << 20;

TEST(Fetch, TakesOnlyABodyKnownToBeWhole) {
  const std::string body = Archive(40);
  using E = CannedResponse::Ending;
  const QByteArray atTheCap(kCap, '0');
  struct Case {
    const char* name;
    CannedResponse response;
    bool ok;
    const char* why = "";  // expected at the start of the error
    std::string whole = {};  // the body handed over, when not the archive
  } cases[] = {
      {"announced length", {200, Bytes(body)}, true},
      {"chunked, last chunk sent", {200, Bytes(body), {}, E::Chunked}, true},
      {"redirect on the same scheme", {302, {}, "/whole"}, true},
      {"no length, whole, then closed", {200, Bytes(body), {}, E::NoLength}, false, "il server non ha indicato"},
      {"no length, cut at a record boundary",
       {200, Bytes(body.substr(0, 20 * 119)), {}, E::NoLengthCut},
       false,
       "il server non ha indicato"},
      {"cut short of its length", {200, Bytes(body), {}, E::CutMidBody}, false, "errore di rete"},
      {"stalls", {200, Bytes(body), {}, E::StallMidBody}, false, "nessun dato ricevuto per 1 s"},
      {"no answer", {200, Bytes(body), {}, E::NoAnswer}, false, "nessun dato ricevuto"},
      {"not found", {404, "<html>404</html>"}, false, "il server ha risposto 404"},
      {"server error with an archive body", {500, Bytes(body)}, false, "il server ha risposto 500"},
      {"redirect without a location, archive body", {302, Bytes(body)}, false, "il server ha risposto 302"},
      {"redirect loop", {302, {}, "/loop"}, false, "troppi reindirizzamenti"},
      {"redirect to a file address", {302, {}, "file:///etc/hostname"}, false},
      {"exactly the size cap", {200, atTheCap}, true, "", atTheCap.toStdString()},
      {"exactly the size cap, in chunks", {200, atTheCap, {}, E::Chunked}, true, "", atTheCap.toStdString()},
      {"above the size cap", {200, QByteArray(kCap + 1, '0')}, false, "il file scaricato supera"},
      {"chunks ended properly, short of the announced length",
       {200, Bytes(body), {}, E::ChunkedShort},
       false,
       "il file scaricato è incompleto"},
      {"endless", {200, Bytes(Archive(20)), {}, E::Endless}, false, "il file scaricato supera"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestHttpServer server;
    server.Route("/whole", {200, Bytes(body)});
    server.Route("/loop", {302, {}, "/loop"});
    server.Route("/file", c.response);
    NetworkDownloader downloader(1s);  // short, so the stalled cases end soon
    const Download d = downloader.Fetch(server.Url("/file").toStdString(), kCap, {});
    EXPECT_EQ(d.ok(), c.ok) << d.error;
    EXPECT_FALSE(d.cancelled);
    const std::string whole = c.whole.empty() ? body : c.whole;
    EXPECT_EQ(d.bytes, c.ok ? whole : std::string()) << "only a whole body is handed over";
    EXPECT_TRUE(d.error.starts_with(c.why)) << d.error;
    EXPECT_EQ(d.endUnconfirmed, c.response.ending == E::Chunked);
  }
}

// Qt may take a chunked body cut before its last chunk as whole: such a body is never
// handed over as confirmed.
TEST(Fetch, AChunkedEndIsNeverTakenAsConfirmed) {
  TestHttpServer server;
  server.Route("/cut", {200, Bytes(Archive(40)), {}, CannedResponse::Ending::ChunkedCut});
  NetworkDownloader downloader(2s);
  for (int i = 0; i < 5; ++i) {
    const Download d = downloader.Fetch(server.Url("/cut").toStdString(), kCap, {});
    EXPECT_TRUE(!d.ok() || d.endUnconfirmed) << d.error;
  }
}

TEST(Fetch, RefusesAddressesAndUnreachableServers) {
  QTcpServer probe;  // a port that was free a moment ago and has no listener now
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const std::string url = "http://127.0.0.1:" + std::to_string(probe.serverPort()) + "/lotto/estraz05";
  probe.close();
  NetworkDownloader downloader(2s);
  EXPECT_TRUE(downloader.Fetch(url, kCap, {}).error.starts_with("errore di rete"));
  for (const char* bad : {"file:///etc/passwd", "ftp://127.0.0.1/estraz05", "non un indirizzo", ""}) {
    const Download d = downloader.Fetch(bad, kCap, {});
    EXPECT_TRUE(d.error.starts_with("indirizzo non valido")) << bad << ": " << d.error;
  }
}

TEST(Fetch, HttpsWorksAndNeverFallsBackToHttp) {
  if (!TrustTestCertificate()) GTEST_SKIP() << "Qt has no TLS backend here";
  const std::string body = Archive(6);
  TestHttpServer plain;
  TestHttpServer secure(/*tls=*/true);
  plain.Route("/larger", {200, Bytes(body)});
  plain.Route("/to-https", {301, {}, secure.Url("/larger").toLatin1()});
  secure.Route("/larger", {200, Bytes(body)});
  secure.Route("/to-http", {302, {}, plain.Url("/larger").toLatin1()});
  NetworkDownloader downloader(5s);

  // https -> http: refused, and the plain server is never asked.
  EXPECT_EQ(downloader.Fetch(secure.Url("/to-http").toStdString(), kCap, {}).error,
            "reindirizzamento da https a http rifiutato");
  EXPECT_TRUE(plain.requests.isEmpty());

  // http -> https: followed.
  const Download d = downloader.Fetch(plain.Url("/to-https").toStdString(), kCap, {});
  EXPECT_TRUE(d.ok()) << d.error;
  EXPECT_EQ(d.bytes, body);
  EXPECT_EQ(secure.requests, (QStringList{"/to-http", "/larger"}));
}

TEST(Fetch, ProgressSeesTheBytesAndCanCancel) {
  const std::string body = Archive(400);
  TestHttpServer server;
  server.Route("/file", {200, Bytes(body)});
  server.Route("/stall", {200, Bytes(body), {}, CannedResponse::Ending::StallMidBody});
  NetworkDownloader downloader(10s);

  std::vector<std::pair<std::int64_t, std::int64_t>> seen;
  const Download whole = downloader.Fetch(server.Url("/file").toStdString(), kCap, [&](std::int64_t r, std::int64_t t) {
    seen.emplace_back(r, t);
    return true;
  });
  ASSERT_TRUE(whole.ok()) << whole.error;
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().second, static_cast<std::int64_t>(body.size()));
  EXPECT_LE(seen.back().first, static_cast<std::int64_t>(body.size()));

  // Cancel while nothing arrives: the transfer ends at once, long before the stall timeout.
  int calls = 0;
  const Download cancelled = downloader.Fetch(server.Url("/stall").toStdString(), kCap,
                                              [&](std::int64_t, std::int64_t) { return ++calls < 3; });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(cancelled.ok());
  EXPECT_TRUE(cancelled.bytes.empty());
}

// Qt complains on standard error when a reply that has failed is stopped again.
QStringList* qtWarnings = nullptr;
void CollectWarnings(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (qtWarnings) qtWarnings->append(text);
}

TEST(Fetch, AFailedAnswerIsNotStoppedASecondTime) {
  TestHttpServer server;
  server.Route("/404", {404, QByteArray(64 * 1024, 'x')});
  server.Route("/500", {500, Bytes(Archive(200))});
  QStringList warnings;
  qtWarnings = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
  NetworkDownloader downloader(5s);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(downloader.Fetch(server.Url(i % 2 ? "/404" : "/500").toStdString(), kCap, {}).error,
              i % 2 ? "il server ha risposto 404" : "il server ha risposto 500");
  }
  qInstallMessageHandler(previous);
  qtWarnings = nullptr;
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  // No widgets: the downloader must work under a plain QCoreApplication.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
