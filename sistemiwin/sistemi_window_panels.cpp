// The SISTEMI window's panels: the title, the numbers card (board and typed numbers),
// the choices card (INTEGRALE, RIDOTTO or CONDIZIONATO, size, guarantee, seconds, the
// build with its progress) and the results card (figures; the filters, columns,
// outcome table and spoglio in tabs).
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "sistemiwin/filter_panel.hpp"
#include "sistemiwin/sistemi_models.hpp"
#include "sistemiwin/sistemi_texts.hpp"
#include "sistemiwin/sistemi_window.hpp"
#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"
#include "widgets/number_board.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using water::Card;
using water::Label;
using water::Spin;

namespace {

// The SISTEMI window's own rules: the state line, the check boxes of the sorti, the
// build's progress bar and the tabs of the results.
const char kSistemiRules[] =
    "QLabel#Stato { color: rgb(0,70,140); font-style: italic; }"
    "QCheckBox { color: rgb(12,40,84); background: transparent; spacing: 5px; }"
    "QCheckBox::indicator { width: 13px; height: 13px; border: 1px solid rgb(10,60,130); border-radius: 3px;"
    "  background: white; }"
    "QCheckBox::indicator:checked { background: rgb(20,90,170); }"
    "QCheckBox::indicator:disabled { background: rgb(205,214,224); border-color: rgb(150,170,190); }"
    "QProgressBar { border: 1px solid rgba(0,60,120,120); border-radius: 6px; background: white; color: rgb(12,40,84);"
    "  text-align: center; min-height: 20px; }"
    "QProgressBar::chunk { border-radius: 5px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    "  stop:0 rgb(120,190,240), stop:1 rgb(60,140,210)); }"
    "QTabWidget::pane { border: 1px solid rgba(0,60,120,90); border-radius: 6px; background: rgba(255,255,255,120); }"
    "QTabBar::tab { color: rgb(12,40,84); background: rgba(225,238,250,220); border: 1px solid rgba(0,60,120,90);"
    "  padding: 5px 14px; border-top-left-radius: 6px; border-top-right-radius: 6px; }"
    "QTabBar::tab:selected { background: white; font-weight: bold; }";

// Creates a push button owned by the parent and sets its object name from the Latin-1 name, so
// style sheet rules and lookups by name can find it.
QPushButton* Button(QWidget* parent, const QString& text, const char* name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// A button to start some work, its "Annulla" and its progress bar, each in a place of
// its own that never changes: the two buttons as wide as the wider needs, the bar's
// room kept while it is hidden. (A button that grew into a hidden bar's room would put
// "Annulla" under the pointer where the other was.)
QHBoxLayout* RunRow(QPushButton* start, QPushButton* cancel, QProgressBar* bar) {
  // Both buttons take the wider of their two natural widths. For example, with hints of 80 and 95
  // pixels, both become 95 pixels wide, so neither button moves when the other's text or state
  // changes.
  const int width = std::max(start->sizeHint().width(), cancel->sizeHint().width());
  for (QPushButton* b : {start, cancel}) b->setFixedWidth(width);
  // "Annulla" stays disabled until a run starts. RunSpoglio enables the spoglio's cancel button
  // and OnSpoglioDone disables it again.
  cancel->setEnabled(false);
  // The bar's own policy is copied and changed, so only "keep the room when hidden" and "expand
  // sideways" differ from what it had.
  QSizePolicy keep = bar->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  keep.setHorizontalPolicy(QSizePolicy::Expanding);
  bar->setSizePolicy(keep);
  // The bar is hidden until a run shows it. Because its room is retained, hiding it never gives
  // its width to the buttons.
  bar->setVisible(false);
  auto* row = new QHBoxLayout;
  row->addWidget(start);
  row->addWidget(cancel);
  // The bar has stretch 1, so it takes all the width the two fixed-width buttons leave.
  row->addWidget(bar, 1);
  return row;
}

// Columns as wide as their texts (the last one takes what is left): no figure or date
// is ever cut; when the texts are wider than the table it scrolls sideways.
void FitColumnsToContents(QTableView* view) {
  QHeaderView* header = view->horizontalHeader();
  // With ResizeToContents, each section's width is recomputed from the texts whenever the model's
  // contents change, so the widths follow every new result.
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setStretchLastSection(true);
}

}  // namespace

