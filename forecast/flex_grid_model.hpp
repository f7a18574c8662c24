// Shows a FlexGrid in a QTableView: one model row per grid row (row 0, the heading
// row, is also given as the horizontal header), the cell texts as single-byte text,
// the cell colours as the text colour. No item is kept per cell: a cell of a forecast
// line is formatted from the run's typed line only when the view asks for it.
//
// The model owns its grid, so the grid lives as long as any view that shows it. Every
// change goes through Change(), which the views see as one reset.
#pragma once

#include <QAbstractTableModel>

#include <utility>

#include "forecast/flex_grid.hpp"

class QTableView;

namespace sortilux {

class FlexGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit FlexGridModel(FlexGrid grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  const FlexGrid& Grid() const { return grid_; }

  // Runs change(FlexGrid&) on the grid; the views reset once around it, however much
  // it changes (a run, a check).
  template <typename Fn>
  void Change(Fn&& change) {
    beginResetModel();
    std::forward<Fn>(change)(grid_);
    endResetModel();
  }

 private:
  FlexGrid grid_;
};

// Sets up a view for a grid model: fixed uniform row heights, the heading row as the
// header, no row header.
void SetUpGridView(QTableView* view, FlexGridModel* model);
// After the grid changed: column widths from the grid (1/1440 inch) and the fixed rows
// kept out of the scrolling area.
void SyncGridView(QTableView* view, const FlexGrid& grid);

}  // namespace sortilux
