/*
 * Implements the shared test helpers: unique temp folders, records and whole archives built from
 * generated draws, file reading and writing, and the download and dialog fakes. MakeRecord fixes
 * the record layout that DateFor, PlainDraw and VariedDraw feed. The archive writers place the
 * result in dati/estraz05 below a program folder.
 */
#include "test_support.hpp"

#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace sortilux::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id and a per-process counter keep names distinct across parallel test processes
  // and across instances. remove_all clears any leftover from an earlier run that had the same id.
  path_ = fs::temp_directory_path() / ("sortilux-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  fs::remove_all(path_, ec);
}

std::string MakeRecord(const std::string& date, const DrawNumbersList& numbers) {
  std::string r = date;
  // Pads or cuts the date to 9 characters; with 55 two-character numbers, a record is 119 bytes.
  r.resize(9, ' ');
  for (const auto& wheel : numbers) {
    for (int n : wheel) {
      if (n == 0) {
        r += "  ";
      } else {
        char b[8];
        // n % 100 keeps every number to two characters.
        std::snprintf(b, sizeof b, "%02d", n % 100);
        r += b;
      }
    }
  }
  return r;
}

DrawNumbersList PlainDraw(int seed) {
  // Wheel w, position j: numbers chosen so that no two wheels share a number at the
  // same position (positions use disjoint residues), varying with the seed.
  DrawNumbersList d{};
  for (int w = 0; w < 11; ++w) {
    for (int j = 0; j < 5; ++j) {
      // 1 + ((seed*7 + w*5 + j*... ) % 90) would collide; use column blocks instead:
      // position j takes numbers from the block 18*j+1 .. 18*j+18, wheel w its own slot.
      const int slot = (w + seed) % 11;  // 11 different slots of the 18 in the block
      // Example: seed 1, wheel 0 gives slot 1 and the numbers 2, 20, 38, 56, 74, while wheel 1
      // takes slot 2 and the numbers 3, 21, and so on. The eleven wheels fill slots 0..10 of each
      // 18-number block.
      d[w][j] = 18 * j + 1 + slot;
    }
  }
  return d;
}

DrawNumbersList VariedDraw(int seed) {
  // splitmix64: the same numbers on every platform, unlike the standard distributions.
  std::uint64_t x = 0x5EED0000ULL + static_cast<std::uint64_t>(seed);
  auto next = [&x] {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  };
  DrawNumbersList d{};
  for (auto& wheel : d) {
    // The first five places of a shuffle of 1..90.
    std::array<int, 90> pool;
    for (int i = 0; i < 90; ++i) pool[i] = i + 1;
    for (int j = 0; j < 5; ++j) {
      // A partial Fisher-Yates shuffle: position j swaps in one of the 90-j numbers not yet
      // placed, so the five numbers are distinct.
      const int pick = j + static_cast<int>(next() % static_cast<std::uint64_t>(90 - j));
      std::swap(pool[j], pool[pick]);
      wheel[j] = pool[j];
    }
  }
  return d;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failure to open or write throws runtime_error rather than leaving a short file unnoticed.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteArchive(const fs::path& programFolder, const std::vector<std::string>& records) {
  std::string all;
  for (const auto& r : records) all += r;
  WriteFile(programFolder / "dati" / "estraz05", all);
}

std::string DateFor(int drawNumber) {
  char b[16];
  // Example: draw 7 gives "d00007x", padded with two blanks to 9 characters.
  std::snprintf(b, sizeof b, "d%05dx", drawNumber);
  std::string s = b;
  s.resize(9, ' ');
  return s;
}

std::string GeneratedArchiveBytes(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += MakeRecord(DateFor(i), PlainDraw(i));
  return bytes;
}

void WriteGeneratedArchive(const fs::path& programFolder, int n) {
  WriteFile(programFolder / "dati" / "estraz05", GeneratedArchiveBytes(n));
}

void WriteVariedArchive(const fs::path& programFolder, int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += MakeRecord(DateFor(i), VariedDraw(i));
  WriteFile(programFolder / "dati" / "estraz05", bytes);
}

Download FakeDownloader::Fetch(const std::string& url, std::size_t maxBytes, const TransferProgress& progress) {
  urls.push_back(url);
  Download result;
  for (const auto& [received, total] : progressSteps) {
    // Each step goes to the callback first, and a false answer cancels the fetch before any
    // outcome is chosen.
    if (progress && !progress(received, total)) {
      result.cancelled = true;
      return result;
    }
  }
  if (!succeed) {
    result.error = "errore di rete finto";
  } else if (payload.size() > maxBytes) {
    result.error = "troppo grande";
  } else {
    result.bytes = payload;
  }
  return result;
}

std::unique_ptr<ProgressBox> FakeDialogs::OpenProgress(const std::string& title, const std::string& text) {
  // With showsProgress false the caller gets no box. Otherwise the title and text are logged, and
  // the box marks the log open until it is destroyed.
  if (!showsProgress) return nullptr;
  progress.title = title;
  progress.text = text;
  return std::make_unique<FakeProgressBox>(progress);
}

}  // namespace sortilux::testing
