// METODOVERTIBILI, the forecast window: wheel and method selectors, the work grid, the
// two range bars and CONTROLLO; the result panel with the result grid and the counts
// slides over it after a check.
#pragma once

#include <QWidget>

#include "archive/numbers.hpp"
#include "archive/program_state.hpp"
#include "forecast/flex_grid.hpp"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTableView;

namespace sortilux {

class FlexGridModel;

class ForecastWindow : public QWidget {
  Q_OBJECT
 public:
  // Builds the window and runs its load handler (counts the draws, places the range
  // bars, sets up the grids and the wheel names).
  explicit ForecastWindow(ProgramState& state, QWidget* parent = nullptr);
  ~ForecastWindow() override;

  // The regional separators of the check's percentage (the user's by default).
  void SetSeparators(const Separators& separators) { separators_ = separators; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildControls();
  void Load();
  void OnRangeFrom(int position);
  void OnRangeTo(int position);
  void OnMethodPicked(int index);
  void OnCheck();
  void OnExit();
  void MovePanel(int leftTwips);

  ProgramState& state_;
  Separators separators_;
  FlexGrid work_;
  FlexGrid result_;
  FlexGridModel* workModel_ = nullptr;
  FlexGridModel* resultModel_ = nullptr;
  QPixmap* background_ = nullptr;

  QComboBox* combo3_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QPushButton* command1_ = nullptr;
  QTableView* grid2_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QScrollBar* hscroll1_ = nullptr;
  QScrollBar* hscroll2_ = nullptr;
  QWidget* panel_ = nullptr;
  QTableView* grid3_ = nullptr;
  QLabel* label10_ = nullptr;
  QLabel* label8_ = nullptr;
  QLabel* label11_ = nullptr;
};

}  // namespace sortilux
