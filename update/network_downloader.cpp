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

}  // namespace

NetworkDownloader::NetworkDownloader(std::chrono::milliseconds stallTimeout, std::int64_t maxBytes)
    : stallTimeout_(stallTimeout), maxBytes_(maxBytes) {}

bool NetworkDownloader::DownloadFile(const std::string& url, const std::string& localFile) {
  lastError_.clear();
  std::string failure;  // the first reason found wins
  auto fail = [&failure](std::string why) {
    if (failure.empty()) failure = std::move(why);
  };

  if (!QCoreApplication::instance()) {
    lastError_ = "nessuna applicazione Qt attiva";
    return false;
  }
  const QUrl source(QString::fromStdString(url), QUrl::StrictMode);
  if (!source.isValid() || !IsHttpScheme(source) || source.host().isEmpty()) {
    lastError_ = "indirizzo non valido: " + url;
    return false;
  }

  // QSaveFile writes to a temporary file in the target's folder and renames it over
  // the target on commit; without a commit the temporary file is removed.
  QSaveFile out(QFile::decodeName(localFile.c_str()));
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly)) {
    lastError_ = "impossibile scrivere accanto a " + localFile + ": " + out.errorString().toStdString();
    return false;
  }

  QNetworkAccessManager manager;
  QNetworkRequest request(source);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(10);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Sortilux"));
  QNetworkReply* reply = manager.get(request);

  StreamingArchiveCheck check;
  bool timedOut = false;
  QTimer stall;
  stall.setSingleShot(true);
  stall.setInterval(stallTimeout_);
  QObject::connect(&stall, &QTimer::timeout, reply, [&] {
    timedOut = true;
    reply->abort();
  });

  auto statusOk = [reply] {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : 0;
    return code >= 200 && code <= 299;
  };
  auto statusText = [reply] {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toString().toStdString() : std::string("?");
  };

  // Moves what has arrived into the temporary file; false stops the transfer.
  auto takeBody = [&]() -> bool {
    if (!failure.empty()) return false;
    if (!statusOk()) {
      fail("il server ha risposto " + statusText());
      return false;
    }
    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty()) return true;
    if (check.Total() + chunk.size() > maxBytes_) {
      fail("il file scaricato supera " + std::to_string(maxBytes_) + " byte");
      return false;
    }
    if (!check.Feed(chunk)) {
      fail("il file scaricato non è un archivio delle estrazioni");
      return false;
    }
    if (out.write(chunk) != chunk.size()) {
      fail("scrittura non riuscita: " + out.errorString().toStdString());
      return false;
    }
    return true;
  };

  auto restartStall = [&stall] { stall.start(); };
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    restartStall();
    // Stop a transfer that cannot succeed (Qt has already ended a failed one).
    if (!takeBody() && reply->error() == QNetworkReply::NoError) reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, restartStall);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, restartStall);
  // Qt follows a redirect only to http or https, and never from https to http.
  QObject::connect(reply, &QNetworkReply::redirected, reply, restartStall);

  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  stall.start();
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  stall.stop();

  if (failure.empty()) {
    if (timedOut) {
      fail("nessun dato ricevuto per " + SecondsText(stallTimeout_));
    } else if (reply->error() == QNetworkReply::InsecureRedirectError) {
      fail("reindirizzamento da https a http rifiutato");
    } else if (reply->error() != QNetworkReply::NoError) {
      const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
      if (status.isValid() && !statusOk()) {
        fail("il server ha risposto " + statusText());
      } else {
        fail("errore di rete: " + reply->errorString().toStdString());
      }
    } else if (takeBody() && !check.Complete()) {
      // Qt reports a body cut short of its announced length as an error above; what
      // is left to check is that the body was whole records.
      fail(check.Total() == 0 ? "il file scaricato è vuoto" : "il file scaricato non è un archivio delle estrazioni");
    }
  }

  if (!failure.empty()) {
    out.cancelWriting();
    lastError_ = failure;
    return false;
  }
  if (!out.commit()) {
    lastError_ = "impossibile sostituire " + localFile + ": " + out.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace sortilux
