// "La mia giocata": the player's numbers, the choices of the play, the figures, the wins
// and the running balance.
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
// A loss in red, a gain in green.
const QColor kLoss(192, 0, 0);
const QColor kGain(0, 128, 0);
const char* const kShortNames[kWheelCount] = {"BA", "CA", "FI", "GE", "MI", "NA", "PA", "RM", "TO", "VE", "NZ"};

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Euro(double v) { return Q(lab::ItalianCents(v)) + QStringLiteral(" €"); }
QString Percent(double v) { return Q(lab::ItalianCents(v)) + QStringLiteral(" %"); }

QString NumbersText(const std::vector<int>& numbers) {
  QStringList parts;
  for (int n : numbers) parts << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  return parts.join(QLatin1Char(' '));
}

}  // namespace

QWidget* LabWindow::BuildGiocataTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("LaMiaGiocata"));
  // The numbers and their wins on the left; the play, its figures and its balance on
  // the right.
  auto* columns = new QHBoxLayout(tab);
  columns->setContentsMargins(0, 10, 0, 0);
  columns->setSpacing(12);

  auto* left = new QVBoxLayout;
  left->setSpacing(10);
  left->addWidget(BuildNumbersCard(tab), 5);
  left->addWidget(BuildWinsCard(tab), 4);
  columns->addLayout(left, 4);

  auto* right = new QVBoxLayout;
  right->setSpacing(8);
  right->addWidget(BuildPlayCard(tab));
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
  right->addWidget(BuildBalanceCard(tab), 1);
  columns->addLayout(right, 6);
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
  box->setContentsMargins(14, 10, 14, 10);
  box->setSpacing(8);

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
  wheels->addStretch();
  box->addLayout(wheels);

  auto* play = new QHBoxLayout;
  play->setSpacing(8);
  sorteBox_ = new QComboBox(card);
  sorteBox_->setObjectName(QStringLiteral("Sorte"));
  for (int j = 1; j <= 5; ++j) sorteBox_->addItem(QString::fromLatin1(odds::SorteName(j).data()));
  colpiBox_ = new QSpinBox(card);
  colpiBox_->setObjectName(QStringLiteral("Colpi"));
  colpiBox_->setRange(1, 9999);
  colpiBox_->setValue(kDefaultColpi);
  colpiBox_->setKeyboardTracking(false);
  colpiBox_->setToolTip(QStringLiteral("Estrazioni giocate al massimo per ogni ciclo: il ciclo finisce alla vincita"));
  play->addWidget(Label(card, QStringLiteral("Sorte"), "heading"));
  play->addWidget(sorteBox_);
  play->addSpacing(12);
  play->addWidget(Label(card, QStringLiteral("Colpi"), "heading"));
  play->addWidget(colpiBox_);
  play->addStretch();
  box->addLayout(play);

  box->addLayout(water::DrawRangeRow(
      card, table_.Count(), {"DallaEstrazione", "AllaEstrazione", "DataDa", "DataA", "TuttoArchivio"}, range_));
  return card;
}

