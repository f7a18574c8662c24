// "La mia giocata" built: the choices of the play across the top; the player's numbers
// on the left; the summary, the figures and, on two tabs, the running balance and the
// wins on the right. What the controls do is in lab_window_play.cpp.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "lab/lab_texts.hpp"
#include "labwin/lab_models.hpp"
#include "labwin/lab_plots.hpp"
#include "labwin/lab_window.hpp"
#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"
#include "widgets/number_board.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using namespace labwin;
using water::Card;
using water::Label;

namespace {

constexpr int kDefaultColpi = 10;
const char* const kShortNames[kWheelCount] = {"BA", "CA", "FI", "GE", "MI", "NA", "PA", "RM", "TO", "VE", "NZ"};

}  // namespace

QWidget* LabWindow::BuildGiocataTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("LaMiaGiocata"));
  auto* box = new QVBoxLayout(tab);
  box->setContentsMargins(0, 10, 0, 0);
  box->setSpacing(10);
  box->addWidget(BuildPlayCard(tab));

  auto* columns = new QHBoxLayout;
  columns->setSpacing(12);
  columns->addWidget(BuildNumbersCard(tab), 2);
  auto* right = new QVBoxLayout;
  right->setSpacing(8);
  summary_ = Label(tab, {}, nullptr, "Riepilogo");
  summary_->setWordWrap(true);
  QFont summaryFont = summary_->font();
  summaryFont.setBold(true);
  summary_->setFont(summaryFont);
  problem_ = Label(tab, {}, "problem", "Avviso");
  problem_->setWordWrap(true);
  problem_->hide();
  right->addWidget(summary_);
  right->addWidget(problem_);
  right->addWidget(BuildFiguresCard(tab));
  right->addWidget(BuildResultsCard(tab), 1);
  columns->addLayout(right, 3);
  box->addLayout(columns, 1);
  return tab;
}

QWidget* LabWindow::BuildNumbersCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaNumeri");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(12, 10, 12, 10);
  box->addWidget(Label(card, QStringLiteral("I tuoi numeri, fino a 10: cliccali o scrivili"), "heading"));
  board_ = new NumberBoard(card);
  board_->setObjectName(QStringLiteral("Tabellone"));
  board_->SetChoiceMode(true);
  box->addWidget(board_, 1);

  auto* typed = new QHBoxLayout;
  numbersEdit_ = new QLineEdit(card);
  numbersEdit_->setObjectName(QStringLiteral("Numeri"));
  numbersEdit_->setPlaceholderText(QStringLiteral("per esempio 7 21 45"));
  numbersEdit_->setClearButtonEnabled(true);
  clearButton_ = new QPushButton(QStringLiteral("Svuota"), card);
  clearButton_->setObjectName(QStringLiteral("Svuota"));
  typed->addWidget(Label(card, QStringLiteral("Numeri"), "heading"));
  typed->addWidget(numbersEdit_, 1);
  typed->addWidget(clearButton_);
  box->addLayout(typed);

  auto* offered = new QHBoxLayout;
  offered->addWidget(Label(card, QStringLiteral("Prendi i numeri"), "hint"));
  fromSistemi_ = new QPushButton(QStringLiteral("da SISTEMI"), card);
  fromSistemi_->setObjectName(QStringLiteral("DaSistemi"));
  fromStatistiche_ = new QPushButton(QStringLiteral("da STATISTICHE"), card);
  fromStatistiche_->setObjectName(QStringLiteral("DaStatistiche"));
  offered->addWidget(fromSistemi_);
  offered->addWidget(fromStatistiche_);
  offered->addStretch();
  box->addLayout(offered);
  return card;
}

QWidget* LabWindow::BuildPlayCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaGiocata");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(14, 8, 14, 8);
  box->setSpacing(6);

  auto* wheels = new QHBoxLayout;
  wheels->setSpacing(4);
  wheels->addWidget(Label(card, QStringLiteral("Ruote"), "heading"));
  wheels->addSpacing(6);
  for (int w = 0; w < kWheelCount; ++w) {
    auto* button = new QPushButton(QString::fromLatin1(kShortNames[w]), card);
    button->setObjectName(QStringLiteral("Ruota_") + QString::fromLatin1(WheelName(w).data()));
    button->setProperty("wheel", true);
    button->setCheckable(true);
    button->setToolTip(QString::fromLatin1(WheelName(w).data()));
    wheelButtons_[static_cast<std::size_t>(w)] = button;
    wheels->addWidget(button);
  }
  wheelButtons_[0]->setChecked(true);
  wheels->addSpacing(8);
  tutteButton_ = new QPushButton(QStringLiteral("TUTTE"), card);
  tutteButton_->setObjectName(QStringLiteral("Ruota_TUTTE"));
  tutteButton_->setProperty("wheel", true);
  tutteButton_->setCheckable(true);
  tutteButton_->setToolTip(QStringLiteral("Le dieci ruote da BARI a VENEZIA con la posta divisa: 1 € a estrazione, "
                                          "un decimo della vincita su ogni ruota"));
  wheels->addWidget(tutteButton_);

  sorteBox_ = new QComboBox(card);
  sorteBox_->setObjectName(QStringLiteral("Sorte"));
  for (int j = 1; j <= 5; ++j) sorteBox_->addItem(QString::fromLatin1(odds::SorteName(j).data()));
  colpiBox_ = ColpiBox(card, "Colpi", kDefaultColpi);
  wheels->addSpacing(18);
  wheels->addWidget(Label(card, QStringLiteral("Sorte"), "heading"));
  wheels->addWidget(sorteBox_);
  wheels->addSpacing(12);
  wheels->addWidget(Label(card, QStringLiteral("Colpi"), "heading"));
  wheels->addWidget(colpiBox_);
  wheels->addStretch();
  box->addLayout(wheels);

  box->addLayout(water::DrawRangeRow(
      card, table_.Count(), {"DallaEstrazione", "AllaEstrazione", "DataDa", "DataA", "TuttoArchivio"}, range_));
  ShowThousands(range_);
  return card;
}

