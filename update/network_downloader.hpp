// The download over HTTP or HTTPS, with Qt Network (no widgets needed: a
// QCoreApplication is enough, so the command-line tool uses it too).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/services.hpp"

namespace sortilux {

// Fetches a file into memory, and takes it only when it surely arrived whole:
// - the status is 2xx, and the body reached the length the server announced (or came
//   over HTTP/2, whose frames end a body explicitly); a body without a length that
//   just stops when the connection closes may have been cut anywhere and is refused;
//   a chunked body is handed over with endUnconfirmed set, since Qt does not tell a
//   body cut before its last chunk from a whole one;
// - the body never grows past maxBytes, and Qt's own read buffer is bounded, so an
//   endless body costs at most maxBytes plus a small buffer;
// - the transfer is abandoned after a time without progress (60 s by default);
// - redirects are followed only to the same or a safer scheme (https -> http is
//   refused), at most 10 of them; only http and https addresses are fetched.
// Fetch returns only when the transfer has ended. Meanwhile it runs a local event
// loop: without a progress callback it excludes user input (windows take no clicks or
// keys, timers and repaints go on); with one, input goes on too, for the Cancel button
// of a modal progress box. A QCoreApplication must exist.
class NetworkDownloader : public Downloader {
 public:
  explicit NetworkDownloader(std::chrono::milliseconds stallTimeout = std::chrono::seconds(60));

  Download Fetch(const std::string& url, std::size_t maxBytes, const TransferProgress& progress) override;

  // The most Qt keeps in the reply's buffer before the body is taken from it.
  static constexpr std::int64_t kReadBufferBytes = std::int64_t{256} * 1024;

 private:
  std::chrono::milliseconds stallTimeout_;
};

}  // namespace sortilux
