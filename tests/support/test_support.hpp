// Helpers shared by the tests: small archives written on the fly, and fakes for the
// program's side effects.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/draw_archive.hpp"
#include "platform/services.hpp"

namespace sortilux::testing {

// A fresh folder below the system temp folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The 55 numbers of a draw, [wheel 0..10][position 0..4]; 0 is written as two blanks.
using DrawNumbersList = std::array<std::array<int, 5>, 11>;

// One record: the date text (padded or cut to 9 characters) and the numbers.
std::string MakeRecord(const std::string& date, const DrawNumbersList& numbers);

// A draw whose numbers are all different from draw to draw for a given seed, with
// no two wheels sharing a number at the same position (no MAGIC coincidence).
DrawNumbersList PlainDraw(int seed);

// A draw that varies like a real one: on every wheel five distinct numbers of 1..90 in
// drawn order, pseudo-random but the same for the same seed. Wheels now and then share
// a number at the same position, and the differences of a wheel's numbers vary.
DrawNumbersList VariedDraw(int seed);

// Writes bytes to file, creating the folders on the way.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& file);

// A program folder with dati/estraz05 holding the given records.
void WriteArchive(const std::filesystem::path& programFolder, const std::vector<std::string>& records);

// Date text of a generated draw number: "d0001x   " style, unique per draw.
std::string DateFor(int drawNumber);

// An archive of n generated draws (PlainDraw(i), DateFor(i)).
void WriteGeneratedArchive(const std::filesystem::path& programFolder, int n);

// An archive of n draws that vary like real ones (VariedDraw(i), DateFor(i)).
void WriteVariedArchive(const std::filesystem::path& programFolder, int n);

class FakeDialogs : public Dialogs {
 public:
  struct Call {
    std::string kind;  // "question", "information", "error"
    std::string title;
    std::string text;
  };
  bool AskYesNo(const std::string& title, const std::string& text) override {
    calls.push_back({"question", title, text});
    return answerYes;
  }
  void Inform(const std::string& title, const std::string& text) override {
    calls.push_back({"information", title, text});
  }
  void Error(const std::string& title, const std::string& text) override { calls.push_back({"error", title, text}); }
  bool answerYes = false;
  std::vector<Call> calls;
};

class FakePageOpener : public PageOpener {
 public:
  void OpenPage(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class FakeDownloader : public Downloader {
 public:
  // What the next download writes to the target (when succeed is true).
  std::string payload;
  bool succeed = true;
  std::vector<std::string> urls;
  bool DownloadFile(const std::string& url, const std::string& localFile) override;
};

// One set of fakes, ready to hand to a window as Services.
struct FakeServices {
  FakeDialogs dialogs;
  FakePageOpener pages;
  FakeDownloader downloader;
  Services services{dialogs, pages, downloader};
};

}  // namespace sortilux::testing
