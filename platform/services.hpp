// The side effects of the program that tests must control: message boxes, opening a
// web page in the user's browser, downloading a file. The windows use these
// interfaces; the application hands them the real Qt implementations, tests hand
// them fakes.
#pragma once

#include <string>

namespace sortilux {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Question box with Yes and No, No the default button. True for Yes.
  virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
  // Information box with an OK button.
  virtual void Inform(const std::string& title, const std::string& text) = 0;
  // Error box with an OK button.
  virtual void Error(const std::string& title, const std::string& text) = 0;
};

class PageOpener {
 public:
  virtual ~PageOpener() = default;
  // Hands the address to the user's default browser; does not wait for it.
  virtual void OpenPage(const std::string& url) = 0;
};

class Downloader {
 public:
  virtual ~Downloader() = default;
  // Fetches url and replaces localFile with it only after a complete, valid
  // transfer; returns false on any failure, leaving localFile untouched.
  virtual bool DownloadFile(const std::string& url, const std::string& localFile) = 0;
};

// The set handed to every window.
struct Services {
  Dialogs& dialogs;
  PageOpener& pages;
  Downloader& downloader;
};

}  // namespace sortilux
