// The statistics as text: CSV the way an Italian spreadsheet opens it, and JSON for
// the command-line tool. Both write numbers the same way whatever the desktop's
// language.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "stats/statistics.hpp"

namespace sortilux {

// Decimals of the expected frequency and the average delay in both texts.
inline constexpr int kStatsDecimals = 2;

// value with the given decimals and decimal point, no thousands separator ("1234,56");
// never "-0,00"; a value that is not finite reads as 0.
std::string FixedDecimal(double value, int decimals, char decimalPoint);
// value with kStatsDecimals decimals and the given decimal point ("17.25", "17,25").
inline std::string StatsDecimal(double value, char decimalPoint) {
  return FixedDecimal(value, kStatsDecimals, decimalPoint);
}

// For a player to read (the windows' texts, never the CSV or the JSON): thousands
// grouped with "." and "," as the decimal point, whatever the desktop's language, the
// decimals rounded as FixedDecimal rounds them: "3.474", "11.748,0", "-1.234,56".
std::string ReadableCount(std::int64_t value);
std::string ReadableDecimal(double value, int decimals);

// CSV: UTF-8 with a byte-order mark (unless byteOrderMark is false), ";" between
// fields, "," as the decimal point, CRLF after every line, a header row in Italian:
//   ESTRATTO: Numero;Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio
//   AMBO:     Numero 1;Numero 2;Frequenza;...
//   TERNO:    Numero 1;Numero 2;Numero 3;Frequenza;...
//   groups:   Gruppo;Numeri;Numeri usciti;Frequenza;...
// then one line per row, numbers with two digits ("05"). A pair or a set of three
// takes a column for each number, so that a spreadsheet never reads "05-12" as a date;
// for the same reason a group is named with its kind ("decina 1-10", "cadenza 0",
// "figura 9") and its members are written "01 02 03" in one column. The rows of a
// group query (group not None) are groups, otherwise combinations of the sorte.
std::string StatsCsv(Sorte sorte, GroupKind group, std::span<const StatsRow> rows, bool byteOrderMark = true);
std::string StatsCsv(const StatsResult& result);

// JSON: {"wheel": "BARI".."NAZIONALE"|"TUTTE", "sorte": "estratto"|"ambo"|"terno",
// then "position": 1..5 for ESTRATTO in a given position or "group": "decina" |
// "cadenza" | "figura" for groups (whose sorte is "estratto": a group comes out with
// any one of its numbers), "from", "to", "draws", "rows": [{"numbers": [a], [a, b] or
// [a, b, c], "frequency", "expected_frequency", "current_delay", "max_delay",
// "average_delay"}, ...]}; a group's row starts {"group": "1-10", "numbers": [its
// members], "numbers_out": n, ...}. The rows in the order given, one per line;
// decimals with "." and kStatsDecimals places.
std::string StatsJson(const StatsResult& result);

}  // namespace sortilux
