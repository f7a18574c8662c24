// The SISTEMI window's spoglio: the columns of the system shown played over a range of
// the archive on its own thread, with a progress bar and "Annulla"; the wins counted,
// and the winning columns of the win chosen in the table listed under it.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QThread>

#include <cmath>

#include "archive/draw_texts.hpp"
#include "sistemiwin/sistemi_models.hpp"
#include "sistemiwin/sistemi_texts.hpp"
#include "sistemiwin/sistemi_window.hpp"
#include "stats/statistics.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux {

using namespace sistemitext;

namespace {

// The winning columns shown under the table: enough to read, the rest counted.
constexpr std::size_t kWinColumnsShown = 60;
// Red, used by ShowSpoglioSummary for a negative balance.
const QColor kLoss(192, 0, 0);

}  // namespace

void SistemiWindow::RunSpoglio() {
  // Nothing starts without a system, while a search or another spoglio runs, or with an empty
  // archive.
  if (!sistema_ || Searching() || SpoglioRunning() || table_.Count() == 0) return;
  sistemi::SpoglioRequest request;
  request.wheel = wheelBox_->currentIndex();
  request.from = fromBox_->value();
  request.to = toBox_->value();
  for (int j = 1; j <= 5; ++j) {
    // Sorte j is read from box j-1. The request lists only the checked sorti, in ascending order,
    // and may be empty.
    if (sorteChecks_[static_cast<std::size_t>(j - 1)]->isChecked()) request.sorti.push_back(j);
  }
  request.stake = stakeBox_->value();
  // The last spoglio goes first; the system stays while the thread reads it (its
  // choices are locked until the spoglio ends).
  winsModel_->SetResult(nullptr);
  spoglio_.reset();
  ShowWinningColumns();
  // The flag is cleared before the thread starts. RunSpoglio receives its address, and
  // CancelSpoglio sets it while the run goes on.
  cancelSpoglio_ = false;
  // The shared pointer is held by both the thread's lambda and the finished handler. The thread
  // writes the result, and the handler takes it after the thread has ended.
  auto result = std::make_shared<std::unique_ptr<sistemi::SpoglioResult>>();
  // These are plain pointers. The system's columns and the draw table must stay alive and
  // unchanged until the thread finishes.
  const std::vector<std::vector<int>>* columns = &sistema_->columns;
  const DrawTable* draws = &table_;
  spoglioThread_ = QThread::create([this, result, columns, draws, request] {
    *result = std::make_unique<sistemi::SpoglioResult>(sistemi::RunSpoglio(
        *draws, *columns, request,
        [this](double done) {
          // Progress comes from the worker thread, so it is posted as a queued call and runs on
          // the window's thread, where the widgets live.
          QMetaObject::invokeMethod(
              this,
              [this, done] {
                // A progress call that arrives after the run has ended is dropped.
                if (!SpoglioRunning()) return;
                // done is scaled to the bar's 0 to 1000 range. For example, 0.4567 becomes 457.
                // std::max keeps the bar from ever going back.
                spoglioProgress_->setValue(std::max(spoglioProgress_->value(), static_cast<int>(std::lround(done * 1000))));
              },
              Qt::QueuedConnection);
        },
        &cancelSpoglio_));
  });
  // The handler runs on the window's thread once the worker's function has returned, so result is
  // complete by then.
  connect(spoglioThread_, &QThread::finished, this, [this, result] {
    // deleteLater frees the thread object from the event loop. The member is cleared before
    // OnSpoglioDone runs.
    spoglioThread_->deleteLater();
    spoglioThread_ = nullptr;
    OnSpoglioDone(std::move(*result));
  });
  // The range 0 to 1000 matches the lround(done * 1000) scale used by the progress call.
  spoglioProgress_->setRange(0, 1000);
  spoglioProgress_->setValue(0);
  spoglioProgress_->setVisible(true);
  spoglioSummary_->setText(QStringLiteral("Spoglio in corso: \"Annulla\" lo ferma e mostra le estrazioni fatte."));
  SetBusy(true);
  spoglioCancelButton_->setEnabled(true);
  // The thread starts only after finished is connected, so even a very short run reaches
  // OnSpoglioDone.
  spoglioThread_->start();
}

void SistemiWindow::CancelSpoglio() {
  // Cancelling only sets the flag. The worker stops on its own, and finished still delivers what
  // was counted up to then.
  if (SpoglioRunning()) cancelSpoglio_ = true;
}

void SistemiWindow::OnSpoglioDone(std::unique_ptr<sistemi::SpoglioResult> result) {
  spoglioProgress_->setVisible(false);
  spoglioCancelButton_->setEnabled(false);
  spoglio_ = std::move(result);
  // The model gets a plain pointer to the result that spoglio_ owns, plus a function that turns a
  // draw number into its date text.
  winsModel_->SetResult(spoglio_.get(), [this](int draw) { return DrawDateText(draw); });
  SetBusy(false);
  ShowSpoglioSummary();
  ShowWinningColumns();
  emit spoglioFinished();
}

