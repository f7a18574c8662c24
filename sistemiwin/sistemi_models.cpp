/*
 * Three read-only table models for Qt views. ColumnsModel and SpoglioWinsModel keep only a pointer
 * to data owned elsewhere and format each cell when asked, while TextRowsModel holds its ready
 * texts. Every setter swaps the data between beginResetModel and endResetModel, so views read
 * everything again.
 */
#include "sistemiwin/sistemi_models.hpp"

#include "sistemiwin/sistemi_texts.hpp"
#include "stats/statistics.hpp"

namespace sortilux {

ColumnsModel::ColumnsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ColumnsModel::SetColumns(const std::vector<std::vector<int>>* columns) {
  beginResetModel();
  columns_ = columns;
  // The width comes from the first column; 0 with no columns or none at all.
  size_ = columns_ && !columns_->empty() ? static_cast<int>(columns_->front().size()) : 0;
  endResetModel();
}

int ColumnsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !columns_ ? 0 : static_cast<int>(columns_->size());
}

// Column 0 holds the row's position, the next size_ columns its numbers.
int ColumnsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size_ + 1; }

QVariant ColumnsModel::data(const QModelIndex& index, int role) const {
  // With no columns rowCount is 0, so the pointer is never read.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (index.column() == 0) return sistemitext::Whole(index.row() + 1);
  // View column c shows the column's number c - 1, zero-padded to two digits.
  return QStringLiteral("%1").arg((*columns_)[static_cast<std::size_t>(index.row())][index.column() - 1], 2, 10,
                                  QLatin1Char('0'));
}

QVariant ColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Number columns are headed "1°", "2°" and so on.
  return section == 0 ? QStringLiteral("Colonna") : QStringLiteral("%1°").arg(section);
}

SpoglioWinsModel::SpoglioWinsModel(QObject* parent) : QAbstractTableModel(parent) {}

void SpoglioWinsModel::SetResult(const sistemi::SpoglioResult* result, std::function<QString(int)> dateText) {
  beginResetModel();
  result_ = result;
  dateText_ = std::move(dateText);
  endResetModel();
}

const sistemi::SpoglioWin* SpoglioWinsModel::Win(int row) const {
  // rowCount is 0 without a result, so a null result_ gives nullptr for every row.
  return row >= 0 && row < rowCount() ? &result_->wins[static_cast<std::size_t>(row)] : nullptr;
}

int SpoglioWinsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !result_ ? 0 : static_cast<int>(result_->wins.size());
}

int SpoglioWinsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant SpoglioWinsModel::data(const QModelIndex& index, int role) const {
  const sistemi::SpoglioWin* win = index.isValid() ? Win(index.row()) : nullptr;
  if (!win) return {};
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case 0:
      return sistemitext::Whole(win->draw);
    case 1:
      // Without a dateText function the date cell is empty.
      return dateText_ ? dateText_(win->draw) : QString();
    case 2:
      return QString::fromLatin1(WheelName(win->wheel).data());
    case 3:
      return sistemitext::SorteText(win->sorte);
    case 4:
      return sistemitext::Whole(win->columns);
    // Column 5, the gross win.
    default:
      return sistemitext::Euro(win->gross);
  }
}

QVariant SpoglioWinsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const kHeaders[] = {"Estrazione", "Data", "Ruota", "Sorte", "Vincenti", "Vincita lorda"};
  if (orientation != Qt::Horizontal || section < 0 || section >= 6) return {};
  // Column 4's short header gets its full title as a tooltip.
  if (role == Qt::ToolTipRole && section == 4) return QStringLiteral("Colonne vincenti");
  if (role != Qt::DisplayRole) return {};
  return QString::fromUtf8(kHeaders[section]);
}

TextRowsModel::TextRowsModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {}

void TextRowsModel::SetRows(std::vector<QStringList> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int TextRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  const QStringList& row = rows_[static_cast<std::size_t>(index.row())];
  // A row shorter than the headers shows empty cells.
  return index.column() < row.size() ? row[index.column()] : QString();
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= headers_.size()) return {};
  return headers_[section];
}

}  // namespace sortilux
