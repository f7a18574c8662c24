/*
 * The forecast window's widget: it builds the selectors, range bars, result panel and check
 * figures, runs the load logic once, and hands bar moves, method picks and CONTROLLO to the
 * widget-free handlers of forecast_window_logic, showing the texts they return. Both grids live in
 * FlexGridModel objects; every change goes through the models' Change and is followed by
 * SyncGridView on the views. lastRun_ records the range, method and wheel of the last run, so that
 * a check first reruns the forecast when they moved. The result panel is placed by MovePanel: in
 * view after a check, out of view after ESCI.
 */
#include "forecast/forecast_window.hpp"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <tuple>
#include <utility>

#include "archive/draw_texts.hpp"
#include "forecast/check_report.hpp"
#include "forecast/flex_grid_model.hpp"
#include "forecast/forecast_controls.hpp"
#include "forecast/forecast_window_logic.hpp"
#include "widgets/system_separators.hpp"
#include "widgets/ui_helpers.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using ui::Latin1;
using ui::Px;
using ui::SetTextColor;
using ui::Twips;

using namespace forecast_ui;

ForecastWindow::ForecastWindow(ProgramState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      separators_(SystemSeparators()),
      background_(water::Picture()) {
  setObjectName(QStringLiteral("METODOVERTIBILI"));
  setWindowTitle(QStringLiteral(" "));
  setFixedSize(Px(6975), Px(kWindowHeight));
  workModel_ = new FlexGridModel(MakeForecastGrid(), this);
  resultModel_ = new FlexGridModel(MakeForecastGrid(), this);
  // Order matters: the work view needs workModel_, the counts and figures are children of
  // resultPanel_, and ConnectControls must come before Load, because placing the bars reaches the
  // date labels through the valueChanged connections.
  BuildSelectors();
  BuildRangeBars();
  BuildResultPanel();
  BuildResultCounts();
  BuildCheckFigures();
  ConnectControls();
  Load();
}

ForecastWindow::~ForecastWindow() = default;

void ForecastWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The photograph is drawn unscaled from the top left corner.
  if (!background_.isNull()) {
    painter.drawPixmap(0, 0, background_);
  } else {
    // A plain fill when the photograph could not be loaded.
    painter.fillRect(rect(), QColor(150, 200, 230));
  }
}


void ForecastWindow::ShowCheckFigures(const CheckReport& unrounded, const CheckedDraws& draws) {
  // The figures are shown rounded, but the verdict colour and the money colour below are also read
  // from this rounded copy.
  const CheckReport r = RoundedForDisplay(unrounded);
  const auto text = [this](double v, const char* pattern = kHundredthsPattern) {
    return QString::fromStdString(FormatPattern(v, pattern, separators_));
  };
  const QFont figureFont = SansFont(11, true);
  ShowFitted(pendingLabel_, text(r.pending, kCountPattern), figureFont);
  ShowFitted(concludedPercentLabel_, text(r.concludedWinPercent) + QStringLiteral(" %"), figureFont);
  ShowFitted(chancePercentLabel_, text(r.chancePercent) + QStringLiteral(" %"), figureFont);
  verdictLabel_->setText(QString::fromStdString(r.verdict));
  verdictLabel_->setToolTip(QStringLiteral("z = ") + text(r.z));
  const QColor green(0, 128, 0);
  const QColor red(192, 0, 0);
  // Any verdict other than the two named ones, such as an undecided one, is blue.
  const QColor verdictColor = r.verdict == kVerdictAbove ? green : r.verdict == kVerdictBelow ? red : QColor(0, 0, 255);
  SetTextColor(verdictLabel_, verdictColor);
  const QString euro = QStringLiteral(" \u20ac");
  ShowFitted(spentLabel_, text(r.money.spent) + euro, figureFont);
  ShowFitted(wonNetLabel_, text(r.money.wonNet) + euro, figureFont);
  ShowFitted(balanceLabel_, text(r.money.balance) + euro, figureFont);
  ShowFitted(returnPercentLabel_, text(r.money.returnPercent) + QStringLiteral(" %"), figureFont);
  // A loss is red in both the balance and the return, a gain green.
  const QColor moneyColor = r.money.balance < 0 ? red : green;
  SetTextColor(balanceLabel_, moneyColor);
  SetTextColor(returnPercentLabel_, moneyColor);

  // The draws the run went over, oldest first.
  if (!lastRun_) {
    rangeLabel_->clear();
    return;
  }
  const std::int64_t count = draws.Count();
  // from and to may come in either order; the range is clamped to draws 1..count. Example: from
  // 5000, to 4895, count 5000 gives 4895..5000; a to of -5 gives a first of 1.
  const std::int64_t first = std::max<std::int64_t>(1, RoundHalfEven(std::min(lastRun_->from, lastRun_->to)));
  const std::int64_t last = std::min<std::int64_t>(count, RoundHalfEven(std::max(lastRun_->from, lastRun_->to)));
  // This happens when the range lies wholly outside the archive, for example with an empty archive
  // (count 0, so last is 0).
  if (first > last) {
    rangeLabel_->setText(QStringLiteral("Nessuna estrazione dell'archivio nell'intervallo"));
  } else {
    const auto date = [&](std::int64_t n) {
      return Latin1(SpacedDate(draws.Date(n)));
    };
    rangeLabel_->setText(QStringLiteral("Previsioni dal %1 al %2 (estrazioni %3 - %4)")
                             .arg(date(first), date(last), text(static_cast<double>(first), kCountPattern),
                                  text(static_cast<double>(last), kCountPattern)));
  }
}

