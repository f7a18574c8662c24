/*
 * Reads the fixed-length draw archive and checks archive bytes for layout. The path helpers find
 * the data folder and the archive file regardless of letter case. DrawArchive holds an open FILE,
 * its size and an optional in-memory copy; records are numbered from 1 and come from a seek or
 * from that copy after Preload. ReadLatestDraw and ReadArchiveDraws each open, read and close the
 * archive within one call. FieldNumber reads a field leniently, while IsValidRecord demands exact
 * two-digit fields.
 */
#include "archive/draw_archive.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "archive/numbers.hpp"
#include "platform/system.hpp"

namespace sortilux {

namespace fs = std::filesystem;

DrawRecord DrawRecord::Blank() {
  DrawRecord r;
  r.bytes.fill(' ');
  return r;
}

double FieldNumber(const DrawRecord& record, int wheel, int position) {
  // Wheel 1, position 1 starts at 9, just after the date; wheel 11, position 5 starts at 9 + 100 +
  // 8 = 117, so the last field ends on the record's final byte.
  const int p = 9 + 10 * (wheel - 1) + 2 * (position - 1);  // 0-based offset
  const char a = record.bytes[p];
  const char b = record.bytes[p + 1];
  // Two plain digits such as "07" give 7 directly; any other field goes through ReadNumber.
  if (a >= '0' && a <= '9' && b >= '0' && b <= '9') return (a - '0') * 10 + (b - '0');
  return ReadNumber(std::string_view(record.bytes.data() + p, 2));
}

void LoadDrawNumbers(const DrawRecord& record, NumbersTable& table) {
  // Indices start at 1 to match the NumbersTable layout, so row 0, column 0 and columns 6 to 11
  // keep their earlier values.
  for (int w = 1; w <= kWheelCount; ++w) {
    for (int j = 1; j <= kNumbersPerWheel; ++j) {
      table[w][j] = FieldNumber(record, w, j);
    }
  }
}

std::string DrawDate(const DrawRecord& record) { return std::string(record.bytes.data(), 9); }

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // Each byte passes through unsigned char before tolower, because a negative char value is not a
  // valid argument to it.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name, bool wantDirectory) {
  std::error_code ec;
  const fs::path exact = folder / name;
  // The exact name is tried first, and the folder is scanned only when that fails. An error in the
  // scan ends the loop, so an unreadable folder yields nothing.
  if (wantDirectory ? fs::is_directory(exact, ec) : fs::is_regular_file(exact, ec)) return exact;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const bool isDir = it->is_directory(ec);
    // When several entries differ only in letter case, the first one in directory order is
    // returned.
    if (isDir == wantDirectory && SameIgnoringCase(it->path().filename().string(), name)) return it->path();
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> DataFolder(const fs::path& programFolder) { return FindEntry(programFolder, "dati", true); }

fs::path ArchivePath(const fs::path& programFolder) {
  const auto folder = DataFolder(programFolder);
  // Without a data folder the default path is returned, and OpenArchive then refuses it because
  // its folder does not exist.
  if (!folder) return programFolder / "dati" / "estraz05";
  if (auto file = FindEntry(*folder, "estraz05", false)) return *file;
  return *folder / "estraz05";
}

DrawArchive::DrawArchive(fs::path archiveFile) : path_(std::move(archiveFile)) {}

DrawArchive::~DrawArchive() { CloseArchive(); }

bool DrawArchive::OpenArchive() {
  CloseArchive();
  error_.clear();
  std::error_code ec;
  // A bare file name has an empty parent, so the current directory is checked instead.
  if (!fs::is_directory(path_.parent_path().empty() ? fs::path(".") : path_.parent_path(), ec)) {
    error_ = "la cartella di " + path_.string() + " non esiste";
    return false;
  }
  if (KindOfFile(path_) == FileKind::kMissing) {
    // Append mode creates the file without truncating one that has appeared since the check.
    std::FILE* created = OpenFile(path_, "ab");
    if (!created) {
      error_ = "impossibile creare " + path_.string() + ": " + std::strerror(errno);
      return false;
    }
    std::fclose(created);
  }
  // The type is checked on the open file, so nothing can slip in between.
  OpenedFile opened = OpenRegularFile(path_);
  if (opened.notRegular) {
    error_ = "l'archivio " + path_.string() + " non è un file regolare";
    return false;
  }
  if (!opened.file) {
    error_ = "impossibile aprire l'archivio " + path_.string() + ": " + opened.reason;
    return false;
  }
  // The test compares whole records rather than bytes: 119,000,118 bytes is 1,000,000 records and
  // passes, while 119,000,119 bytes is 1,000,001 and is refused.
  if (opened.size / kRecordLength > static_cast<std::uintmax_t>(kMaxArchiveDraws)) {
    std::fclose(opened.file);
    error_ = "l'archivio " + path_.string() + " è troppo grande (" + std::to_string(opened.size) +
             " byte, più di un milione di estrazioni)";
    return false;
  }
  file_ = opened.file;
  size_ = static_cast<std::int64_t>(opened.size);
  return true;
}

double DrawArchive::CountDraws() const {
  if (!file_) return 0;
  // Integer division drops a trailing partial record: 250 bytes counts as 2 draws.
  return static_cast<double>(size_ / kRecordLength);
}

std::optional<DrawRecord> DrawArchive::ReadDrawRecord(std::int64_t n) const {
  // Record n starts at (n - 1) * 119, so record 3 starts at byte 238.
  if (!file_ || n < 1 || n > size_ / kRecordLength) return std::nullopt;
  DrawRecord r;
  const std::int64_t offset = (n - 1) * kRecordLength;
  if (cached_) {
    // After a short Preload the cache can be smaller than size_, and records beyond the bytes read
    // yield nothing.
    if (offset + kRecordLength > static_cast<std::int64_t>(cache_.size())) return std::nullopt;
    std::memcpy(r.bytes.data(), cache_.data() + offset, kRecordLength);
    return r;
  }
  // Sizes are capped by kMaxArchiveDraws, so every offset stays below 2^31 and fits a 32-bit long.
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return std::nullopt;
  if (std::fread(r.bytes.data(), 1, kRecordLength, file_) != static_cast<std::size_t>(kRecordLength)) {
    return std::nullopt;
  }
  return r;
}

bool DrawArchive::Preload() {
  if (!file_) return false;
  if (cached_) return true;
  // cached_ is set even after a short read, so later reads use the cache and do not return to the
  // disk; the false result reports the shortfall.
  cache_.resize(static_cast<std::size_t>(size_));
  if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
  const std::size_t got = std::fread(cache_.data(), 1, cache_.size(), file_);
  cache_.resize(got);
  cached_ = true;
  return got == static_cast<std::size_t>(size_);
}

void DrawArchive::CloseArchive() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  size_ = 0;
  cache_.clear();
  // shrink_to_fit asks for the preloaded buffer's memory to be released rather than just emptying
  // it.
  cache_.shrink_to_fit();
  cached_ = false;
}