// Order matters here. The three cards must exist before ConnectControls runs, because it connects
// to their widgets and calls winsView_->selectionModel(). That view is only created inside
// BuildResultsCard through BuildSpoglioPage.
void SistemiWindow::BuildControls() {
  // The window's own rules are passed to water::StyleSheet, and the result is applied to the whole
  // window and its children.
  setStyleSheet(water::StyleSheet(kSistemiRules));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(18, 8, 18, 16);
  root->setSpacing(10);

  root->addLayout(
      water::TitleRow(this, QStringLiteral("Sistemi"),
                      QStringLiteral("integrali e ridotti, con la garanzia verificata combinazione per combinazione")));

  auto* middle = new QHBoxLayout;
  middle->setSpacing(12);
  auto* left = new QVBoxLayout;
  left->setSpacing(10);
  // The numbers card has stretch 1, so it takes the extra height of the left column. The choices
  // card keeps its natural height.
  left->addWidget(BuildNumbersCard(), 1);
  left->addWidget(BuildChoicesCard());
  // Spare width is shared 5 to 7: the left column gets five twelfths and the results card seven
  // twelfths.
  middle->addLayout(left, 5);
  middle->addWidget(BuildResultsCard(), 7);
  root->addLayout(middle, 1);

  // This is the smallest size the choices grid is laid out to fit, with two label and field pairs
  // per row.
  setMinimumSize(1000, 640);
  resize(1240, 840);
  // Connections come last, so the default values set while building (RIDOTTO checked, the
  // guarantee index, the spin values) do not trigger OnChoiceChanged.
  ConnectControls();
}

QWidget* SistemiWindow::BuildNumbersCard() {
  QFrame* card = Card(this, "SchedaNumeri");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(12, 10, 12, 10);
  auto* head = new QHBoxLayout;
  head->addWidget(Label(card, QStringLiteral("I tuoi numeri"), "heading"));
  head->addSpacing(8);
  // The label starts empty and is filled elsewhere, when numbers are chosen.
  chosenLabel_ = Label(card, {}, nullptr, "NumeriScelti");
  head->addWidget(chosenLabel_);
  head->addStretch();
  fromLab_ = Button(card, QStringLiteral("da LABORATORIO"), "DaLaboratorio");
  head->addWidget(fromLab_);
  clearButton_ = Button(card, QStringLiteral("Svuota"), "Svuota");
  head->addWidget(clearButton_);
  box->addLayout(head);
  board_ = new NumberBoard(card);
  board_->setObjectName(QStringLiteral("Tabellone"));
  board_->SetChoiceMode(true);
  box->addWidget(board_, 1);
  // Typed numbers are an alternative to clicking the board. ConnectControls sends each edit and
  // the end of editing to OnNumbersTyped.
  numbersEdit_ = new QLineEdit(card);
  numbersEdit_->setObjectName(QStringLiteral("Numeri"));
  numbersEdit_->setPlaceholderText(QStringLiteral("oppure scrivili: 5 17 33 41 …"));
  box->addWidget(numbersEdit_);
  return card;
}

