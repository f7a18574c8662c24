/*
 * Decodes fixed-length archive records into four parallel arrays, each indexed by record.
 * FromBytes walks each record once. It copies the nine date characters and parses each wheel's
 * two-digit fields, keeping them in record order in extracted_ and sorted in numbers_. It also
 * sets one bit per wheel whose fields are all valid. Load only reads the file whole and passes the
 * bytes to FromBytes; the header's accessors then index these arrays with a 1-based draw number.
 */
#include "stats/draw_table.hpp"

#include <algorithm>
#include <fstream>

namespace sortilux {

namespace {

constexpr int kDateLength = 9;

// A field of two decimal digits holding 01..90, else 0.
inline unsigned FieldValue(char tens, char units) {
  // Unsigned subtraction makes any character below '0' wrap to a huge value, so the single > 9
  // test rejects it as well as anything above '9'; e.g. (' ', '5') gives 0, ('9', '1') gives 91
  // and then 0, ('0', '7') gives 7.
  const unsigned t = static_cast<unsigned char>(tens) - '0', u = static_cast<unsigned char>(units) - '0';
  if (t > 9 || u > 9) return 0;
  const unsigned v = t * 10 + u;
  return v <= 90 ? v : 0;
}

}  // namespace

DrawTable DrawTable::FromBytes(std::string_view archiveBytes) {
  DrawTable table;
  // Integer division drops a trailing partial record; the vectors start zero-filled, so a wheel
  // that is not drawn reads as all 0 in both number arrays.
  const std::size_t count = archiveBytes.size() / kRecordLength;
  table.numbers_.assign(count * kWheelCount * kNumbersPerWheel, 0);
  table.extracted_.assign(count * kWheelCount * kNumbersPerWheel, 0);
  table.drawn_.assign(count, 0);
  table.dates_.resize(count * kDateLength);
  for (std::size_t r = 0; r < count; ++r) {
    const char* record = archiveBytes.data() + r * kRecordLength;
    std::copy(record, record + kDateLength, table.dates_.begin() + static_cast<std::ptrdiff_t>(r * kDateLength));
    std::uint16_t drawn = 0;
    for (int w = 0; w < kWheelCount; ++w) {
      const char* field = record + kDateLength + w * 2 * kNumbersPerWheel;
      std::uint8_t* out = table.numbers_.data() + (r * kWheelCount + w) * kNumbersPerWheel;
      unsigned whole = 1;
      for (int j = 0; j < kNumbersPerWheel; ++j) {
        const unsigned v = FieldValue(field[2 * j], field[2 * j + 1]);
        whole &= v != 0;
        out[j] = static_cast<std::uint8_t>(v);
      }
      if (whole) {
        // Copied before sorting so extracted_ keeps the record's order; the offset taken from
        // numbers_ is valid in extracted_ because both share one layout.
        std::copy(out, out + kNumbersPerWheel, table.extracted_.data() + (out - table.numbers_.data()));
        // Ascending, so that a pair is always (smaller, larger).
        for (int j = 1; j < kNumbersPerWheel; ++j)
          for (int i = j; i > 0 && out[i - 1] > out[i]; --i) std::swap(out[i - 1], out[i]);
        drawn = static_cast<std::uint16_t>(drawn | (1U << w));
      } else {
        // Clears the valid fields already written above, so Numbers is all 0 for a wheel not
        // drawn.
        std::fill(out, out + kNumbersPerWheel, 0);
      }
    }
    table.drawn_[r] = drawn;
  }
  return table;
}

std::optional<DrawTable> DrawTable::Load(const std::filesystem::path& archiveFile) {
  std::error_code ec;
  // The error_code overload reports a missing or unreadable path as false instead of throwing, and
  // nothing is created.
  if (!std::filesystem::is_regular_file(archiveFile, ec)) return std::nullopt;
  // Opened at the end so tellg gives the file size; seekg(0) rewinds before the single read.
  std::ifstream in(archiveFile, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  // A sparse or runaway file is no archive: refused like the archive reader refuses it.
  if (size < 0 || size > kMaxArchiveDraws * static_cast<std::streamoff>(kRecordLength)) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return FromBytes(bytes);
}

std::string DrawTable::Date(int n) const {
  return std::string(dates_.data() + static_cast<std::size_t>(n - 1) * kDateLength, kDateLength);
}

}  // namespace sortilux
