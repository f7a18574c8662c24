// A tiny HTTP/1.1 server on 127.0.0.1 for the download tests, living in the test's
// own thread: the downloader's event loop serves it while a download runs.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace sortilux::testing {

struct CannedResponse {
  enum class Ending {
    Complete,      // the whole body, then the connection closes
    CutMidBody,    // half the announced body, then the connection drops
    StallMidBody,  // half the announced body, then nothing more
    NoAnswer,      // reads the request and never answers
    NoLength,      // no Content-Length, not chunked: the whole body, then the connection closes
    NoLengthCut,   // the same, but only the first half of the body
    Chunked,       // the whole body in chunks, ended by the last chunk
    ChunkedCut,    // half the body in chunks, then the connection closes without the last chunk
    ChunkedShort,  // the whole body's length announced, half the body in chunks, the last chunk
    Endless,       // chunks of the body, over and over, for as long as the client reads
  };
  CannedResponse(int status = 200, QByteArray body = {}, QByteArray location = {}, Ending ending = Ending::Complete)
      : status(status), body(std::move(body)), location(std::move(location)), ending(ending) {}
  int status;
  QByteArray body;
  QByteArray location;  // Location header for redirects
  Ending ending;
};

class TestHttpServer : public QObject {
 public:
  // With tls, a QSslServer answering https with the certificate of TestCertificate().
  explicit TestHttpServer(bool tls = false);
  ~TestHttpServer() override;

  void Route(const QByteArray& path, CannedResponse response) { routes_[path] = std::move(response); }
  quint16 Port() const;
  // "http://127.0.0.1:port" + path (https with tls).
  QString Url(const char* path) const;
  // The paths requested so far, in order.
  QStringList requests;

 private:
  void Serve(QTcpSocket* socket);
  void Answer(QTcpSocket* socket, const QByteArray& path);
  void WriteBody(QTcpSocket* socket, const CannedResponse& r);

  bool tls_;
  std::unique_ptr<QTcpServer> server_;
  QMap<QByteArray, CannedResponse> routes_;
};

// Makes the test server's self-signed certificate trusted by every TLS connection
// of this process (added to the default configuration's CA list). False when the
// Qt build has no TLS backend.
bool TrustTestCertificate();

}  // namespace sortilux::testing
