// The side effects of the program that tests must control: message boxes, opening a
// web page in the user's browser, downloading a file. The windows use these
// interfaces; the application hands them the real Qt implementations, tests hand
// them fakes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sortilux {

// A box that shows how a transfer is going, with a Cancel button.
class ProgressBox {
 public:
  virtual ~ProgressBox() = default;
  // Shows the bytes received and the total (negative when not known). False once the
  // player has pressed Cancel.
  virtual bool Report(std::int64_t received, std::int64_t total) = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Question box with Yes and No, No the default button. True for Yes.
  virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
  // Information box with an OK button.
  virtual void Inform(const std::string& title, const std::string& text) = 0;
  // Error box with an OK button.
  virtual void Error(const std::string& title, const std::string& text) = 0;
  // A progress box shown until the returned object is destroyed; nothing when this
  // set of dialogs shows none.
  virtual std::unique_ptr<ProgressBox> OpenProgress(const std::string& title, const std::string& text) {
    return nullptr;
  }
};

class PageOpener {
 public:
  virtual ~PageOpener() = default;
  // Hands the address to the user's default browser; does not wait for it.
  virtual void OpenPage(const std::string& url) = 0;
};

// Told how a transfer is going: the bytes received so far and the announced total
// (negative when the server announced none). Returning false cancels the transfer.
using TransferProgress = std::function<bool(std::int64_t received, std::int64_t total)>;

// What a transfer brought.
struct Download {
  std::string bytes;       // the whole body, only when complete
  std::string error;       // why it failed, a short Italian phrase; empty on success
  bool cancelled = false;  // stopped through the progress callback
  // The body came in chunks without an announced length: its end rests on the last
  // chunk, which the transfer cannot confirm. Only content that proves its own end
  // (a zip) may be taken from such a body.
  bool endUnconfirmed = false;
  bool ok() const { return error.empty() && !cancelled; }
};

class Downloader {
 public:
  virtual ~Downloader() = default;
  // Fetches url into memory. Succeeds only with a 2xx status and a body of at most
  // maxBytes that reached its announced length, or came in chunks (then with
  // endUnconfirmed set); a body that just stops when the connection closes is refused. progress, when given, is called
  // while the transfer runs, at least a few times a second, and may cancel it.
  virtual Download Fetch(const std::string& url, std::size_t maxBytes, const TransferProgress& progress) = 0;
};

// The set handed to every window.
struct Services {
  Dialogs& dialogs;
  PageOpener& pages;
  Downloader& downloader;
};

}  // namespace sortilux
