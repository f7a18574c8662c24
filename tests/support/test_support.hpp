// Helpers shared by the tests: small archives written on the fly, and fakes for the
// program's side effects.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// The bytes of an archive of n generated draws (PlainDraw(i), DateFor(i)): a longer
// one extends a shorter one.
std::string GeneratedArchiveBytes(int n);
// An archive of n generated draws (PlainDraw(i), DateFor(i)).
void WriteGeneratedArchive(const std::filesystem::path& programFolder, int n);

// An archive of n draws that vary like real ones (VariedDraw(i), DateFor(i)).
void WriteVariedArchive(const std::filesystem::path& programFolder, int n);

// A progress box that records what it was shown and cancels at the report given.
class FakeProgressBox : public ProgressBox {
 public:
  struct Log {
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    int cancelAtReport = 0;  // 1-based; 0 never
    bool open = false;
    std::string title;
    std::string text;
  };
  explicit FakeProgressBox(Log& log) : log_(log) { log_.open = true; }
  ~FakeProgressBox() override { log_.open = false; }
  bool Report(std::int64_t received, std::int64_t total) override {
    log_.reports.emplace_back(received, total);
    return static_cast<int>(log_.reports.size()) != log_.cancelAtReport;
  }

 private:
  Log& log_;
};

class FakeDialogs : public Dialogs {
 public:
  struct Call {
    std::string kind;  // "question", "information", "error"
    std::string title;
    std::string text;
  };
  bool AskYesNo(const std::string& title, const std::string& text) override {
    calls.push_back({"question", title, text});
    if (onCall) onCall();
    const bool later = questions++ > 0 && !laterAnswers.empty();
    if (!later) return answerYes;
    const bool answer = laterAnswers.front();
    laterAnswers.erase(laterAnswers.begin());
    return answer;
  }
  void Inform(const std::string& title, const std::string& text) override {
    calls.push_back({"information", title, text});
    if (onCall) onCall();
  }
  void Error(const std::string& title, const std::string& text) override {
    calls.push_back({"error", title, text});
    if (onCall) onCall();
  }
  std::unique_ptr<ProgressBox> OpenProgress(const std::string& title, const std::string& text) override;
  bool answerYes = false;
  // Answers to the questions after the first, in order (then answerYes again).
  std::vector<bool> laterAnswers;
  std::vector<Call> calls;
  // Run as each box appears, to look at the windows behind it.
  std::function<void()> onCall;
  int questions = 0;
  // The progress box the window opened, when it did.
  FakeProgressBox::Log progress;
  bool showsProgress = true;
};

class FakePageOpener : public PageOpener {
 public:
  void OpenPage(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class FakeDownloader : public Downloader {
 public:
  // What the next fetch brings (when succeed is true).
  std::string payload;
  bool succeed = true;
  std::vector<std::string> urls;
  // Reported to the progress callback before the fetch ends, received then total.
  std::vector<std::pair<std::int64_t, std::int64_t>> progressSteps;
  Download Fetch(const std::string& url, std::size_t maxBytes, const TransferProgress& progress) override;
};

// One set of fakes, ready to hand to a window as Services.
struct FakeServices {
  FakeDialogs dialogs;
  FakePageOpener pages;
  FakeDownloader downloader;
  Services services{dialogs, pages, downloader};
};

}  // namespace sortilux::testing
