// Building the draw archive from the official history text of the Lotto draws.
//
// The text has one line per wheel and draw:
//   YYYY/MM/DD <TAB> code <TAB> n1 <TAB> n2 <TAB> n3 <TAB> n4 <TAB> n5
// with the wheel codes BA CA FI GE MI NA PA RM TO VE RN (BARI .. NAZIONALE), numbers
// 1..90 written with one or two digits, lines ending in LF or CRLF, in any order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortilux {

struct HistoryError {
  std::size_t line = 0;  // 1-based line of the text; 0 when no single line is at fault
  std::string message;   // what is wrong, in Italian, without the line number
  // "riga N: message", or the message alone when line is 0.
  std::string Text() const;
};

// A wheel dated apart from its draw and moved into it.
struct FoldedWheel {
  std::string wheel;  // the code, as "RM"
  std::string from;   // the date the text gives it, YYYY/MM/DD
  std::string into;   // the date of the draw it joined, YYYY/MM/DD
};

struct HistoryImport {
  std::string archive;  // the records, oldest first (empty on error)
  std::optional<HistoryError> error;
  std::vector<FoldedWheel> folded;
  bool ok() const { return !error.has_value(); }
  std::size_t DrawCount() const;
};

// Reads the whole text and builds the archive:
// - one record per draw date, oldest first; the date written ddmmmyyyy with the
//   Italian lowercase month (gen feb mar apr mag giu lug ago set ott nov dic);
//   numbers as two digits ("07"); a wheel not drawn on that date as ten blanks;
// - a date that holds a single wheel is folded into the nearest draw within three
//   days that lacks that wheel and holds at least nine wheels (the history dates a
//   few wheels of one draw a day or two apart); without such a draw it stays a
//   draw of its own;
// - a line repeated with the same numbers is taken once; two different results for
//   one wheel and date are an error, and so is any bad line (the first one found
//   stops the import). Empty lines and a leading UTF-8 byte order mark are ignored.
HistoryImport ImportHistory(std::string_view text);

// Writes bytes to path through a temporary file in the same folder that is renamed
// over path once complete and flushed to disk; an existing file keeps its
// permissions. A symbolic link is followed (the file it points at gets the bytes)
// but a link to nothing is refused; only a regular file is ever replaced (a FIFO, a
// device, a folder are refused). On failure path is left as it was, no temporary
// file remains, and the reason is returned, naming the path.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sortilux