QWidget* SistemiWindow::BuildChoicesCard() {
  QFrame* card = Card(this, "SchedaScelte");
  auto* grid = new QGridLayout(card);
  grid->setContentsMargins(14, 10, 14, 10);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(8);

  integralButton_ = Button(card, QStringLiteral("INTEGRALE"), "Integrale");
  reducedButton_ = Button(card, QStringLiteral("RIDOTTO"), "Ridotto");
  filteredButton_ = Button(card, QStringLiteral("CONDIZIONATO"), "Condizionato");
  filteredButton_->setToolTip(QStringLiteral("Le colonne dell'integrale che passano i filtri scelti nella scheda Filtri"));
  // A QButtonGroup is exclusive by default, so checking one kind unchecks the other two. Only
  // INTEGRALE and CONDIZIONATO are connected to toggled, yet any change of kind still reaches
  // OnChoiceChanged. Leaving or entering RIDOTTO always toggles one of the other two.
  auto* kind = new QButtonGroup(this);
  auto* kinds = new QHBoxLayout;
  for (QPushButton* b : {integralButton_, reducedButton_, filteredButton_}) {
    b->setCheckable(true);
    kind->addButton(b);
    kinds->addWidget(b, 1);
  }
  // RIDOTTO is the starting kind. It is set before ConnectControls, so no signal fires for it.
  reducedButton_->setChecked(true);
  sizeBox_ = Spin(card, "Colonne", 1, 10, 5);
  guaranteeBox_ = new QComboBox(card);
  guaranteeBox_->setObjectName(QStringLiteral("Garanzia"));
  // Item index j-1 holds the name of sorte j, so the five items cover sorti 1 to 5.
  for (int j = 1; j <= 5; ++j) guaranteeBox_->addItem(QString::fromLatin1(odds::SorteName(j).data()));
  // Index 1 is the name of sorte 2. This is the same sorte that BuildSpoglioPage checks at start.
  guaranteeBox_->setCurrentIndex(1);
  ifBox_ = Spin(card, "SeEscono", 2, 5, 2);
  secondsBox_ = Spin(card, "Secondi", 0, 3600, 10);
  secondsBox_->setSuffix(QStringLiteral(" s"));
  seedBox_ = Spin(card, "Seme", 0, 1000000, 1);

  guaranteeLabel_ = Label(card, QStringLiteral("Garanzia"), "heading");
  ifLabel_ = Label(card, QStringLiteral("se escono"), "heading");
  ifLabel_->setToolTip(QStringLiteral("Quanti dei numeri scelti devono uscire su una ruota perché la garanzia valga"));
  // The label's tooltip is copied, so hovering the field or its label shows the same text.
  ifBox_->setToolTip(ifLabel_->toolTip());
  // The kinds of system, then two pairs of label and field a row, narrow enough for the
  // window's smallest size.
  grid->addLayout(kinds, 0, 0, 1, 5);
  grid->addWidget(Label(card, QStringLiteral("Colonne di"), "heading"), 1, 0, Qt::AlignRight);
  grid->addWidget(sizeBox_, 1, 1);
  grid->addWidget(guaranteeLabel_, 2, 0, Qt::AlignRight);
  grid->addWidget(guaranteeBox_, 2, 1);
  grid->addWidget(ifLabel_, 2, 2, Qt::AlignRight);
  grid->addWidget(ifBox_, 2, 3);
  grid->addWidget(Label(card, QStringLiteral("Ricerca"), "heading"), 3, 0, Qt::AlignRight);
  grid->addWidget(secondsBox_, 3, 1);
  grid->addWidget(Label(card, QStringLiteral("seme"), "heading"), 3, 2, Qt::AlignRight);
  grid->addWidget(seedBox_, 3, 3);
  sizeBox_->setSuffix(QStringLiteral(" numeri"));

  buildButton_ = Button(card, QStringLiteral("Costruisci"), "Costruisci");
  cancelButton_ = Button(card, QStringLiteral("Annulla"), "Annulla");
  progress_ = new QProgressBar(card);
  progress_->setObjectName(QStringLiteral("Avanzamento"));
  // The run row spans all five grid columns in row 4, under the choices.
  grid->addLayout(RunRow(buildButton_, cancelButton_, progress_), 4, 0, 1, 5);
  // Two lines of status are kept whatever it says, so that nothing moves when it wraps.
  status_ = Label(card, {}, nullptr, "Stato");
  status_->setWordWrap(true);
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The label is fixed at two line spacings plus 4 pixels. For example, with a 16-pixel line
  // spacing it is 36 pixels tall. Wrapped text never grows it, and text past two lines does not
  // get more room.
  status_->setFixedHeight(status_->fontMetrics().lineSpacing() * 2 + 4);
  grid->addWidget(status_, 5, 0, 1, 5);
  // Column 4 holds no widget and takes the spare width, so columns 0 to 3 keep their natural
  // widths.
  grid->setColumnStretch(4, 1);
  return card;
}

QTableView* SistemiWindow::MakeTable(QAbstractItemModel* model, const char* name) {
  // Every table is built through water::QuietTable on the given model and object name.
  QTableView* view = water::QuietTable(this, name, model);
  // Each table's events pass first through this window's eventFilter.
  view->installEventFilter(this);
  return view;
}

