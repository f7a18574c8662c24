#include "update/network_downloader.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <memory>

namespace sortilux {

namespace {

bool IsHttpScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

std::string SecondsText(std::chrono::milliseconds ms) {
  const auto count = ms.count();
  if (count % 1000 == 0) return std::to_string(count / 1000) + " s";
  return std::to_string(count) + " ms";
}

// The body as it arrives, in pieces: joined once the transfer is known to be whole,
// so that growing it never holds two copies of a large body at once.
class Body {
 public:
  void Add(const QByteArray& piece) {
    pieces_.emplace_back(piece.constData(), static_cast<std::size_t>(piece.size()));
    size_ += static_cast<std::size_t>(piece.size());
  }
  std::size_t Size() const { return size_; }
  std::string Join() {
    std::string all;
    all.reserve(size_);
    while (!pieces_.empty()) {
      all += pieces_.front();
      pieces_.pop_front();
    }
    size_ = 0;
    return all;
  }

 private:
  std::deque<std::string> pieces_;
  std::size_t size_ = 0;
};

// One transfer, from the request to the checked body: SetUp checks the address, Run
// takes the body while it arrives, Finish says whether it arrived whole.
class Transfer {
 public:
  Transfer(std::chrono::milliseconds stallTimeout, std::size_t maxBytes, const TransferProgress& progress)
      : stallTimeout_(stallTimeout), maxBytes_(maxBytes), progress_(progress) {}

  // Why the transfer cannot start, or empty.
  std::string SetUp(const std::string& url);
  void Run();
  Download Finish();

 private:
  void Fail(std::string why) {
    if (failure_.empty()) failure_ = std::move(why);  // the first reason found wins
  }
  // Stops the transfer, unless Qt has already ended it: a reply that failed on its
  // own must not be made to fail a second time.
  void Stop() {
    if (!reply_->isFinished() && reply_->error() == QNetworkReply::NoError) reply_->abort();
  }
  int Status() const {
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
  }
  bool StatusOk() const { return Status() >= 200 && Status() <= 299; }
  std::int64_t AnnouncedLength() const {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    bool ok = false;
    const qlonglong value = length.toLongLong(&ok);
    return length.isValid() && ok ? value : -1;
  }
  enum class Ending { kConfirmed, kChunked, kShort, kNone };
  Ending EndOfBody() const;
  void TakeBody();
  void ReportProgress();
  void ConnectReply();

  std::chrono::milliseconds stallTimeout_;
  std::size_t maxBytes_;
  const TransferProgress& progress_;
  QUrl source_;
  QTimer stall_;  // abandons a transfer without progress
  QTimer poll_;   // asks the progress callback now and then, even while nothing arrives
  // Declared after the timers, so the reply and its handlers go first.
  std::unique_ptr<QNetworkAccessManager> manager_;  // owns the reply
  QNetworkReply* reply_ = nullptr;
  Body body_;
  std::size_t ignored_ = 0;  // bytes of an answer that is not the file (an error page)
  bool timedOut_ = false;
  bool cancelled_ = false;
  std::string failure_;
};

std::string Transfer::SetUp(const std::string& url) {
  if (!QCoreApplication::instance()) return "nessuna applicazione Qt attiva";
  source_ = QUrl(QString::fromStdString(url), QUrl::StrictMode);
  if (!source_.isValid() || !IsHttpScheme(source_) || source_.host().isEmpty()) {
    return "indirizzo non valido: " + url;
  }
  return {};
}

void Transfer::Run() {
  manager_ = std::make_unique<QNetworkAccessManager>();
  QNetworkRequest request(source_);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(10);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Sortilux"));
  // The body exactly as stored: a compressed transfer would lose its announced length.
  request.setRawHeader("Accept-Encoding", "identity");
  reply_ = manager_->get(request);
  reply_->setReadBufferSize(NetworkDownloader::kReadBufferBytes);

  stall_.setSingleShot(true);
  stall_.setInterval(stallTimeout_);
  poll_.setInterval(100);
  ConnectReply();

  QEventLoop loop;
  QObject::connect(reply_, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  stall_.start();
  if (progress_) poll_.start();
  const auto flags = progress_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
  if (!reply_->isFinished()) loop.exec(flags);
  stall_.stop();
  poll_.stop();
}

// The stall timer restarts at every sign of progress and abandons a transfer that
// shows none; each piece of the body is taken as it arrives.
void Transfer::ConnectReply() {
  QObject::connect(&stall_, &QTimer::timeout, reply_, [this] {
    timedOut_ = true;
    Stop();
  });
  QObject::connect(&poll_, &QTimer::timeout, reply_, [this] { ReportProgress(); });
  auto restartStall = [this] { stall_.start(); };
  QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this, restartStall] {
    restartStall();
    TakeBody();
    if (!failure_.empty()) Stop();
    ReportProgress();
  });
  QObject::connect(reply_, &QNetworkReply::downloadProgress, reply_, restartStall);
  QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_, [this, restartStall] {
    restartStall();
    // A length announced beyond the cap ends the transfer before its body.
    if (StatusOk() && AnnouncedLength() > static_cast<std::int64_t>(maxBytes_)) {
      Fail("il file scaricato supera " + std::to_string(maxBytes_) + " byte");
      Stop();
    }
  });
  // Qt follows a redirect only to http or https, and never from https to http.
  QObject::connect(reply_, &QNetworkReply::redirected, reply_, restartStall);
}

