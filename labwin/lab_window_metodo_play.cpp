// "Il mio metodo" at work: every box read at each keystroke (its value on the latest
// draw, or the reason it is refused and where), the method played again at every
// change when all its formulas read, its figures, summary, casi and running balance,
// the casi copied and exported, and its numbers on the latest draw offered to the other
// windows.
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

#include "lab/lab_texts.hpp"
#include "labwin/casi_model.hpp"
#include "labwin/lab_models.hpp"
#include "labwin/lab_window.hpp"
#include "platform/settings.hpp"
#include "stats/lotto_odds.hpp"
#include "widgets/export_file_chooser.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux {

using namespace labwin;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The raw text of every box in order, empty ones included; SetFormulaTexts takes the same form
// back.
QStringList LabWindow::FormulaTexts() const {
  QStringList texts;
  for (const FormulaBox& b : formulaBoxes_) texts << b.edit->text();
  return texts;
}

// Rebuilds the boxes from saved texts. One box always stays, so the loop adds min(size,
// kMaxFormulas) - 1 more. Three texts give three boxes; an empty list gives one box with the empty
// text that value(0) returns. Texts past the limit are dropped. The signal blocker stops each
// setText from replaying, leaving one PlayMetodo at the end.
void LabWindow::SetFormulaTexts(const QStringList& texts) {
  while (formulaBoxes_.size() > 1) RemoveFormulaBox(formulaBoxes_.size() - 1);
  for (qsizetype i = 1; i < std::min<qsizetype>(texts.size(), lab::kMaxFormulas); ++i) AddFormulaBox({});
  for (std::size_t i = 0; i < formulaBoxes_.size(); ++i) {
    const QSignalBlocker quiet(formulaBoxes_[i].edit);
    formulaBoxes_[i].edit->setText(texts.value(static_cast<qsizetype>(i)));
  }
  PlayMetodo();
}

// A null argument falls back to the chooser held in defaultChooser_.
void LabWindow::SetExportFileChooser(ExportFileChooser* chooser) {
  chooser_ = chooser ? chooser : defaultChooser_.get();
}

// Reads the metodo without touching any label. Boxes whose text ReadFormula refuses are left out,
// so the Metodo may hold fewer formulas than there are boxes. The draw range is read only when the
// archive has draws.
lab::Metodo LabWindow::CurrentMetodo() const {
  lab::Metodo m{ReadPlayChoices(metodoChoices_, table_.Count() > 0), {}};
  for (const FormulaBox& b : formulaBoxes_) {
    lab::FormulaReading reading = lab::ReadFormula(b.edit->text().toStdString());
    if (reading.formula) m.formulas.push_back(std::move(*reading.formula));
  }
  return m;
}

// Shows each box's reading and appends every readable formula to formulas, which it does not
// clear. Each box is first reset to a dash with its reason hidden. A blank box is skipped and
// counts as no problem; a refused box shows its reason and makes the result false; a read box
// shows its value on the latest draw and is appended even without one.
bool LabWindow::ReadFormulaBoxes(std::vector<lab::Formula>& formulas) {
  bool allRead = true;
  const int latest = table_.Count();
  for (FormulaBox& b : formulaBoxes_) {
    // Room for any value, so that the box keeps its width: measured in the font the
    // style sheet gives the label, known once it is in the window.
    b.value->ensurePolished();
    b.value->setMinimumWidth(b.value->fontMetrics().horizontalAdvance(QStringLiteral("= 00")) + 2);
    const QString text = b.edit->text();
    b.value->setText(QStringLiteral("–"));
    b.value->setToolTip({});
    b.reason->setVisible(false);
    if (text.trimmed().isEmpty()) continue;  // a box not written yet
    lab::FormulaReading reading = lab::ReadFormula(text.toStdString());
    if (!reading.formula) {
      allRead = false;
      b.reason->setText(Q(lab::FormulaProblemText(reading)));
      b.reason->setVisible(true);
      continue;
    }
    // The latest draw is number Count(). With no draws no value is sought, and the box keeps its
    // dash with no tooltip; a nullopt on a non-empty table gets the tooltip below.
    const std::optional<int> value = latest > 0 ? reading.formula->ValueOn(table_, latest) : std::nullopt;
    if (value) {
      b.value->setText(QStringLiteral("= %1").arg(*value));
      b.value->setToolTip(QStringLiteral("Il valore sull'ultima estrazione, la %1 del %2")
                              .arg(Q(lab::ItalianInteger(latest)), DateText(latest)));
    } else if (latest > 0) {
      b.value->setToolTip(QStringLiteral("Nessun valore sull'ultima estrazione: vi manca una ruota della formula"));
    }
    formulas.push_back(std::move(*reading.formula));
  }
  return allRead;
}

// Runs the whole metodo again: reads settings and boxes, chooses one warning, plays, then updates
// the display and the offer. An unreadable box comes before MetodoProblem, which is asked only
// when the archive was read and has draws. The report stays empty whenever there is a warning or
// the archive was not read.
void LabWindow::PlayMetodo() {
  lab::Metodo m{ReadPlayChoices(metodoChoices_, table_.Count() > 0), {}};
  const bool allRead = ReadFormulaBoxes(m.formulas);
  QString problem;
  if (!allRead) {
    problem = QStringLiteral("Correggi la formula segnata in rosso: finché non si legge il metodo non si gioca.");
  } else if (archiveRead_ && table_.Count() > 0) {
    problem = Q(lab::MetodoProblem(m));
  }
  metodoReport_ = problem.isEmpty() && archiveRead_ ? lab::PlayMetodo(table_, m) : lab::MetodoReport{};
  ShowMetodo(m, problem);
  // A refused box offers nothing, which clears the numbers the other windows can take.
  OfferMetodoNumbers(allRead ? m.formulas : std::vector<lab::Formula>{});
}

