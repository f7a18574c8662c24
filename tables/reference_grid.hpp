// The grids of the "Combinazioni" and "Probabilita'" pages: a read-only table of
// texts on a table view.
#pragma once

#include <QAbstractTableModel>

#include "tables/tables_core.hpp"

class QTableView;

namespace sortilux::tables {

// The cell texts of one reference grid. Row 0 holds the headings: they are given as
// the column headings too, and the view hides the row itself. Counts are centred on
// a tinted ground in column 0, numbers right-aligned in the others.
class ReferenceGridModel : public QAbstractTableModel {
 public:
  ReferenceGridModel(int rows, QObject* parent = nullptr);

  // Replaces every text at once; the grid keeps its rows (missing ones are empty).
  void SetTexts(const GridTexts& texts);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  GridTexts texts_;
};

// A table view over a new grid model of `rows` rows, dressed as the pages show it:
// fixed row heights and column widths, the headings in a heading row that stays in
// view, no editing.
QTableView* MakeReferenceGrid(int rows);

// The model of a view made by MakeReferenceGrid.
ReferenceGridModel* GridModel(QTableView* grid);

}  // namespace sortilux::tables