QWidget* LabWindow::BuildFiguresCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaCifre");
  auto* grid = new QGridLayout(card);
  grid->setContentsMargins(14, 10, 14, 12);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(2);
  const auto figure = [&](int row, int column, const char* caption, const char* name, const QString& tip) {
    QLabel* title = Label(card, QString::fromUtf8(caption), "caption");
    title->setAlignment(Qt::AlignCenter);
    title->setToolTip(tip);
    QLabel* value = Label(card, QStringLiteral("–"), "figure", name);
    value->setAlignment(Qt::AlignCenter);
    value->setToolTip(tip);
    value->setMinimumWidth(100);
    value->setMinimumHeight(38);  // room for a verdict on two lines
    // Captions and values of the first row in grid rows 0 and 1, of the second in 3
    // and 4, with a gap between.
    grid->addWidget(title, row * 3, column);
    grid->addWidget(value, row * 3 + 1, column);
    return value;
  };
  grid->setRowMinimumHeight(2, 8);
  cyclesLabel_ = figure(0, 0, "CICLI", "Cicli", QStringLiteral("Cicli giocati, conclusi e in corso"));
  wonLabel_ = figure(0, 1, "VINTI", "Vinti", QStringLiteral("Cicli finiti con una vincita"));
  pendingLabel_ = figure(0, 2, "IN CORSO", "InCorso",
                         QStringLiteral("L'ultimo ciclo, se non ha vinto e non ha ancora giocato tutti i colpi"));
  winPercentLabel_ = figure(0, 3, "% VINTI", "PercentualeVinti", QStringLiteral("Cicli vinti sui cicli conclusi"));
  chancePercentLabel_ =
      figure(0, 4, "CASO %", "PercentualeCaso",
             QStringLiteral("Quanti cicli vincerebbero in media numeri qualsiasi, sulle stesse ruote e estrazioni"));
  verdictLabel_ = figure(0, 5, "VERDETTO", "Verdetto",
                         QStringLiteral("Oltre due deviazioni standard dal caso: sopra o sotto; altrimenti in linea"));
  verdictLabel_->setProperty("role", QStringLiteral("verdict"));
  verdictLabel_->setWordWrap(true);
  spentLabel_ = figure(1, 0, "SPESA", "Spesa", QStringLiteral("1 € per ruota giocata a estrazione (TUTTE: 1 €)"));
  wonNetLabel_ = figure(1, 1, "VINTO NETTO", "VintoNetto", QStringLiteral("Le vincite meno la ritenuta dell'8 %"));
  balanceLabel_ = figure(1, 2, "SALDO", "Saldo", QStringLiteral("Vinto netto meno spesa"));
  returnLabel_ = figure(1, 3, "RESA %", "Resa", QStringLiteral("Vinto netto su spesa"));
  currentDelayLabel_ = figure(1, 4, "RITARDO ATTUALE", "RitardoAttuale",
                              QStringLiteral("Estrazioni giocate dall'ultima vincita"));
  maxDelayLabel_ = figure(1, 5, "RITARDO MASSIMO", "RitardoMassimo",
                          QStringLiteral("La serie più lunga di estrazioni giocate senza vincita"));
  return card;
}

QWidget* LabWindow::BuildWinsCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaVincite");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(12, 10, 12, 10);
  box->addWidget(Label(card, QStringLiteral("Le vincite"), "heading"));
  winsModel_ = new WinsModel(this);
  winsView_ = water::QuietTable(card, "Vincite", winsModel_);
  QHeaderView* header = winsView_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(WinsModel::kDate, QHeaderView::Stretch);
  header->setSectionResizeMode(WinsModel::kWon, QHeaderView::Stretch);
  box->addWidget(winsView_, 1);
  return card;
}

QWidget* LabWindow::BuildBalanceCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaSaldo");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(12, 10, 12, 10);
  balanceTitle_ = Label(card, QStringLiteral("Il saldo, ciclo dopo ciclo"), "heading", "TitoloSaldo");
  box->addWidget(balanceTitle_);
  balancePlot_ = new BalancePlot(card);
  balancePlot_->setObjectName(QStringLiteral("Saldo progressivo"));
  box->addWidget(balancePlot_, 1);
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

lab::Giocata LabWindow::CurrentGiocata() const {
  lab::Giocata g;
  g.numbers = numbers_;
  g.allCityWheels = tutteButton_->isChecked();
  for (int w = 0; w < kWheelCount; ++w)
    if (wheelButtons_[static_cast<std::size_t>(w)]->isChecked()) g.wheels |= static_cast<std::uint16_t>(1U << w);
  g.sorte = sorteBox_->currentIndex() + 1;
  g.colpi = colpiBox_->value();
  if (table_.Count() > 0) {
    g.from = range_.from->value();
    g.to = range_.to->value();
  }
  return g;
}

void LabWindow::SetChosenNumbers(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  numbers.erase(std::remove_if(numbers.begin(), numbers.end(), [](int n) { return n < 1 || n > 90; }), numbers.end());
  if (numbers.size() > static_cast<std::size_t>(lab::kMaxGiocataNumbers)) {
    SayProblem(QStringLiteral("Una giocata ha al massimo 10 numeri, non %1.").arg(numbers.size()));
    return;
  }
  numbers_ = std::move(numbers);
  numbersEdit_->setText(NumbersText(numbers_));
  Replay();
}

