#include "forecast/flex_grid.hpp"

#include <algorithm>
#include <cstring>

namespace sortilux {

FlexGrid::FlexGrid(int rows, int cols)
    : rows_(static_cast<std::size_t>(std::max(rows, 1))),
      widths_(static_cast<std::size_t>(std::clamp(cols, 1, 255)), kDesignColWidth),
      cols_(std::clamp(cols, 1, 255)) {}

bool FlexGrid::SetRows(int count) {
  if (count < 1 || count < fixedRows_) return false;
  if (count < Rows()) {
    for (auto it = overflow_.begin(); it != overflow_.end();) {
      if (static_cast<int>(it->first >> 8) >= count) {
        it = overflow_.erase(it);
      } else {
        ++it;
      }
    }
  }
  rows_.resize(static_cast<std::size_t>(count));
  if (count < static_cast<int>(rows_.capacity()) / 2) rows_.shrink_to_fit();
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
  if (row < 0 || row >= Rows()) return nullptr;
  const RowCells& r = rows_[static_cast<std::size_t>(row)];
  for (int i = 0; i < r.size; ++i) {
    if (r.cells[i].col == col) return &r.cells[i];
  }
  return nullptr;
}

FlexGrid::Cell& FlexGrid::Touch(int row, int col) {
  RowCells& r = rows_[static_cast<std::size_t>(row)];
  for (int i = 0; i < r.size; ++i) {
    if (r.cells[i].col == col) return r.cells[i];
  }
  if (r.size == r.capacity) {
    // Grow in steps of four cells: a forecast line has 4 to 13 cells, a checked
    // line up to 19.
    const int capacity = std::min(r.capacity + 4, cols_);
    auto cells = std::make_unique<Cell[]>(static_cast<std::size_t>(capacity));
    if (r.size > 0) std::memcpy(cells.get(), r.cells.get(), sizeof(Cell) * r.size);
    r.cells = std::move(cells);
    r.capacity = static_cast<std::uint8_t>(capacity);
  }
  Cell& c = r.cells[r.size++];
  c = Cell{};
  c.col = static_cast<std::uint8_t>(col);
  return c;
}

void FlexGrid::SetText(std::string_view text) {
  Cell& c = Touch(row_, col_);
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
  c.hasColor = 1;
  c.r = color.r;
  c.g = color.g;
  c.b = color.b;
}

std::string_view FlexGrid::TextAt(int row, int col) const {
  const Cell* c = Find(row, col);
  if (!c) return {};
  if (c->len == kOverflow) {
    auto it = overflow_.find(Key(row, col));
    return it == overflow_.end() ? std::string_view{} : std::string_view(it->second);
  }
  return std::string_view(c->text, c->len);
}

std::optional<Rgb> FlexGrid::ColorAt(int row, int col) const {
  const Cell* c = Find(row, col);
  if (!c || !c->hasColor) return std::nullopt;
  return Rgb{c->r, c->g, c->b};
}

int FlexGrid::ColWidth(int col) const {
  if (col < 0 || col >= cols_) return 0;
  return widths_[static_cast<std::size_t>(col)];
}

void FlexGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= cols_) return;
  widths_[static_cast<std::size_t>(col)] = std::max(width, 0);
}

void FlexGrid::Refresh() {
  ++refreshCount_;
  if (onRefresh_) onRefresh_();
}

}  // namespace sortilux
