#include "sistemiwin/sistemi_window.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QThread>

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "sistemiwin/filter_panel.hpp"
#include "sistemiwin/sistema_sheet.hpp"
#include "sistemiwin/sistemi_models.hpp"
#include "sistemiwin/sistemi_texts.hpp"
#include "widgets/export_file_chooser.hpp"
#include "widgets/number_board.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using namespace sistemitext;

namespace {

// The C library keeps the small blocks of a large system (a vector per column) for
// reuse after they are freed; handing them back to the system lets a window that held
// an integral of 658,008 columns shrink again.
void GiveMemoryBack() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

SistemiWindow::SistemiWindow(ProgramState& state, Services& services, QWidget* parent)
    : QWidget(parent),
      state_(state),
      dialogs_(services.dialogs),
      defaultChooser_(std::make_unique<DialogExportFileChooser>(QStringLiteral("Esporta il sistema"))),
      chooser_(defaultChooser_.get()),
      defaultPrintSetup_(std::make_unique<DialogPrintSetup>()),
      printSetup_(defaultPrintSetup_.get()),
      background_(water::Picture()) {
  setObjectName(QStringLiteral("SISTEMI"));
  setWindowTitle(QStringLiteral("Sistemi - integrali e ridotti con garanzia"));
  if (auto loaded = DrawTable::Load(state_.ArchiveFile())) {
    table_ = std::move(*loaded);
    archiveRead_ = true;
  }
  BuildControls();
  ShowChosen();
  ShowRangeDates();
  ClearSistema();
}

SistemiWindow::~SistemiWindow() {
  // The typed numbers' box loses the focus while it is destroyed: nothing to read then.
  numbersEdit_->blockSignals(true);
  cancel_ = true;
  cancelSpoglio_ = true;
  for (QThread* thread : {searchThread_, spoglioThread_}) {
    if (thread) {
      thread->wait();
      delete thread;
    }
  }
  // The tables let go of what they show before it goes.
  columnsModel_->SetColumns(nullptr);
  winsModel_->SetResult(nullptr);
}

void SistemiWindow::SetExportFileChooser(ExportFileChooser* chooser) {
  chooser_ = chooser ? chooser : defaultChooser_.get();
}

void SistemiWindow::SetPrintSetup(PrintSetup* setup) { printSetup_ = setup ? setup : defaultPrintSetup_.get(); }

void SistemiWindow::SetChosenNumbers(std::vector<int> numbers) {
  ignored_.clear();
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  numbers.erase(std::remove_if(numbers.begin(), numbers.end(), [](int n) { return n < 1 || n > 90; }), numbers.end());
  if (numbers != chosen_) {
    chosen_ = std::move(numbers);
    ClearSistema();
  }
  ShowChosen();
}

sistemi::SistemaRequest SistemiWindow::CurrentRequest() const {
  sistemi::SistemaRequest r;
  r.numbers = chosen_;
  r.size = sizeBox_->value();
  r.guarantee = guaranteeBox_->currentIndex() + 1;
  r.ifOut = ifBox_->value();
  r.full = integralButton_->isChecked() || Filtered();  // a filtered system starts from the integral
  r.seconds = secondsBox_->value();
  r.seed = static_cast<std::uint64_t>(seedBox_->value());
  return r;
}

void SistemiWindow::OnBoardNumber(int number) {
  std::vector<int> numbers = chosen_;
  const auto at = std::find(numbers.begin(), numbers.end(), number);
  if (at == numbers.end()) {
    numbers.push_back(number);
  } else {
    numbers.erase(at);
  }
  SetChosenNumbers(std::move(numbers));
}

// The numbers are taken as they are typed; the box is rewritten in order ("05 17")
// only when the typing is done, so that the text does not move under the cursor.
// Blanks, commas and semicolons separate them; anything else that is not a number
// 1..90 is listed as ignored.
void SistemiWindow::OnNumbersTyped(bool finished) {
  std::vector<int> numbers;
  QStringList ignored;
  static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,9}$"));
  for (const QString& part : TypedParts(numbersEdit_->text())) {
    const int n = kDigits.match(part).hasMatch() ? part.toInt() : 0;
    if (n >= 1 && n <= 90) {
      numbers.push_back(n);
    } else {
      ignored << part;
    }
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  if (numbers != chosen_) {
    chosen_ = std::move(numbers);
    ClearSistema();
  }
  ignored_ = ignored;
  ShowChosen(finished);
  if (finished) ignored_.clear();  // the box now holds the numbers taken; the status still says what went
}

void SistemiWindow::ShowChosen(bool rewriteTyped) {
  board_->SetMarkedNumbers(chosen_);
  if (rewriteTyped) {
    const QSignalBlocker block(numbersEdit_);
    numbersEdit_->setText(NumbersText(chosen_));
    // A list longer than the box is read from its first number.
    if (!numbersEdit_->hasFocus()) numbersEdit_->setCursorPosition(0);
  }
  chosenLabel_->setText(chosen_.empty() ? QStringLiteral("nessuno ancora")
                                        : QStringLiteral("%1 numeri scelti").arg(chosen_.size()));
  UpdateLimits();
}

void SistemiWindow::OnChoiceChanged() {
  ClearSistema();
  UpdateLimits();
}

// The system shown goes with everything built on it: columns, figures, outcomes, the
// spoglio, and the actions on them.
void SistemiWindow::ClearSistema() {
  if (Searching() || SpoglioRunning()) return;  // the choices are locked meanwhile
  const bool held = sistema_ || spoglio_;
  columnsModel_->SetColumns(nullptr);
  winsModel_->SetResult(nullptr);
  sistema_.reset();
  outcomes_.clear();
  outcomesModel_->SetRows({});
  coverage_.clear();
  chance_.clear();
  ShowCoverage();
  spoglio_.reset();
  if (held) GiveMemoryBack();
  ShowSpoglioSummary();
  ShowWinningColumns();
  ShowFigures();
}

void SistemiWindow::UpdateLimits() {
  const int v = static_cast<int>(chosen_.size());
  const int k = sizeBox_->value();
  const int t = guaranteeBox_->currentIndex() + 1;
  // The guarantee never above the column's size, "se escono" from t to min(5, v).
  if (t > std::min(k, 5)) guaranteeBox_->setCurrentIndex(std::min(k, 5) - 1);
  const int guarantee = guaranteeBox_->currentIndex() + 1;
  ifBox_->setRange(guarantee, std::max(guarantee, std::min(5, v)));
  const bool idle = !Searching() && !SpoglioRunning();
  const bool reduced = reducedButton_->isChecked();
  if (Filtered()) filterPanel_->SetColumns(chosen_, k);  // counted only when it is seen
  // The integral has every column: no guarantee to choose, nothing to search.
  for (QWidget* w : std::initializer_list<QWidget*>{guaranteeBox_, ifBox_, guaranteeLabel_, ifLabel_, secondsBox_,
                                                    seedBox_}) {
    w->setEnabled(idle && reduced);
  }
  if (!idle) return;
  std::string reason = sistemi::RequestError(CurrentRequest());
  if (reason.empty() && Filtered()) filterPanel_->Filters(&reason);
  const QString error = QString::fromStdString(reason);
  buildButton_->setEnabled(error.isEmpty());
  buildButton_->setToolTip(error);
  QString text;
  if (!ignored_.isEmpty()) {
    text = QStringLiteral("Ignorati (non sono numeri fra 1 e 90): ") + ignored_.join(QStringLiteral(", ")) +
           QStringLiteral(". ");
  }
  if (!error.isEmpty() && v > 0) {
    text += QStringLiteral("Non si può costruire: ") + error + QLatin1Char('.');
  } else if (!sistema_ && v > 0) {
    text += Filtered() ? QStringLiteral("Pronto: \"Costruisci\" tiene le colonne che passano i filtri.")
                       : QStringLiteral("Pronto: \"Costruisci\" cerca il sistema.");
  } else if (sistema_ && sistema_->filtered) {
    text += QStringLiteral("Sistema condizionato pronto: senza garanzia, la scheda Esiti dice cosa costano i filtri.");
  } else if (sistema_) {
    text += sistema_->cancelled
                ? QStringLiteral("Ricerca annullata: ecco il miglior sistema trovato, con la garanzia verificata.")
                : QStringLiteral("Sistema pronto, garanzia verificata su ogni combinazione.");
  }
  status_->setText(text);
}

void SistemiWindow::SetBusy(bool busy) {
  const bool searching = Searching();
  buildButton_->setEnabled(!busy);
  cancelButton_->setEnabled(busy && searching);
  progress_->setVisible(busy && searching);
  for (QWidget* w : std::initializer_list<QWidget*>{board_, numbersEdit_, clearButton_, sizeBox_, guaranteeBox_, ifBox_,
                                                    integralButton_, reducedButton_, filteredButton_, filterPanel_,
                                                    secondsBox_, seedBox_}) {
    w->setEnabled(!busy);
  }
  if (!busy) UpdateLimits();
  ShowFigures();  // the actions wait for the work to end
}

void SistemiWindow::Build() {
  if (Searching() || SpoglioRunning()) return;
  const sistemi::SistemaRequest request = CurrentRequest();
  const std::string error = sistemi::RequestError(request);
  if (!error.empty()) {
    status_->setText(QStringLiteral("Non si può costruire: ") + QString::fromStdString(error) + QLatin1Char('.'));
    return;
  }
  ClearSistema();  // the old system's memory goes before the new one is built
  cancel_ = false;
  if (Filtered()) {
    BuildFiltered();
    return;
  }
  // The bar gives the share of the budget (an integral has none: the bar only moves);
  // the status line the best size so far.
  progress_->setRange(0, request.full ? 0 : 1000);
  progress_->setValue(0);
  progress_->setFormat(QStringLiteral("%p%"));
  status_->setText(request.full ? QStringLiteral("Costruzione dell'integrale e verifica della garanzia…")
                                : QStringLiteral("Ricerca in corso: \"Annulla\" tiene il miglior sistema trovato."));
  RunBuild([this, request](Built& result) {
    try {
      sistemi::Sistema s = sistemi::BuildSistema(
          request,
          [this](const sistemi::CoverProgress& p) {
            QMetaObject::invokeMethod(this, [this, p] { ShowSearchProgress(p); }, Qt::QueuedConnection);
          },
          &cancel_);
      result.outcomes = sistemi::ComputeOutcomes(s);
      result.sistema = std::move(s);
    } catch (const sistemi::NoSistema&) {
      result.error = QStringLiteral("Ricerca annullata prima di trovare un sistema.");
    } catch (const std::exception& e) {
      result.error = QString::fromUtf8(e.what());
    }
  });
}

// The work of a build on a thread of its own; its result is shown when it ends.
void SistemiWindow::RunBuild(std::function<void(Built&)> work) {
  auto result = std::make_shared<Built>();
  searchThread_ = QThread::create([work = std::move(work), result] { work(*result); });
  connect(searchThread_, &QThread::finished, this, [this, result] {
    searchThread_->deleteLater();
    searchThread_ = nullptr;
    OnBuilt(std::move(*result));
  });
  SetBusy(true);
  searchThread_->start();
}

void SistemiWindow::Cancel() {
  if (!Searching()) return;
  cancel_ = true;
  status_->setText(Filtered() ? QStringLiteral("Annullata…")
                              : QStringLiteral("Annullata: verifica del miglior sistema trovato…"));
}

void SistemiWindow::ShowSearchProgress(const sistemi::CoverProgress& p) {
  if (!Searching()) return;
  const int value = static_cast<int>(std::lround(std::clamp(p.done, 0.0, 1.0) * 1000));
  progress_->setValue(std::max(progress_->value(), value));
  if (!cancel_) {
    status_->setText(QStringLiteral("Ricerca in corso, il migliore finora: %1 colonne (limite inferiore %2). "
                                    "\"Annulla\" tiene il migliore.")
                         .arg(Whole(p.bestSize), Whole(p.lowerBound)));
  }
}

void SistemiWindow::OnBuilt(Built built) {
  if (built.sistema) {
    sistema_ = std::move(built.sistema);
    outcomes_ = std::move(built.outcomes);
    coverage_ = std::move(built.coverage);
    chance_ = std::move(built.chance);
    state_.SistemaNumbers = sistema_->numbers;
    columnsModel_->SetColumns(&sistema_->columns);
    ShowOutcomes();
    ShowCoverage();
    // A filtered system is read first for what its filters give up.
    if (sistema_->filtered && tabs_->currentIndex() == 0) tabs_->setCurrentWidget(outcomesPage_);
    // The sorti of the spoglio: those the columns can win, the guarantee's ticked (for
    // a system without one, the ambo, or the estratto of columns of one).
    const int ticked = sistema_->filtered ? std::min(2, sistema_->size) : sistema_->guarantee;
    for (int j = 1; j <= 5; ++j) {
      QCheckBox* check = sorteChecks_[static_cast<std::size_t>(j - 1)];
      check->setEnabled(j <= sistema_->size);
      check->setChecked(j == ticked);
    }
    ShowSpoglioSummary();
  }
  SetBusy(false);
  if (!built.sistema) status_->setText(built.error);
  emit buildFinished();
}

// The outcome table; a count that was not worked out (too many ways) says what the
// guarantee makes sure of.
void SistemiWindow::ShowOutcomes() {
  const sistemi::Sistema& s = *sistema_;
  std::vector<QStringList> rows;
  for (const sistemi::OutcomeRow& row : outcomes_) {
    const bool guaranteed = row.m >= s.ifOut && row.sorte >= 1 && row.sorte <= s.guarantee;
    const QString least = row.least ? Whole(*row.least)
                          : guaranteed ? QStringLiteral("almeno 1 (garanzia)")
                                       : QStringLiteral("nessuna garanzia");
    const QString most = row.most ? Whole(*row.most) : QStringLiteral("troppi casi da contare");
    rows.push_back({QString::number(row.m), Italian().toString(row.chance * 100, 'f', 4) + QStringLiteral(" %"),
                    row.sorte == 0 ? QStringLiteral("nessuna") : SorteText(row.sorte), least, most});
  }
  outcomesModel_->SetRows(std::move(rows));
}

void SistemiWindow::ShowFigures() {
  const bool ready = sistema_.has_value();
  const bool idle = !Searching() && !SpoglioRunning();
  for (QPushButton* b : {copyButton_, exportButton_, printButton_}) b->setEnabled(ready && idle);
  spoglioButton_->setEnabled(ready && idle && table_.Count() > 0);
  if (!ready) {
    figures_->setText(Searching()    ? QStringLiteral("Il sistema è in costruzione…")
                      : Filtered() ? QStringLiteral("Scegli i numeri e i filtri, poi \"Costruisci\".")
                                   : QStringLiteral("Scegli i numeri e la garanzia, poi \"Costruisci\"."));
    return;
  }
  if (sistema_->filtered) {
    figures_->setText(FilteredFigures());
    return;
  }
  const sistemi::Sistema& s = *sistema_;
  const int v = static_cast<int>(s.numbers.size());
  const double trigger = sistemi::TriggerChance(v, s.ifOut);
  QString bound;
  if (s.lowerBound) {
    bound = QStringLiteral(" · limite inferiore (Schönheim) <b>%1</b>").arg(Whole(static_cast<std::int64_t>(*s.lowerBound)));
    if (!s.full && s.columns.size() == *s.lowerBound) bound += QStringLiteral(" (raggiunto: il più piccolo possibile)");
  }
  figures_->setText(
      QStringLiteral("<b>%1</b> colonne di %2 numeri%3<br>Costo per estrazione su una ruota: <b>%4</b> "
                     "(1 € a colonna) · garanzia: %5<br>Probabilità che escano almeno %6 dei %7 numeri su una ruota: "
                     "<b>%8&nbsp;%</b> (una volta ogni %9&nbsp;estrazioni)")
          .arg(Whole(static_cast<std::int64_t>(s.columns.size())))
          .arg(s.size)
          .arg(bound, Unbroken(Euro(static_cast<double>(s.columns.size()))),
               s.full ? QStringLiteral("integrale")
                      : Unbroken(QStringLiteral("%1 se escono %2").arg(SorteText(s.guarantee)).arg(s.ifOut)))
          .arg(s.ifOut)
          .arg(v)
          .arg(Unbroken(Italian().toString(trigger * 100, 'f', 3)),
               trigger > 0 ? Italian().toString(1 / trigger, 'f', 1) : QStringLiteral("-")));
}

void SistemiWindow::paintEvent(QPaintEvent*) { water::Paint(this, background_); }

bool SistemiWindow::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == columnsView_ || watched == outcomesView_ || watched == winsView_) &&
      event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelection();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace sortilux