LatestDraw ReadLatestDraw(const fs::path& archiveFile) {
  LatestDraw latest;
  DrawArchive archive(archiveFile);
  latest.opened = archive.OpenArchive();
  if (!latest.opened) {
    latest.error = archive.LastError();
    return latest;
  }
  latest.count = archive.CountDraws();
  // The count is always whole, so the latest record is number count; an empty archive asks for
  // record 0 and gets nothing.
  latest.record = archive.ReadDrawRecord(RoundHalfEven(latest.count));
  return latest;
}

bool IsValidRecord(std::string_view record) {
  if (record.size() != static_cast<std::size_t>(kRecordLength)) return false;
  // A date field made only of blanks marks a record that is not a draw.
  if (record.substr(0, 9).find_first_not_of(' ') == std::string_view::npos) return false;  // no date
  for (int w = 0; w < kWheelCount; ++w) {
    const std::string_view wheel = record.substr(9 + 10 * w, 10);
    if (wheel == std::string_view("          ")) continue;  // not drawn that day
    // seen is indexed by the number itself, from 1 to 90, and is reset for each wheel, so a number
    // may repeat across wheels but not within one.
    bool seen[91] = {};
    for (int j = 0; j < kNumbersPerWheel; ++j) {
      const char a = wheel[2 * j];
      const char b = wheel[2 * j + 1];
      // "07" passes while " 7" fails here; "00" fails the range check on the next line.
      if (a < '0' || a > '9' || b < '0' || b > '9') return false;
      const int n = (a - '0') * 10 + (b - '0');
      if (n < 1 || n > 90 || seen[n]) return false;
      seen[n] = true;
    }
  }
  return true;
}

bool IsValidArchive(std::string_view bytes) {
  // Sizes must be whole multiples of a record: 238 bytes passes and 240 does not.
  if (bytes.empty() || bytes.size() % kRecordLength != 0) return false;
  for (std::size_t rec = 0; rec < bytes.size(); rec += kRecordLength) {
    if (!IsValidRecord(bytes.substr(rec, kRecordLength))) return false;
  }
  return true;
}

std::vector<DrawRecord> ReadArchiveDraws(const fs::path& archiveFile) {
  std::vector<DrawRecord> draws;
  DrawArchive archive(archiveFile);
  if (!archive.OpenArchive()) return draws;
  // After a short preload, ReadDrawRecord yields nothing past the cached bytes, so the loop stops
  // there and returns the draws already read.
  archive.Preload();
  const auto count = static_cast<std::int64_t>(archive.CountDraws());
  draws.reserve(static_cast<std::size_t>(count));
  for (std::int64_t n = 1; n <= count; ++n) {
    const auto record = archive.ReadDrawRecord(n);
    if (!record) break;
    draws.push_back(*record);
  }
  archive.CloseArchive();
  return draws;
}

}  // namespace sortilux