void LabWindow::OnBoardNumber(int number) {
  std::vector<int> numbers = numbers_;
  const auto at = std::find(numbers.begin(), numbers.end(), number);
  if (at != numbers.end()) {
    numbers.erase(at);
  } else if (numbers.size() >= static_cast<std::size_t>(lab::kMaxGiocataNumbers)) {
    SayProblem(QStringLiteral("Una giocata ha al massimo 10 numeri: togline uno prima di aggiungere il %1.")
                   .arg(number));
    return;
  } else {
    numbers.push_back(number);
  }
  SetChosenNumbers(std::move(numbers));
}

void LabWindow::OnNumbersTyped() {
  const lab::TypedNumbers typed = lab::ParseTypedNumbers(numbersEdit_->text().toStdString());
  if (!typed.problem.empty()) {
    numbers_.clear();
    Replay();
    SayProblem(Q(typed.problem));
    return;
  }
  numbers_ = typed.numbers;
  Replay();
}

void LabWindow::TakeOffered(const std::vector<int>& offered, const QString& from) {
  if (offered.size() > static_cast<std::size_t>(lab::kMaxGiocataNumbers)) {
    SayProblem(QStringLiteral("%1 offre %2 numeri: una giocata ne ha al massimo 10.").arg(from).arg(offered.size()));
    return;
  }
  tabs_->setCurrentIndex(0);
  SetChosenNumbers(offered);
}

void LabWindow::RefreshOfferedNumbers() {
  const auto offer = [](QPushButton* button, const std::vector<int>& numbers, const QString& none,
                        const QString& what) {
    button->setEnabled(!numbers.empty());
    if (numbers.empty()) {
      button->setToolTip(none);
    } else if (numbers.size() > static_cast<std::size_t>(lab::kMaxGiocataNumbers)) {
      button->setToolTip(QStringLiteral("%1 sono %2: una giocata ne ha al massimo 10").arg(what).arg(numbers.size()));
    } else {
      button->setToolTip(QStringLiteral("%1: %2").arg(what, NumbersText(numbers)));
    }
  };
  offer(fromSistemi_, state_.SistemaNumbers, QStringLiteral("Nessun sistema ancora: costruiscine uno in SISTEMI"),
        QStringLiteral("I numeri del sistema"));
  offer(fromStatistiche_, state_.StatsChosenNumbers,
        QStringLiteral("Nessuna riga scelta: scegli le righe della tabella in STATISTICHE"),
        QStringLiteral("I numeri delle righe scelte"));
}

void LabWindow::OnWheelToggled() {
  const bool tutte = tutteButton_->isChecked();
  for (QPushButton* button : wheelButtons_) button->setEnabled(!tutte);
  Replay();
}

void LabWindow::SayProblem(const QString& text) {
  problem_->setText(text);
  problem_->setVisible(!text.isEmpty());
}

void LabWindow::Replay() {
  board_->SetMarkedNumbers(numbers_);
  SayProblem({});
  const lab::Giocata g = CurrentGiocata();
  const std::string problem = lab::GiocataProblem(g);
  if (!archiveRead_ || table_.Count() == 0) {
    report_ = {};
    summary_->setText(archiveRead_ ? QStringLiteral("L'archivio non ha estrazioni.")
                                   : QStringLiteral("Impossibile leggere l'archivio delle estrazioni."));
  } else if (!problem.empty()) {
    report_ = {};
    summary_->setText(QStringLiteral("Scegli i numeri, le ruote, la sorte e i colpi: la giocata si rifà a ogni "
                                     "scelta su tutte le estrazioni dell'intervallo."));
    SayProblem(Q(problem));
  } else {
    report_ = lab::PlayGiocata(table_, g);
  }
  ShowFigures(g, problem.empty());
}