void ForecastWindow::ConnectControls() {
  setTabOrder(checkButton_, wheelCombo_);
  setTabOrder(wheelCombo_, methodCombo_);
  setTabOrder(methodCombo_, workView_);
  setTabOrder(workView_, fromBar_);
  setTabOrder(fromBar_, toBar_);

  connect(fromBar_, &QScrollBar::valueChanged, this, &ForecastWindow::onFromBarMoved);
  connect(toBar_, &QScrollBar::valueChanged, this, &ForecastWindow::onToBarMoved);
  // activated fires even when the same method is picked again, so re-picking it reruns the
  // forecast.
  connect(methodCombo_, qOverload<int>(&QComboBox::activated), this, &ForecastWindow::onMethodPicked);
  // The wheel selector's state follows every change of the method text, typed or picked.
  connect(methodCombo_, &QComboBox::currentTextChanged, this, [this] { ShowWhetherTheWheelApplies(); });
  connect(checkButton_, &QPushButton::clicked, this, &ForecastWindow::onCheckClicked);
  connect(exitButton_, &QPushButton::clicked, this, &ForecastWindow::onExitClicked);
}

void ForecastWindow::ChangeGrids(const std::function<void(ForecastGrids)>& change) {
  // The result model's change runs inside the work model's, so one callback sees both grids and
  // each view is reset only once.
  workModel_->Change([&](FlexGrid& work) {
    resultModel_->Change([&](FlexGrid& result) { change(ForecastGrids{work, result}); });
  });
}

void ForecastWindow::SyncViews() {
  SyncGridView(workView_, workModel_->Grid());
  SyncGridView(resultView_, resultModel_->Grid());
}

void ForecastWindow::Load() {
  ChangeGrids([this](ForecastGrids grids) {
    const ForecastWindowLoad load = BeginForecastWindowLoad(state_, grids);
    // Both labels start at the latest date; the bar handlers run by PlaceRangeBars then replace
    // them with the dates under the bars.
    fromDateLabel_->setText(Latin1(load.latestDate));
    toDateLabel_->setText(Latin1(load.latestDate));
    PlaceRangeBars(load);
    FinishForecastWindowLoad(state_, grids);
  });
  SyncViews();
}

void ForecastWindow::PlaceRangeBars(const ForecastWindowLoad& load) {
  // More draws than the bars' first maximum: make room before placing them.
  if (load.barMaximum > fromBar_->maximum()) {
    fromBar_->setMaximum(load.barMaximum);
    toBar_->setMaximum(load.barMaximum);
  }
  // Placing a bar runs its change handler; a bar that does not move (it starts at 0)
  // gets its label all the same, so that it always shows the draw under the bar.
  for (auto [bar, position] : {std::pair{fromBar_, load.fromPosition}, std::pair{toBar_, load.toPosition}}) {
    if (bar->value() == position) {
      // setValue to the current value emits nothing, so the handler is called directly.
      bar == fromBar_ ? onFromBarMoved(position) : onToBarMoved(position);
    } else {
      bar->setValue(position);
    }
  }
  // Set again after placing, so that a maximum smaller than the bars' current one also takes
  // effect.
  fromBar_->setMaximum(load.barMaximum);
  toBar_->setMaximum(load.barMaximum);
}

