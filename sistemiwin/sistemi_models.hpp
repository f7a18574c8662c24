// The tables of the SISTEMI window: the columns of a sistema (read from the sistema
// itself and formatted when shown, so that an integral of a million columns costs no
// more than its numbers), and plain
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
  // The columns to show (each ascending, all of one size), kept by their owner, who
  // calls again before they change or go (nullptr: none): one reset.
  void SetColumns(const std::vector<std::vector<int>>* columns);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const std::vector<std::vector<int>>* columns_ = nullptr;
  int size_ = 0;
};

class TextRowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TextRowsModel(QStringList headers, QObject* parent = nullptr);
  // New rows, each with one text per header: one reset.
  void SetRows(std::vector<QStringList> rows);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QStringList headers_;
  std::vector<QStringList> rows_;
};

}  // namespace sortilux
