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
#include "forecast/forecast_window_logic.hpp"
#include "widgets/system_separators.hpp"
#include "widgets/ui_helpers.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using ui::Latin1;
using ui::Px;
using ui::SetTextColor;
using ui::Twips;

namespace {

// The window and its result panel reach below the counts to hold the check's figures.
constexpr int kWindowHeight = 10890;
constexpr int kFiguresTop = 8865;

// Money and percentages with two decimals, counts whole, as the desktop writes numbers.
constexpr const char* kHundredthsPattern = "###,###,##0.00";
constexpr const char* kCountPattern = "###,###,##0";
// Room left between a figure and the edges of its box, in pixels.
constexpr int kFigureMargin = 4;

// The program's font, or the closest narrow sans-serif face the system has.
QFont SansFont(double points, bool bold = false) {
  static const QStringList families = {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                       QStringLiteral("Arial"),         QStringLiteral("Liberation Sans"),
                                       QStringLiteral("Nimbus Sans"),   QStringLiteral("Helvetica")};
  return ui::FontWithFallback(families, points, bold, QFont::SansSerif);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, double points,
                  bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setFont(SansFont(points, bold));
  return label;
}

// The labels that show a draw's date: a single border, the window-background colour
// of the system behind text in the system highlight colour.
void StyleDateLabel(QLabel* label) {
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Base));
  p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
  label->setPalette(p);
}

// The count labels of the result panel: transparent, bordered, large.
QLabel* MakeCountLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, const QColor& color,
                       Qt::Alignment alignment) {
  QLabel* label = MakeLabel(parent, name, text, place, 18);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  SetTextColor(label, color);
  return label;
}

// The title of the result panel: white text on a coloured band.
void StyleTitle(QLabel* label, const QColor& band) {
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, band);
  p.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(p);
}

// Shows text in label in its own font, made smaller when the text would otherwise come
// closer than kFigureMargin to the label's edges.
void ShowFitted(QLabel* label, const QString& text, const QFont& font) {
  label->setFont(ui::FitFont(font, {text}, label->contentsRect().width() - 2 * kFigureMargin));
  label->setText(text);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& place, double points) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(SansFont(points));
  button->setGeometry(place);
  return button;
}

// A selector; an editable one shows text over its list, a choose-only one starts on the
// item text.
QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items, const QString& text,
                     const QRect& place, bool editable) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(editable);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(items);
  if (editable) {
    combo->setEditText(text);
  } else {
    combo->setCurrentText(text);
  }
  combo->setFont(SansFont(13.5));
  combo->setGeometry(place);
  return combo;
}

QScrollBar* MakeRangeBar(QWidget* parent, const char* name, const QRect& place) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(0, 32767);
  bar->setSingleStep(1);
  bar->setPageStep(52);
  bar->setGeometry(place);
  return bar;
}

QTableView* MakeGridView(QWidget* parent, const char* name, FlexGridModel* model, const QRect& place) {
  auto* view = new QTableView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setFont(SansFont(8.25));
  view->horizontalHeader()->setFont(SansFont(8.25, true));
  view->setGeometry(place);
  SetUpGridView(view, model);
  return view;
}

}  // namespace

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
    painter.fillRect(rect(), QColor(150, 200, 230));
  }
}

// The wheel and method selectors, CONTROLLO and the work grid.
void ForecastWindow::BuildSelectors() {
  const QStringList wheels = {"BARI",    "CAGLIARI", "FIRENZE", "GENOVA",  "MILANO",   "NAPOLI",
                              "PALERMO", "ROMA",     "TORINO",  "VENEZIA", "NAZIONALE"};
  checkButton_ = MakeButton(this, "Command1", QStringLiteral("CONTROLLO"), Twips(4800, 120, 1935, 615), 8.25);
  // The wheel is chosen from the list only: a typed name could never be a wheel.
  wheelCombo_ = MakeCombo(this, "Combo3", wheels, QStringLiteral("BARI"), Twips(120, 120, 2295, 495), false);
  methodCombo_ = MakeCombo(this, "Combo2", {QStringLiteral("VERTIBILI"), QStringLiteral("MAGIC")},
                           QStringLiteral("METODO"), Twips(2520, 120, 2175, 495), true);
  ShowWhetherTheWheelApplies();
  workView_ = MakeGridView(this, "Grid2", workModel_, Twips(120, 840, 6615, 7215));
}

// "DA :" and "A :" with the date of the draw under each bar.
void ForecastWindow::BuildRangeBars() {
  // "DA :" reaches to the date beside it, so that a font wider than the program's own
  // does not cut its colon off.
  QLabel* fromCaption = MakeLabel(this, "Label4", QStringLiteral("DA :"), Twips(360, 8160, 1080 - 360, 375), 18);
  SetTextColor(fromCaption, QColor(192, 0, 0));
  fromDateLabel_ = MakeLabel(this, "Label1", QString(), Twips(1080, 8160, 2145, 375), 13.5);
  StyleDateLabel(fromDateLabel_);
  fromBar_ = MakeRangeBar(this, "HScroll1", Twips(1080, 8520, 2175, 240));

  QLabel* toCaption = MakeLabel(this, "Label3", QStringLiteral("A :"), Twips(3840, 8160, 615, 375), 18);
  SetTextColor(toCaption, QColor(192, 0, 0));
  toDateLabel_ = MakeLabel(this, "Label2", QString(), Twips(4440, 8160, 1935, 375), 13.5);
  StyleDateLabel(toDateLabel_);
  toBar_ = MakeRangeBar(this, "HScroll2", Twips(4440, 8520, 1935, 240));
  BuildHint();
}

