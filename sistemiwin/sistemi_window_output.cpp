// What the SISTEMI window gives out: Ctrl+C and "Copia" (the selected rows of the table
// in view, as its own texts separated by tabs), "Esporta CSV…" (the table in view) and
// "Stampa…" (the printable sheet of the columns).
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

#include "platform/settings.hpp"
#include "sistemi/sistema_export.hpp"
#include "sistemiwin/sistema_sheet.hpp"
#include "sistemiwin/sistemi_texts.hpp"
#include "sistemiwin/sistemi_window.hpp"
#include "widgets/export_file_chooser.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux {

using namespace sistemitext;

namespace {

QString GuaranteeText(const sistemi::Sistema& s) {
  if (s.filtered) {
    QStringList filters;
    for (const std::string& f : s.filters) filters << QString::fromStdString(f);
    if (filters.isEmpty()) return QStringLiteral("Sistema condizionato senza filtri: l'integrale, senza garanzia");
    return QStringLiteral("Sistema condizionato, senza garanzia: le colonne dell'integrale (%1) che passano %2")
        .arg(Whole(static_cast<std::int64_t>(s.integralColumns)), filters.join(QStringLiteral(", ")));
  }
  const QString base = QStringLiteral("%1 se escono %2 dei %3 numeri")
                           .arg(SorteText(s.guarantee))
                           .arg(s.ifOut)
                           .arg(s.numbers.size());
  return s.full ? QStringLiteral("Sistema integrale; garanzia verificata: ") + base
                : QStringLiteral("Garanzia verificata: ") + base;
}

}  // namespace

QTableView* SistemiWindow::VisibleTable() const {
  if (tabs_->currentWidget() == outcomesPage_) return outcomesView_;
  if (tabs_->currentWidget() == spoglioPage_) return winsView_;
  return columnsView_;
}

void SistemiWindow::CopySelection() {
  const QString text = ui::SelectedRowsText(VisibleTable());
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

// "sistema_90_numeri_434_colonne_da_5": the numbers, the columns and their size apart.
QString SistemiWindow::ExportBaseName() const {
  return QStringLiteral("sistema_%1_numeri_%2_colonne_da_%3")
      .arg(sistema_->numbers.size())
      .arg(sistema_->columns.size())
      .arg(sistema_->size);
}

void SistemiWindow::ExportCsv() {
  if (!sistema_) return;
  std::string csv;
  QString suggested = ExportBaseName();
  QTableView* view = VisibleTable();
  if (view == outcomesView_) {
    csv = sistemi::OutcomesCsv(outcomes_);
    suggested += QStringLiteral("_esiti.csv");
  } else if (view == winsView_) {
    if (!spoglio_) return;
    // The winning columns themselves only for a small system: a large one wins with
    // thousands of columns in most draws.
    csv = sistemi::SpoglioCsv(table_, *spoglio_,
                              sistema_->columns.size() <= sistemi::kListedColumnsUpTo ? &sistema_->columns : nullptr);
    suggested += QStringLiteral("_spoglio.csv");
  } else {
    csv = sistemi::ColumnsCsv(sistema_->columns);
    suggested += QStringLiteral(".csv");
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
  // Printed to a file, the sheet starts where the exports do.
  printer.setOutputFileName(QDir(ExportFolder()).filePath(ExportBaseName() + QStringLiteral(".pdf")));
  if (!printSetup_->Prepare(printer, this)) return;
  const sistemi::Sistema& s = *sistema_;
  SheetHead head{NumbersText(s.numbers), GuaranteeText(s),
                 QStringLiteral("%1 colonne di %2 numeri · %3 per estrazione su una ruota (1 € a colonna)")
                     .arg(Whole(static_cast<std::int64_t>(s.columns.size())))
                     .arg(s.size)
                     .arg(Euro(static_cast<double>(s.columns.size())))};
  if (s.filtered) head.foot = QStringLiteral("Sistema condizionato: nessuna garanzia; quanto copre ogni sorte è nella scheda Esiti");
  if (PrintSheet(printer, head, s.columns) == 0) {
    dialogs_.Error(kProgramName, "Impossibile avviare la stampa");
  }
}

}  // namespace sortilux
