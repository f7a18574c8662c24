// The tool's CSV (RFC 4180): comma-separated fields, lines ending in CRLF.
#pragma once

#include <string>
#include <string_view>

namespace sortilux::cli {

// One field of archive text (Latin-1, written as UTF-8): quoted when it holds a
// comma, a quote or a line break.
void AppendCsvField(std::string& out, std::string_view cell);

}  // namespace sortilux::cli
