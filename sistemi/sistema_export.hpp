// A sistema as text the way an Italian spreadsheet opens it: UTF-8 with a byte-order
// mark (unless byteOrderMark is false), ";" between fields, "," as the decimal point,
// CRLF after every line, a header row in Italian, numbers with two digits ("05").
// The window's "Esporta CSV…" and the tool's --format csv. (The window's Ctrl+C copies
// the visible table's own texts instead, separated by tabs: SistemiWindow::CopySelection.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sistemi/outcomes.hpp"
#include "sistemi/sistema.hpp"
#include "sistemi/spoglio.hpp"
#include "stats/draw_table.hpp"

namespace sortilux::sistemi {


// Colonna;Numero 1;..;Numero k, then one line per column: its position (1-based) and
// its numbers ascending.
std::string ColumnsCsv(const std::vector<std::vector<int>>& columns, bool byteOrderMark = true);

// Usciti;Probabilità;Sorte;Colonne vincenti (minimo);Colonne vincenti (massimo): one
// line per row; the chance as a percentage with 4 decimals; the sorte by name ("-"
// for m = 0); a count not computed is left empty.
std::string OutcomesCsv(const std::vector<OutcomeRow>& rows, bool byteOrderMark = true);

// Estrazione;Data;Ruota;Sorte;Colonne vincenti;Vincita lorda: one line per win, how
// many columns won, the gross win in euro with 2 decimals. With the columns the result
// came from, a last field Colonne lists the winning ones by their positions, separated
// by blanks (see kListedColumnsUpTo: only for small systems, or the text would be huge).
std::string SpoglioCsv(const DrawTable& draws, const SpoglioResult& result,
                       const std::vector<std::vector<int>>* listedColumns = nullptr, bool byteOrderMark = true);

// A count with the Italian thousands separator: "2.118.760" (ReadableCount, for the
// unsigned counts of columns and combinations).
std::string DottedCount(std::uint64_t n);

// The positions of the columns as text, separated by sep: "1 4 9".
void AppendPositions(std::string& out, const std::vector<int>& positions, const char* sep);

}  // namespace sortilux::sistemi
