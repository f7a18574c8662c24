// The flexible grid of the forecast window, without any widget: text cells with their
// own text colour, a current row and column, a number of fixed (heading) rows and a
// width per column. Grid2 and grid3 are two instances; the window shows them through
// a table model adapter.
//
// Failures: selecting a row or column that does not exist returns false and leaves
// the current cell as it was (the forecast run grows the work grid that way).
//
// Storage is compact: a row keeps only the cells that were written, each in 16 bytes
// with its text inline (longer texts go to a side table). The lines of a forecast run
// are not written cell by cell: the grid shows them from the run's typed lines
// (ShowLines) and formats a cell's text only when it is read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sortilux {

class ForecastLines;
enum class LineView;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class FlexGrid {
 public:
  // Width of a column the program never sets, in 1/1440 inch.
  static constexpr int kDesignColWidth = 600;
  // Most columns a grid can have.
  static constexpr int kMaxCols = 32;

  // A grid of rows x cols (at most kMaxCols columns), every column at the design width.
  FlexGrid(int rows, int cols);

  // Row count. Lowering it drops the rows below, with their texts and colours;
  // raising it adds empty rows. A count below 1 or below the fixed rows fails.
  int Rows() const { return rowCount_; }
  bool SetRows(int count);

  int FixedRows() const { return fixedRows_; }
  // Fails when count is negative or above the row count.
  bool SetFixedRows(int count);

  int Cols() const { return cols_; }

  // Current row and column. Selecting a row at or above the row count (or below 0)
  // fails: false, and the current row stays as it was. The same for columns.
  int Row() const { return row_; }
  [[nodiscard]] bool SetRow(int row);
  int Col() const { return col_; }
  [[nodiscard]] bool SetCol(int col);

  // Text of the current cell; a cell never written gives the empty text.
  std::string Text() const { return std::string(TextAt(row_, col_)); }
  void SetText(std::string_view text);

  // Text colour of the current cell: nothing until one is set; it stays with the
  // cell until its row is dropped.
  std::optional<Rgb> CellForeColor() const { return ColorAt(row_, col_); }
  void SetCellForeColor(Rgb color);

  // Column width in 1/1440 inch (a width of 1 collapses the column).
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);

  // Reading any cell without moving the current cell (for the view). A cell written
  // here shows what was written (the text stays until the cell changes); any other cell
  // of a row that shows a line, the line's text, formatted now and kept for the next
  // kShownTexts - 1 readings of line cells.
  static constexpr std::size_t kShownTexts = 64;
  std::string_view TextAt(int row, int col) const;
  std::optional<Rgb> ColorAt(int row, int col) const;
  // The same text appended to out (for long listings).
  void AppendTextAt(std::string& out, int row, int col) const;
  // Whether any cell of the row was written here (a row without shows only its line).
  bool HasOwnCells(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) && rows_[static_cast<std::size_t>(row)].mask != 0;
  }

  // Shows lines 0..count-1 in rows firstRow.. (those the grid has), as view formats
  // them. The lines are shared, not copied; dropping the rows (SetRows) stops showing
  // them there.
  void ShowLines(std::shared_ptr<ForecastLines> lines, int firstRow, std::size_t count, LineView view);
  // The lines shown and their first row; nothing shown: null and 0.
  const std::shared_ptr<ForecastLines>& Lines() const { return lines_; }
  // Shows count of the lines (at most all of them), from the same first row.
  void SetLinesShown(std::size_t count);
  int FirstLineRow() const { return lines_ ? firstLineRow_ : 0; }
  std::size_t LinesShown() const { return lines_ ? linesShown_ : 0; }

 private:
  static constexpr int kInline = 10;
  static constexpr std::uint8_t kOverflow = 0xFF;
  static constexpr std::uint8_t kHasColor = 1;
  static constexpr std::uint8_t kHasText = 2;
  struct Cell {
    std::uint8_t col;
    std::uint8_t len;  // 0..kInline, or kOverflow when the text lives in overflow_
    std::uint8_t flags;  // kHasColor, kHasText
    std::uint8_t r, g, b;
    char text[kInline];
  };
  static_assert(sizeof(Cell) == 16);
  // The written cells of a row, in column order; bit c of mask tells whether column c
  // has a cell, and the cell's place is the number of lower bits set. The cells live
  // in the grid's arena.
  struct RowCells {
    Cell* cells = nullptr;
    std::uint32_t mask = 0;
    std::uint8_t size = 0;
    std::uint8_t capacity = 0;
  };

  // Cell storage in large blocks, with a list of free pieces for each piece size, so
  // that a run of a hundred thousand lines does not cost a hundred thousand
  // allocations.
  class Arena {
   public:
    Cell* Take(int size);
    void Give(Cell* piece, int size);

   private:
    std::vector<std::unique_ptr<Cell[]>> blocks_;
    std::size_t blockSize_ = 0;
    std::size_t used_ = 0;
    std::array<Cell*, kMaxCols + 1> free_{};
  };

  int NextCapacity(int capacity) const;
  void DropRowsFrom(int count);
  const Cell* Find(int row, int col) const;
  // The line a row shows, if any.
  std::optional<std::size_t> LineAt(int row) const;
  Cell& Touch(int row, int col);
  static std::uint64_t Key(int row, int col) {
    return (static_cast<std::uint64_t>(row) << 8) | static_cast<std::uint64_t>(col);
  }

  // The rows up to the last one that ever held a cell; the rows below hold none (the
  // lines of a run are shown, not stored here).
  std::vector<RowCells> rows_;
  int rowCount_;
  Arena arena_;
  std::unordered_map<std::uint64_t, std::string> overflow_;
  std::vector<int> widths_;
  std::shared_ptr<ForecastLines> lines_;
  int firstLineRow_ = 0;
  std::size_t linesShown_ = 0;
  LineView view_{};
  mutable std::array<std::string, kShownTexts> shown_;
  mutable std::size_t nextShown_ = 0;
  int cols_;
  int fixedRows_ = 0;
  int row_ = 0;
  int col_ = 0;
};

// The number in a text written into a cell, read as the program reads typed numbers
// (for lines written cell by cell rather than made by a run).
double CellNumber(std::string_view text);

}  // namespace sortilux
