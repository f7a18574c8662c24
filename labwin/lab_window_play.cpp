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
#include "labwin/lab_window.hpp"
#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"
#include "widgets/number_board.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using namespace labwin;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Integer(std::int64_t v) { return Q(lab::ItalianInteger(v)); }

}  // namespace

// The play choices plus numbers_ as they stand; the draw range is read only when the archive has
// draws.
lab::Giocata LabWindow::CurrentGiocata() const { return {ReadPlayChoices(choices_, table_.Count() > 0), numbers_}; }

// Sorts, then drops repeats and numbers outside 1 to 90, so {7, 3, 7, 95} becomes {3, 7}. More
// than lab::kMaxGiocataNumbers after that is refused and the previous numbers stay. Otherwise the
// edit shows them in NumbersText form and the giocata is played again.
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

// Toggles the clicked number on a copy: a chosen number is removed, and a new one is added unless
// the giocata is full, in which case numbers_ stays as it was.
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

// On a parse problem the numbers are cleared and replayed before the warning is set, because
// Replay clears the warning; the typed text stays in the edit. Parsed numbers go straight into
// numbers_, without SetChosenNumbers rewriting the edit.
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

// Checks the count as offered, before SetChosenNumbers drops repeats, then brings the first tab
// forward.
void LabWindow::TakeOffered(const std::vector<int>& offered, const QString& from) {
  if (offered.size() > static_cast<std::size_t>(lab::kMaxGiocataNumbers)) {
    SayProblem(QStringLiteral("%1 offre %2 numeri: una giocata ne ha al massimo 10.").arg(from).arg(offered.size()));
    return;
  }
  tabs_->setCurrentIndex(0);
  SetChosenNumbers(offered);
}

// A button is enabled for any non-empty list, even one over the limit; its tooltip then warns, and
// TakeOffered refuses the take.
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
  offer(fromMetodo_, state_.MetodoNumbers,
        QStringLiteral("Nessun metodo ancora: scrivi le formule in \"Il mio metodo\""),
        QStringLiteral("I numeri del metodo sull'ultima estrazione"));
}

void LabWindow::SayProblem(const QString& text) {
  problem_->setText(text);
  problem_->setVisible(!text.isEmpty());
}

// Marks the board and clears the warning first, then takes one of three cases: archive unread or
// empty; a problem with the choices (empty report, prompt and warning); or a new report. An
// emptied report_ makes ShowFigures show dashes.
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

// Writes the summary only for a played giocata, or for a valid one with no draws of its wheels in
// range. In every other case the text Replay set stays.
void LabWindow::ShowFigures(const lab::Giocata& g, bool playable) {
  const lab::GiocataReport& r = report_;
  const bool played = r.cycles > 0;
  labwin::ShowFigures(figures_, r);
  ShowWinsAndBalance();

  if (played) {
    summary_->setText(SummaryText(
        g, r, QString::fromLatin1(odds::SorteName(g.sorte).data()) + QLatin1Char(' ') + NumbersText(g.numbers),
        QStringLiteral("la giocata")));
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
  ShowResults(results_, r, QStringLiteral("Le vincite: %1").arg(Integer(static_cast<std::int64_t>(r.wins.size()))));
}

// Used by both tabs through lab::PlaySettings. The wheels come from the WheelMask bits, and TUTTE
// overrides them; up to three wheels are named and more are counted, so four give "4 ruote". The
// first .arg fills %1 to %9, since QString::arg takes at most nine strings at once, and the second
// fills %10 with the cycles won.
QString LabWindow::SummaryText(const lab::PlaySettings& g, const lab::GiocataReport& r, const QString& what,
                               const QString& who) const {
  QStringList wheels;
  for (int w = 0; w < kWheelCount; ++w)
    if (g.WheelMask() >> w & 1U) wheels << QString::fromLatin1(WheelName(w).data());
  const QString where = g.allCityWheels ? QStringLiteral("TUTTE (posta divisa)")
                        : wheels.size() <= 3 ? wheels.join(QStringLiteral(", "))
                                             : QStringLiteral("%1 ruote").arg(wheels.size());
  QString opening = what;
  // Capitalises only the first letter of what, leaving the rest as given.
  if (!opening.isEmpty()) opening[0] = opening[0].toUpper();
  return QStringLiteral("%1 su %2: %3 estrazioni giocate dal %4 al %5, in %6 cicli di %7 colpi. "
                        "Il caso ne fa vincere in media %8, %9 ne ha vinti %10.")
      .arg(opening, where, Integer(r.playedDraws), DateText(static_cast<int>(r.from)), DateText(static_cast<int>(r.to)),
           Integer(r.cycles), Integer(g.colpi), Q(lab::ItalianCents(r.expectedWins)), who)
      .arg(Integer(r.won));
}

}  // namespace sortilux
