// The laboratory's tables: the wins of the player's giocata, and the strategies of a
// family with their p-values (81,000 rows on TUTTE: the rows stay in the result, the
// model only orders their positions).
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class QTableView;

#include <functional>
#include <memory>
#include <vector>

#include "lab/families.hpp"
#include "lab/giocata.hpp"

namespace sortilux::labwin {

// A table whose rows are shown in an order of their own: the rows stay where they are,
// the model orders their positions, and the persistent indexes follow their rows.
class OrderedTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override;

 protected:
  // count rows in their own order (between beginResetModel and endResetModel).
  void ResetOrder(std::size_t count);
  // The position of the row shown at `row`.
  int At(int row) const { return order_[static_cast<std::size_t>(row)]; }
  // Orders the rows by less, or by its reverse; their own order breaks the ties.
  void Reorder(const std::function<bool(int a, int b)>& less, Qt::SortOrder order);

 private:
  std::vector<int> order_;
};

class WinsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kDraw, kDate, kColpo, kWheel, kHits, kWon, kColumnCount };
  explicit WinsModel(QObject* parent = nullptr);

  // The wins oldest first, with the date text of each (one reset).
  void SetWins(std::vector<lab::GiocataWin> wins, QStringList dates);
  const lab::GiocataWin& Win(int row) const { return wins_[static_cast<std::size_t>(row)]; }
  // The texts each column shows (each once): the widest sets its width.
  QList<QStringList> ColumnTexts() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<lab::GiocataWin> wins_;
  QStringList dates_;
};

class StrategiesModel : public OrderedTableModel {
  Q_OBJECT
 public:
  explicit StrategiesModel(QObject* parent = nullptr);

  // A family's result, in its own order (p-value, then the strategy), or nothing.
  void SetResult(std::shared_ptr<const lab::FamilyResult> result);
  const lab::StrategyRow& Row(int row) const;

  // The columns: the strategy's own (Spia, Gioca, Ruota / Ruota, Rango[, Finestra] /
  // Ruota, A, B or k, positions written BA1),
  // then Cicli, Vinti, In corso, Conclusi, p, Holm, B-H.
  int FieldColumns() const;
  QString CellText(int row, int column) const;
  // The widest texts each column may show for this result, whatever the order.
  QList<QStringList> ColumnTexts() const;

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // Any column, either way; ties keep the family's order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  double SortKey(const lab::StrategyRow& row, int column) const;

  std::shared_ptr<const lab::FamilyResult> result_;
};

// Sets each column of view as wide as the widest of its header and its texts, the
// column `stretch` taking what is left, and keeps the view that wide at least: nothing
// in the table is ever elided.
void FitColumns(QTableView* view, const QList<QStringList>& texts, int stretch);

}  // namespace sortilux::labwin