// The summary checks these cases in order: archive unread or empty; a warning (a general prompt
// here, with the specific text in metodoProblem_); cycles played; no draws of the chosen wheels in
// range; otherwise no cycle at all.
void LabWindow::ShowMetodo(const lab::Metodo& m, const QString& problem) {
  const lab::GiocataReport& r = metodoReport_.play;
  labwin::ShowFigures(metodoFigures_, r);
  metodoProblem_->setText(problem);
  metodoProblem_->setVisible(!problem.isEmpty());
  // The summary's opening, the sorte's name then the count: "<sorte> da una formula" for one
  // formula, "<sorte> da 3 formule" for three.
  const QString what = m.formulas.size() == 1
                           ? QStringLiteral("%1 da una formula").arg(QString::fromLatin1(odds::SorteName(m.sorte).data()))
                           : QStringLiteral("%1 da %2 formule")
                                 .arg(QString::fromLatin1(odds::SorteName(m.sorte).data()))
                                 .arg(m.formulas.size());
  if (!archiveRead_ || table_.Count() == 0) {
    metodoSummary_->setText(archiveRead_ ? QStringLiteral("L'archivio non ha estrazioni.")
                                         : QStringLiteral("Impossibile leggere l'archivio delle estrazioni."));
  } else if (!problem.isEmpty()) {
    metodoSummary_->setText(QStringLiteral("Scrivi le formule e scegli ruote, sorte e colpi: il metodo si rigioca a "
                                           "ogni modifica su tutte le estrazioni dell'intervallo."));
  } else if (r.cycles > 0) {
    metodoSummary_->setText(SummaryText(m, r, what, QStringLiteral("il metodo")));
  } else if (r.playedDraws == 0) {
    metodoSummary_->setText(QStringLiteral("Nessuna estrazione delle ruote scelte fra la %1 e la %2.")
                                .arg(Q(lab::ItalianInteger(r.from)), Q(lab::ItalianInteger(r.to))));
  } else {
    metodoSummary_->setText(QStringLiteral("Nessun ciclo: sull'estrazione prima di ogni ciclo le formule non danno un "
                                           "valore (una loro ruota non è estratta) o danno meno numeri di quanti "
                                           "ne vuole la sorte."));
  }
  QStringList dates;
  for (const lab::MetodoCaso& c : metodoReport_.casi) dates << DateText(c.base);
  casiModel_->SetCasi(metodoReport_.casi, dates);
  const QHeaderView* header = casiView_->horizontalHeader();
  // Sorts again by the column and order the header now shows, so a sort the user chose survives
  // each replay.
  casiModel_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
  FitColumns(casiView_, casiModel_->ColumnTexts(), CasiModel::kNumbers);
  ShowResults(
      metodoResults_, r,
      QStringLiteral("I casi: %1").arg(Q(lab::ItalianInteger(static_cast<std::int64_t>(metodoReport_.casi.size())))));
  copyCasi_->setEnabled(!metodoReport_.casi.empty());
  exportCasi_->setEnabled(!metodoReport_.casi.empty());
}

// Publishes the numbers in state_.MetodoNumbers and describes them. valued starts true only with
// formulas and draws, and turns false at the first formula without a value, after which no more
// values are computed. Any missing value empties the whole list, so a partial set is never
// offered. Values are sorted and repeats dropped: 45, 12, 45 give 12 45.
void LabWindow::OfferMetodoNumbers(const std::vector<lab::Formula>& formulas) {
  // The numbers to play from the next draw: the values on the latest one.
  std::vector<int> numbers;
  const int latest = table_.Count();
  bool valued = !formulas.empty() && latest > 0;
  for (const lab::Formula& f : formulas) {
    const std::optional<int> value = valued ? f.ValueOn(table_, latest) : std::nullopt;
    valued = valued && value.has_value();
    if (value) numbers.push_back(*value);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  if (!valued) numbers.clear();
  state_.MetodoNumbers = numbers;
  if (numbers.empty()) {
    latestNumbers_->setText(formulas.empty() ? QString()
                                             : QStringLiteral("Sull'ultima estrazione le formule non danno tutte un "
                                                              "valore: una loro ruota non vi è estratta."));
  } else {
    latestNumbers_->setText(QStringLiteral("Dall'ultima estrazione, la %1 del %2, il metodo gioca <b>%3</b>: "
                                           "li prendi in La mia giocata (\"Il mio metodo\") e in SISTEMI "
                                           "(\"LABORATORIO\").")
                                .arg(Q(lab::ItalianInteger(latest)), DateText(latest), NumbersText(numbers)));
  }
  // Updates the take buttons, the metodo's included, from the shared state just written.
  RefreshOfferedNumbers();
}

void LabWindow::CopyCasi() {
  const QString text = ui::SelectedRowsText(casiView_);
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

// Does nothing with no casi or when the chooser returns an empty path. A failed write is reported
// with the file's name only, not its folder.
void LabWindow::ExportCasi() {
  if (metodoReport_.casi.empty()) return;
  const QString path = chooser_->ChooseExportFile(this, QStringLiteral("metodo_casi.csv"));
  if (path.isEmpty()) return;
  if (!WriteExportFile(path, lab::MetodoCsv(metodoReport_))) {
    dialogs_.Error(kProgramName, "Impossibile scrivere il file " + QFileInfo(path).fileName().toStdString());
  }
}

}  // namespace sortilux
