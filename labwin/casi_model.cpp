/*
 * A Qt table model over a method's casi. It keeps the casi and their base dates in cycle order and
 * shows them through the row order held by OrderedTableModel: At(row) maps a view row to an index
 * into the casi, and both Caso and the date column use it. SetCasi replaces everything within one
 * reset, and sort reorders the index mapping with a comparator on the casi. ColumnTexts supplies
 * sample texts from which column widths are taken.
 */
#include "labwin/casi_model.hpp"

#include <algorithm>
#include <tuple>

#include "lab/lab_texts.hpp"
#include "labwin/play_cards.hpp"

namespace sortilux::labwin {

namespace {

// Won first by their colpo, then the negative ones, then the one going on.
std::tuple<int, int> OutcomeKey(const lab::MetodoCaso& c) {
  // The tuples compare element by element. A win is keyed (0, colpo), a negative (1, 0) and a
  // pending caso (2, 0). So wins at the 3rd and the 1st colpo come first, in colpo order, ahead of
  // every negative.
  if (c.pending) return {2, 0};
  return c.colpo > 0 ? std::tuple<int, int>{0, c.colpo} : std::tuple<int, int>{1, 0};
}

}  // namespace

QString OutcomeText(const lab::MetodoCaso& caso) {
  if (caso.pending) return QStringLiteral("in corso");
  if (caso.colpo == 0) return QStringLiteral("negativo");
  // The colpo takes Italian thousands, e.g. 1234 gives "al 1.234° colpo".
  return QStringLiteral("al %1° colpo").arg(QString::fromStdString(lab::ItalianInteger(caso.colpo)));
}

CasiModel::CasiModel(QObject* parent) : OrderedTableModel(parent) {}

void CasiModel::SetCasi(std::vector<lab::MetodoCaso> casi, QStringList dates) {
  beginResetModel();
  casi_ = std::move(casi);
  dates_ = std::move(dates);
  // The order is rebuilt inside the reset, so views never see a mapping sized for the old casi.
  ResetOrder(casi_.size());
  endResetModel();
}

const lab::MetodoCaso& CasiModel::Caso(int row) const {
  return casi_[static_cast<std::size_t>(At(row))];
}

int CasiModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant CasiModel::data(const QModelIndex& index, int role) const {
  // Rows past rowCount yield an empty QVariant.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) {
    // The base column is aligned right; every other column is centred.
    return QVariant::fromValue(index.column() == kBase ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
  }
  if (role != Qt::DisplayRole) return {};
  const lab::MetodoCaso& c = Caso(index.row());
  switch (index.column()) {
    case kBase:
      return QString::fromStdString(lab::ItalianInteger(c.base));
    case kDate: {
      // The date is looked up with the same mapped index as the caso. QStringList::value gives an
      // empty string when there are fewer dates than casi.
      return dates_.value(At(index.row()));
    }
    case kNumbers:
      return NumbersText(c.numbers);
    case kOutcome:
      return OutcomeText(c);
    default:
      return {};
  }
}

QList<QStringList> CasiModel::ColumnTexts() const {
  QList<QStringList> texts(kColumnCount);
  // The widest of each: the last base, any date, the most numbers, the longest outcome.
  if (casi_.empty()) return texts;
  const auto most = std::max_element(casi_.begin(), casi_.end(), [](const auto& a, const auto& b) {
    return a.numbers.size() < b.numbers.size();
  });
  // The casi are oldest first, so the last one has the largest base number.
  texts[kBase] << QString::fromStdString(lab::ItalianInteger(casi_.back().base));
  texts[kDate] << dates_.value(0);
  texts[kNumbers] << NumbersText(most->numbers);
  for (const lab::MetodoCaso& c : casi_) {
    const QString outcome = OutcomeText(c);
    // Each distinct outcome text goes in once.
    if (!texts[kOutcome].contains(outcome)) texts[kOutcome] << outcome;
  }
  return texts;
}

QVariant CasiModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::ToolTipRole) {
    static const char* const kTips[] = {"L'estrazione da cui le formule danno i numeri", "La data dell'estrazione base",
                                        "I numeri giocati dall'estrazione dopo",
                                        "Il colpo della vincita, negativo se non ha vinto, in corso se non è finito"};
    // Sections outside the column range get an empty QVariant.
    return section >= 0 && section < kColumnCount ? QString::fromUtf8(kTips[section]) : QVariant();
  }
  if (role != Qt::DisplayRole) return {};
  static const char* const kHeaders[] = {"Base", "Data", "Numeri", "Esito"};
  return section >= 0 && section < kColumnCount ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

void CasiModel::sort(int column, Qt::SortOrder order) {
  // An out-of-range column leaves the order unchanged.
  if (column < 0 || column >= kColumnCount) return;
  Reorder(
      [&](int a, int b) {
        const lab::MetodoCaso& x = casi_[static_cast<std::size_t>(a)];
        const lab::MetodoCaso& y = casi_[static_cast<std::size_t>(b)];
        switch (column) {
          case kNumbers:
            // The vectors compare element by element, so {3, 40} comes before {5}. The base and
            // date columns both fall to the default and sort by base.
            return x.numbers < y.numbers;
          case kOutcome:
            return OutcomeKey(x) < OutcomeKey(y);
          default:
            return x.base < y.base;
        }
      },
      order);
}

}  // namespace sortilux::labwin
