// "Il mio metodo" built: the choices of the play across the top (the giocata's card);
// the formula boxes, the help and the numbers of the latest draw on the left; the
// summary, the figures and, on two tabs, the running balance and the casi on the right.
// What the boxes do is in lab_window_metodo_play.cpp.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "lab/formula.hpp"
#include "labwin/casi_model.hpp"
#include "labwin/lab_window.hpp"
#include "widgets/sort_header.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using namespace labwin;
using water::Card;
using water::Label;

namespace {

// Starting value of the metodo's colpi spin box, handed through BuildPlayCard to ColpiBox; the
// user can still set anything from 1 to lab::kMaxColpi.
constexpr int kMetodoColpi = 9;  // as players play a formula's ambata

// Rich text for the help label under the formula boxes: read with QString::fromUtf8 because it
// holds non-ASCII characters, and shown as Qt::RichText so its bold tags and line breaks render.
const char kHelp[] =
    "<b>Posizioni</b>: ruota e posto nell'ordine di estrazione, BA1 … VE5, RN1 … RN5 per la NAZIONALE "
    "(anche bari1, napoli2).<br>"
    "<b>Operatori</b>: + e - fuori 90, numeri da 1 a 90 e parentesi: (BA1 + NA2) - 3.<br>"
    "<b>Funzioni</b>: vert(12) = 21 (il vertibile), diam(12) = 57 (il diametrale), compl(71) = 19 "
    "(il complemento a 90).";

}  // namespace

// Builds the tab, and the builders' captures fill metodoChoices_, metodoFigures_, the formula
// widgets and the casi widgets. ConnectMetodo and PlayMetodo dereference these, so this must run
// first.
QWidget* LabWindow::BuildMetodoTab() {
  // Object names for the metodo's play card; "_Metodo" is appended to every wheel button's name,
  // after "Ruota_" and the wheel's name.
  static const PlayChoiceNames kNames{
      "SchedaGiocataMetodo", "_Metodo", "SorteMetodo", "ColpiMetodo",
      {"DallaEstrazioneMetodo", "AllaEstrazioneMetodo", "DataDaMetodo", "DataAMetodo", "TuttoArchivioMetodo"}};
  // BuildPlayTab calls the builders in this order: play card across the top, formulas on the left,
  // then figures and results on the right. It writes the summary and warning labels back into
  // metodoSummary_ and metodoProblem_. The figures card is built without the two delay figures.
  return BuildPlayTab(
      "IlMioMetodo", "Metodo",
      {[this](QWidget* tab) { return labwin::BuildPlayCard(tab, table_.Count(), kMetodoColpi, kNames, metodoChoices_); },
       [this](QWidget* tab) { return BuildFormulasCard(tab); },
       [this](QWidget* tab) { return labwin::BuildFiguresCard(tab, "SchedaCifreMetodo", "Metodo", false, metodoFigures_); },
       [this](QWidget* tab) { return BuildMetodoResultsCard(tab); }},
      metodoSummary_, metodoProblem_);
}

QWidget* LabWindow::BuildFormulasCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaFormule");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(12, 10, 12, 10);
  box->setSpacing(6);
  box->addWidget(Label(card, QStringLiteral("Le tue formule, una per numero"), "heading"));
  QLabel* beside = Label(card, QStringLiteral("Accanto a ciascuna, il suo valore sull'ultima estrazione."), "hint");
  beside->setWordWrap(true);
  box->addWidget(beside);

  // The boxes scroll when they are many and the window small.
  auto* scroll = new QScrollArea(card);
  scroll->setObjectName(QStringLiteral("Formule"));
  // The inner widget is resizable and horizontal scrolling is off, so the boxes take the
  // viewport's width. The sheet clears the backgrounds of the area and its content widget so the
  // card shows through.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* inside = new QWidget;
  formulasLayout_ = new QVBoxLayout(inside);
  formulasLayout_->setContentsMargins(0, 0, 4, 0);
  formulasLayout_->setSpacing(4);
  // This stretch stays last. AddFormulaBox inserts each row at index formulaBoxes_.size(), just
  // before it: with two boxes the third row goes to index 2 and the stretch moves to 3, so the
  // rows stay packed at the top.
  formulasLayout_->addStretch();
  scroll->setWidget(inside);
  box->addWidget(scroll, 1);

  addFormula_ = new QPushButton(QStringLiteral("Aggiungi una formula"), card);
  addFormula_->setObjectName(QStringLiteral("AggiungiFormula"));
  auto* add = new QHBoxLayout;
  add->addWidget(addFormula_);
  add->addStretch();
  box->addLayout(add);

  QLabel* help = Label(card, QString::fromUtf8(kHelp), "hint", "AiutoFormule");
  help->setTextFormat(Qt::RichText);
  help->setWordWrap(true);
  box->addWidget(help);
  // Filled by OfferMetodoNumbers, whose text puts the numbers in bold, hence rich text.
  latestNumbers_ = Label(card, {}, nullptr, "NumeriUltima");
  latestNumbers_->setWordWrap(true);
  latestNumbers_->setTextFormat(Qt::RichText);
  box->addWidget(latestNumbers_);
  // Must come after formulasLayout_ and addFormula_ exist, because AddFormulaBox inserts into the
  // layout and NameFormulaBoxes sets the button's enabled state. The list therefore starts with
  // one box, the fewest RemoveFormulaBox will leave.
  AddFormulaBox({});
  return card;
}

