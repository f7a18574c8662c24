/*
 * Supplies the laboratory's table models and a helper that sizes their columns. OrderedTableModel
 * keeps a vector of row positions, so sorting permutes those indices and never moves the rows
 * themselves. StrategiesModel builds on it over a shared FamilyResult, while WinsModel shows its
 * wins in the order given. SetResult or SetWins resets a model, data() formats each cell through
 * the Italian text helpers, and ColumnTexts yields the width candidates that FitColumns turns into
 * fixed header sections. ResetOrder has to run inside a model reset, and Row or sort only make
 * sense once a result is set.
 */
#include "labwin/lab_models.hpp"

#include <QColor>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QTableView>

#include <algorithm>
#include <numeric>

#include "lab/formula.hpp"
#include "lab/formula_families.hpp"
#include "lab/lab_texts.hpp"
#include "stats/statistics.hpp"

namespace sortilux::labwin {

namespace {

// Pads to two digits, so 7 becomes "07" and 42 stays "42".
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString Text(const std::string& s) { return QString::fromStdString(s); }
QString WheelText(int wheel) { return QString::fromLatin1(WheelName(wheel).data()); }

// A text a column shows, kept once.
void Add(QStringList& texts, const QString& text) {
  // A linear search, meant for the few texts a field column collects; WinsModel uses a set for its
  // long columns.
  if (!texts.contains(text)) texts << text;
}

const QColor kSurvivor(205, 238, 205);  // survives the correction
const QColor kLucky(255, 240, 200);     // below 0.05 before the correction

}  // namespace

// Counts order_, not the underlying rows, so a subclass shows no rows until ResetOrder sizes it; a
// flat table, so any valid parent has none.
int OrderedTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

// The identity permutation: a count of 3 gives {0, 1, 2}, each displayed row showing its own
// position.
void OrderedTableModel::ResetOrder(std::size_t count) {
  order_.resize(count);
  std::iota(order_.begin(), order_.end(), 0);
}

// Persistent indexes (selection, current cell) are remembered by the position they show before the
// sort and moved to wherever that position lands after it. The whole change must sit between
// layoutAboutToBeChanged and layoutChanged.
void OrderedTableModel::Reorder(const std::function<bool(int a, int b)>& less, Qt::SortOrder order) {
  emit layoutAboutToBeChanged();
  const QModelIndexList before = persistentIndexList();
  std::vector<int> rowsBefore;
  // The underlying position behind each persistent index's displayed row.
  for (const QModelIndex& i : before) rowsBefore.push_back(At(i.row()));
  // Restarting from the identity, not from the previous sort, makes ties fall back to position
  // order instead of an earlier column's order.
  std::iota(order_.begin(), order_.end(), 0);  // the rows' own order breaks the ties
  std::stable_sort(order_.begin(), order_.end(),
                   [&](int a, int b) { return order == Qt::AscendingOrder ? less(a, b) : less(b, a); });
  std::vector<int> where(order_.size());
  // where is the inverse permutation, from position to displayed row: order_ {2, 0, 1} gives where
  // {1, 2, 0}.
  for (std::size_t i = 0; i < order_.size(); ++i) where[static_cast<std::size_t>(order_[i])] = static_cast<int>(i);
  QModelIndexList after;
  for (std::size_t k = 0; k < rowsBefore.size(); ++k) {
    // Each index keeps its column; only its row follows its position.
    after.push_back(index(where[static_cast<std::size_t>(rowsBefore[k])], before[static_cast<int>(k)].column()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

WinsModel::WinsModel(QObject* parent) : QAbstractTableModel(parent) {}

// Rows and dates are replaced in one reset and matched by row index.
void WinsModel::SetWins(std::vector<lab::GiocataWin> wins, QStringList dates) {
  beginResetModel();
  wins_ = std::move(wins);
  dates_ = std::move(dates);
  endResetModel();
}

int WinsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(wins_.size());
}

int WinsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant WinsModel::data(const QModelIndex& index, int role) const {
  // A row past the end, which a stale index could carry, yields an empty value.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) {
    // Wheel and date are centred, every figure is right-aligned.
    return QVariant::fromValue(index.column() == kWheel || index.column() == kDate ? Qt::AlignCenter
                                                                                   : Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  const lab::GiocataWin& w = Win(index.row());
  switch (index.column()) {
    case kDraw:
      return Text(lab::ItalianInteger(w.draw));
    case kDate:
      // A dates list shorter than the wins leaves the extra rows with an empty date instead of
      // reading past its end.
      return index.row() < dates_.size() ? dates_[index.row()] : QString();
    case kColpo:
      return Text(lab::ItalianInteger(w.colpo));
    case kWheel:
      return WheelText(w.wheel);
    case kHits:
      return Text(lab::ItalianInteger(w.hits));
    case kWon:
      return Text(lab::ItalianCents(w.wonGross)) + QStringLiteral(" €");
    default:
      return {};
  }
}

QList<QStringList> WinsModel::ColumnTexts() const {
  // Tens of thousands of wins: each column's texts kept once through a set.
  QList<QStringList> texts(kColumnCount);
  for (int c = 0; c < kColumnCount; ++c) {
    QSet<QString> seen;
    for (int row = 0; row < rowCount(); ++row) {
      // The texts come from data(), so they are exactly what the cells show, in first-seen row
      // order.
      QString text = data(index(row, c)).toString();
      if (!seen.contains(text)) {
        seen.insert(text);
        texts[c] << std::move(text);
      }
    }
  }
  return texts;
}

QVariant WinsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // In the order of the Column enum.
  static const char* const kHeaders[] = {"Estr.", "Data", "Colpo", "Ruota", "Usciti", "Vincita lorda"};
  return section >= 0 && section < kColumnCount ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

StrategiesModel::StrategiesModel(QObject* parent) : OrderedTableModel(parent) {}

// The rows are shared, not copied; a null result leaves zero rows, and ResetOrder runs inside the
// reset as it requires.
void StrategiesModel::SetResult(std::shared_ptr<const lab::FamilyResult> result) {
  beginResetModel();
  result_ = std::move(result);
  ResetOrder(result_ ? result_->rows.size() : 0);
  endResetModel();
}

const lab::StrategyRow& StrategiesModel::Row(int row) const {
  // Maps the displayed row through the order to its position in the result; needs a result, which
  // any existing row implies.
  return result_->rows[static_cast<std::size_t>(At(row))];
}

// Ritardatari shows two field columns, every other family three, and three also with no result or
// a family the switch does not name.
int StrategiesModel::FieldColumns() const {
  if (!result_) return 3;
  switch (result_->family) {
    case lab::Family::Ritardatari:
      return 2;
    case lab::Family::Spia:
    case lab::Family::Frequenti:
    case lab::Family::Somme:
    case lab::Family::Differenze:
    case lab::Family::Costante:
      return 3;
  }
  return 3;
}

int StrategiesModel::columnCount(const QModelIndex& parent) const {
  // Seven figure columns follow the fields: 9 columns for Ritardatari, 10 for the others.
  return parent.isValid() ? 0 : FieldColumns() + 7;
}

QString StrategiesModel::CellText(int row, int column) const {
  const lab::StrategyRow& r = Row(row);
  const int fields = FieldColumns();
  if (column < fields) {
    if (result_->family == lab::Family::Spia) {
      return column == 0 ? TwoDigits(r.trigger) : column == 1 ? TwoDigits(r.play) : WheelText(r.wheel);
    }
    // Formula families: wheel, position A, then k for Costante or position B for the rest.
    if (lab::IsFormulaFamily(result_->family)) {
      if (column == 0) return WheelText(r.wheel);
      if (column == 1) return Text(lab::PositionName(r.a));
      return result_->family == lab::Family::Costante ? QString::number(r.k) : Text(lab::PositionName(r.b));
    }
    // The ranked families: wheel, rank, window; with Ritardatari's two field columns the window
    // column is never reached.
    return column == 0 ? WheelText(r.wheel) : column == 1 ? QString::number(r.rank) : QString::number(r.window);
  }
  // Figure columns are counted from the first one after the fields.
  switch (column - fields) {
    case 0:
      return Text(lab::ItalianInteger(r.cycles));
    case 1:
      return Text(lab::ItalianInteger(r.won));
    case 2:
      return Text(lab::ItalianInteger(r.pending));
    case 3:
      return Text(lab::ItalianInteger(r.concluded));
    case 4:
      return Text(lab::ItalianPValue(r.pValue));
    case 5:
      return Text(lab::ItalianPValue(r.holmP));
    case 6:
      return Text(lab::ItalianPValue(r.bhQ));
    default:
      return {};
  }
}

QList<QStringList> StrategiesModel::ColumnTexts() const {
  const int fields = FieldColumns();
  QList<QStringList> texts(columnCount());
  // Without a result every column's list stays empty.
  if (!result_) return texts;
  // The counts grow with their figure; a p-value is widest as "0,0000" or at its
  // smallest, where it takes a power of ten.
  lab::StrategyRow most;
  // Starts at 1 and skips zero p-values, so a result with no positive p-value still yields a text.
  double smallest = 1;
  for (const lab::StrategyRow& r : result_->rows) {
    most.cycles = std::max(most.cycles, r.cycles);
    most.won = std::max(most.won, r.won);
    most.pending = std::max(most.pending, r.pending);
    most.concluded = std::max(most.concluded, r.concluded);
    for (double p : {r.pValue, r.holmP, r.bhQ})
      if (p > 0) smallest = std::min(smallest, p);
    // Spia puts its wheel last (column 2), the other families first (column 0).
    Add(texts[result_->family == lab::Family::Spia ? 2 : 0], WheelText(r.wheel));
  }
  for (int c = 0; c < fields; ++c) {
    // Two fixed samples give every field column the same minimum width candidates, whatever values
    // the rows hold.
    Add(texts[c], QStringLiteral("000"));
    Add(texts[c], QStringLiteral("VE5"));
  }
  const int counts[] = {most.cycles, most.won, most.pending, most.concluded};
  // Only the largest count's text per column, instead of every row's, which keeps this cheap on a
  // large result.
  for (int c = 0; c < 4; ++c) texts[fields + c] << Text(lab::ItalianInteger(counts[c]));
  for (int c = 4; c < 7; ++c) texts[fields + c] << QStringLiteral("0,0000") << Text(lab::ItalianPValue(smallest));
  return texts;
}

QVariant StrategiesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // Fetched once, for every role below.
  const lab::StrategyRow& r = Row(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(index.column() < FieldColumns() ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // At least one concluded cycle is required for any colour; the Holm test comes first, so a
      // survivor is green even when its raw p is also low.
      if (r.concluded > 0 && r.holmP < lab::kSignificance) return kSurvivor;
      if (r.concluded > 0 && r.pValue < lab::kSignificance) return kLucky;
      return {};
    case Qt::ToolTipRole:
      // The tooltips follow the same order as the colours.
      if (r.concluded == 0) return QStringLiteral("Nessun ciclo concluso: non messo alla prova");
      if (r.holmP < lab::kSignificance) return QStringLiteral("Batte il caso anche dopo la correzione di Holm");
      if (r.pValue < lab::kSignificance)
        return QStringLiteral("Sotto 0,05 da solo: fra tanti metodi il caso ne dà altrettanti");
      return {};
    default:
      return {};
  }
}

QVariant StrategiesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  const int fields = FieldColumns();
  if (role == Qt::ToolTipRole) {
    // Only p, Holm and B-H have header tooltips, at offsets 4 to 6 after the fields.
    switch (section - fields) {
      case 4:
        return QStringLiteral("Probabilità che il caso, da solo, vinca almeno altrettanti cicli");
      case 5:
        return QStringLiteral("p corretto per i confronti multipli (Holm, 1979): sotto 0,05 batte il caso davvero");
      case 6:
        return QStringLiteral("q di Benjamini-Hochberg (1995): quota attesa di scoperte false");
      default:
        return {};
    }
  }
  if (role != Qt::DisplayRole) return {};
  if (section < fields) {
    static const char* const kSpia[] = {"Spia", "Gioca", "Ruota"};
    static const char* const kRanked[] = {"Ruota", "Rango", "Finestra"};
    static const char* const kPairs[] = {"Ruota", "A", "B"};
    static const char* const kConstant[] = {"Ruota", "A", "k"};
    // With no result the field headers fall back to Spia's names.
    const lab::Family family = result_ ? result_->family : lab::Family::Spia;
    // Costante is tested before the general formula test so its third header reads k instead of B.
    const char* const* names = family == lab::Family::Spia       ? kSpia
                               : family == lab::Family::Costante ? kConstant
                               : lab::IsFormulaFamily(family)    ? kPairs
                                                                 : kRanked;
    return QString::fromUtf8(names[section]);
  }
  static const char* const kFigures[] = {"Cicli", "Vinti", "In corso", "Conclusi", "p", "Holm", "B-H"};
  // A section past the seventh figure yields an invalid value.
  return section - fields < 7 ? QString::fromUtf8(kFigures[section - fields]) : QVariant();
}

// Sorting uses the raw numbers, not the cell texts, so 10 comes after 9 and a tiny p-value before
// "0,0000".
double StrategiesModel::SortKey(const lab::StrategyRow& r, int column) const {
  const int fields = FieldColumns();
  if (column < fields) {
    if (result_->family == lab::Family::Spia) return column == 0 ? r.trigger : column == 1 ? r.play : r.wheel;
    if (result_->family == lab::Family::Costante) return column == 0 ? r.wheel : column == 1 ? r.a : r.k;
    if (lab::IsFormulaFamily(result_->family)) return column == 0 ? r.wheel : column == 1 ? r.a : r.b;
    return column == 0 ? r.wheel : column == 1 ? r.rank : r.window;
  }
  switch (column - fields) {
    case 0:
      return r.cycles;
    case 1:
      return r.won;
    case 2:
      return r.pending;
    case 3:
      return r.concluded;
    case 4:
      return r.pValue;
    case 5:
      return r.holmP;
    default:
      return r.bhQ;
  }
}

// Does nothing without a result or for a column outside the table.
void StrategiesModel::sort(int column, Qt::SortOrder order) {
  if (!result_ || column < 0 || column >= columnCount()) return;
  const auto& rows = result_->rows;
  Reorder(
      [&](int a, int b) {
        // a and b are positions in the result's rows, as Reorder hands them over.
        return SortKey(rows[static_cast<std::size_t>(a)], column) < SortKey(rows[static_cast<std::size_t>(b)], column);
      },
      order);
}

// A column's width is the larger of the header's own hint and each text's advance plus 16 pixels:
// a text 84 pixels wide asks for 100. A stretch outside the columns leaves every column fixed.
void FitColumns(QTableView* view, const QList<QStringList>& texts, int stretch) {
  QHeaderView* header = view->horizontalHeader();
  const QFontMetrics metrics(view->font());
  int total = 0;
  for (int c = 0; c < header->count(); ++c) {
    int width = header->sectionSizeHint(c);
    // Columns beyond the texts list keep the header's hint.
    if (c < texts.size())
      for (const QString& text : texts[c]) width = std::max(width, metrics.horizontalAdvance(text) + 16);
    header->setSectionResizeMode(c, c == stretch ? QHeaderView::Stretch : QHeaderView::Fixed);
    header->resizeSection(c, width);
    total += width;
  }
  // The vertical scroll bar's width is reserved whether or not it shows, along with both frame
  // edges.
  view->setMinimumWidth(total + view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth());
}

}  // namespace sortilux::labwin
