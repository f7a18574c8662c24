/*
 * Builds deflated zips in memory with libarchive for the tests. It also loads the shared history
 * and archive once, from the folder named by SORTILUX_SHARED_DATA.
 */
#include "zip_fixture.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "test_support.hpp"

namespace sortilux::testing {

namespace {

la_ssize_t AppendTo(archive*, void* out, const void* data, size_t size) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  // Returning the full size tells libarchive that every byte was taken.
  return static_cast<la_ssize_t>(size);
}

}  // namespace

std::string MakeZip(const std::vector<ZipEntry>& entries) {
  std::string zip;
  archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  archive_write_set_options(a, "zip:compression=deflate");
  // A last-block size of 1 stops libarchive padding the output to its block size, so the string
  // holds only the zip.
  archive_write_set_bytes_in_last_block(a, 1);
  if (archive_write_open(a, &zip, nullptr, AppendTo, nullptr) != ARCHIVE_OK) throw std::runtime_error("zip open");
  for (const auto& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    // The declared size is the zero count when zeros is set, otherwise the content's length.
    archive_entry_set_size(entry, static_cast<la_int64_t>(e.zeros ? e.zeros : e.content.size()));
    archive_write_header(a, entry);
    if (e.zeros) {
      // Zeros are fed in 1 MiB blocks instead of one buffer of the full size.
      const std::string block(1 << 20, '\0');
      for (std::size_t left = e.zeros; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        archive_write_data(a, block.data(), n);
        left -= n;
      }
    } else {
      archive_write_data(a, e.content.data(), e.content.size());
    }
    archive_entry_free(entry);
  }
  // Closing writes the rest of the zip, including its central directory, into the string.
  archive_write_close(a);
  archive_write_free(a);
  return zip;
}

const SharedHistory* SharedData() {
  static const SharedHistory data = [] {
    const std::filesystem::path folder = SORTILUX_SHARED_DATA;
    if (!std::filesystem::exists(folder / "storico.txt") || !std::filesystem::exists(folder / "estraz05")) {
      return SharedHistory{};
    }
    return SharedHistory{ReadFile(folder / "storico.txt"), ReadFile(folder / "estraz05")};
  }();
  // An empty history gives nullptr, whether the files are absent or storico.txt is empty.
  return data.history.empty() ? nullptr : &data;
}

}  // namespace sortilux::testing
