// How the tool writes the program's texts: everything it prints is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace sortilux::cli {

// Texts from the archive (dates, and the grid cells that hold them) are single-byte
// text shown as Latin-1; texts built with the regional separators are UTF-8.
enum class Encoding { Latin1, Utf8 };

inline void AppendLatin1AsUtf8(std::string& out, std::string_view latin1) {
  for (char ch : latin1) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

}  // namespace sortilux::cli
