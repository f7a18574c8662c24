// The statistics as text: CSV the way an Italian spreadsheet opens it, and JSON for
// the command-line tool. Both write numbers the same way whatever the desktop's
// language.
#pragma once

#include <span>
#include <string>

#include "stats/statistics.hpp"

namespace sortilux {

// Decimals of the expected frequency and the average delay in both texts.
inline constexpr int kStatsDecimals = 2;

// value with kStatsDecimals decimals and the given decimal point ("17.25", "17,25").
std::string StatsDecimal(double value, char decimalPoint);

// CSV: UTF-8 with a byte-order mark (unless byteOrderMark is false), ";" between
// fields, "," as the decimal point, CRLF after every line, a header row in Italian:
//   ESTRATTO: Numero;Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio
//   AMBO:     Numero 1;Numero 2;Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio
// then one line per row, numbers with two digits ("05"). A pair takes two columns, so
// that a spreadsheet never reads "05-12" as a date.
std::string StatsCsv(Sorte sorte, std::span<const StatsRow> rows, bool byteOrderMark = true);
std::string StatsCsv(const StatsResult& result);

// JSON: {"wheel": "BARI".."NAZIONALE"|"TUTTE", "sorte": "estratto"|"ambo", "from",
// "to", "draws", "rows": [{"numbers": [a] or [a, b], "frequency",
// "expected_frequency", "current_delay", "max_delay", "average_delay"}, ...]}, the
// rows in the order given, one per line; decimals with "." and kStatsDecimals places.
std::string StatsJson(const StatsResult& result);

}  // namespace sortilux
