// The casi of the player's method: one row per cycle, with its base draw and date, the
// numbers played and how it ended ("al 3° colpo", "negativo", "in corso"). Sortable by
// any column; ties keep the order of the cycles.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

#include "lab/metodo.hpp"
#include "labwin/lab_models.hpp"

namespace sortilux::labwin {

class CasiModel : public OrderedTableModel {
  Q_OBJECT
 public:
  enum Column { kBase, kDate, kNumbers, kOutcome, kColumnCount };
  explicit CasiModel(QObject* parent = nullptr);

  // The casi oldest first, with the date of each base draw (one reset; the order of
  // the cycles).
  void SetCasi(std::vector<lab::MetodoCaso> casi, QStringList dates);
  const lab::MetodoCaso& Caso(int row) const;
  // The texts each column shows (each once): the widest sets its width.
  QList<QStringList> ColumnTexts() const;

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  std::vector<lab::MetodoCaso> casi_;
  QStringList dates_;
};

// How a caso ended, as a player says it.
QString OutcomeText(const lab::MetodoCaso& caso);

}  // namespace sortilux::labwin