void ForecastWindow::onFromBarMoved(int position) {
  fromDateLabel_->setText(Latin1(RangeFromChanged(state_, position)));
}

void ForecastWindow::onToBarMoved(int position) { toDateLabel_->setText(Latin1(RangeToChanged(state_, position))); }

void ForecastWindow::onMethodPicked(int) {
  workView_->setFocus();
  Run(methodCombo_->currentText().toLatin1().toStdString());
}

void ForecastWindow::Run(const std::string& method) {
  checkButton_->setCursor(Qt::WaitCursor);
  const std::string wheel = wheelCombo_->currentText().toLatin1().toStdString();
  // RunForecast reads the range from state_, which the bar handlers keep current.
  ChangeGrids([&](ForecastGrids grids) { RunForecast(state_, grids, method, wheel); });
  // Recorded after the run, from the state the run used, so that RunIsStale compares against
  // exactly that range.
  lastRun_ = RunSettings{state_.RangeFrom, state_.RangeTo, method, wheel};
  SyncViews();
  // A new run is read from its first line: neither grid keeps the place of the last.
  for (QTableView* view : {workView_, resultView_}) {
    view->scrollToTop();
    view->horizontalScrollBar()->setValue(0);
  }
  checkButton_->unsetCursor();
}

bool ForecastWindow::RunIsStale() const {
  if (!lastRun_) return false;
  if (lastRun_->from != state_.RangeFrom.Num() || lastRun_->to != state_.RangeTo.Num()) return true;
  // The wheel counts only when the current method code is VERTIBILI; for MAGIC a changed wheel
  // never makes the run stale.
  return state_.MethodCode == kMethodVertibili && wheelCombo_->currentText().toLatin1().toStdString() != lastRun_->wheel;
}

void ForecastWindow::ShowWhetherTheWheelApplies() {
  const bool magic = methodCombo_->currentText() == QStringLiteral("MAGIC");
  wheelCombo_->setEnabled(!magic);
  wheelCombo_->setToolTip(magic ? QStringLiteral("MAGIC fa previsioni su tutte le ruote: la ruota qui non conta")
                                : QStringLiteral("La ruota delle previsioni di VERTIBILI"));
}

void ForecastWindow::onCheckClicked() {
  // The check is always of what the window shows: a range or a wheel moved since the
  // last run is run again first.
  if (RunIsStale()) Run(lastRun_->method);
  checkButton_->setCursor(Qt::WaitCursor);
  CheckOutcome out;
  // Only the result grid changes, so only its view is synced.
  resultModel_->Change([&](FlexGrid& result) { out = CheckForecasts(state_, result, separators_); });
  SyncGridView(resultView_, resultModel_->Grid());
  // Texts written with the user's separators are UTF-8, not archive text.
  const QFont countFont = SansFont(18);
  ShowFitted(wonCountLabel_, QString::fromStdString(out.won), countFont);
  ShowFitted(playedCountLabel_, QString::fromStdString(out.played), countFont);
  ShowFitted(winPercentLabel_, QString::fromStdString(out.percent), countFont);
  // The report is computed on the grid's first ForecastRowCount rows, with the draws the check
  // itself read, so that figures and marks agree.
  ShowCheckFigures(ComputeGridCheckReport(resultModel_->Grid(), RoundHalfEven(state_.ForecastRowCount), *out.draws),
                   *out.draws);
  // With no line checked, the panel stays where it is.
  if (out.showPanel) MovePanel(kPanelLeftShown);
  checkButton_->unsetCursor();
}

// ESCI only moves the panel out of view; the grids and figures keep the last check.
void ForecastWindow::onExitClicked() { MovePanel(kPanelLeftAfterExit); }

void ForecastWindow::MovePanel(int leftTwips) { resultPanel_->move(Px(leftTwips), resultPanel_->y()); }

}  // namespace sortilux
