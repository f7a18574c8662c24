// The parts of the forecast window: the selectors and the work grid, the range bars and
// the hint below them, and the result panel with its counts and the check's figures.
#include "forecast/forecast_window.hpp"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <tuple>

#include "forecast/flex_grid_model.hpp"
#include "forecast/forecast_controls.hpp"
#include "forecast/forecast_window_logic.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux {

using namespace forecast_ui;
using ui::Px;
using ui::SetTextColor;
using ui::Twips;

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

}  // namespace sortilux