void Transfer::ReportProgress() {
  if (!progress_ || cancelled_ || reply_->isFinished()) return;
  if (!progress_(static_cast<std::int64_t>(body_.Size()), StatusOk() ? AnnouncedLength() : -1)) {
    cancelled_ = true;
    Stop();
  }
}

// Takes what has arrived. The body of an answer that is not a 2xx is read and
// dropped: Qt reports that answer as an error when it ends.
void Transfer::TakeBody() {
  if (!reply_->isOpen()) return;  // stopped: nothing more to take
  const QByteArray piece = reply_->readAll();
  if (piece.isEmpty() || !failure_.empty()) return;
  if (!StatusOk()) {
    ignored_ += static_cast<std::size_t>(piece.size());
    if (ignored_ > maxBytes_) Fail("il server ha risposto " + std::to_string(Status()));
    return;
  }
  if (body_.Size() + static_cast<std::size_t>(piece.size()) > maxBytes_) {
    Fail("il file scaricato supera " + std::to_string(maxBytes_) + " byte");
    return;
  }
  body_.Add(piece);
}

// How the end of the body was marked: by an announced length (Qt fails a reply cut
// short of it; a body in chunks that ends properly before it is short all the same), by
// HTTP/2's framing, by chunks, or by nothing but a closed connection. Qt 6.4 takes a
// chunked body whose connection closes before the last chunk as complete, so a chunked
// end is passed on as unconfirmed.
Transfer::Ending Transfer::EndOfBody() const {
  if (AnnouncedLength() >= 0) {
    return static_cast<std::size_t>(AnnouncedLength()) == body_.Size() ? Ending::kConfirmed : Ending::kShort;
  }
  if (reply_->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool()) return Ending::kConfirmed;
  if (reply_->rawHeader("Transfer-Encoding").toLower().contains("chunked")) return Ending::kChunked;
  return Ending::kNone;
}

Download Transfer::Finish() {
  Download result;
  if (cancelled_) {
    result.cancelled = true;
    return result;
  }
  if (failure_.empty()) TakeBody();  // what arrived with the end of the reply
  const QNetworkReply::NetworkError error = reply_->error();
  if (!failure_.empty()) {
    result.error = failure_;  // found while the body arrived
  } else if (timedOut_) {
    result.error = "nessun dato ricevuto per " + SecondsText(stallTimeout_);
  } else if (error == QNetworkReply::TooManyRedirectsError) {
    result.error = "troppi reindirizzamenti";
  } else if (error == QNetworkReply::InsecureRedirectError) {
    result.error = "reindirizzamento da https a http rifiutato";
  } else if (Status() != 0 && !StatusOk()) {
    result.error = "il server ha risposto " + std::to_string(Status());
  } else if (error != QNetworkReply::NoError) {
    result.error = "errore di rete: " + reply_->errorString().toStdString();
  } else if (const Ending ending = EndOfBody(); ending == Ending::kNone) {
    result.error = "il server non ha indicato la lunghezza del file: impossibile sapere se è arrivato intero";
  } else if (ending == Ending::kShort) {
    result.error = "il file scaricato è incompleto: " + std::to_string(body_.Size()) + " byte su " +
                   std::to_string(AnnouncedLength()) + " annunciati";
  } else {
    result.endUnconfirmed = ending == Ending::kChunked;
    result.bytes = body_.Join();
  }
  return result;
}

}  // namespace

NetworkDownloader::NetworkDownloader(std::chrono::milliseconds stallTimeout) : stallTimeout_(stallTimeout) {}

Download NetworkDownloader::Fetch(const std::string& url, std::size_t maxBytes, const TransferProgress& progress) {
  Transfer transfer(stallTimeout_, maxBytes, progress);
  if (std::string why = transfer.SetUp(url); !why.empty()) {
    Download refused;
    refused.error = std::move(why);
    return refused;
  }
  transfer.Run();
  return transfer.Finish();
}

}  // namespace sortilux
