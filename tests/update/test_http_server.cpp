#include "test_http_server.hpp"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

namespace sortilux::testing {

namespace {

// Self-signed, for the IP address 127.0.0.1, valid 2000-2099; made for these tests only.
constexpr char kCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBTzCB9qADAgECAhQXGa60DikSkVV8M/RXon5tiXYQ9TAKBggqhkjOPQQDAjAU
MRIwEAYDVQQDDAkxMjcuMC4wLjEwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEyMzEw
MDAwMDBaMBQxEjAQBgNVBAMMCTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49
AwEHA0IABLXwPRwvU6px6EhlHGxHA2gQ6GejHKQNcZDysknBj48Kjmt+eJEWAUPP
Dp+rTRDi2sVt8BQ0AL9SH1lJytJHE2KjJDAiMA8GA1UdEQQIMAaHBH8AAAEwDwYD
VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiEAmhWNYapGk0SEskX1f0Fd
pRqstkWdg2YmlXkR/r/C1tYCIAO0/HLggRZ4M0VOQ3mwaQ1k16iAxXksmNlBXn2m
gUUS
-----END CERTIFICATE-----
)";

constexpr char kPrivateKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgZVTY5SDSQzt3nSh9
9LOHb9/HLm2OHzXACyh/4mLXHJmhRANCAAS18D0cL1OqcehIZRxsRwNoEOhnoxyk
DXGQ8rJJwY+PCo5rfniRFgFDzw6fq00Q4trFbfAUNAC/Uh9ZScrSRxNi
-----END PRIVATE KEY-----
)";

QByteArray Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

bool TrustTestCertificate() {
  if (!QSslSocket::supportsSsl()) return false;
  QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
  conf.addCaCertificate(QSslCertificate(QByteArray(kCertificate), QSsl::Pem));
  QSslConfiguration::setDefaultConfiguration(conf);
  return true;
}

TestHttpServer::TestHttpServer(bool tls) : tls_(tls) {
  if (tls) {
    auto ssl = std::make_unique<QSslServer>();
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(QSslCertificate(QByteArray(kCertificate), QSsl::Pem));
    conf.setPrivateKey(QSslKey(QByteArray(kPrivateKey), QSsl::Ec, QSsl::Pem));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    ssl->setSslConfiguration(conf);
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<QTcpServer>();
  }
  // A TLS connection becomes pending only after its handshake.
  QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
    while (QTcpSocket* socket = server_->nextPendingConnection()) Serve(socket);
  });
  server_->listen(QHostAddress::LocalHost, 0);
}

TestHttpServer::~TestHttpServer() = default;

quint16 TestHttpServer::Port() const { return server_->serverPort(); }

QString TestHttpServer::Url(const char* path) const {
  return QStringLiteral("%1://127.0.0.1:%2%3")
      .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
      .arg(Port())
      .arg(QString::fromLatin1(path));
}

void TestHttpServer::Serve(QTcpSocket* socket) {
  auto* request = new QByteArray;
  QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
    request->append(socket->readAll());
    if (!request->contains("\r\n\r\n")) return;
    const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
    const QByteArray path = words.size() >= 2 ? words[1] : QByteArray("/");
    request->clear();
    Answer(socket, path);
  });
}

void TestHttpServer::Answer(QTcpSocket* socket, const QByteArray& path) {
  requests << QString::fromLatin1(path);
  CannedResponse r = routes_.value(path, CannedResponse(404, "<html>non trovato</html>"));
  if (r.ending == CannedResponse::Ending::NoAnswer) return;
  QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " " + Reason(r.status) + "\r\n";
  head += "Content-Type: application/octet-stream\r\n";
  using E = CannedResponse::Ending;
  const bool chunked =
      r.ending == E::Chunked || r.ending == E::ChunkedCut || r.ending == E::ChunkedShort || r.ending == E::Endless;
  const bool noLength = r.ending == E::NoLength || r.ending == E::NoLengthCut;
  if (chunked) head += "Transfer-Encoding: chunked\r\n";
  if ((!chunked && !noLength) || r.ending == E::ChunkedShort) {
    head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
  }
  if (!r.location.isEmpty()) head += "Location: " + r.location + "\r\n";
  head += "Connection: close\r\n\r\n";
  socket->write(head);
  WriteBody(socket, r);
}

namespace {

QByteArray Chunk(const QByteArray& data) { return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n"; }

}  // namespace

void TestHttpServer::WriteBody(QTcpSocket* socket, const CannedResponse& r) {
  const QByteArray half = r.body.left(r.body.size() / 2);
  const auto cut = [socket] {
    socket->flush();
    socket->waitForBytesWritten(1000);
    socket->abort();
  };
  switch (r.ending) {
    case CannedResponse::Ending::Complete:
    case CannedResponse::Ending::NoLength:
      socket->write(r.body);
      socket->disconnectFromHost();  // after the buffered bytes are written
      break;
    case CannedResponse::Ending::CutMidBody:
    case CannedResponse::Ending::NoLengthCut:
      socket->write(half);
      cut();
      break;
    case CannedResponse::Ending::StallMidBody:
      socket->write(half);
      socket->flush();
      break;
    case CannedResponse::Ending::NoAnswer:
      break;
    case CannedResponse::Ending::Chunked:
      socket->write(Chunk(half) + Chunk(r.body.mid(half.size())) + "0\r\n\r\n");
      socket->disconnectFromHost();
      break;
    case CannedResponse::Ending::ChunkedCut:
      socket->write(Chunk(half));
      cut();
      break;
    case CannedResponse::Ending::ChunkedShort:
      socket->write(Chunk(half) + "0\r\n\r\n");
      socket->disconnectFromHost();
      break;
    case CannedResponse::Ending::Endless: {
      // Keeps about a megabyte queued, refilled as the client reads it.
      const QByteArray chunk = Chunk(r.body.isEmpty() ? QByteArray(4096, 'x') : r.body);
      const auto refill = [socket, chunk] {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < (1 << 20)) {
          socket->write(chunk);
        }
      };
      QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
      refill();
      break;
    }
  }
}

}  // namespace sortilux::testing
