#include "tables/reference_grid.hpp"

#include <QHeaderView>
#include <QTableWidget>

#include "tables/page_look.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux::tables {

void SetUpReferenceGrid(QTableWidget* grid, int rows) {
  using ui::Px;
  grid->setRowCount(rows);
  grid->setColumnCount(kGridColumns);
  grid->setFont(PageFont(8));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid->setWordWrap(false);
  grid->setCornerButtonEnabled(false);
  grid->verticalHeader()->hide();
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
  grid->setColumnWidth(0, Px(500));
  for (int c = 1; c < kGridColumns; ++c) grid->setColumnWidth(c, Px(1250));
  grid->setStyleSheet(QStringLiteral(
      "QTableWidget { background: white; color: black; gridline-color: #d2c39d; border: 1px solid #8f7a52;"
      " selection-background-color: #2c5aa8; selection-color: white; }"
      "QHeaderView::section { background: #e8d9b0; color: #3a2812; border: none;"
      " border-right: 1px solid #b9a578; border-bottom: 1px solid #b9a578; padding: 0px 2px; }"));
}

void ShowReferenceCells(QTableWidget* grid, const GridTexts& texts) {
  const QColor fixedColumn(0xef, 0xe5, 0xca);
  for (int r = 0; r < static_cast<int>(texts.size()); ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(texts[r][c]));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      // Counts centred in the fixed first column, numbers right-aligned.
      item->setTextAlignment(c == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
      if (c == 0) item->setBackground(fixedColumn);
      grid->setItem(r, c, item);
      if (r == 0) {
        auto* heading = new QTableWidgetItem(item->text().trimmed());
        heading->setTextAlignment(Qt::AlignCenter);
        grid->setHorizontalHeaderItem(c, heading);
      }
    }
  }
}

}  // namespace sortilux::tables
