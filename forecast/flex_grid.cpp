/*
 * Stores a grid's written cells compactly: each row keeps a bitmask of written columns and a
 * packed array of 16-byte cells, taken from an arena of large blocks with a free list per piece
 * size. Touch finds or inserts a cell, moving the row to a larger piece when it is full; Find
 * locates a cell by counting the mask bits below its column. Texts longer than kInline bytes live
 * in a side map keyed by row and column. Cells never written in a row that shows a forecast line
 * get their text and colour from the shared lines when read.
 */
#include "forecast/flex_grid.hpp"

#include <algorithm>
#include <cstring>

#include "archive/numbers.hpp"
#include "forecast/forecast_lines.hpp"

namespace sortilux {

// Rows below 1 become 1 and columns are clamped to 1..kMaxCols, so cols_ and the size of widths_
// always agree.
FlexGrid::FlexGrid(int rows, int cols)
    : rowCount_(std::max(rows, 1)),
      widths_(static_cast<std::size_t>(std::clamp(cols, 1, kMaxCols)), kDesignColWidth),
      cols_(std::clamp(cols, 1, kMaxCols)) {}

namespace {

// Population count: sums bit pairs, then nibbles, then bytes; the multiply adds the four byte
// counts into the top byte. Example: 0b1011 gives 3.
int BitCount(std::uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((x * 0x01010101u) >> 24);
}

}  // namespace

// A free piece of this size is reused first; its first bytes hold the next free piece's address,
// read with memcpy because Cell has no pointer field.
FlexGrid::Cell* FlexGrid::Arena::Take(int size) {
  Cell*& head = free_[size];
  if (head) {
    Cell* piece = head;
    std::memcpy(&head, piece, sizeof(Cell*));
    return piece;
  }
  // A new block starts at 4096 cells and doubles up to 65536; the unused tail of the old block is
  // left behind. A piece is at most kMaxCols cells, so it always fits a fresh block.
  if (blocks_.empty() || used_ + static_cast<std::size_t>(size) > blockSize_) {
    blockSize_ = blocks_.empty() ? 4096 : std::min<std::size_t>(blockSize_ * 2, 1 << 16);
    blocks_.push_back(std::make_unique_for_overwrite<Cell[]>(blockSize_));
    used_ = 0;
  }
  Cell* piece = blocks_.back().get() + used_;
  used_ += static_cast<std::size_t>(size);
  return piece;
}

// Pushes the piece onto its size's free list; the size must be the one it was taken with, or Take
// would hand out a piece of the wrong length.
void FlexGrid::Arena::Give(Cell* piece, int size) {
  Cell*& head = free_[size];
  std::memcpy(piece, &head, sizeof(Cell*));
  head = piece;
}

// Capacity steps 0 -> 6 -> 14 -> cols_, each capped at cols_; with 20 columns a row grows 6, 14,
// 20.
int FlexGrid::NextCapacity(int capacity) const {
  // A forecast line has up to 6 cells in the work grid, 13 in the result grid and up
  // to 20 once checked.
  return std::min(capacity == 0 ? 6 : capacity < 14 ? 14 : cols_, cols_);
}

void FlexGrid::DropRowsFrom(int count) {
  // Overflow keys carry the row above bit 8, so every key whose row is at or past count is
  // removed.
  for (auto it = overflow_.begin(); it != overflow_.end();) {
    if (static_cast<int>(it->first >> 8) >= count) {
      it = overflow_.erase(it);
    } else {
      ++it;
    }
  }
  const int old = static_cast<int>(rows_.size());  // the rows that may hold cells
  // With fewer than a quarter of the stored rows kept (say 10 of 100), copying the survivors is
  // cheaper than freeing the rest piece by piece; otherwise each dropped row's piece goes back to
  // its free list.
  if (count * 4 < old) {
    // Few rows stay: move them to a fresh arena and let the old one go whole.
    Arena fresh;
    for (int r = 0; r < count; ++r) {
      RowCells& row = rows_[static_cast<std::size_t>(r)];
      if (!row.cells) continue;
      Cell* piece = fresh.Take(row.capacity);
      std::memcpy(piece, row.cells, sizeof(Cell) * row.size);
      row.cells = piece;
    }
    arena_ = std::move(fresh);
  } else {
    for (int r = count; r < old; ++r) {
      const RowCells& row = rows_[static_cast<std::size_t>(r)];
      if (row.cells) arena_.Give(row.cells, row.capacity);
    }
  }
}

bool FlexGrid::SetRows(int count) {
  if (count < 1 || count < fixedRows_) return false;
  if (count < Rows()) {
    DropRowsFrom(count);
    // The lines are released when no row from firstLineRow_ on survives; otherwise the lines shown
    // are cut to the rows left.
    if (lines_ && count <= firstLineRow_) lines_.reset();
    if (lines_) linesShown_ = std::min<std::size_t>(linesShown_, static_cast<std::size_t>(count - firstLineRow_));
  }
  rowCount_ = count;
  if (count < static_cast<int>(rows_.size())) rows_.resize(static_cast<std::size_t>(count));
  // Spare capacity is returned once the vector holds more than four times the rows stored.
  if (rows_.size() < rows_.capacity() / 4) rows_.shrink_to_fit();
  if (row_ >= count) row_ = count - 1;
  return true;
}

bool FlexGrid::SetFixedRows(int count) {
  if (count < 0 || count > Rows()) return false;
  fixedRows_ = count;
  return true;
}

bool FlexGrid::SetRow(int row) {
  if (row < 0 || row >= Rows()) return false;
  row_ = row;
  return true;
}

bool FlexGrid::SetCol(int col) {
  if (col < 0 || col >= cols_) return false;
  col_ = col;
  return true;
}

const FlexGrid::Cell* FlexGrid::Find(int row, int col) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || col < 0 || col >= cols_) return nullptr;
  const RowCells& r = rows_[static_cast<std::size_t>(row)];
  const std::uint32_t bit = 1u << col;
  if (!(r.mask & bit)) return nullptr;
  // Example: mask 0b10110 and column 4 gives place 2, the two set bits below column 4.
  return &r.cells[BitCount(r.mask & (bit - 1))];
}

