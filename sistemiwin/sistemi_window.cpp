#include "sistemiwin/sistemi_window.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QThread>

#include <algorithm>
#include <cmath>

#include "archive/draw_texts.hpp"
#include "platform/settings.hpp"
#include "sistemi/sistema_export.hpp"
#include "sistemiwin/sistema_sheet.hpp"
#include "sistemiwin/sistemi_models.hpp"
#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"
#include "widgets/export_file_chooser.hpp"
#include "widgets/number_board.hpp"
#include "widgets/ui_helpers.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

namespace {

const QLocale& Italian() {
  static const QLocale italian(QLocale::Italian, QLocale::Italy);
  return italian;
}

QString Euro(double value) { return Italian().toString(value, 'f', 2) + QStringLiteral(" €"); }
QString Whole(std::uint64_t value) { return Italian().toString(static_cast<qulonglong>(value)); }
QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString NumbersText(const std::vector<int>& numbers) {
  QStringList parts;
  for (const int n : numbers) parts << Two(n);
  return parts.join(QLatin1Char(' '));
}

QString SorteText(int sorte) { return QString::fromLatin1(odds::SorteName(sorte).data()); }

QString GuaranteeText(const sistemi::Sistema& s) {
  const QString base = QStringLiteral("%1 se escono %2 dei %3 numeri")
                           .arg(SorteText(s.guarantee))
                           .arg(s.ifOut)
                           .arg(s.numbers.size());
  return s.full ? QStringLiteral("Sistema integrale; garanzia verificata: ") + base
                : QStringLiteral("Garanzia verificata: ") + base;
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
  ShowFigures();
}

SistemiWindow::~SistemiWindow() {
  // The typed numbers' box loses the focus while it is destroyed: nothing to read then.
  numbersEdit_->blockSignals(true);
  cancel_ = true;
  for (QThread* thread : {searchThread_, spoglioThread_}) {
    if (thread) {
      thread->wait();
      delete thread;
    }
  }
  columnsModel_->SetColumns(nullptr);  // the sistema goes before the table
}

void SistemiWindow::SetExportFileChooser(ExportFileChooser* chooser) {
  chooser_ = chooser ? chooser : defaultChooser_.get();
}

void SistemiWindow::SetPrintSetup(PrintSetup* setup) { printSetup_ = setup ? setup : defaultPrintSetup_.get(); }

void SistemiWindow::SetChosenNumbers(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  numbers.erase(std::remove_if(numbers.begin(), numbers.end(), [](int n) { return n < 1 || n > 90; }), numbers.end());
  chosen_ = std::move(numbers);
  ShowChosen();
}

sistemi::SistemaRequest SistemiWindow::CurrentRequest() const {
  sistemi::SistemaRequest r;
  r.numbers = chosen_;
  r.size = sizeBox_->value();
  r.guarantee = guaranteeBox_->currentIndex() + 1;
  r.ifOut = ifBox_->value();
  r.full = integralButton_->isChecked();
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

void SistemiWindow::OnNumbersTyped() {
  std::vector<int> numbers;
  QStringList ignored;
  for (const QString& part : numbersEdit_->text().split(QRegularExpression(QStringLiteral("[^0-9]+")),
                                                        Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = part.toInt(&ok);
    if (ok && n >= 1 && n <= 90) {
      numbers.push_back(n);
    } else {
      ignored << part;
    }
  }
  SetChosenNumbers(std::move(numbers));
  if (!ignored.isEmpty()) {
    status_->setText(QStringLiteral("Ignorati (non fra 1 e 90): ") + ignored.join(QStringLiteral(", ")) +
                     QStringLiteral(". ") + status_->text());
  }
}

void SistemiWindow::ShowChosen() {
  board_->SetMarkedNumbers(chosen_);
  const QSignalBlocker block(numbersEdit_);
  numbersEdit_->setText(NumbersText(chosen_));
  chosenLabel_->setText(chosen_.empty() ? QStringLiteral("nessuno ancora")
                                        : QStringLiteral("%1 numeri scelti").arg(chosen_.size()));
  UpdateLimits();
}

void SistemiWindow::UpdateLimits() {
  const int v = static_cast<int>(chosen_.size());
  const int k = sizeBox_->value();
  const int t = guaranteeBox_->currentIndex() + 1;
  // The guarantee never above the column's size, "se escono" from t to min(5, v).
  if (t > std::min(k, 5)) guaranteeBox_->setCurrentIndex(std::min(k, 5) - 1);
  const int guarantee = guaranteeBox_->currentIndex() + 1;
  ifBox_->setRange(guarantee, std::max(guarantee, std::min(5, v)));
  secondsBox_->setEnabled(!integralButton_->isChecked());
  seedBox_->setEnabled(!integralButton_->isChecked());
  if (!Searching() && !spoglioThread_) {
    const QString error = QString::fromStdString(sistemi::RequestError(CurrentRequest()));
    buildButton_->setEnabled(error.isEmpty());
    buildButton_->setToolTip(error);
    if (!error.isEmpty() && v > 0) {
      status_->setText(QStringLiteral("Non si può costruire: ") + error + QLatin1Char('.'));
    } else if (!sistema_) {
      status_->setText(v == 0 ? QString() : QStringLiteral("Pronto: \"Costruisci\" cerca il sistema."));
    }
  }
}

void SistemiWindow::SetBusy(bool busy) {
  buildButton_->setEnabled(!busy);
  cancelButton_->setEnabled(busy);
  progress_->setVisible(busy);
  for (QWidget* w : std::initializer_list<QWidget*>{board_, numbersEdit_, clearButton_, sizeBox_, guaranteeBox_, ifBox_,
                                                    integralButton_, reducedButton_, secondsBox_, seedBox_}) {
    w->setEnabled(!busy);
  }
  if (!busy) UpdateLimits();
}

void SistemiWindow::Build() {
  if (Searching() || spoglioThread_) return;
  const sistemi::SistemaRequest request = CurrentRequest();
  const std::string error = sistemi::RequestError(request);
  if (!error.empty()) {
    status_->setText(QStringLiteral("Non si può costruire: ") + QString::fromStdString(error) + QLatin1Char('.'));
    return;
  }
  cancel_ = false;
  progress_->setRange(0, 1000);
  progress_->setValue(0);
  progress_->setFormat(request.full ? QStringLiteral("Integrale: colonne e verifica…")
                                    : QStringLiteral("Ricerca del sistema più piccolo…"));
  status_->setText(request.full ? QStringLiteral("Costruzione dell'integrale e verifica della garanzia…")
                                : QStringLiteral("Ricerca in corso: \"Annulla\" tiene il miglior sistema trovato."));
  auto result = std::make_shared<Built>();
  searchThread_ = QThread::create([this, request, result] {
    try {
      sistemi::Sistema s = sistemi::BuildSistema(
          request,
          [this](const sistemi::CoverProgress& p) {
            QMetaObject::invokeMethod(
                this, [this, p] { OnProgress(p.bestSize, p.lowerBound, p.done); }, Qt::QueuedConnection);
          },
          &cancel_);
      result->outcomes = sistemi::ComputeOutcomes(s);
      result->sistema = std::move(s);
    } catch (const sistemi::NoSistema&) {
      result->error = QStringLiteral("Ricerca annullata prima di trovare un sistema.");
    } catch (const std::exception& e) {
      result->error = QString::fromUtf8(e.what());
    }
  });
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
  status_->setText(QStringLiteral("Annullata: verifica del miglior sistema trovato…"));
}

void SistemiWindow::OnProgress(int bestSize, int lowerBound, double done) {
  if (!Searching()) return;
  progress_->setValue(static_cast<int>(std::lround(done * 1000)));
  progress_->setFormat(QStringLiteral("Migliore: %1 colonne · limite inferiore %2 · %p%").arg(bestSize).arg(lowerBound));
}

void SistemiWindow::OnBuilt(Built built) {
  SetBusy(false);
  if (!built.sistema) {
    status_->setText(built.error);
    emit buildFinished();
    return;
  }
  columnsModel_->SetColumns(nullptr);  // the old columns go
  sistema_ = std::move(built.sistema);
  outcomes_ = std::move(built.outcomes);
  state_.SistemaNumbers = sistema_->numbers;
  columnsModel_->SetColumns(&sistema_->columns);

  std::vector<QStringList> rows;
  for (const sistemi::OutcomeRow& row : outcomes_) {
    const QString least = row.least ? Whole(static_cast<std::uint64_t>(*row.least)) : QStringLiteral("non calcolato");
    const QString most = row.most ? Whole(static_cast<std::uint64_t>(*row.most)) : QStringLiteral("non calcolato");
    rows.push_back({QString::number(row.m), Italian().toString(row.chance * 100, 'f', 4) + QStringLiteral(" %"),
                    row.sorte == 0 ? QStringLiteral("nessuna") : SorteText(row.sorte), least, most});
  }
  outcomesModel_->SetRows(std::move(rows));

  // The sorti of the spoglio: those the columns can win, the guarantee's ticked.
  for (int j = 1; j <= 5; ++j) {
    QCheckBox* check = sorteChecks_[static_cast<std::size_t>(j - 1)];
    check->setEnabled(j <= sistema_->size);
    check->setChecked(j == sistema_->guarantee);
  }
  spoglio_.reset();
  winsModel_->SetRows({});
  spoglioSummary_->setText(QStringLiteral("Scegli ruota, estrazioni e sorti, poi \"Esegui lo spoglio\"."));
  status_->setText(sistema_->cancelled
                       ? QStringLiteral("Ricerca annullata: ecco il miglior sistema trovato, con la garanzia verificata.")
                       : QStringLiteral("Sistema pronto, garanzia verificata su ogni combinazione."));
  ShowFigures();
  emit buildFinished();
}

void SistemiWindow::ShowFigures() {
  const bool ready = sistema_.has_value();
  for (QPushButton* b : {copyButton_, exportButton_, printButton_, spoglioButton_}) b->setEnabled(ready);
  spoglioButton_->setEnabled(ready && table_.Count() > 0 && !spoglioThread_);
  if (!ready) {
    figures_->setText(QStringLiteral("Scegli i numeri e la garanzia, poi \"Costruisci\"."));
    return;
  }
  const sistemi::Sistema& s = *sistema_;
  const int v = static_cast<int>(s.numbers.size());
  const double trigger = sistemi::TriggerChance(v, s.ifOut);
  QString bound;
  if (s.lowerBound) {
    bound = QStringLiteral(" · limite inferiore (Schönheim) <b>%1</b>").arg(Whole(*s.lowerBound));
    if (!s.full && s.columns.size() == *s.lowerBound) bound += QStringLiteral(" (raggiunto: il più piccolo possibile)");
  }
  figures_->setText(
      QStringLiteral("<b>%1</b> colonne di %2 numeri%3<br>Costo per estrazione su una ruota: <b>%4</b> "
                     "(1 € a colonna) · garanzia: %5<br>Probabilità che escano almeno %6 dei %7 numeri su una ruota: "
                     "<b>%8 %</b> (una volta ogni %9 estrazioni)")
          .arg(Whole(s.columns.size()))
          .arg(s.size)
          .arg(bound, Euro(static_cast<double>(s.columns.size())),
               s.full ? QStringLiteral("integrale") : QStringLiteral("%1 se escono %2").arg(SorteText(s.guarantee)).arg(s.ifOut))
          .arg(s.ifOut)
          .arg(v)
          .arg(Italian().toString(trigger * 100, 'f', 3),
               trigger > 0 ? Italian().toString(1 / trigger, 'f', 1) : QStringLiteral("-")));
}

void SistemiWindow::RunSpoglio() {
  if (!sistema_ || spoglioThread_ || table_.Count() == 0) return;
  sistemi::SpoglioRequest request;
  request.wheel = wheelBox_->currentIndex();
  request.from = fromBox_->value();
  request.to = toBox_->value();
  for (int j = 1; j <= 5; ++j) {
    if (sorteChecks_[static_cast<std::size_t>(j - 1)]->isChecked()) request.sorti.push_back(j);
  }
  request.stake = stakeBox_->value();
  auto result = std::make_shared<sistemi::SpoglioResult>();
  const std::vector<std::vector<int>>* columns = &sistema_->columns;
  const DrawTable* draws = &table_;
  spoglioThread_ = QThread::create([result, columns, draws, request] { *result = sistemi::RunSpoglio(*draws, *columns, request); });
  connect(spoglioThread_, &QThread::finished, this, [this, result] {
    spoglioThread_->deleteLater();
    spoglioThread_ = nullptr;
    ShowSpoglio(*result);
    buildButton_->setEnabled(true);
    UpdateLimits();
    emit spoglioFinished();
  });
  spoglioButton_->setEnabled(false);
  buildButton_->setEnabled(false);
  spoglioSummary_->setText(QStringLiteral("Spoglio in corso…"));
  spoglioThread_->start();
}

void SistemiWindow::ShowSpoglio(const sistemi::SpoglioResult& r) {
  spoglio_ = r;
  std::vector<QStringList> rows;
  rows.reserve(r.wins.size());
  for (const sistemi::SpoglioWin& win : r.wins) {
    QStringList columns;
    for (const int c : win.columns) columns << QString::number(c);
    rows.push_back({QString::number(win.draw), DrawDateText(win.draw), QString::fromLatin1(WheelName(win.wheel).data()),
                    SorteText(win.sorte), columns.join(QStringLiteral(", ")), Euro(win.gross)});
  }
  winsModel_->SetRows(std::move(rows));
  const QString percent = r.returnPercent ? Italian().toString(*r.returnPercent, 'f', 1) + QStringLiteral(" %")
                                          : QStringLiteral("-");
  spoglioSummary_->setText(
      QStringLiteral("%1 estrazioni giocate (n. %2 - %3), %4 con vincita · spesa <b>%5</b> · vinto lordo %6, netto "
                     "<b>%7</b> · saldo <b>%8</b> · resa <b>%9</b><br>Resa attesa dal caso: <b>%10 %</b>, la stessa per "
                     "l'integrale e per ogni riduzione: ridurre cambia come si distribuiscono i risultati, non la "
                     "perdita attesa.")
          .arg(Whole(static_cast<std::uint64_t>(r.draws)))
          .arg(r.from)
          .arg(r.to)
          .arg(Whole(static_cast<std::uint64_t>(r.wonDraws)))
          .arg(Euro(r.spent), Euro(r.wonGross), Euro(r.wonNet), Euro(r.balance), percent,
               Italian().toString(r.expectedReturnPercent, 'f', 1)));
  spoglioButton_->setEnabled(true);
}

QString SistemiWindow::DrawDateText(int draw) const {
  if (draw < 1 || draw > table_.Count()) return {};
  return ui::Latin1(SpacedDate(table_.Date(draw)));
}

void SistemiWindow::ShowRangeDates() {
  fromDate_->setText(DrawDateText(fromBox_->value()));
  toDate_->setText(DrawDateText(toBox_->value()));
}

QTableView* SistemiWindow::VisibleTable() const {
  switch (tabs_->currentIndex()) {
    case 1:
      return outcomesView_;
    case 2:
      return winsView_;
    default:
      return columnsView_;
  }
}

void SistemiWindow::CopySelection() {
  const QString text = ui::SelectedRowsText(VisibleTable());
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void SistemiWindow::ExportCsv() {
  if (!sistema_) return;
  std::string csv;
  QString suggested;
  const QString base = QStringLiteral("sistema_%1_numeri_%2").arg(sistema_->numbers.size()).arg(sistema_->size);
  switch (tabs_->currentIndex()) {
    case 1:
      csv = sistemi::OutcomesCsv(outcomes_);
      suggested = base + QStringLiteral("_esiti.csv");
      break;
    case 2:
      if (!spoglio_) return;
      csv = sistemi::SpoglioCsv(table_, *spoglio_);
      suggested = base + QStringLiteral("_spoglio.csv");
      break;
    default:
      csv = sistemi::ColumnsCsv(sistema_->columns);
      suggested = base + QStringLiteral("_colonne.csv");
  }
  const QString path = chooser_->ChooseExportFile(this, suggested);
  if (path.isEmpty()) return;
  if (!WriteExportFile(path, csv)) {
    dialogs_.Error(kProgramName, "Impossibile scrivere il file " + QFileInfo(path).fileName().toStdString());
  }
}

void SistemiWindow::Print() {
  if (!sistema_) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Sistema Sortilux"));
  if (!printSetup_->Prepare(printer, this)) return;
  const sistemi::Sistema& s = *sistema_;
  const SheetHead head{NumbersText(s.numbers), GuaranteeText(s),
                       QStringLiteral("%1 colonne di %2 numeri · %3 per estrazione su una ruota (1 € a colonna)")
                           .arg(Whole(s.columns.size()))
                           .arg(s.size)
                           .arg(Euro(static_cast<double>(s.columns.size())))};
  if (PrintSheet(printer, head, s.columns) == 0) {
    dialogs_.Error(kProgramName, "Impossibile avviare la stampa");
  }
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