QWidget* LabWindow::BuildFiguresCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaCifre");
  auto* grid = new QGridLayout(card);
  grid->setContentsMargins(14, 8, 14, 10);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(1);
  // Three rows of four: the cycles, then chance and the verdict, then the money; the
  // delays in the last column of the first two. Each figure keeps the room of its whole
  // text (a label never elides).
  const auto figure = [&](int row, int column, const char* caption, const char* name, const QString& tip) {
    QLabel* title = Label(card, QString::fromUtf8(caption), "caption");
    title->setAlignment(Qt::AlignCenter);
    title->setToolTip(tip);
    QLabel* value = Label(card, QStringLiteral("–"), "figure", name);
    value->setAlignment(Qt::AlignCenter);
    value->setToolTip(tip);
    // Captions and values of a row in two grid rows, with a gap under them.
    grid->addWidget(title, row * 3, column);
    grid->addWidget(value, row * 3 + 1, column);
    grid->setRowMinimumHeight(row * 3 + 2, 9);
    return value;
  };
  cyclesLabel_ = figure(0, 0, "CICLI", "Cicli", QStringLiteral("Cicli giocati, conclusi e in corso"));
  wonLabel_ = figure(0, 1, "VINTI", "Vinti", QStringLiteral("Cicli finiti con una vincita"));
  pendingLabel_ = figure(0, 2, "IN CORSO", "InCorso",
                         QStringLiteral("L'ultimo ciclo, se non ha vinto e non ha ancora giocato tutti i colpi"));
  currentDelayLabel_ = figure(0, 3, "RITARDO ATTUALE", "RitardoAttuale",
                              QStringLiteral("Estrazioni giocate dall'ultima vincita"));
  winPercentLabel_ = figure(1, 0, "% VINTI", "PercentualeVinti", QStringLiteral("Cicli vinti sui cicli conclusi"));
  chancePercentLabel_ =
      figure(1, 1, "CASO %", "PercentualeCaso",
             QStringLiteral("Quanti cicli vincerebbero in media numeri qualsiasi, sulle stesse ruote e estrazioni"));
  verdictLabel_ = figure(1, 2, "VERDETTO", "Verdetto",
                         QStringLiteral("Oltre due deviazioni standard dal caso: sopra o sotto; altrimenti in linea"));
  verdictLabel_->setProperty("role", QStringLiteral("verdict"));
  verdictLabel_->setWordWrap(true);
  maxDelayLabel_ = figure(1, 3, "RITARDO MASSIMO", "RitardoMassimo",
                          QStringLiteral("La serie più lunga di estrazioni giocate senza vincita"));
  spentLabel_ = figure(2, 0, "SPESA", "Spesa", QStringLiteral("1 € per ruota giocata a estrazione (TUTTE: 1 €)"));
  wonNetLabel_ = figure(2, 1, "VINTO NETTO", "VintoNetto", QStringLiteral("Le vincite meno la ritenuta dell'8 %"));
  balanceLabel_ = figure(2, 2, "SALDO", "Saldo", QStringLiteral("Vinto netto meno spesa"));
  returnLabel_ = figure(2, 3, "RESA %", "Resa", QStringLiteral("Vinto netto su spesa"));
  for (int column = 0; column < 4; ++column) grid->setColumnStretch(column, 1);
  return card;
}

QWidget* LabWindow::BuildResultsCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaRisultati");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(8, 8, 8, 8);
  resultsTabs_ = new QTabWidget(card);
  resultsTabs_->setObjectName(QStringLiteral("Risultati"));
  resultsTabs_->setDocumentMode(true);

  balancePlot_ = new BalancePlot;
  balancePlot_->setObjectName(QStringLiteral("Saldo progressivo"));
  resultsTabs_->addTab(balancePlot_, {});

  winsModel_ = new WinsModel(this);
  winsView_ = water::QuietTable(nullptr, "Vincite", winsModel_);
  resultsTabs_->addTab(winsView_, {});
  box->addWidget(resultsTabs_, 1);
  return card;
}

void LabWindow::ConnectGiocata() {
  const auto replay = [this] { Replay(); };
  connect(board_, &NumberBoard::numberClicked, this, [this](int n) { OnBoardNumber(n); });
  connect(numbersEdit_, &QLineEdit::textEdited, this, [this] { OnNumbersTyped(); });
  connect(clearButton_, &QPushButton::clicked, this, [this] { SetChosenNumbers({}); });
  connect(fromSistemi_, &QPushButton::clicked, this,
          [this] { TakeOffered(state_.SistemaNumbers, QStringLiteral("SISTEMI")); });
  connect(fromStatistiche_, &QPushButton::clicked, this,
          [this] { TakeOffered(state_.StatsChosenNumbers, QStringLiteral("STATISTICHE")); });
  for (QPushButton* button : wheelButtons_) connect(button, &QPushButton::toggled, this, replay);
  connect(tutteButton_, &QPushButton::toggled, this, [this] { OnWheelToggled(); });
  connect(sorteBox_, &QComboBox::currentIndexChanged, this, replay);
  connect(colpiBox_, &QSpinBox::valueChanged, this, replay);
  water::ConnectDrawRange(
      range_, this, [this](int draw) { return DateText(draw); }, replay);
}

}  // namespace sortilux
