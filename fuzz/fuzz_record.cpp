// The archive reader over arbitrary bytes: the layout check, the record helpers
// and the file reader must never crash, and must agree with one another.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "archive/draw_archive.hpp"

using namespace sortilux;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool valid = IsValidArchive(bytes);
  if (valid && (size == 0 || size % kRecordLength != 0)) std::abort();

  const std::size_t records = size / kRecordLength;
  for (std::size_t n = 0; n < records; ++n) {
    DrawRecord record;
    std::memcpy(record.bytes.data(), data + n * kRecordLength, kRecordLength);
    NumbersTable table{};
    table[0][0] = -1;
    table[11][6] = -1;
    LoadDrawNumbers(record, table);
    if (table[0][0] != -1 || table[11][6] != -1) std::abort();  // only [1..11][1..5] are written
    for (int w = 1; w <= kWheelCount; ++w) {
      for (int j = 1; j <= kNumbersPerWheel; ++j) {
        const double v = table[w][j];
        if (v != FieldNumber(record, w, j)) std::abort();
        // A valid archive holds only two digits or two blanks in a field.
        if (valid && (v < 0 || v > 99 || v != static_cast<int>(v))) std::abort();
      }
    }
    if (DrawDate(record) != std::string(bytes.substr(n * kRecordLength, 9))) std::abort();
  }

  // The same bytes through the file reader.
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("sortilux-fuzz-record-" + std::to_string(::getpid()));
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    DrawArchive archive(file);
    if (!archive.OpenArchive()) std::abort();
    if (archive.CountDraws() != static_cast<double>(records)) std::abort();
    for (std::int64_t n : {std::int64_t{-1}, std::int64_t{0}, std::int64_t{1}, static_cast<std::int64_t>(records),
                           static_cast<std::int64_t>(records) + 1}) {
      const auto record = archive.ReadDrawRecord(n);
      if (record.has_value() != (n >= 1 && n <= static_cast<std::int64_t>(records))) std::abort();
      if (record && std::memcmp(record->bytes.data(), data + (n - 1) * kRecordLength, kRecordLength) != 0) {
        std::abort();
      }
    }
    archive.CloseArchive();
    std::filesystem::remove(file);
  }
  return 0;
}
