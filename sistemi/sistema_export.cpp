/*
 * Writes a sistema's columns, its outcome table and a spoglio's wins as CSV text. Each writer
 * starts with the optional byte-order mark and a header row, then writes one CRLF-terminated line
 * per item, with fields separated by semicolons. Decimals use a comma, and the column lists of
 * wins are recomputed from the draws.
 */
#include "sistemi/sistema_export.hpp"

#include "archive/draw_texts.hpp"
#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"
#include "stats/stats_export.hpp"

namespace sortilux::sistemi {

namespace {

void AppendTwoDigits(std::string& out, int n) {
  // Only 0..9 get a leading zero; other values are written as they are.
  if (n >= 0 && n < 10) out += '0';
  out += std::to_string(n);
}

void Start(std::string& out, bool byteOrderMark) {
  // The mark comes before anything else, including the header.
  if (byteOrderMark) out += "\xEF\xBB\xBF";
}

}  // namespace

std::string ColumnsCsv(const std::vector<std::vector<int>>& columns, bool byteOrderMark) {
  std::string out;
  Start(out, byteOrderMark);
  out += "Colonna";
  // The header's width follows the first column. With no columns, the text is the lone "Colonna"
  // header line.
  const std::size_t k = columns.empty() ? 0 : columns.front().size();
  for (std::size_t i = 1; i <= k; ++i) out += ";Numero " + std::to_string(i);
  out += "\r\n";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    out += std::to_string(c + 1);
    for (const int n : columns[c]) {
      out += ';';
      AppendTwoDigits(out, n);
    }
    out += "\r\n";
  }
  return out;
}

std::string OutcomesCsv(const std::vector<OutcomeRow>& rows, bool byteOrderMark) {
  std::string out;
  Start(out, byteOrderMark);
  out += "Usciti;Probabilit\xC3\xA0;Sorte;Colonne vincenti (minimo);Colonne vincenti (massimo)\r\n";
  for (const OutcomeRow& row : rows) {
    // The chance becomes a percentage with 4 decimals: 0.012345 is written as "1,2345".
    out += std::to_string(row.m) + ';' + FixedDecimal(row.chance * 100, 4, ',') + ';';
    out += row.sorte == 0 ? std::string("-") : std::string(odds::SorteName(row.sorte));
    // A count that was not computed leaves its field empty, so the line keeps all five fields.
    out += ';' + (row.least ? std::to_string(*row.least) : std::string());
    out += ';' + (row.most ? std::to_string(*row.most) : std::string());
    out += "\r\n";
  }
  return out;
}

std::string DottedCount(std::uint64_t n) { return ReadableCount(static_cast<std::int64_t>(n)); }

void AppendPositions(std::string& out, const std::vector<int>& positions, const char* sep) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // The separator goes only between positions, and an empty list appends nothing.
    if (i > 0) out += sep;
    out += std::to_string(positions[i]);
  }
}

std::string SpoglioCsv(const DrawTable& draws, const SpoglioResult& result,
                       const std::vector<std::vector<int>>* listedColumns, bool byteOrderMark) {
  std::string out;
  Start(out, byteOrderMark);
  out += "Estrazione;Data;Ruota;Sorte;Colonne vincenti;Vincita lorda";
  out += listedColumns ? ";Colonne\r\n" : "\r\n";
  for (const SpoglioWin& win : result.wins) {
    out += std::to_string(win.draw) + ';';
    // A draw outside the table's range gets an empty date, as does a date that IsoDate cannot
    // read.
    const std::string date = win.draw >= 1 && win.draw <= draws.Count() ? draws.Date(win.draw) : std::string();
    out += IsoDate(date).value_or(std::string());
    out += ';' + std::string(WheelName(win.wheel)) + ';' + std::string(odds::SorteName(win.sorte)) + ';';
    out += std::to_string(win.columns) + ';' + FixedDecimal(win.gross, 2, ',');
    if (listedColumns) {
      out += ';';
      // The winning columns are found again from the draw's numbers for each win, and their
      // 1-based positions are listed.
      AppendPositions(out, WinningColumns(draws, *listedColumns, win), " ");
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace sortilux::sistemi
