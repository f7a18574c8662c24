/*
 * Serialises a StatsResult for export. StatsCsv writes a semicolon-separated table with Italian
 * headers, comma decimals and CRLF line ends, optionally preceded by a UTF-8 byte order mark.
 * StatsJson writes the same figures with dot decimals, plus the query's wheel, range and draws.
 * Both build one string by appending, using to_chars for integers and a fixed number of places for
 * decimals. ReadableDecimal and ReadableCount add dot thousand separators for display.
 */
#include "stats/stats_export.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sortilux {

namespace {

void AppendInt(std::string& out, std::int64_t value) {
  // 24 characters hold any 64-bit integer with its sign, which takes at most 20.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

void AppendTwoDigits(std::string& out, int n) {
  // Pads 1..9 to two digits, so numbers read 01..90.
  if (n < 10) out += '0';
  AppendInt(out, n);
}

void AppendFixed(std::string& out, double value, int decimals, char decimalPoint) {
  // NaN or infinity is written as 0 rather than as nan or inf.
  if (!std::isfinite(value)) value = 0;
  // Fixed notation of a large double can run to over 300 digits before the decimals.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  const char* p = buf;
  const char* end = r.ptr;
  // A negative value that rounds to nothing is written as 0.
  const auto nonZero = [](char c) { return c >= '1' && c <= '9'; };
  // With 2 decimals, -0.001 becomes "-0.00"; skipping the sign leaves "0.00".
  if (*p == '-' && std::find_if(p + 1, end, nonZero) == end) ++p;
  for (; p != end; ++p) out += *p == '.' ? decimalPoint : *p;
}

void AppendDecimal(std::string& out, double value, char decimalPoint) {
  AppendFixed(out, value, kStatsDecimals, decimalPoint);
}

}  // namespace

std::string FixedDecimal(double value, int decimals, char decimalPoint) {
  std::string out;
  AppendFixed(out, value, decimals, decimalPoint);
  return out;
}

std::string ReadableDecimal(double value, int decimals) {
  const std::string plain = FixedDecimal(value, decimals, ',');
  // The integer digits, after a sign, in threes from the right.
  const std::size_t first = plain.front() == '-' ? 1 : 0;
  // With no decimals there is no comma and find returns npos, so end becomes the whole length.
  const std::size_t end = std::min(plain.find(','), plain.size());
  std::string out = plain.substr(0, first);
  for (std::size_t i = first; i < end; ++i) {
    // A dot goes before each digit whose remaining count is a multiple of three: 1234567.891 with
    // 2 decimals gives 1234567,89 and then 1.234.567,89.
    if (i > first && (end - i) % 3 == 0) out += '.';
    out += plain[i];
  }
  out += plain.substr(end);
  return out;
}

// Goes through double, which holds integers exactly up to 2^53.
std::string ReadableCount(std::int64_t value) { return ReadableDecimal(static_cast<double>(value), 0); }

std::string StatsCsv(Sorte sorte, GroupKind group, std::span<const StatsRow> rows, bool byteOrderMark) {
  std::string out;
  out.reserve(64 + rows.size() * (group != GroupKind::None ? 80 : 40));
  if (byteOrderMark) out += "\xEF\xBB\xBF";
  // The sorte fixes how many number columns a row that is not a group's has.
  const int size = SorteSize(sorte);
  if (group != GroupKind::None) {
    out += "Gruppo;Numeri;Numeri usciti";
  } else {
    out += size == 1 ? "Numero" : size == 2 ? "Numero 1;Numero 2" : "Numero 1;Numero 2;Numero 3";
  }
  out += ";Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio\r\n";
  for (const StatsRow& row : rows) {
    if (group != GroupKind::None) {
      // Each group row carries its own kind, so the name is taken from the row, not from the group
      // argument.
      out += GroupKindName(row.group);
      out += ' ';
      out += GroupName(row.group, row.group_index);
      out += ';';
      for (std::size_t i = 0; i < row.size; ++i) {
        if (i > 0) out += ' ';
        AppendTwoDigits(out, row.numbers[i]);
      }
      out += ';';
      AppendInt(out, row.numbers_out);
    } else {
      for (int i = 0; i < size; ++i) {
        if (i > 0) out += ';';
        AppendTwoDigits(out, row.numbers[static_cast<std::size_t>(i)]);
      }
    }
    out += ';';
    AppendInt(out, row.frequency);
    out += ';';
    AppendDecimal(out, row.expected_frequency, ',');
    out += ';';
    AppendInt(out, row.current_delay);
    out += ';';
    AppendInt(out, row.max_delay);
    out += ';';
    AppendDecimal(out, row.average_delay, ',');
    out += "\r\n";
  }
  return out;
}

std::string StatsCsv(const StatsResult& result) { return StatsCsv(result.sorte, result.group, result.rows); }

std::string StatsJson(const StatsResult& result) {
  std::string out;
  out.reserve(128 + result.rows.size() * 150);
  out += "{\"wheel\": \"";
  out += WheelName(result.wheel);
  out += "\", \"sorte\": \"";
  out += SorteName(result.sorte);
  out += '"';
  if (result.group != GroupKind::None) {
    out += ", \"group\": \"";
    out += GroupKindName(result.group);
    out += '"';
  } else if (result.position != 0) {
    out += ", \"position\": ";
    AppendInt(out, result.position);
  }
  out += ", \"from\": ";
  AppendInt(out, result.from);
  out += ", \"to\": ";
  AppendInt(out, result.to);
  out += ", \"draws\": ";
  AppendInt(out, result.draws);
  out += ", \"rows\": [";
  bool first = true;
  for (const StatsRow& row : result.rows) {
    // A comma goes before every row but the first, each row on its own line.
    out += first ? "\n" : ",\n";
    first = false;
    out += "  {";
    if (row.group != GroupKind::None) {
      out += "\"group\": \"";
      out += GroupName(row.group, row.group_index);
      out += "\", ";
    }
    out += "\"numbers\": [";
    for (std::size_t i = 0; i < row.size; ++i) {
      if (i > 0) out += ", ";
      AppendInt(out, row.numbers[i]);
    }
    out += ']';
    if (row.group != GroupKind::None) {
      out += ", \"numbers_out\": ";
      AppendInt(out, row.numbers_out);
    }
    out += ", \"frequency\": ";
    AppendInt(out, row.frequency);
    out += ", \"expected_frequency\": ";
    AppendDecimal(out, row.expected_frequency, '.');
    out += ", \"current_delay\": ";
    AppendInt(out, row.current_delay);
    out += ", \"max_delay\": ";
    AppendInt(out, row.max_delay);
    out += ", \"average_delay\": ";
    AppendDecimal(out, row.average_delay, '.');
    out += '}';
  }
  // An empty result closes as [] on the header line.
  out += result.rows.empty() ? "]}\n" : "\n]}\n";
  return out;
}

}  // namespace sortilux
