// The filters of a sistema condizionato in the SISTEMI window, each with a check box to
// turn it on: somma, pari, bassi and consecutivi as ranges, decina and cadenza as
// maxima, a gruppo of typed numbers with its range. Below them, the count of the
// integral's columns that pass, worked out again at each change: at once for a small
// integral, on a thread of its own for a large one (a change meanwhile stops it and
// starts the count again), so that the window never waits on it.
#pragma once

#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "sistemi/filters.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QThread;

namespace sortilux {

class FilterPanel : public QWidget {
  Q_OBJECT
 public:
  explicit FilterPanel(QWidget* parent = nullptr);
  ~FilterPanel() override;

  // The player's numbers (ascending) and the column size: the counts' ranges follow k,
  // and the count is worked out again when either changes.
  void SetColumns(const std::vector<int>& numbers, int k);
  // The filters turned on, read for the size given last; the reason, in Italian, when
  // one cannot be read (then the list is empty).
  std::vector<sistemi::ColumnFilter> Filters(std::string* error) const;
  bool Counting() const { return counter_ != nullptr; }

 signals:
  // The filters turned on, or their values, have changed.
  void filtersChanged();
  // A count (or the reason there is none) has been shown.
  void countShown();

 private:
  struct Range {
    QCheckBox* on = nullptr;
    QSpinBox* low = nullptr;   // nothing for a maximum
    QSpinBox* high = nullptr;
  };

  Range MakeRange(const QString& label, const char* name, int low, int high);
  std::vector<std::string> Texts() const;
  void OnChanged();
  void Recount();
  void ShowCount(const sistemi::FilteredIntegral& counted);

  std::vector<Range> ranges_;  // somma, pari, bassi, consecutivi, decina, cadenza, gruppo
  QLineEdit* groupEdit_ = nullptr;
  QLabel* count_ = nullptr;
  std::vector<int> numbers_;
  int k_ = 0;
  std::vector<std::string> shown_;  // the texts the count was asked for last
  QThread* counter_ = nullptr;
  std::shared_ptr<std::atomic<bool>> cancel_;
  bool recountPending_ = false;
};

}  // namespace sortilux
