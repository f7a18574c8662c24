#include "update/network_downloader.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "archive/draw_archive.hpp"

namespace sortilux {

namespace {

// Checks the body record by record while it arrives, so that a page that is not an
// archive is refused at its first bad record and nothing needs to be kept in memory.
class StreamingArchiveCheck {
 public:
  // False as soon as a complete record fails the layout check.
  bool Feed(const QByteArray& chunk) {
    total_ += chunk.size();
    pending_.append(chunk);
    const qsizetype whole = pending_.size() - pending_.size() % kRecordLength;
    if (whole > 0) {
      if (!IsValidArchive(std::string_view(pending_.constData(), static_cast<std::size_t>(whole)))) return false;
      pending_.remove(0, whole);
    }
    return true;
  }
  // True when the whole body was a valid archive: not empty, whole records only.
  bool Complete() const { return total_ > 0 && pending_.isEmpty(); }
  qint64 Total() const { return total_; }

 private:
  QByteArray pending_;
  qint64 total_ = 0;
};

bool IsHttpScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

std::string SecondsText(std::chrono::milliseconds ms) {
  const auto count = ms.count();
  if (count % 1000 == 0) return std::to_string(count / 1000) + " s";
  return std::to_string(count) + " ms";
}

// One download, from the request to the replaced file, in four steps: SetUp checks
// the address and opens the temporary file, Run streams the reply into it, Validate
// says whether what arrived may replace the archive, Commit replaces it.
class ArchiveTransfer {
 public:
  ArchiveTransfer(std::chrono::milliseconds stallTimeout, std::int64_t maxBytes, const std::string& localFile)
      : stallTimeout_(stallTimeout),
        maxBytes_(maxBytes),
        localFile_(localFile),
        out_(QFile::decodeName(localFile.c_str())) {}

  // Why the download cannot start, or empty.
  std::string SetUp(const std::string& url);
  // Runs the transfer until the reply has ended.
  void Run();
  // Why what arrived may not replace the archive, or empty.
  std::string Validate();
  // Replaces the archive with the temporary file; why it failed, or empty.
  std::string Commit();
  // Drops the temporary file, leaving the archive as it was.
  void Cancel() { out_.cancelWriting(); }

 private:
  void Fail(std::string why) {
    if (failure_.empty()) failure_ = std::move(why);  // the first reason found wins
  }
  bool StatusOk() const {
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : 0;
    return code >= 200 && code <= 299;
  }
  std::string StatusText() const {
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toString().toStdString() : std::string("?");
  }
  bool TakeBody();
  void ConnectReply();

  std::chrono::milliseconds stallTimeout_;
  std::int64_t maxBytes_;
  std::string localFile_;
  QUrl source_;
  // QSaveFile writes to a temporary file in the target's folder and renames it over
  // the target on commit; without a commit the temporary file is removed.
  QSaveFile out_;
  QTimer stall_;  // abandons a transfer without progress
  // Declared after the timer, so the reply and its handlers go first.
  std::unique_ptr<QNetworkAccessManager> manager_;  // owns the reply
  QNetworkReply* reply_ = nullptr;
  StreamingArchiveCheck check_;
  bool timedOut_ = false;
  std::string failure_;
};

std::string ArchiveTransfer::SetUp(const std::string& url) {
  if (!QCoreApplication::instance()) return "nessuna applicazione Qt attiva";
  source_ = QUrl(QString::fromStdString(url), QUrl::StrictMode);
  if (!source_.isValid() || !IsHttpScheme(source_) || source_.host().isEmpty()) {
    return "indirizzo non valido: " + url;
  }
  out_.setDirectWriteFallback(false);
  if (!out_.open(QIODevice::WriteOnly)) {
    return "impossibile scrivere accanto a " + localFile_ + ": " + out_.errorString().toStdString();
  }
  return {};
}

void ArchiveTransfer::Run() {
  manager_ = std::make_unique<QNetworkAccessManager>();
  QNetworkRequest request(source_);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(10);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Sortilux"));
  reply_ = manager_->get(request);

  stall_.setSingleShot(true);
  stall_.setInterval(stallTimeout_);
  ConnectReply();

  QEventLoop loop;
  QObject::connect(reply_, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  stall_.start();
  if (!reply_->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  stall_.stop();
}

// The stall timer restarts at every sign of progress and abandons a transfer that
// shows none; each piece of the body goes to the temporary file as it arrives.
void ArchiveTransfer::ConnectReply() {
  QNetworkReply* reply = reply_;
  QObject::connect(&stall_, &QTimer::timeout, reply, [this, reply] {
    timedOut_ = true;
    reply->abort();
  });
  auto restartStall = [this] { stall_.start(); };
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply, restartStall] {
    restartStall();
    // Stop a transfer that cannot succeed (Qt has already ended a failed one).
    if (!TakeBody() && reply->error() == QNetworkReply::NoError) reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, restartStall);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, restartStall);
  // Qt follows a redirect only to http or https, and never from https to http.
  QObject::connect(reply, &QNetworkReply::redirected, reply, restartStall);
}

// Moves what has arrived into the temporary file; false stops the transfer.
bool ArchiveTransfer::TakeBody() {
  if (!failure_.empty()) return false;
  if (!StatusOk()) {
    Fail("il server ha risposto " + StatusText());
    return false;
  }
  const QByteArray chunk = reply_->readAll();
  if (chunk.isEmpty()) return true;
  if (check_.Total() + chunk.size() > maxBytes_) {
    Fail("il file scaricato supera " + std::to_string(maxBytes_) + " byte");
    return false;
  }
  if (!check_.Feed(chunk)) {
    Fail("il file scaricato non è un archivio delle estrazioni");
    return false;
  }
  if (out_.write(chunk) != chunk.size()) {
    Fail("scrittura non riuscita: " + out_.errorString().toStdString());
    return false;
  }
  return true;
}

std::string ArchiveTransfer::Validate() {
  if (!failure_.empty()) return failure_;  // found while the body arrived
  if (timedOut_) return "nessun dato ricevuto per " + SecondsText(stallTimeout_);
  if (reply_->error() == QNetworkReply::InsecureRedirectError) return "reindirizzamento da https a http rifiutato";
  if (reply_->error() != QNetworkReply::NoError) {
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !StatusOk()) return "il server ha risposto " + StatusText();
    return "errore di rete: " + reply_->errorString().toStdString();
  }
  // Qt reports a body cut short of its announced length as an error above; what is
  // left to check is the rest of the body and that it was whole records.
  if (TakeBody() && !check_.Complete()) {
    Fail(check_.Total() == 0 ? "il file scaricato è vuoto" : "il file scaricato non è un archivio delle estrazioni");
  }
  return failure_;
}

std::string ArchiveTransfer::Commit() {
  if (out_.commit()) return {};
  return "impossibile sostituire " + localFile_ + ": " + out_.errorString().toStdString();
}

}  // namespace

NetworkDownloader::NetworkDownloader(std::chrono::milliseconds stallTimeout, std::int64_t maxBytes)
    : stallTimeout_(stallTimeout), maxBytes_(maxBytes) {}

bool NetworkDownloader::DownloadFile(const std::string& url, const std::string& localFile) {
  ArchiveTransfer transfer(stallTimeout_, maxBytes_, localFile);
  lastError_ = transfer.SetUp(url);
  if (!lastError_.empty()) return false;
  transfer.Run();
  lastError_ = transfer.Validate();
  if (!lastError_.empty()) {
    transfer.Cancel();
    return false;
  }
  lastError_ = transfer.Commit();
  return lastError_.empty();
}

}  // namespace sortilux