void SistemiWindow::ShowSpoglioSummary() {
  // An unreadable archive comes first. Then a missing result gets a hint that depends on whether a
  // system exists.
  if (!archiveRead_) {
    spoglioSummary_->setText(QStringLiteral("Impossibile leggere l'archivio delle estrazioni."));
    return;
  }
  if (!spoglio_) {
    spoglioSummary_->setText(sistema_ ? QStringLiteral("Scegli ruota, estrazioni e sorti, poi \"Esegui lo spoglio\".")
                                      : QStringLiteral("Lo spoglio gioca le colonne del sistema sull'archivio: prima "
                                                       "\"Costruisci\"."));
    return;
  }
  const sistemi::SpoglioResult& r = *spoglio_;
  // When there is no return percentage, "-" is shown instead.
  const QString percent = r.returnPercent ? Percent(*r.returnPercent, 1) : QStringLiteral("-");
  // A loss in red, as in the other windows' balances.
  const QString net = Unbroken(Euro(r.balance) + QStringLiteral(" netto"));
  // A negative balance is shown bold in kLoss red. Zero or more is only bold.
  const QString balance = r.balance < 0 ? QStringLiteral("<b style=\"color:%1\">%2</b>").arg(kLoss.name(), net)
                                        : QStringLiteral("<b>%1</b>").arg(net);
  spoglioSummary_->setText(
      QStringLiteral("%1%2 estrazioni giocate (Estr. %3 - %4), %5 con vincita · spesa <b>%6</b> · vinto lordo %7, "
                     "netto <b>%8</b> · saldo %9 · resa <b>%10</b><br>Resa attesa dal caso: <b>%11&nbsp;%</b>, la stessa "
                     "per l'integrale e per ogni riduzione: ridurre cambia come si distribuiscono i risultati, non "
                     "la perdita attesa.")
          .arg(r.cancelled ? QStringLiteral("<b>Spoglio annullato</b>: ") : QString(), Whole(r.draws),
               Whole(r.from), Whole(r.to), Whole(r.wonDraws), Unbroken(Euro(r.spent)), Unbroken(Euro(r.wonGross)),
               Unbroken(Euro(r.wonNet)))
          .arg(balance, percent, Italian().toString(r.expectedReturnPercent, 'f', 1)));
}

// The winning columns of the win chosen in the table, counted on demand.
void SistemiWindow::ShowWinningColumns() {
  const QModelIndexList rows =
      winsView_->selectionModel() ? winsView_->selectionModel()->selectedRows() : QModelIndexList();
  // No win is chosen when no row is selected, when there is no system, or when the model has no
  // win for that row.
  const sistemi::SpoglioWin* win = rows.isEmpty() || !sistema_ ? nullptr : winsModel_->Win(rows.front().row());
  if (!win) {
    winColumns_->setText(spoglio_ && !spoglio_->wins.empty()
                             ? QStringLiteral("Scegli una vincita per vederne le colonne vincenti.")
                             : QString());
    return;
  }
  // The winning columns are recomputed from the archive on each change of selection, not stored in
  // the result.
  const std::vector<int> columns = sistemi::WinningColumns(table_, sistema_->columns, *win);
  QStringList shown;
  // At most kWinColumnsShown numbers are listed. For example, 75 winning columns give the first 60
  // and then "… e altre 15".
  for (std::size_t i = 0; i < columns.size() && i < kWinColumnsShown; ++i) shown << Whole(columns[i]);
  QString text = QStringLiteral("Colonne vincenti (%1, %2, %3): %4")
                     .arg(Whole(win->draw), QString::fromLatin1(WheelName(win->wheel).data()), SorteText(win->sorte),
                          shown.join(QStringLiteral(" ")));
  if (columns.size() > kWinColumnsShown) {
    text += QStringLiteral(" … e altre %1").arg(Whole(static_cast<std::int64_t>(columns.size() - kWinColumnsShown)));
  }
  winColumns_->setText(text);
}

QString SistemiWindow::DrawDateText(int draw) const {
  // A draw outside 1 to Count gives an empty text. This covers draw 0 with an empty archive.
  if (draw < 1 || draw > table_.Count()) return {};
  return ui::Latin1(SpacedDate(table_.Date(draw)));
}

void SistemiWindow::ShowRangeDates() {
  fromDate_->setText(DrawDateText(fromBox_->value()));
  toDate_->setText(DrawDateText(toBox_->value()));
}

}  // namespace sortilux
