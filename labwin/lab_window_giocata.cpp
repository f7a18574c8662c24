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
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "lab/lab_texts.hpp"
#include "labwin/lab_models.hpp"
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

// The colpi the giocata's play card starts from.
constexpr int kDefaultColpi = 10;

}  // namespace

QWidget* LabWindow::BuildGiocataTab() {
  // Each card is handed over as a builder that takes the tab, so it is created with the tab as its
  // parent.
  return BuildPlayTab(
      "LaMiaGiocata", "",
      {[this](QWidget* tab) { return BuildPlayCard(tab); }, [this](QWidget* tab) { return BuildNumbersCard(tab); },
       [this](QWidget* tab) { return labwin::BuildFiguresCard(tab, "SchedaCifre", "", true, figures_); },
       [this](QWidget* tab) { return BuildResultsCard(tab); }},
      summary_, problem_);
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
  // Clicking it replaces the numbers with an empty list through SetChosenNumbers (ConnectGiocata).
  clearButton_ = new QPushButton(QStringLiteral("Svuota"), card);
  clearButton_->setObjectName(QStringLiteral("Svuota"));
  typed->addWidget(Label(card, QStringLiteral("Numeri"), "heading"));
  typed->addWidget(numbersEdit_, 1);
  typed->addWidget(clearButton_);
  box->addLayout(typed);

  auto* offered = new QHBoxLayout;
  offered->addWidget(Label(card, QStringLiteral("Prendi i numeri da"), "hint"));
  // These three read their numbers from state_ at the click (ConnectGiocata), so each takes
  // whatever that part of the program holds at that moment.
  fromSistemi_ = new QPushButton(QStringLiteral("SISTEMI"), card);
  fromSistemi_->setObjectName(QStringLiteral("DaSistemi"));
  fromStatistiche_ = new QPushButton(QStringLiteral("STATISTICHE"), card);
  fromStatistiche_->setObjectName(QStringLiteral("DaStatistiche"));
  fromMetodo_ = new QPushButton(QStringLiteral("Il mio metodo"), card);
  fromMetodo_->setObjectName(QStringLiteral("DalMetodo"));
  offered->addWidget(fromSistemi_);
  offered->addWidget(fromStatistiche_);
  offered->addWidget(fromMetodo_);
  offered->addStretch();
  box->addLayout(offered);
  return card;
}

QWidget* LabWindow::BuildPlayCard(QWidget* parent) {
  static const PlayChoiceNames kNames{
      "SchedaGiocata", "", "Sorte", "Colpi",
      {"DallaEstrazione", "AllaEstrazione", "DataDa", "DataA", "TuttoArchivio"}};
  // The play card's range of draws is bounded by the archive's count of draws.
  return labwin::BuildPlayCard(parent, table_.Count(), kDefaultColpi, kNames, choices_);
}

QWidget* LabWindow::BuildResultsCard(QWidget* parent) {
  winsModel_ = new WinsModel(this);
  // The wins table is made with no parent here and placed by labwin::BuildResultsCard; its model
  // belongs to the window.
  winsView_ = water::QuietTable(nullptr, "Vincite", winsModel_);
  return labwin::BuildResultsCard(parent, "SchedaRisultati", "Risultati", "Saldo progressivo", winsView_, results_);
}

// Every change of the play choices goes straight to Replay; the board, the typed numbers and the
// three offer buttons go through their own handlers first. Each connection uses this as context,
// so Qt drops it when the window goes.
void LabWindow::ConnectGiocata() {
  const auto replay = [this] { Replay(); };
  connect(board_, &NumberBoard::numberClicked, this, [this](int n) { OnBoardNumber(n); });
  connect(numbersEdit_, &QLineEdit::textEdited, this, [this] { OnNumbersTyped(); });
  connect(clearButton_, &QPushButton::clicked, this, [this] { SetChosenNumbers({}); });
  // The vectors are read from state_ when the lambda runs, not when it is connected.
  connect(fromSistemi_, &QPushButton::clicked, this,
          [this] { TakeOffered(state_.SistemaNumbers, QStringLiteral("SISTEMI")); });
  connect(fromStatistiche_, &QPushButton::clicked, this,
          [this] { TakeOffered(state_.StatsChosenNumbers, QStringLiteral("STATISTICHE")); });
  connect(fromMetodo_, &QPushButton::clicked, this,
          [this] { TakeOffered(state_.MetodoNumbers, QStringLiteral("Il mio metodo")); });
  // DateText gives the play card the date of a chosen draw, or an empty text outside 1 to Count.
  ConnectPlayChoices(
      choices_, this, [this](int draw) { return DateText(draw); }, replay);
}

}  // namespace sortilux