QWidget* SistemiWindow::BuildResultsCard() {
  QFrame* card = Card(this, "SchedaRisultati");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(12, 10, 12, 10);
  figures_ = Label(card, {}, nullptr, "Cifre");
  figures_->setWordWrap(true);
  figures_->setTextFormat(Qt::RichText);
  figures_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room for the longest figures (four lines at the smallest size), so that the tabs
  // below, with the filters a player may be ticking, never move as the figures change.
  figures_->ensurePolished();
  // The minimum height is four line spacings plus 4 pixels. A text of four lines or fewer never
  // pushes the tabs down.
  figures_->setMinimumHeight(4 * figures_->fontMetrics().lineSpacing() + 4);
  box->addWidget(figures_);

  tabs_ = new QTabWidget(card);
  tabs_->setObjectName(QStringLiteral("Schede"));
  // The filters' tab, first, is shown for CONDIZIONATO only (hidden once the others are
  // in, so that the columns' tab becomes the one shown).
  filterPanel_ = new FilterPanel(card);
  // The filter panel is tab index 0. ConnectControls and the setTabVisible call below both address
  // it by that index.
  tabs_->addTab(filterPanel_, QStringLiteral("Filtri"));
  columnsModel_ = new ColumnsModel(this);
  columnsView_ = MakeTable(columnsModel_, "TabellaColonne");
  tabs_->addTab(columnsView_, QStringLiteral("Colonne"));
  // Five header texts, one for each column of the outcome table, in this order.
  outcomesModel_ = new TextRowsModel({QStringLiteral("Usciti"), QStringLiteral("Probabilità"), QStringLiteral("Sorte"),
                                      QStringLiteral("Vincenti, minimo"), QStringLiteral("Vincenti, massimo")},
                                     this);
  outcomesView_ = MakeTable(outcomesModel_, "TabellaEsiti");
  FitColumnsToContents(outcomesView_);
  // Above the outcome table, what a filtered system gives up, one sentence per sorte.
  outcomesPage_ = new QWidget(card);
  outcomesPage_->setObjectName(QStringLiteral("PaginaEsiti"));
  auto* outcomesBox = new QVBoxLayout(outcomesPage_);
  outcomesBox->setContentsMargins(0, 0, 0, 0);
  coverageLabel_ = Label(outcomesPage_, {}, nullptr, "Copertura");
  coverageLabel_->setWordWrap(true);
  coverageLabel_->setTextFormat(Qt::RichText);
  coverageLabel_->setContentsMargins(8, 6, 8, 2);
  // The coverage sentence stays hidden until something elsewhere fills and shows it. Hidden, it
  // takes no room above the table.
  coverageLabel_->setVisible(false);
  outcomesBox->addWidget(coverageLabel_);
  outcomesBox->addWidget(outcomesView_, 1);
  tabs_->addTab(outcomesPage_, QStringLiteral("Esiti"));
  spoglioPage_ = BuildSpoglioPage();
  spoglioPage_->setObjectName(QStringLiteral("PaginaSpoglio"));
  tabs_->addTab(spoglioPage_, QStringLiteral("Spoglio"));
  // The filters' tab is hidden only after all four tabs are in. The current tab then moves to a
  // visible one.
  tabs_->setTabVisible(0, false);
  box->addWidget(tabs_, 1);

  auto* buttons = new QHBoxLayout;
  auto* hint = Label(card, QStringLiteral("Ctrl+C copia le righe scelte"));
  hint->setToolTip(QStringLiteral("Ctrl+C o \"Copia\" copiano le righe scelte della tabella in vista"));
  QFont hintFont = hint->font();
  hintFont.setItalic(true);
  hint->setFont(hintFont);
  buttons->addWidget(hint);
  buttons->addStretch();
  copyButton_ = Button(card, QStringLiteral("Copia"), "Copia");
  exportButton_ = Button(card, QStringLiteral("Esporta CSV…"), "EsportaCsv");
  printButton_ = Button(card, QStringLiteral("Stampa…"), "Stampa");
  buttons->addWidget(copyButton_);
  buttons->addWidget(exportButton_);
  buttons->addWidget(printButton_);
  box->addLayout(buttons);
  return card;
}

