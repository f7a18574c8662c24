#include "statswin/stats_table_model.hpp"

#include <QColor>

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "stats/stats_export.hpp"

namespace sortilux {

namespace {

int Key(const StatsRow& row) { return row.numbers[0] * 100 + row.numbers[1]; }

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString Decimal(double value) { return QString::fromStdString(StatsDecimal(value, ',')); }

double Figure(const StatsRow& row, int column) {
  switch (column) {
    case StatsTableModel::kFrequency:
      return row.frequency;
    case StatsTableModel::kExpected:
      return row.expected_frequency;
    case StatsTableModel::kCurrentDelay:
      return row.current_delay;
    case StatsTableModel::kMaxDelay:
      return row.max_delay;
    case StatsTableModel::kAverageDelay:
      return row.average_delay;
    default:
      return Key(row);
  }
}

// The order of the shared core for a column sorted its usual way, if it has one.
std::optional<StatsOrder> CoreOrder(int column, Qt::SortOrder order) {
  if (column == StatsTableModel::kNumbers && order == Qt::AscendingOrder) return StatsOrder::Numbers;
  if (order != Qt::DescendingOrder) return std::nullopt;
  switch (column) {
    case StatsTableModel::kFrequency:
      return StatsOrder::Frequency;
    case StatsTableModel::kCurrentDelay:
      return StatsOrder::CurrentDelay;
    case StatsTableModel::kMaxDelay:
      return StatsOrder::MaxDelay;
    default:
      return std::nullopt;
  }
}

}  // namespace

int FarFromChance(const StatsRow& row) {
  if (!(row.expected_deviation > 0)) return 0;
  const double distance = row.frequency - row.expected_frequency;
  if (distance >= 2 * row.expected_deviation) return 1;
  if (distance <= -2 * row.expected_deviation) return -1;
  return 0;
}

StatsTableModel::StatsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void StatsTableModel::SetRows(Sorte sorte, std::vector<StatsRow> rows) {
  beginResetModel();
  sorte_ = sorte;
  rows_ = std::move(rows);
  SortRowsInPlace();
  endResetModel();
}

int StatsTableModel::RowOf(std::array<int, 2> numbers) const {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    if (rows_[r].numbers == numbers) return static_cast<int>(r);
  }
  return -1;
}

int StatsTableModel::FirstRowWith(int number) const {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const StatsRow& row = rows_[r];
    if (row.numbers[0] == number || (row.size == 2 && row.numbers[1] == number)) return static_cast<int>(r);
  }
  return -1;
}

QString StatsTableModel::CellText(int row, int column) const {
  const StatsRow& r = Row(row);
  switch (column) {
    case kNumbers:
      return r.size == 2 ? TwoDigits(r.numbers[0]) + QStringLiteral(" - ") + TwoDigits(r.numbers[1])
                         : TwoDigits(r.numbers[0]);
    case kFrequency:
      return QString::number(r.frequency);
    case kExpected:
      return Decimal(r.expected_frequency);
    case kCurrentDelay:
      return QString::number(r.current_delay);
    case kMaxDelay:
      return QString::number(r.max_delay);
    case kAverageDelay:
      return Decimal(r.average_delay);
    default:
      return {};
  }
}

int StatsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StatsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant StatsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const StatsRow& r = Row(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return index.column() == kNumbers ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      if (index.column() == kFrequency) {
        if (const int side = FarFromChance(r)) return side > 0 ? kAboveChance : kBelowChance;
      }
      if (index.column() == kExpected) return QColor(90, 100, 120);
      return {};
    default:
      return {};
  }
}

QVariant StatsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::InitialSortOrderRole) {
    return section == kNumbers ? int(Qt::AscendingOrder) : int(Qt::DescendingOrder);
  }
  if (role == Qt::ToolTipRole) {
    switch (section) {
      case kFrequency:
        return QStringLiteral(
            "Estrazioni in cui è uscito; verde o rossa quando dista dall'attesa almeno due deviazioni standard");
      case kExpected:
        return QStringLiteral("Frequenza che il caso fa attendere");
      case kCurrentDelay:
        return QStringLiteral("Estrazioni trascorse dall'ultima uscita");
      case kMaxDelay:
        return QStringLiteral("La più lunga serie di estrazioni senza uscita");
      case kAverageDelay:
        return QStringLiteral("Media delle serie senza uscita: (estrazioni − frequenza) / (frequenza + 1)");
      default:
        return {};
    }
  }
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case kNumbers:
      return sorte_ == Sorte::Ambo ? QStringLiteral("Ambo") : QStringLiteral("Numero");
    case kFrequency:
      return QStringLiteral("Frequenza");
    case kExpected:
      return QStringLiteral("Attesa");
    case kCurrentDelay:
      return QStringLiteral("Ritardo\nattuale");
    case kMaxDelay:
      return QStringLiteral("Ritardo\nmassimo");
    case kAverageDelay:
      return QStringLiteral("Ritardo\nmedio");
    default:
      return {};
  }
}

void StatsTableModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= kColumnCount) return;
  sortColumn_ = column;
  sortOrder_ = order;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The selection and the current row follow their rows.
  const QModelIndexList before = persistentIndexList();
  std::vector<int> keys;
  keys.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& index : before) keys.push_back(Key(Row(index.row())));
  SortRowsInPlace();
  std::unordered_map<int, int> rowOfKey;
  rowOfKey.reserve(rows_.size());
  for (std::size_t r = 0; r < rows_.size(); ++r) rowOfKey.emplace(Key(rows_[r]), static_cast<int>(r));
  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    after << index(rowOfKey.at(keys[static_cast<std::size_t>(i)]), before[i].column());
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void StatsTableModel::SortRowsInPlace() {
  if (const auto core = CoreOrder(sortColumn_, sortOrder_)) {
    SortRows(rows_, *core);
    return;
  }
  const int column = sortColumn_;
  const bool descending = sortOrder_ == Qt::DescendingOrder;
  std::sort(rows_.begin(), rows_.end(), [column, descending](const StatsRow& a, const StatsRow& b) {
    const double fa = Figure(a, column);
    const double fb = Figure(b, column);
    if (fa != fb) return descending ? fa > fb : fa < fb;
    return Key(a) < Key(b);
  });
}

}  // namespace sortilux
