/*
 * Writes one CSV field with each Latin-1 byte as UTF-8; a field holding a comma, quote or line
 * break is quoted with quotes doubled: a"b → "a""b".
 */
#include "cli/csv_writer.hpp"

#include "cli/text_encoding.hpp"

namespace sortilux::cli {

void AppendCsvField(std::string& out, std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    AppendLatin1AsUtf8(out, cell);
    return;
  }
  out.push_back('"');
  for (char c : cell) {
    if (c == '"') out.push_back('"');
    AppendLatin1AsUtf8(out, std::string_view(&c, 1));
  }
  out.push_back('"');
}

}  // namespace sortilux::cli
