// Zips written by the tests with libarchive, and the official history and the archive
// it makes from the shared data beside the repository.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sortilux::testing {

// An entry of a zip: a name, and its content either given or as `zeros` zero bytes.
struct ZipEntry {
  std::string name;
  std::string content;
  std::size_t zeros = 0;
};

// A deflated zip of the entries.
std::string MakeZip(const std::vector<ZipEntry>& entries);

// The shared history text and archive, or nullptr when the shared data is absent.
struct SharedHistory {
  std::string history;  // storico.txt
  std::string archive;  // estraz05, the archive the history makes
};
const SharedHistory* SharedData();

}  // namespace sortilux::testing
