// The history-text import over arbitrary text: it either builds a valid archive,
// oldest draw first, or names a line that exists.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "archive/draw_archive.hpp"
#include "archive/history_import.hpp"

using namespace sortilux;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const HistoryImport result = ImportHistory(text);
  if (result.ok()) {
    if (!IsValidArchive(result.archive) || result.DrawCount() == 0) std::abort();
    if (result.folded.size() > static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1) std::abort();
  } else {
    if (!result.archive.empty()) std::abort();
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (result.error->line > lines) std::abort();
    if (result.error->message.empty()) std::abort();
  }
  return 0;
}
