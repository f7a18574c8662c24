// The table of the statistics window: one row per number or pair, its figures in
// six columns, sorted in place by the model (4,005 pairs sort in well under a
// millisecond; no proxy model in between).
#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include <array>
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
  enum Column { kNumbers, kFrequency, kExpected, kCurrentDelay, kMaxDelay, kAverageDelay, kColumnCount };

  explicit StatsTableModel(QObject* parent = nullptr);

  // New figures, in the model's current order: one reset.
  void SetRows(Sorte sorte, std::vector<StatsRow> rows);
  Sorte CurrentSorte() const { return sorte_; }
  const std::vector<StatsRow>& Rows() const { return rows_; }
  const StatsRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  // The row of a number or pair (numbers ascending, [1] = 0 for a number); -1 if none.
  int RowOf(std::array<int, 2> numbers) const;
  // The first row, in the current order, whose number or pair holds number; -1 if none.
  int FirstRowWith(int number) const;

  // The text of a cell as the table shows it (decimals with a comma).
  QString CellText(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // Figures sort largest first on the first click; ties always by numbers ascending.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  void SortRowsInPlace();

  Sorte sorte_ = Sorte::Estratto;
  std::vector<StatsRow> rows_;
  int sortColumn_ = kNumbers;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace sortilux
