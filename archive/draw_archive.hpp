// The draw archive: one 119-byte record per draw, oldest first, no header.
// Characters 1-9 are the date text, then eleven wheels (BARI .. NAZIONALE) of five
// two-character number fields each.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortilux {

inline constexpr int kRecordLength = 119;
inline constexpr int kWheelCount = 11;
inline constexpr int kNumbersPerWheel = 5;
// The largest archive the program reads: about a million draws. Anything larger is
// not an archive of the Lotto (a sparse or runaway file) and is refused.
inline constexpr std::int64_t kMaxArchiveDraws = 1'000'000;

// One archive record, exactly as stored.
struct DrawRecord {
  std::array<char, kRecordLength> bytes{};

  // An empty record: the date is nine blanks and every number field is blank.
  static DrawRecord Blank();
};

// The numbers of one draw, [wheel 0..11][position 0..11]; loading fills
// [1..11][1..5] and leaves every other cell as it was.
using NumbersTable = std::array<std::array<double, 12>, 12>;

// Fills table[w][j] (w 1..11, j 1..5) from the record's number fields.
void LoadDrawNumbers(const DrawRecord& record, NumbersTable& table);

// The number in the two-character field of wheel w (1..11), position j (1..5):
// read leniently (blanks are ignored, a field without digits reads as 0).
double FieldNumber(const DrawRecord& record, int wheel, int position);

// Characters 1-9 of the record, unchanged (single-byte text, shown as Latin-1).
std::string DrawDate(const DrawRecord& record);

// Where the archive lives below a program folder: the folder "dati" and the file
// "estraz05", both matched without regard to letter case. When a match exists on
// disk it is returned; otherwise "<programFolder>/dati/estraz05" (or the existing
// data folder with "estraz05").
std::filesystem::path ArchivePath(const std::filesystem::path& programFolder);

// The existing data folder below programFolder ("dati" in any letter case), if any.
std::optional<std::filesystem::path> DataFolder(const std::filesystem::path& programFolder);

// Reader of the archive file. Open, use, close within one user action.
class DrawArchive {
 public:
  explicit DrawArchive(std::filesystem::path archiveFile);
  ~DrawArchive();
  DrawArchive(const DrawArchive&) = delete;
  DrawArchive& operator=(const DrawArchive&) = delete;

  // Opens the file for reading by record. A missing file is created empty when its
  // folder exists. Returns false when the folder is missing, when the path is not a
  // regular file (a FIFO, a device or a folder is never opened for reading, so the
  // call never waits), when the file holds more than kMaxArchiveDraws records, or
  // when it cannot be opened; LastError then says why. Opening an open archive
  // reopens it.
  bool OpenArchive();
  // Why the last OpenArchive failed, in Italian, naming the path; empty after a success.
  const std::string& LastError() const { return error_; }
  // Number of whole records in the open file (a trailing partial record is ignored);
  // 0 when nothing is open.
  double CountDraws() const;
  // Record n (1 .. number of draws) of the open file; nothing for any other n, when
  // nothing is open or when the read fails.
  std::optional<DrawRecord> ReadDrawRecord(std::int64_t n) const;
  // Closes the file; closing an archive that is not open does nothing.
  void CloseArchive();

  // Reads the whole open file into memory, so that later reads of records do not
  // touch the disk (for the forecast run and check, which read many records).
  bool Preload();

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::int64_t size_ = 0;
  std::vector<char> cache_;
  bool cached_ = false;
  std::string error_;
};

// Every draw of the archive, oldest first, read in one pass; empty when it cannot be
// opened.
std::vector<DrawRecord> ReadArchiveDraws(const std::filesystem::path& archiveFile);

// What every window reads first: the archive's number of draws and its latest record.
struct LatestDraw {
  bool opened = false;               // the archive could be opened
  double count = 0;                  // number of draws (0 when it could not be opened)
  std::optional<DrawRecord> record;  // the latest draw, when there is one and it reads
  std::string error;                 // why it could not be opened
};
// Opens the archive, counts its draws, reads the latest one and closes it again.
LatestDraw ReadLatestDraw(const std::filesystem::path& archiveFile);

// The layout check used before an archive replaces the user's one: not empty, a
// whole number of records, and every record a draw: the date field (characters 1-9)
// not blank, and each wheel either five distinct numbers 01..90 written with two
// digits, or five blank fields (a wheel not drawn that day).
bool IsValidArchive(std::string_view bytes);

// The same check for one record; record must hold kRecordLength bytes.
bool IsValidRecord(std::string_view record);

}  // namespace sortilux