QWidget* LabWindow::BuildMetodoResultsCard(QWidget* parent) {
  auto* casiPage = new QWidget;
  auto* casiBox = new QVBoxLayout(casiPage);
  casiBox->setContentsMargins(0, 6, 0, 0);
  casiModel_ = new CasiModel(this);
  // Starts sorted ascending on the kBase column; after each replay ShowMetodo sorts again by
  // whatever column and order the header then shows.
  casiView_ = SortedTable(casiPage, "Casi", casiModel_, CasiModel::kBase, Qt::AscendingOrder);
  casiView_->installEventFilter(this);
  casiBox->addWidget(casiView_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Label(casiPage, QStringLiteral("Clic sulle intestazioni per ordinare; Ctrl+C copia le righe scelte"),
                           "hint"),
                     1);
  copyCasi_ = new QPushButton(QStringLiteral("Copia"), casiPage);
  copyCasi_->setObjectName(QStringLiteral("CopiaCasi"));
  exportCasi_ = new QPushButton(QStringLiteral("Esporta CSV…"), casiPage);
  exportCasi_->setObjectName(QStringLiteral("EsportaCasi"));
  buttons->addWidget(copyCasi_);
  buttons->addWidget(exportCasi_);
  casiBox->addLayout(buttons);
  return labwin::BuildResultsCard(parent, "SchedaRisultatiMetodo", "RisultatiMetodo", "Saldo progressivo del metodo",
                                  casiPage, metodoResults_);
}

void LabWindow::ConnectMetodo() {
  ConnectPlayChoices(
      metodoChoices_, this, [this](int draw) { return DateText(draw); }, [this] { PlayMetodo(); });
  // NameFormulaBoxes disables the button at lab::kMaxFormulas, so back() is the box just added.
  // The replay refreshes the other boxes' values; an empty box is skipped by ReadFormulaBoxes.
  connect(addFormula_, &QPushButton::clicked, this, [this] {
    AddFormulaBox({});
    formulaBoxes_.back().edit->setFocus();
    PlayMetodo();
  });
  connect(copyCasi_, &QPushButton::clicked, this, [this] { CopyCasi(); });
  connect(exportCasi_, &QPushButton::clicked, this, [this] { ExportCasi(); });
}

// Returns without a word at lab::kMaxFormulas. The first grid row holds the edit, its value and
// the remove button. The reason goes under them across all three columns and stays hidden until
// ReadFormulaBoxes refuses the text.
void LabWindow::AddFormulaBox(const QString& text) {
  if (formulaBoxes_.size() >= static_cast<std::size_t>(lab::kMaxFormulas)) return;
  FormulaBox b;
  b.row = new QWidget;
  auto* grid = new QGridLayout(b.row);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);
  b.edit = new QLineEdit(text, b.row);
  b.edit->setPlaceholderText(QStringLiteral("per esempio BA1 + NA2"));
  b.edit->setMaxLength(lab::kMaxFormulaCharacters + 50);
  b.value = Label(b.row, QStringLiteral("–"), "figure");
  b.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  b.remove = new QPushButton(QStringLiteral("Togli"), b.row);
  b.remove->setToolTip(QStringLiteral("Toglie questa formula"));
  b.reason = Label(b.row, {}, "problem");
  b.reason->setWordWrap(true);
  b.reason->hide();
  grid->addWidget(b.edit, 0, 0);
  grid->addWidget(b.value, 0, 1);
  grid->addWidget(b.remove, 0, 2);
  grid->addWidget(b.reason, 1, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  formulasLayout_->insertWidget(static_cast<int>(formulaBoxes_.size()), b.row);
  connect(b.edit, &QLineEdit::textChanged, this, [this] { PlayMetodo(); });
  // The row pointer is captured, not the index. Removing an earlier box shifts the indexes, so the
  // click looks up the row's current place: with three boxes, removing the first moves this one
  // from 2 to 1.
  QWidget* row = b.row;
  connect(b.remove, &QPushButton::clicked, this, [this, row] {
    for (std::size_t i = 0; i < formulaBoxes_.size(); ++i)
      if (formulaBoxes_[i].row == row) RemoveFormulaBox(i);
    PlayMetodo();
  });
  formulaBoxes_.push_back(b);
  NameFormulaBoxes();
}

void LabWindow::RemoveFormulaBox(std::size_t at) {
  if (formulaBoxes_.size() <= 1 || at >= formulaBoxes_.size()) return;
  // Out of the window at once (no longer found by its name), deleted once its button's
  // click is over.
  formulaBoxes_[at].row->hide();
  formulaBoxes_[at].row->setParent(nullptr);
  formulaBoxes_[at].row->deleteLater();
  // The FormulaBox still holds pointers into the row now queued for deletion, so it leaves the
  // vector here.
  formulaBoxes_.erase(formulaBoxes_.begin() + static_cast<std::ptrdiff_t>(at));
  // Renames so the names stay consecutive: removing Formula2 of three turns Formula3 into
  // Formula2.
  NameFormulaBoxes();
}

void LabWindow::NameFormulaBoxes() {
  // Named by their place, from 1: "Formula1", "Valore1", "TogliFormula1", "Motivo1".
  for (std::size_t i = 0; i < formulaBoxes_.size(); ++i) {
    const QString n = QString::number(i + 1);
    formulaBoxes_[i].edit->setObjectName(QStringLiteral("Formula") + n);
    formulaBoxes_[i].value->setObjectName(QStringLiteral("Valore") + n);
    formulaBoxes_[i].remove->setObjectName(QStringLiteral("TogliFormula") + n);
    formulaBoxes_[i].reason->setObjectName(QStringLiteral("Motivo") + n);
    // The remove buttons are off while only one box is left, matching RemoveFormulaBox's own
    // refusal.
    formulaBoxes_[i].remove->setEnabled(formulaBoxes_.size() > 1);
  }
  addFormula_->setEnabled(formulaBoxes_.size() < static_cast<std::size_t>(lab::kMaxFormulas));
}

}  // namespace sortilux