FlexGrid::Cell& FlexGrid::Touch(int row, int col) {
  if (row >= static_cast<int>(rows_.size())) rows_.resize(static_cast<std::size_t>(row) + 1);
  RowCells& r = rows_[static_cast<std::size_t>(row)];
  const std::uint32_t bit = 1u << col;
  const int place = BitCount(r.mask & (bit - 1));
  if (r.mask & bit) return r.cells[place];
  // Moving to a larger piece returns the old one to the arena, so any Cell reference taken earlier
  // becomes invalid.
  if (r.size == r.capacity) {
    const int capacity = NextCapacity(r.capacity);
    Cell* cells = arena_.Take(capacity);
    if (r.cells) {
      std::memcpy(cells, r.cells, sizeof(Cell) * r.size);
      arena_.Give(r.cells, r.capacity);
    }
    r.cells = cells;
    r.capacity = static_cast<std::uint8_t>(capacity);
  }
  // Shifts the later cells right by one to keep column order.
  if (place < r.size) std::memmove(&r.cells[place + 1], &r.cells[place], sizeof(Cell) * (r.size - place));
  ++r.size;
  r.mask |= bit;
  Cell& c = r.cells[place];
  c = Cell{};
  c.col = static_cast<std::uint8_t>(col);
  return c;
}

void FlexGrid::SetText(std::string_view text) {
  Cell& c = Touch(row_, col_);
  c.flags |= kHasText;
  // A long text stored earlier is erased first, so the side map holds texts only for cells marked
  // kOverflow.
  if (c.len == kOverflow) overflow_.erase(Key(row_, col_));
  if (text.size() <= static_cast<std::size_t>(kInline)) {
    c.len = static_cast<std::uint8_t>(text.size());
    if (!text.empty()) std::memcpy(c.text, text.data(), text.size());
  } else {
    c.len = kOverflow;
    overflow_[Key(row_, col_)] = std::string(text);
  }
}

void FlexGrid::SetCellForeColor(Rgb color) {
  Cell& c = Touch(row_, col_);
  c.flags |= kHasColor;
  c.r = color.r;
  c.g = color.g;
  c.b = color.b;
}

void FlexGrid::ShowLines(std::shared_ptr<ForecastLines> lines, int firstRow, std::size_t count, LineView view) {
  lines_ = std::move(lines);
  firstLineRow_ = firstRow;
  linesShown_ = lines_ ? std::min(count, lines_->Size()) : 0;
  view_ = view;
}

std::optional<std::size_t> FlexGrid::LineAt(int row) const {
  if (!lines_ || row < firstLineRow_ || row >= Rows()) return std::nullopt;
  const auto i = static_cast<std::size_t>(row - firstLineRow_);
  if (i >= linesShown_) return std::nullopt;
  return i;
}

std::string_view FlexGrid::TextAt(int row, int col) const {
  const Cell* c = Find(row, col);
  if (c && (c->flags & kHasText)) {
    if (c->len != kOverflow) return {c->text, c->len};
    const auto it = overflow_.find(Key(row, col));
    return it == overflow_.end() ? std::string_view() : std::string_view(it->second);
  }
  const auto line = LineAt(row);
  if (!line || col < 0 || col >= cols_) return {};
  // Formatted texts rotate through shown_, so a returned view stays valid only until kShownTexts
  // more line cells are read.
  std::string& text = shown_[nextShown_++ % kShownTexts];
  text.clear();
  lines_->AppendText(text, *line, col, view_);
  return text;
}

void FlexGrid::AppendTextAt(std::string& out, int row, int col) const {
  const Cell* c = Find(row, col);
  if (c && (c->flags & kHasText)) {
    if (c->len != kOverflow) {
      out.append(c->text, c->len);
    } else if (auto it = overflow_.find(Key(row, col)); it != overflow_.end()) {
      out += it->second;
    }
  } else if (const auto line = LineAt(row); line && col >= 0 && col < cols_) {
    lines_->AppendText(out, *line, col, view_);
  }
}

void FlexGrid::SetLinesShown(std::size_t count) {
  if (lines_) linesShown_ = std::min(count, lines_->Size());
}

std::optional<Rgb> FlexGrid::ColorAt(int row, int col) const {
  const Cell* c = Find(row, col);
  if (c && (c->flags & kHasColor)) return Rgb{c->r, c->g, c->b};
  if (const auto line = LineAt(row); line && col >= 0 && col < cols_) return lines_->Color(*line, col, view_);
  return std::nullopt;
}

int FlexGrid::ColWidth(int col) const {
  if (col < 0 || col >= cols_) return 0;
  return widths_[static_cast<std::size_t>(col)];
}

void FlexGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= cols_) return;
  widths_[static_cast<std::size_t>(col)] = std::max(width, 0);
}

double CellNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Fast path: after leading spaces, at most nine digits and nothing else are read directly ("
  // 042" gives 42), exact in a double; anything else, including empty or all-space text, goes to
  // ReadNumber.
  if (i < text.size() && text.size() - i <= 9) {
    double v = 0;
    std::size_t k = i;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) v = v * 10 + (text[k] - '0');
    if (k == text.size()) return v;
  }
  return ReadNumber(text);
}

}  // namespace sortilux
