// The archive download over HTTP or HTTPS, with Qt Network (no widgets needed: a
// QCoreApplication is enough, so the command-line tool uses it too).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/services.hpp"

namespace sortilux {

// Fetches an archive and replaces the local file with it, safely:
// - the body streams into a temporary file beside the target;
// - the target is replaced (atomically, by rename) only after a complete transfer
//   with a 2xx status whose body is a valid archive (IsValidArchive);
// - on any failure the old file stays exactly as it was and no temporary file is
//   left behind;
// - the transfer is abandoned after a time without progress (60 s by default);
// - redirects are followed only to the same or a safer scheme (https -> http is
//   refused); only http and https addresses are fetched.
// DownloadFile returns only when the transfer has ended. Meanwhile it runs a local
// event loop that excludes user input: windows take no clicks or keys, timers and
// repaints go on. A QCoreApplication must exist.
class NetworkDownloader : public Downloader {
 public:
  explicit NetworkDownloader(std::chrono::milliseconds stallTimeout = std::chrono::seconds(60),
                             std::int64_t maxBytes = std::int64_t{64} * 1024 * 1024);

  bool DownloadFile(const std::string& url, const std::string& localFile) override;

  // Why the last DownloadFile failed, as a short Italian phrase; empty after a success.
  const std::string& LastError() const { return lastError_; }

 private:
  std::chrono::milliseconds stallTimeout_;
  std::int64_t maxBytes_;
  std::string lastError_;
};

}  // namespace sortilux