// What the player does next, in the strip below the bars that the check's figures
// take once a check brings the result panel in.
void ForecastWindow::BuildHint() {
  auto* hint = new QLabel(this);
  hint->setObjectName(QStringLiteral("Suggerimento"));
  hint->setGeometry(Twips(240, 8955, 6495, 1695));
  hint->setWordWrap(true);
  hint->setAlignment(Qt::AlignCenter);
  hint->setTextFormat(Qt::PlainText);
  hint->setText(
      QStringLiteral("Scegli la ruota e il METODO: le previsioni dell'intervallo tra DA e A compaiono nella griglia.\n"
                     "CONTROLLO le verifica sulle dieci estrazioni successive e le confronta con il caso."));
  hint->setFont(ui::FontWithFallback(
      {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, 9.5));
  hint->setStyleSheet(
      QStringLiteral("QLabel#Suggerimento { color: #10305a; background: rgba(255, 255, 255, 175);"
                     " border: 1px solid rgba(16, 48, 90, 90); border-radius: 8px; padding: 6px; }"));
}

// The result panel with its photograph, title and the result grid, out of view until a
// check brings it in.
void ForecastWindow::BuildResultPanel() {
  resultPanel_ = new QWidget(this);
  resultPanel_->setObjectName(QStringLiteral("SSPanel1"));
  resultPanel_->setGeometry(Twips(kPanelLeftAtLoad, 0, 8000, kWindowHeight + 15));
  auto* photo = new QLabel(resultPanel_);
  photo->setObjectName(QStringLiteral("Image1"));
  photo->setPixmap(background_);
  photo->setGeometry(0, Px(-120), background_.isNull() ? Px(24000) : background_.width(),
                     background_.isNull() ? Px(16005) : background_.height());

  StyleTitle(MakeLabel(resultPanel_, "Label5", QStringLiteral("PREVISIONE DEL"), Twips(240, 120, 3255, 615), 18),
             QColor(0, 192, 0));
  StyleTitle(MakeLabel(resultPanel_, "Label6", QStringLiteral("SORTITA"), Twips(3480, 120, 3375, 615), 18, true),
             QColor(192, 0, 0));
  resultView_ = MakeGridView(resultPanel_, "grid3", resultModel_, Twips(240, 720, 6615, 6855));
}

// GIOCATE, VINTE and % with their counts, and ESCI.
void ForecastWindow::BuildResultCounts() {
  const std::tuple<const char*, const char*, int, int> captions[] = {
      {"Label7", "GIOCATE", 120, 1485}, {"Label9", "VINTE", 2160, 975}, {"Label12", "%", 4080, 300}};
  for (const auto& [name, text, left, width] : captions) {
    QLabel* caption =
        MakeLabel(resultPanel_, name, QString::fromLatin1(text), Twips(left, 7680, width, 375), 13.5, true);
    SetTextColor(caption, QColor(255, 0, 0));
    caption->adjustSize();  // sized to its caption
  }
  const QColor blue(0, 0, 255);
  playedCountLabel_ =
      MakeCountLabel(resultPanel_, "Label10", QString(), Twips(240, 8160, 1575, 615), blue, Qt::AlignHCenter);
  wonCountLabel_ = MakeCountLabel(resultPanel_, "Label8", QStringLiteral("150"), Twips(1920, 8160, 1455, 615), blue,
                                  Qt::AlignHCenter);
  winPercentLabel_ = MakeCountLabel(resultPanel_, "Label11", QString(), Twips(3480, 8160, 1575, 615), QColor(0, 128, 0),
                                    Qt::AlignLeft);
  winPercentLabel_->setIndent(kFigureMargin);
  exitButton_ = MakeButton(resultPanel_, "Command3", QStringLiteral("ESCI"), Twips(5160, 8160, 1695, 615), 13.5);
}

// A card below the counts: IN CORSO, the win percentage over the decided forecasts,
// CASO % and the verdict; then SPESA, VINTO NETTO, SALDO and RESA %.
void ForecastWindow::BuildCheckFigures() {
  checkFigures_ = new QFrame(resultPanel_);
  checkFigures_->setObjectName(QStringLiteral("checkFigures"));
  checkFigures_->setGeometry(Twips(240, kFiguresTop, 6615, kWindowHeight - kFiguresTop - 120));
  checkFigures_->setFrameShape(QFrame::Box);
  checkFigures_->setLineWidth(1);
  checkFigures_->setAutoFillBackground(true);
  QPalette card = checkFigures_->palette();
  card.setColor(QPalette::Window, QColor(255, 255, 255, 215));
  card.setColor(QPalette::WindowText, QColor(0, 0, 128));
  checkFigures_->setPalette(card);

  // Four columns across the card; each figure has its caption above it.
  constexpr int kColumnWidth = 1590;
  constexpr int kGap = 45;
  const auto figure = [&](const char* captionName, const char* caption, const char* name, int column, int top,
                          const QColor& color) {
    const int left = 45 + column * (kColumnWidth + kGap);
    QLabel* title = MakeLabel(checkFigures_, captionName, QString::fromUtf8(caption),
                              Twips(left, top, kColumnWidth, 255), 8.25, true);
    title->setAlignment(Qt::AlignCenter);
    SetTextColor(title, QColor(255, 0, 0));
    QLabel* value = MakeLabel(checkFigures_, name, QString(), Twips(left, top + 255, kColumnWidth, 375), 11, true);
    value->setAlignment(Qt::AlignCenter);
    SetTextColor(value, color);
    return value;
  };
  const QColor blue(0, 0, 255);
  const QColor green(0, 128, 0);
  pendingLabel_ = figure("pendingCaption", "IN CORSO", "pendingCount", 0, 90, blue);
  concludedPercentLabel_ = figure("concludedCaption", "% CONCLUSE", "concludedWinPercent", 1, 90, green);
  chancePercentLabel_ = figure("chanceCaption", "CASO %", "chancePercent", 2, 90, green);
  verdictLabel_ = figure("verdictCaption", "VERDETTO", "verdict", 3, 90, blue);
  verdictLabel_->setFont(SansFont(8.25, true));
  verdictLabel_->setWordWrap(true);
  spentLabel_ = figure("spentCaption", "SPESA", "spent", 0, 960, blue);
  wonNetLabel_ = figure("wonNetCaption", "VINTO NETTO", "wonNet", 1, 960, blue);
  balanceLabel_ = figure("balanceCaption", "SALDO", "balance", 2, 960, blue);
  returnPercentLabel_ = figure("returnCaption", "RESA %", "returnPercent", 3, 960, green);

  // Under the figures: the draws whose forecasts they cover.
  rangeLabel_ = MakeLabel(checkFigures_, "checkedRange", QString(), Twips(45, 1605, 6525, 255), 8.25);
  rangeLabel_->setAlignment(Qt::AlignCenter);
  SetTextColor(rangeLabel_, QColor(0, 0, 128));
}

void ForecastWindow::ShowCheckFigures(const CheckReport& unrounded, std::span<const DrawRecord> draws) {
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
  const auto count = static_cast<std::int64_t>(draws.size());
  const std::int64_t first = std::max<std::int64_t>(1, RoundHalfEven(std::min(lastRun_->from, lastRun_->to)));
  const std::int64_t last = std::min<std::int64_t>(count, RoundHalfEven(std::max(lastRun_->from, lastRun_->to)));
  if (first > last) {
    rangeLabel_->setText(QStringLiteral("Nessuna estrazione dell'archivio nell'intervallo"));
  } else {
    const auto date = [&](std::int64_t n) {
      return Latin1(SpacedDate(DrawDate(draws[static_cast<std::size_t>(n - 1)])));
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
  connect(methodCombo_, qOverload<int>(&QComboBox::activated), this, &ForecastWindow::onMethodPicked);
  connect(methodCombo_, &QComboBox::currentTextChanged, this, [this] { ShowWhetherTheWheelApplies(); });
  connect(checkButton_, &QPushButton::clicked, this, &ForecastWindow::onCheckClicked);
  connect(exitButton_, &QPushButton::clicked, this, &ForecastWindow::onExitClicked);
}

void ForecastWindow::ChangeGrids(const std::function<void(ForecastGrids)>& change) {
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
      bar == fromBar_ ? onFromBarMoved(position) : onToBarMoved(position);
    } else {
      bar->setValue(position);
    }
  }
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
  ChangeGrids([&](ForecastGrids grids) { RunForecast(state_, grids, method, wheel); });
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
  resultModel_->Change([&](FlexGrid& result) { out = CheckForecasts(state_, result, separators_); });
  SyncGridView(resultView_, resultModel_->Grid());
  // Texts written with the user's separators are UTF-8, not archive text.
  const QFont countFont = SansFont(18);
  ShowFitted(wonCountLabel_, QString::fromStdString(out.won), countFont);
  ShowFitted(playedCountLabel_, QString::fromStdString(out.played), countFont);
  ShowFitted(winPercentLabel_, QString::fromStdString(out.percent), countFont);
  ShowCheckFigures(ComputeCheckReport(resultModel_->Grid(), RoundHalfEven(state_.ForecastRowCount), out.draws),
                   out.draws);
  if (out.showPanel) MovePanel(kPanelLeftShown);
  checkButton_->unsetCursor();
}

void ForecastWindow::onExitClicked() { MovePanel(kPanelLeftAfterExit); }

void ForecastWindow::MovePanel(int leftTwips) { resultPanel_->move(Px(leftTwips), resultPanel_->y()); }

}  // namespace sortilux
