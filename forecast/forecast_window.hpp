// METODOVERTIBILI, the forecast window: wheel and method selectors, the work grid, the
// two range bars and CONTROLLO; the result panel with the result grid and the counts
// slides over it after a check, with what the check's figures mean below the counts.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "archive/numbers.hpp"
#include "archive/program_state.hpp"
#include "forecast/methods/forecast_engine.hpp"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTableView;

namespace sortilux {

class FlexGridModel;
struct ForecastWindowLoad;
struct CheckReport;
class CheckedDraws;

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
  void BuildSelectors();
  void BuildRangeBars();
  void BuildHint();
  void BuildResultPanel();
  void BuildResultCounts();
  void BuildCheckFigures();
  void ShowCheckFigures(const CheckReport& report, const CheckedDraws& draws);
  void ConnectControls();

  void Load();
  void PlaceRangeBars(const ForecastWindowLoad& load);
  // Changes both grids at once; each view sees one reset.
  void ChangeGrids(const std::function<void(ForecastGrids)>& change);
  void SyncViews();
  void MovePanel(int leftTwips);
  // A forecast run of method over the range and wheel the window shows.
  void Run(const std::string& method);
  // Whether the range or (for VERTIBILI) the wheel moved since the last run.
  bool RunIsStale() const;
  // The wheel selector counts only for VERTIBILI: MAGIC forecasts on every wheel.
  void ShowWhetherTheWheelApplies();

  void onFromBarMoved(int position);
  void onToBarMoved(int position);
  void onMethodPicked(int index);
  void onCheckClicked();
  void onExitClicked();

  // What the last run covered, so that CONTROLLO always checks what the window shows.
  struct RunSettings {
    double from = 0;
    double to = 0;
    std::string method;
    std::string wheel;
  };

  ProgramState& state_;
  Separators separators_;
  std::optional<RunSettings> lastRun_;
  QPixmap background_;
  FlexGridModel* workModel_ = nullptr;
  FlexGridModel* resultModel_ = nullptr;

  QComboBox* wheelCombo_ = nullptr;
  QComboBox* methodCombo_ = nullptr;
  QPushButton* checkButton_ = nullptr;
  QTableView* workView_ = nullptr;
  QLabel* fromDateLabel_ = nullptr;
  QLabel* toDateLabel_ = nullptr;
  QScrollBar* fromBar_ = nullptr;
  QScrollBar* toBar_ = nullptr;
  QWidget* resultPanel_ = nullptr;
  QTableView* resultView_ = nullptr;
  QLabel* playedCountLabel_ = nullptr;
  QLabel* wonCountLabel_ = nullptr;
  QLabel* winPercentLabel_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  // Beside the counts: the forecasts still open, the win percentage over the decided
  // ones next to what chance alone gives, the verdict, and the money.
  QFrame* checkFigures_ = nullptr;
  QLabel* pendingLabel_ = nullptr;
  QLabel* concludedPercentLabel_ = nullptr;
  QLabel* chancePercentLabel_ = nullptr;
  QLabel* verdictLabel_ = nullptr;
  QLabel* spentLabel_ = nullptr;
  QLabel* wonNetLabel_ = nullptr;
  QLabel* balanceLabel_ = nullptr;
  QLabel* returnPercentLabel_ = nullptr;
  QLabel* rangeLabel_ = nullptr;  // the draws the checked forecasts were made from
};

}  // namespace sortilux
