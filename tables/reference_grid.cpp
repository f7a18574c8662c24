/*
 * Shows a read-only grid of strings through a table model whose row count is fixed when it is
 * built. SetTexts replaces every cell text at once without changing that count. Row 0 feeds both
 * the first row and the horizontal header, so MakeReferenceGrid hides that row and lets the header
 * show the headings. MakeReferenceGrid builds and styles the view, with the view as the model's
 * parent. GridModel gets the model back by a static cast, which relies on the view having been
 * made there.
 */
#include "tables/reference_grid.hpp"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QTableView>

#include "tables/page_look.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux::tables {

ReferenceGridModel::ReferenceGridModel(int rows, QObject* parent) : QAbstractTableModel(parent), texts_(rows) {}

void ReferenceGridModel::SetTexts(const GridTexts& texts) {
  // The shape never changes: one change of every cell keeps the view's hidden
  // heading row and its column widths.
  const std::size_t rows = texts_.size();
  texts_ = texts;
  // Truncates or pads to the size fixed at construction: a 12-row model given 5 rows keeps them
  // and adds 7 empty ones.
  texts_.resize(rows);
  // On an empty model index(0, 0) is invalid, so nothing is signalled.
  if (rows == 0) return;
  emit dataChanged(index(0, 0), index(static_cast<int>(rows) - 1, kGridColumns - 1));
  // The headings are read from row 0, so the header must repaint too.
  emit headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
}

int ReferenceGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

int ReferenceGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kGridColumns; }

QVariant ReferenceGridModel::data(const QModelIndex& index, int role) const {
  // rowCount() with its default parent gives the number of stored rows.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= kGridColumns) return {};
  const bool countColumn = index.column() == 0;
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(texts_[index.row()][index.column()]);
    case Qt::TextAlignmentRole:
      return countColumn ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      return countColumn ? QVariant(QBrush(QColor(0xef, 0xe5, 0xca))) : QVariant();
    default:
      return {};
  }
}

QVariant ReferenceGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kGridColumns) return {};
  // trimmed() drops padding such as the trailing space of the "Q. " heading.
  if (role == Qt::DisplayRole) return texts_.empty() ? QString() : QString::fromStdString(texts_[0][section]).trimmed();
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

Qt::ItemFlags ReferenceGridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QTableView* MakeReferenceGrid(int rows) {
  using ui::Px;
  auto* grid = new QTableView;
  // The view is the model's parent, so the model is deleted with the view.
  grid->setModel(new ReferenceGridModel(rows, grid));
  grid->setFont(PageFont(8));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid->setWordWrap(false);
  grid->setCornerButtonEnabled(false);
  grid->verticalHeader()->hide();
  // Lowers the minimum so a fixed row height below Qt's default minimum is accepted.
  grid->verticalHeader()->setMinimumSectionSize(10);
  grid->verticalHeader()->setDefaultSectionSize(Px(210));
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* heading = grid->horizontalHeader();
  heading->setSectionResizeMode(QHeaderView::Fixed);
  heading->setHighlightSections(false);
  heading->setSectionsClickable(false);
  heading->setFixedHeight(Px(255));
  heading->setFont(PageFont(8, true));
  // Row 0 holds the headings; they are shown in the grid's fixed heading row, which
  // stays in view while the counts scroll.
  grid->setRowHidden(0, true);
  // Column 0 holds the counts and is narrow; the five kind columns share one wider width.
  grid->setColumnWidth(0, Px(500));
  for (int c = 1; c < kGridColumns; ++c) grid->setColumnWidth(c, Px(1250));
  grid->setStyleSheet(
      QStringLiteral("QTableView { background: white; color: black; gridline-color: #d2c39d; border: 1px solid #8f7a52;"
                     " selection-background-color: #2c5aa8; selection-color: white; }"
                     "QHeaderView::section { background: #e8d9b0; color: #3a2812; border: none;"
                     " border-right: 1px solid #b9a578; border-bottom: 1px solid #b9a578; padding: 0px 2px; }"));
  return grid;
}

// Valid only for views made by MakeReferenceGrid, whose model is a ReferenceGridModel.
ReferenceGridModel* GridModel(QTableView* grid) { return static_cast<ReferenceGridModel*>(grid->model()); }

}  // namespace sortilux::tables