// Ruota and posta, the range of draws each on a line of its own (a date beside each
// end), the sorti, the run with its bar and "Annulla", the summary, the wins and the
// winning columns of the win chosen.
QWidget* SistemiWindow::BuildSpoglioPage() {
  // The page is made with the window as parent. addTab in BuildResultsCard then places it in the
  // tab widget.
  auto* page = new QWidget(this);
  auto* box = new QVBoxLayout(page);
  box->setContentsMargins(8, 8, 8, 8);
  box->setSpacing(6);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  wheelBox_ = new QComboBox(page);
  wheelBox_->setObjectName(QStringLiteral("Ruota"));
  // The loop runs from 0 through kAllCityWheels, giving kAllCityWheels + 1 items. RunSpoglio uses
  // the combo's current index directly as the request's wheel.
  for (int w = 0; w <= kAllCityWheels; ++w) wheelBox_->addItem(QString::fromLatin1(WheelName(w).data()));
  // The archive's draw count gives both ends of the range. The start value is 999 draws before the
  // last, but not below 1. For example, 5000 draws give 4001 to 5000 (the last thousand) and 300
  // draws give 1 to 300. An empty archive gives 0.
  const int count = table_.Count();
  fromBox_ = water::DrawSpin(page, "DallaEstrazione", count, std::max(count > 0 ? 1 : 0, count - 999));
  toBox_ = water::DrawSpin(page, "AllaEstrazione", count, count);
  fromDate_ = Label(page, {}, "date", "DataDa");
  toDate_ = Label(page, {}, "date", "DataA");
  // Both date labels are as wide as a sample date text plus a space, so a shorter or longer date
  // never moves the grid.
  for (QLabel* date : {fromDate_, toDate_}) date->setMinimumWidth(page->fontMetrics().horizontalAdvance("00 mmm 0000 "));
  stakeBox_ = new QDoubleSpinBox(page);
  stakeBox_->setObjectName(QStringLiteral("Posta"));
  // The Italian locale shows the stake with a decimal comma, for example "1,50 €".
  stakeBox_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  stakeBox_->setRange(0.05, 1000);
  stakeBox_->setDecimals(2);
  stakeBox_->setSingleStep(0.5);
  stakeBox_->setValue(1);
  stakeBox_->setSuffix(QStringLiteral(" €"));
  grid->addWidget(Label(page, QStringLiteral("Ruota"), "heading"), 0, 0);
  grid->addWidget(wheelBox_, 0, 1);
  grid->addWidget(Label(page, QStringLiteral("Dall'estrazione"), "heading"), 0, 3);
  grid->addWidget(fromBox_, 0, 4);
  grid->addWidget(fromDate_, 0, 5);
  grid->addWidget(Label(page, QStringLiteral("Posta"), "heading"), 1, 0);
  grid->addWidget(stakeBox_, 1, 1);
  grid->addWidget(Label(page, QStringLiteral("all'estrazione"), "heading"), 1, 3);
  grid->addWidget(toBox_, 1, 4);
  grid->addWidget(toDate_, 1, 5);
  // Empty column 2 is a 12-pixel gap between the ruota and posta pair and the range pair.
  grid->setColumnMinimumWidth(2, 12);
  // Column 6 takes the spare width, so the six used columns keep their natural widths.
  grid->setColumnStretch(6, 1);
  box->addLayout(grid);

  auto* sorti = new QHBoxLayout;
  sorti->setSpacing(6);
  sorti->addWidget(Label(page, QStringLiteral("Sorti"), "heading"));
  for (int j = 1; j <= 5; ++j) {
    auto* check = new QCheckBox(QString::fromLatin1(odds::SorteName(j).data()), page);
    check->setObjectName(QStringLiteral("Sorte%1").arg(j));
    // Only sorte 2 starts checked, matching the guarantee's starting choice.
    check->setChecked(j == 2);
    // sorteChecks_[j-1] holds sorte j. RunSpoglio reads the boxes with the same offset.
    sorteChecks_.push_back(check);
    sorti->addWidget(check);
  }
  sorti->addStretch();
  box->addLayout(sorti);

  spoglioButton_ = Button(page, QStringLiteral("Esegui lo spoglio"), "EseguiSpoglio");
  spoglioCancelButton_ = Button(page, QStringLiteral("Annulla"), "AnnullaSpoglio");
  spoglioProgress_ = new QProgressBar(page);
  spoglioProgress_->setObjectName(QStringLiteral("AvanzamentoSpoglio"));
  // Same fixed layout as the build's row: fixed buttons, cancel disabled, and the bar hidden with
  // its room kept.
  box->addLayout(RunRow(spoglioButton_, spoglioCancelButton_, spoglioProgress_));

  spoglioSummary_ = Label(page, {}, nullptr, "RiepilogoSpoglio");
  spoglioSummary_->setWordWrap(true);
  spoglioSummary_->setTextFormat(Qt::RichText);
  box->addWidget(spoglioSummary_);
  winsModel_ = new SpoglioWinsModel(this);
  winsView_ = MakeTable(winsModel_, "TabellaSpoglio");
  // Single selection means at most one win is chosen. ShowWinningColumns reads only the first
  // selected row.
  winsView_->setSelectionMode(QAbstractItemView::SingleSelection);
  FitColumnsToContents(winsView_);
  box->addWidget(winsView_, 1);
  winColumns_ = Label(page, {}, nullptr, "ColonneVincenti");
  winColumns_->setWordWrap(true);
  // The list can be selected with the mouse, so its numbers can be copied.
  winColumns_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  box->addWidget(winColumns_);
  return page;
}

