// "La mia giocata" at work: the numbers clicked, typed or taken from the other
// windows, the giocata played again at every choice, its figures, summary, wins and
// running balance.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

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

namespace {

// A loss in red, a gain in green.
const QColor kLoss(192, 0, 0);
const QColor kGain(0, 128, 0);

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Euro(double v) { return Q(lab::ItalianCents(v)) + QStringLiteral(" €"); }
QString Percent(double v) { return Q(lab::ItalianCents(v)) + QStringLiteral(" %"); }
QString Integer(std::int64_t v) { return Q(lab::ItalianInteger(v)); }

QString NumbersText(const std::vector<int>& numbers) {
  QStringList parts;
  for (int n : numbers) parts << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  return parts.join(QLatin1Char(' '));
}

}  // namespace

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
  set(cyclesLabel_, Integer(r.cycles));
  set(wonLabel_, Integer(r.won));
  set(pendingLabel_, Integer(r.pending));
  set(winPercentLabel_, Percent(r.concludedWinPercent));
  set(chancePercentLabel_, Percent(r.chancePercent));
  set(verdictLabel_, Q(std::string(r.verdict)));
  set(spentLabel_, Euro(r.money.spent));
  set(wonNetLabel_, Euro(r.money.wonNet));
  set(balanceLabel_, Euro(r.money.balance));
  set(returnLabel_, Percent(r.money.returnPercent));
  set(currentDelayLabel_, Integer(r.currentDelay));
  set(maxDelayLabel_, Integer(r.maxDelay));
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
  ShowWinsAndBalance();

  if (played) {
    summary_->setText(SummaryText(g));
  } else if (r.playedDraws == 0 && playable && table_.Count() > 0) {
    summary_->setText(
        QStringLiteral("Nessuna estrazione delle ruote scelte fra la %1 e la %2.").arg(Integer(r.from), Integer(r.to)));
  }
}

void LabWindow::ShowWinsAndBalance() {
  const lab::GiocataReport& r = report_;
  QStringList dates;
  for (const lab::GiocataWin& w : r.wins) dates << DateText(w.draw);
  winsModel_->SetWins(r.wins, dates);
  FitColumns(winsView_, winsModel_->ColumnTexts(), WinsModel::kDate);
  std::vector<BalancePlot::Point> points;
  double balance = 0;
  for (const lab::GiocataCycle& c : r.cycleList) {
    if (c.end == lab::CycleEnd::Pending) continue;
    balance += odds::Net(c.wonGross) - c.spent;
    points.push_back({c.lastDraw, balance});
  }
  balancePlot_->SetPoints(std::move(points), r.cycleList.empty() ? 0 : r.cycleList.front().firstDraw);
  const bool played = r.cycles > 0;
  resultsTabs_->setTabText(0, played ? QStringLiteral("Il saldo, ciclo dopo ciclo: %1").arg(Euro(r.money.balance))
                                     : QStringLiteral("Il saldo, ciclo dopo ciclo"));
  resultsTabs_->setTabText(1, QStringLiteral("Le vincite: %1").arg(Integer(static_cast<std::int64_t>(r.wins.size()))));
}

QString LabWindow::SummaryText(const lab::Giocata& g) const {
  const lab::GiocataReport& r = report_;
  QStringList wheels;
  for (int w = 0; w < kWheelCount; ++w)
    if (g.WheelMask() >> w & 1U) wheels << QString::fromLatin1(WheelName(w).data());
  const QString where = g.allCityWheels ? QStringLiteral("TUTTE (posta divisa)")
                        : wheels.size() <= 3 ? wheels.join(QStringLiteral(", "))
                                             : QStringLiteral("%1 ruote").arg(wheels.size());
  return QStringLiteral("%1 %2 su %3: %4 estrazioni giocate dal %5 al %6, in %7 cicli di %8 colpi. "
                        "Il caso ne fa vincere in media %9, la giocata ne ha vinti %10.")
      .arg(QString::fromLatin1(odds::SorteName(g.sorte).data()), NumbersText(g.numbers), where,
           Integer(r.playedDraws), DateText(static_cast<int>(r.from)), DateText(static_cast<int>(r.to)),
           Integer(r.cycles), Integer(g.colpi), Q(lab::ItalianCents(r.expectedWins)))
      .arg(Integer(r.won));
}

}  // namespace sortilux
