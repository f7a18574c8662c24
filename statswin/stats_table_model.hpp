// The table of the statistics window: one row per number, pair, set of three or group,
// its figures in six columns (seven for groups, with the numbers out), sorted in place
// by the model (no proxy model in between; 117,480 sets of three sort in a few tens of
// milliseconds, and the window sorts a new set of them off the interface thread with
// SortRowsBy before handing them over).
#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include <vector>

#include "stats/statistics.hpp"

namespace sortilux {

// The colours of a frequency far from chance: above what chance expects, and below.
inline const QColor kAboveChance(0, 120, 40);
inline const QColor kBelowChance(170, 30, 30);

// Whether a row's frequency is far from chance: at least two standard deviations
// (StatsRow::expected_deviation) above the expected frequency (1), below it (-1), or
// neither (0, also when chance leaves no spread).
int FarFromChance(const StatsRow& row);

class StatsTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    kNumbers,
    kFrequency,
    kExpected,
    kCurrentDelay,
    kMaxDelay,
    kAverageDelay,
    kNumbersOut,  // groups only
    kColumnCount
  };

  // What the rows are: the sorte's combinations (ESTRATTO perhaps in one position), or
  // the groups of a kind.
  struct Shape {
    Sorte sorte = Sorte::Estratto;
    int position = 0;
    GroupKind group = GroupKind::None;
  };

  explicit StatsTableModel(QObject* parent = nullptr);

  // New figures: one reset. They are sorted in the model's current order unless
  // sorted says they already are (SortRowsBy with SortColumn() and SortOrder()).
  void SetRows(Shape shape, std::vector<StatsRow> rows, bool sorted = false);
  const Shape& CurrentShape() const { return shape_; }
  const std::vector<StatsRow>& Rows() const { return rows_; }
  const StatsRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  // The first row, in the current order, that holds number; -1 if none.
  int FirstRowWith(int number) const;

  int SortColumn() const { return sortColumn_; }
  Qt::SortOrder SortOrder() const { return sortOrder_; }
  // Sorts rows as the model sorts them by a column: ties by numbers ascending. Safe on
  // any thread.
  static void SortRowsBy(std::vector<StatsRow>& rows, int column, Qt::SortOrder order);

  // The text of a cell as the table shows it (decimals with a comma).
  QString CellText(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // Figures sort largest first on the first click; ties always by numbers ascending.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  Shape shape_;
  std::vector<StatsRow> rows_;
  int sortColumn_ = kNumbers;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace sortilux