void SistemiWindow::ConnectControls() {
  // A click on the board passes the clicked number to OnBoardNumber.
  connect(board_, &NumberBoard::numberClicked, this, [this](int n) { OnBoardNumber(n); });
  // Each keystroke calls OnNumbersTyped with false. Leaving the field or pressing Enter calls it
  // with true.
  connect(numbersEdit_, &QLineEdit::textEdited, this, [this] { OnNumbersTyped(false); });
  connect(numbersEdit_, &QLineEdit::editingFinished, this, [this] { OnNumbersTyped(true); });
  // "Svuota" sets an empty list of numbers.
  connect(clearButton_, &QPushButton::clicked, this, [this] { SetChosenNumbers({}); });
  // "da LABORATORIO" sets the numbers held in state_.MetodoNumbers. RefreshOfferedNumbers disables
  // the button when that list is empty.
  connect(fromLab_, &QPushButton::clicked, this, [this] { SetChosenNumbers(state_.MetodoNumbers); });
  // Any change of what the system is made of takes the system shown away.
  connect(sizeBox_, &QSpinBox::valueChanged, this, [this] { OnChoiceChanged(); });
  connect(guaranteeBox_, &QComboBox::currentIndexChanged, this, [this] { OnChoiceChanged(); });
  connect(ifBox_, &QSpinBox::valueChanged, this, [this] { OnChoiceChanged(); });
  connect(integralButton_, &QPushButton::toggled, this, [this] { OnChoiceChanged(); });
  // Turning CONDIZIONATO on shows the filters' tab and brings it to the front. Turning it off
  // hides the tab again.
  connect(filteredButton_, &QPushButton::toggled, this, [this](bool on) {
    tabs_->setTabVisible(0, on);
    if (on) tabs_->setCurrentIndex(0);
    OnChoiceChanged();
  });
  connect(filterPanel_, &FilterPanel::filtersChanged, this, [this] { OnChoiceChanged(); });
  connect(buildButton_, &QPushButton::clicked, this, [this] { Build(); });
  connect(cancelButton_, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(spoglioButton_, &QPushButton::clicked, this, [this] { RunSpoglio(); });
  connect(spoglioCancelButton_, &QPushButton::clicked, this, [this] { CancelSpoglio(); });
  // The selection model exists here because MakeTable gave winsView_ its model while building.
  connect(winsView_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ShowWinningColumns(); });
  // Either end of the range changing shows the dates of both ends again.
  connect(fromBox_, &QSpinBox::valueChanged, this, [this] { ShowRangeDates(); });
  connect(toBox_, &QSpinBox::valueChanged, this, [this] { ShowRangeDates(); });
  connect(copyButton_, &QPushButton::clicked, this, [this] { CopySelection(); });
  connect(exportButton_, &QPushButton::clicked, this, [this] { ExportCsv(); });
  connect(printButton_, &QPushButton::clicked, this, [this] { Print(); });
}

// The button is enabled only when there are numbers to offer. Its tooltip either lists them or
// tells where to write the formulas.
void SistemiWindow::RefreshOfferedNumbers() {
  const std::vector<int>& offered = state_.MetodoNumbers;
  fromLab_->setEnabled(!offered.empty());
  fromLab_->setToolTip(offered.empty()
                           ? QStringLiteral("Nessun metodo ancora: scrivi le formule in LABORATORIO, \"Il mio metodo\"")
                           : QStringLiteral("I numeri del metodo di LABORATORIO sull'ultima estrazione: %1")
                                 .arg(sistemitext::NumbersText(offered)));
}

// The offered numbers are refreshed before the window is shown, so the button is up to date at
// first sight.
void SistemiWindow::showEvent(QShowEvent* event) {
  RefreshOfferedNumbers();
  QWidget::showEvent(event);
}

void SistemiWindow::changeEvent(QEvent* event) {
  // The offered numbers are also refreshed each time the window becomes active. Numbers changed
  // while another window was active show up on return.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshOfferedNumbers();
  QWidget::changeEvent(event);
}

}  // namespace sortilux