void LabWindow::ShowFigures(const lab::Giocata& g, bool playable) {
  const lab::GiocataReport& r = report_;
  const bool played = r.cycles > 0;
  const auto set = [played](QLabel* label, const QString& text) { label->setText(played ? text : QStringLiteral("–")); };
  set(cyclesLabel_, Q(lab::ItalianInteger(r.cycles)));
  set(wonLabel_, Q(lab::ItalianInteger(r.won)));
  set(pendingLabel_, Q(lab::ItalianInteger(r.pending)));
  set(winPercentLabel_, Percent(r.concludedWinPercent));
  set(chancePercentLabel_, Percent(r.chancePercent));
  set(verdictLabel_, Q(std::string(r.verdict)));
  set(spentLabel_, Euro(r.money.spent));
  set(wonNetLabel_, Euro(r.money.wonNet));
  set(balanceLabel_, Euro(r.money.balance));
  set(returnLabel_, Percent(r.money.returnPercent));
  set(currentDelayLabel_, Q(lab::ItalianInteger(r.currentDelay)));
  set(maxDelayLabel_, Q(lab::ItalianInteger(r.maxDelay)));
  // The window's style sheet sets the ink of every label: a colour of its own goes in
  // the label's own sheet.
  const auto ink = [](QLabel* label, const QColor& colour) {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  };
  const QColor sign = r.money.balance < 0 ? kLoss : kGain;
  ink(balanceLabel_, played ? sign : water::kInk);
  ink(returnLabel_, played ? sign : water::kInk);
  ink(verdictLabel_, !played                           ? water::kInk
                     : r.verdict == lab::kVerdictAbove ? kGain
                     : r.verdict == lab::kVerdictBelow ? kLoss
                                                       : QColor(0, 0, 200));
  verdictLabel_->setToolTip(QStringLiteral("z = %1: oltre 2 sopra il caso, sotto -2 sotto il caso")
                                .arg(Q(lab::ItalianCents(r.z))));

  // The list of wins and the running balance.
  QStringList dates;
  for (const lab::GiocataWin& w : r.wins) dates << DateText(w.draw);
  winsModel_->SetWins(r.wins, dates);
  std::vector<BalancePlot::Point> points;
  double balance = 0;
  for (const lab::GiocataCycle& c : r.cycleList) {
    if (c.end == lab::CycleEnd::Pending) continue;
    balance += odds::Net(c.wonGross) - c.spent;
    points.push_back({c.lastDraw, balance});
  }
  balancePlot_->SetPoints(std::move(points), r.cycleList.empty() ? 0 : r.cycleList.front().firstDraw);
  balanceTitle_->setText(played ? QStringLiteral("Il saldo, ciclo dopo ciclo: %1").arg(Euro(r.money.balance))
                                : QStringLiteral("Il saldo, ciclo dopo ciclo"));

  if (!played) {
    if (r.playedDraws == 0 && playable && table_.Count() > 0) {
      summary_->setText(QStringLiteral("Nessuna estrazione delle ruote scelte fra la %1 e la %2.")
                            .arg(r.from)
                            .arg(r.to));
    }
    return;
  }
  QStringList wheels;
  for (int w = 0; w < kWheelCount; ++w)
    if (g.WheelMask() >> w & 1U) wheels << QString::fromLatin1(WheelName(w).data());
  const QString where = g.allCityWheels ? QStringLiteral("TUTTE (posta divisa)")
                        : wheels.size() <= 3 ? wheels.join(QStringLiteral(", "))
                                             : QStringLiteral("%1 ruote").arg(wheels.size());
  summary_->setText(
      QStringLiteral("%1 %2 su %3: %4 estrazioni giocate dal %5 al %6, in %7 cicli di %8 colpi. "
                     "Il caso ne fa vincere in media %9, la giocata ne ha vinti %10.")
          .arg(QString::fromLatin1(odds::SorteName(g.sorte).data()), NumbersText(g.numbers), where,
               Q(lab::ItalianInteger(r.playedDraws)), DateText(static_cast<int>(r.from)),
               DateText(static_cast<int>(r.to)), Q(lab::ItalianInteger(r.cycles)),
               Q(lab::ItalianInteger(g.colpi)), Q(lab::ItalianCents(r.expectedWins)))
          .arg(Q(lab::ItalianInteger(r.won))));
}

}  // namespace sortilux
