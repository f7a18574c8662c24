// Peak memory of a download whose body never ends: the transfer must stop at the
// update's size cap with a bounded read buffer. Reported as counters (MB), never
// asserted: run build/bin/update_bench.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "storage/archive_update.hpp"
#include "update/network_downloader.hpp"

namespace {

// ru_maxrss is the highest resident set the process has reached so far, so reading it once after
// the loop covers the whole download; dividing by 1024 turns it into MB.
double PeakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Answers every request with a chunked body that never ends, or one without a length.
class EndlessServer {
 public:
  // Each accepted socket deletes itself on disconnect. Nothing is sent until a read holds the
  // blank line that ends the request head. A chunked body is then an endless run of 64 KiB chunks,
  // each a hex size line, the data and CRLF, with no closing zero chunk. The other body declares
  // 10^12 bytes, far beyond any cap.
  explicit EndlessServer(bool chunked) {
    QObject::connect(&server_, &QTcpServer::newConnection, [this, chunked] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, chunked] {
          if (!socket->readAll().contains("\r\n\r\n")) return;
          socket->write(chunked ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                : "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n");
          const QByteArray piece(64 * 1024, '7');
          const QByteArray data = chunked ? QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n" : piece;
          // Keeps at most about 1 MiB (1 << 20) queued on the socket and tops it up on every
          // bytesWritten. The stream never runs dry while the client reads, and the server's own
          // memory stays bounded.
          auto refill = [socket, data] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < (1 << 20)) {
              socket->write(data);
            }
          };
          QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
          refill();
        });
      }
    });
    // Port 0 lets the system pick a free port; Url reads it back.
    server_.listen(QHostAddress::LocalHost, 0);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/storico.zip"; }

 private:
  QTcpServer server_;
};

void EndlessBody(benchmark::State& state) {
  // Arg 0 runs the body with a declared length, Arg 1 the chunked body.
  const bool chunked = state.range(0) == 1;
  EndlessServer server(chunked);
  sortilux::NetworkDownloader downloader;
  std::size_t received = 0;
  for (auto _ : state) {
    const sortilux::Download d =
        downloader.Fetch(server.Url(), sortilux::kMaxUpdateDownloadBytes, [&received](std::int64_t r, std::int64_t) {
          received = static_cast<std::size_t>(r);
          return true;
        });
    if (d.ok()) state.SkipWithError("an endless body was taken as whole");
  }
  state.counters["peak_rss_MB"] = PeakResidentMB();
  state.counters["cap_MB"] = static_cast<double>(sortilux::kMaxUpdateDownloadBytes) / (1 << 20);
  state.counters["received_MB"] = static_cast<double>(received) / (1 << 20);
}
// One iteration per case, since each download runs until the cap.
BENCHMARK(EndlessBody)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
