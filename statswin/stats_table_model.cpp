/*
 * Presents a vector of StatsRow as a Qt table. SetRows replaces the rows and their shape in one
 * model reset. sort records the column and order, and SortRowsBy reorders the rows, using the
 * shared core's SortRows for a column's usual direction and a comparison on the column's figure
 * otherwise. The texts come from ReadableCount and ReadableDecimal, so cells read like the rest of
 * the windows. The "numeri usciti" column exists only when the shape is a group.
 */
#include "statswin/stats_table_model.hpp"

#include <QColor>

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "stats/stats_export.hpp"

namespace sortilux {

namespace {

// Pads to two digits with zeros: 5 becomes "05".
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString Decimal(double value) { return QString::fromStdString(ReadableDecimal(value, kStatsDecimals)); }
QString Count(int value) { return QString::fromStdString(ReadableCount(value)); }

QString NumbersText(const StatsRow& row, const QString& separator) {
  QStringList parts;
  for (int n : row.Numbers()) parts << TwoDigits(n);
  return parts.join(separator);
}

// The value a column sorts by. The numbers column and any other column sort by RowKey.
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
    case StatsTableModel::kNumbersOut:
      return row.numbers_out;
    default:
      return RowKey(row);
  }
}

// The order of the shared core for a column sorted its usual way, if it has one.
std::optional<StatsOrder> CoreOrder(int column, Qt::SortOrder order) {
  // Only the numbers ascending, and frequency, current delay and max delay descending, map to a
  // core order. Every other combination falls back to std::sort in SortRowsBy.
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

// Returns 1 when the frequency is at least two deviations above expected, -1 when at least two
// below, else 0. With expected 20 and deviation 4, frequency 28 gives 1, 12 gives -1 and 27 gives
// 0. The negated test also returns 0 for a zero or NaN deviation.
int FarFromChance(const StatsRow& row) {
  if (!(row.expected_deviation > 0)) return 0;
  const double distance = row.frequency - row.expected_frequency;
  if (distance >= 2 * row.expected_deviation) return 1;
  if (distance <= -2 * row.expected_deviation) return -1;
  return 0;
}

StatsTableModel::StatsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void StatsTableModel::SetRows(Shape shape, std::vector<StatsRow> rows, bool sorted) {
  beginResetModel();
  shape_ = shape;
  rows_ = std::move(rows);
  // With sorted true, the rows are kept in the order given.
  if (!sorted) SortRowsBy(rows_, sortColumn_, sortOrder_);
  endResetModel();
}

// Linear scan of the rows in their current order; -1 when no row holds the number.
int StatsTableModel::FirstRowWith(int number) const {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const auto row = rows_[r].Numbers();
    if (std::find(row.begin(), row.end(), number) != row.end()) return static_cast<int>(r);
  }
  return -1;
}

QString StatsTableModel::CellText(int row, int column) const {
  const StatsRow& r = Row(row);
  switch (column) {
    case kNumbers:
      // Group rows show their group's name. Others show their numbers joined as "05 - 12".
      return r.group != GroupKind::None ? QString::fromStdString(GroupName(r.group, r.group_index))
                                        : NumbersText(r, QStringLiteral(" - "));
    case kFrequency:
      return Count(r.frequency);
    case kExpected:
      return Decimal(r.expected_frequency);
    case kCurrentDelay:
      return Count(r.current_delay);
    case kMaxDelay:
      return Count(r.max_delay);
    case kAverageDelay:
      return Decimal(r.average_delay);
    case kNumbersOut:
      return Count(r.numbers_out);
    default:
      return {};
  }
}

int StatsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StatsTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Without a group, the count stops before kNumbersOut, which hides that column.
  return shape_.group != GroupKind::None ? kColumnCount : kNumbersOut;
}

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
        // Only a frequency far from chance by FarFromChance gets a colour.
        if (const int side = FarFromChance(r)) return side > 0 ? kAboveChance : kBelowChance;
      }
      if (index.column() == kExpected) return QColor(90, 100, 120);
      return {};
    case Qt::ToolTipRole:
      if (index.column() == kNumbers && r.group != GroupKind::None) {
        // Names the group kind and the group, then lists its members separated by spaces.
        return QStringLiteral("I numeri della %1 %2: %3")
            .arg(QString::fromLatin1(GroupKindName(r.group).data()), CellText(index.row(), kNumbers),
                 NumbersText(r, QStringLiteral(" ")));
      }
      return {};
    default:
      return {};
  }
}

QVariant StatsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::InitialSortOrderRole) {
    // A first click sorts the numbers ascending and the figures descending, the same directions
    // CoreOrder hands to the core.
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
      case kNumbersOut:
        return QStringLiteral("Quanti numeri del gruppo sono usciti nell'intervallo, contando ogni ruota");
      default:
        return {};
    }
  }
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case kNumbers:
      switch (shape_.group) {
        case GroupKind::Decina:
          return QStringLiteral("Decina");
        case GroupKind::Cadenza:
          return QStringLiteral("Cadenza");
        case GroupKind::Figura:
          return QStringLiteral("Figura");
        case GroupKind::None:
          break;
      }
      if (shape_.sorte == Sorte::Ambo) return QStringLiteral("Ambo");
      if (shape_.sorte == Sorte::Terno) return QStringLiteral("Terno");
      // A query on one position adds its ordinal, for example "Numero\nin 3ª".
      return shape_.position != 0 ? QStringLiteral("Numero\nin %1ª").arg(shape_.position) : QStringLiteral("Numero");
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
    case kNumbersOut:
      return QStringLiteral("Numeri\nusciti");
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
  std::vector<std::uint32_t> keys;
  keys.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& index : before) keys.push_back(RowKey(Row(index.row())));
  SortRowsBy(rows_, sortColumn_, sortOrder_);
  if (!before.isEmpty()) {
    std::unordered_map<std::uint32_t, int> rowOfKey;
    rowOfKey.reserve(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) rowOfKey.emplace(RowKey(rows_[r]), static_cast<int>(r));
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
      after << index(rowOfKey.at(keys[static_cast<std::size_t>(i)]), before[i].column());
    }
    changePersistentIndexList(before, after);
  }
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void StatsTableModel::SortRowsBy(std::vector<StatsRow>& rows, int column, Qt::SortOrder order) {
  if (const auto core = CoreOrder(column, order)) {
    SortRows(rows, *core);
    return;
  }
  const bool descending = order == Qt::DescendingOrder;
  // RowKey breaks ties ascending in both directions, so equal figures always come out in the same
  // order even though std::sort is not stable.
  std::sort(rows.begin(), rows.end(), [column, descending](const StatsRow& a, const StatsRow& b) {
    const double fa = Figure(a, column);
    const double fb = Figure(b, column);
    if (fa != fb) return descending ? fa > fb : fa < fb;
    return RowKey(a) < RowKey(b);
  });
}

}  // namespace sortilux
