#include "stats/stats_export.hpp"

#include <charconv>
#include <cmath>

namespace sortilux {

namespace {

void AppendInt(std::string& out, std::int64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

void AppendTwoDigits(std::string& out, int n) {
  if (n < 10) out += '0';
  AppendInt(out, n);
}

void AppendDecimal(std::string& out, double value, char decimalPoint) {
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, kStatsDecimals);
  for (char* p = buf; p != r.ptr; ++p) out += *p == '.' ? decimalPoint : *p;
}

}  // namespace

std::string StatsDecimal(double value, char decimalPoint) {
  std::string out;
  AppendDecimal(out, value, decimalPoint);
  return out;
}

std::string StatsCsv(Sorte sorte, std::span<const StatsRow> rows, bool byteOrderMark) {
  std::string out;
  out.reserve(64 + rows.size() * 40);
  if (byteOrderMark) out += "\xEF\xBB\xBF";
  out += sorte == Sorte::Estratto ? "Numero" : "Numero 1;Numero 2";
  out += ";Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio\r\n";
  for (const StatsRow& row : rows) {
    AppendTwoDigits(out, row.numbers[0]);
    if (sorte == Sorte::Ambo) {
      out += ';';
      AppendTwoDigits(out, row.numbers[1]);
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

std::string StatsCsv(const StatsResult& result) { return StatsCsv(result.sorte, result.rows); }

std::string StatsJson(const StatsResult& result) {
  std::string out;
  out.reserve(128 + result.rows.size() * 150);
  out += "{\"wheel\": \"";
  out += WheelName(result.wheel);
  out += "\", \"sorte\": \"";
  out += SorteName(result.sorte);
  out += "\", \"from\": ";
  AppendInt(out, result.from);
  out += ", \"to\": ";
  AppendInt(out, result.to);
  out += ", \"draws\": ";
  AppendInt(out, result.draws);
  out += ", \"rows\": [";
  bool first = true;
  for (const StatsRow& row : result.rows) {
    out += first ? "\n" : ",\n";
    first = false;
    out += "  {\"numbers\": [";
    AppendInt(out, row.numbers[0]);
    if (row.size == 2) {
      out += ", ";
      AppendInt(out, row.numbers[1]);
    }
    out += "], \"frequency\": ";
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
  out += result.rows.empty() ? "]}\n" : "\n]}\n";
  return out;
}

}  // namespace sortilux
