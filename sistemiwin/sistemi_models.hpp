// The tables of the SISTEMI window: the columns of a sistema (formatted when shown, so
// that an integral of a million columns costs no more than its numbers), and plain
// rows of texts for the outcome table and the spoglio's wins.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace sortilux {

class ColumnsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ColumnsModel(QObject* parent = nullptr);
  // New columns (each ascending, all of one size): one reset.
  void SetColumns(std::vector<std::vector<int>> columns);
  const std::vector<std::vector<int>>& Columns() const { return columns_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<std::vector<int>> columns_;
  int size_ = 0;
};

class TextRowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TextRowsModel(QStringList headers, QObject* parent = nullptr);
  // New rows, each with one text per header: one reset.
  void SetRows(std::vector<QStringList> rows);
  const std::vector<QStringList>& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QStringList headers_;
  std::vector<QStringList> rows_;
};

}  // namespace sortilux
