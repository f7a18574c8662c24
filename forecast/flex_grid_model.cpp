/*
 * Presents a FlexGrid, held by value, as a flat Qt table model. Row and column counts come
 * straight from the grid, and data() builds each cell's text, colour and alignment only when the
 * view asks for it. headerData() gives row 0's texts as the horizontal header, but only while the
 * grid has at least one fixed row. SetUpGridView configures a view once and then runs
 * SyncGridView, which reapplies column widths and hides the fixed rows after each change to the
 * grid.
 */
#include "forecast/flex_grid_model.hpp"

#include <QColor>
#include <QHeaderView>
#include <QTableView>

#include <utility>

#include "widgets/ui_helpers.hpp"

namespace sortilux {

namespace {

// Numbers stand to the right of their cell, other texts to the left.
bool LooksNumeric(std::string_view text) {
  // Leading spaces are skipped, and an empty or all-space text counts as not numeric. After that
  // only digits and dots may follow, so " 12.5" goes right while "-5", "1,5" and "12 %" go left.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if ((text[i] < '0' || text[i] > '9') && text[i] != '.') return false;
  }
  return true;
}

// Serves as the fixed row height, and with 2 added as the header height.
constexpr int kRowHeight = 16;  // pixels

}  // namespace

FlexGridModel::FlexGridModel(FlexGrid grid, QObject* parent) : QAbstractTableModel(parent), grid_(std::move(grid)) {}

// A valid parent means a child level, which this flat table never has.
int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Rows(); }

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Cols(); }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const int col = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      const std::string_view text = grid_.TextAt(row, col);
      // An invalid QVariant, rather than an empty string, leaves the cell blank.
      if (text.empty()) return {};
      return ui::Latin1(text);
    }
    case Qt::ForegroundRole:
      if (const auto color = grid_.ColorAt(row, col)) return QColor(color->r, color->g, color->b);
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (LooksNumeric(grid_.TextAt(row, col)) ? Qt::AlignRight : Qt::AlignLeft));
    default:
      return {};
  }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // With no fixed row there is no heading row, so row 0's text is not offered as a header.
  if (orientation != Qt::Horizontal || grid_.FixedRows() < 1) return {};
  if (role == Qt::DisplayRole) {
    return ui::Latin1(grid_.TextAt(0, section));
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
  return {};
}

void SetUpGridView(QTableView* view, FlexGridModel* model) {
  view->setModel(model);
  view->setWordWrap(false);
  view->setTextElideMode(Qt::ElideNone);  // a narrow column cuts its text off
  view->setCornerButtonEnabled(false);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  QHeaderView* rows = view->verticalHeader();
  rows->hide();
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(kRowHeight);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* cols = view->horizontalHeader();
  cols->setMinimumSectionSize(0);
  cols->setSectionResizeMode(QHeaderView::Fixed);
  cols->setHighlightSections(false);
  cols->setFixedHeight(kRowHeight + 2);
  cols->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Widths and hidden fixed rows are applied at once, so the view is correct before the first
  // change.
  SyncGridView(view, model->Grid());
}

void SyncGridView(QTableView* view, const FlexGrid& grid) {
  for (int c = 0; c < grid.Cols(); ++c) {
    // A width of 1 collapses the column.
    view->setColumnWidth(c, ui::Px(grid.ColWidth(c)));
  }
  // The fixed rows are shown as the header, not among the rows that scroll.
  for (int r = 0; r < grid.FixedRows() && r < grid.Rows(); ++r) view->setRowHidden(r, true);
}

}  // namespace sortilux
