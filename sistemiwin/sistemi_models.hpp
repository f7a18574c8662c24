// The tables of the SISTEMI window: the columns of a sistema and the wins of a spoglio
// (each read from its result and formatted when shown, so that an integral of a
// million columns or a spoglio of a hundred thousand wins costs no more than the
// result), and plain rows of texts for the outcome table.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

#include "sistemi/spoglio.hpp"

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

// Estrazione, Data, Ruota, Sorte, Colonne vincenti, Vincita lorda: one row per win.
class SpoglioWinsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit SpoglioWinsModel(QObject* parent = nullptr);
  // The result to show, kept by its owner, who calls again before it changes or goes
  // (nullptr: none); dateText writes a draw's date. One reset.
  void SetResult(const sistemi::SpoglioResult* result, std::function<QString(int draw)> dateText = {});
  // The win of a row, or nullptr.
  const sistemi::SpoglioWin* Win(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const sistemi::SpoglioResult* result_ = nullptr;
  std::function<QString(int)> dateText_;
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
