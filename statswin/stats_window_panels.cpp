// The statistics window's panels: the title, the row of choices, the board card, the
// table card and the history card, laid out over the water.
#include "statswin/stats_window.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "statswin/delay_plot.hpp"
#include "widgets/sort_header.hpp"
#include "statswin/stats_table_model.hpp"
#include "widgets/number_board.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using water::Card;
using water::Label;

namespace {

// The statistics window's own rules: a greyed choice, and room above the headers'
// texts for the sort arrows.
const char kStatsRules[] =
    "QComboBox:disabled { color: rgb(130,140,155); }"
    "QHeaderView::section { padding-top: 10px; }";

// Two checkable buttons (objectName, text) side by side in row, one of them checked at
// a time: ids 0 and 1 in the group, the first checked.
QButtonGroup* TwoWayChoice(QObject* owner, QWidget* parent, QHBoxLayout* row,
                           std::initializer_list<std::pair<const char*, const char*>> buttons) {
  // The group belongs to owner and the buttons to parent. Ids follow the list's order. A
  // QButtonGroup is exclusive by default, so checking one button unchecks the other.
  auto* group = new QButtonGroup(owner);
  int id = 0;
  for (const auto& [name, text] : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    group->addButton(button, id++);
    row->addWidget(button);
  }
  // The first button starts checked so that checkedId() is 0 from the start, which CurrentQuery
  // reads as the numbers view and ColourBoard reads as colouring by delay.
  group->button(0)->setChecked(true);
  return group;
}

}  // namespace

// Every widget is built before ConnectControls runs, since it connects to all of them. The
// constructor calls Recompute only after this returns.
void StatsWindow::BuildControls() {
  setStyleSheet(water::StyleSheet(kStatsRules));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(18, 8, 18, 16);
  root->setSpacing(10);
  root->addLayout(water::TitleRow(this, QStringLiteral("Statistiche"),
                                  QStringLiteral("ritardi e frequenze, accanto a ciò che il caso fa attendere")));
  root->addWidget(BuildChoicesCard());

  // The summary is bold and wraps, because ShowSummary writes a long sentence into it.
  summary_ = Label(this, {}, nullptr, "Riepilogo");
  QFont summaryFont = summary_->font();
  summaryFont.setBold(true);
  summary_->setFont(summaryFont);
  summary_->setWordWrap(true);
  root->addWidget(summary_);

  // The board down the whole height on the left, so that its numbers and figures have
  // room even at the smallest size; the table and the history of its selected row on
  // the right.
  auto* middle = new QHBoxLayout;
  middle->setSpacing(12);
  // The board takes 5 parts of the width against 7 for the right column, where the table gets
  // twice the history's height.
  middle->addWidget(BuildBoardCard(), 5);
  auto* right = new QVBoxLayout;
  right->setSpacing(10);
  right->addWidget(BuildTableCard(), 2);
  right->addWidget(BuildHistoryCard(), 1);
  middle->addLayout(right, 7);
  root->addLayout(middle, 1);

  setMinimumSize(1000, 640);
  resize(1180, 820);
  ConnectControls();
}

QWidget* StatsWindow::BuildChoicesCard() {
  QFrame* choices = Card(this, "SchedaScelte");
  auto* rows = new QVBoxLayout(choices);
  rows->setContentsMargins(14, 8, 14, 8);
  rows->setSpacing(6);

  // What: the wheel, then numbers (their sorte, and for ESTRATTO the position) or groups.
  auto* what = new QHBoxLayout;
  what->setSpacing(8);
  wheelBox_ = new QComboBox(choices);
  wheelBox_->setObjectName(QStringLiteral("Ruota"));
  // Items 0..kAllCityWheels make a box index equal to the wheel number that CurrentQuery passes on
  // as query.wheel.
  for (int w = 0; w <= kAllCityWheels; ++w) wheelBox_->addItem(QString::fromLatin1(WheelName(w).data()));
  what->addWidget(Label(choices, QStringLiteral("Ruota"), "heading"));
  what->addWidget(wheelBox_);
  what->addSpacing(16);
  // Ids 0 (Numeri) and 1 (Gruppi) match the pages 0 and 1 of viewChoices_ below, which
  // OnViewChanged selects by the checked id.
  view_ = TwoWayChoice(this, choices, what, {{"VistaNumeri", "Numeri"}, {"VistaGruppi", "Gruppi"}});
  what->addSpacing(16);

  viewChoices_ = new QStackedWidget(choices);
  auto* numbersPage = new QWidget(viewChoices_);
  auto* numbersRow = new QHBoxLayout(numbersPage);
  numbersRow->setContentsMargins(0, 0, 0, 0);
  numbersRow->setSpacing(8);
  sorteBox_ = new QComboBox(numbersPage);
  sorteBox_->setObjectName(QStringLiteral("Sorte"));
  // The order must match the sorti array in CurrentQuery, and ShowPositionChoice takes index 0 for
  // ESTRATTO.
  sorteBox_->addItems({QStringLiteral("ESTRATTO"), QStringLiteral("AMBO"), QStringLiteral("TERNO")});
  positionBox_ = new QComboBox(numbersPage);
  positionBox_->setObjectName(QStringLiteral("Posizione"));
  // Index 0, "tutte", is position 0, any position. Indexes 1..5 are the positions themselves.
  positionBox_->addItem(QStringLiteral("tutte"));
  for (int p = 1; p <= 5; ++p) positionBox_->addItem(QStringLiteral("%1ª").arg(p));
  positionBox_->setToolTip(
      QStringLiteral("Estratto determinato: conta un numero solo quando esce in quella posizione dell'estrazione"));
  numbersRow->addWidget(Label(numbersPage, QStringLiteral("Sorte"), "heading"));
  numbersRow->addWidget(sorteBox_);
  numbersRow->addSpacing(12);
  numbersRow->addWidget(Label(numbersPage, QStringLiteral("Posizione"), "heading"));
  numbersRow->addWidget(positionBox_);
  numbersRow->addStretch();
  auto* groupsPage = new QWidget(viewChoices_);
  auto* groupsRow = new QHBoxLayout(groupsPage);
  groupsRow->setContentsMargins(0, 0, 0, 0);
  groupsRow->setSpacing(8);
  groupBox_ = new QComboBox(groupsPage);
  groupBox_->setObjectName(QStringLiteral("Gruppo"));
  // The order must match the kinds array in CurrentQuery.
  groupBox_->addItems({QStringLiteral("decine"), QStringLiteral("cadenze"), QStringLiteral("figure")});
  groupBox_->setToolTip(
      QStringLiteral("Decine: 1-10 … 81-90. Cadenze: i numeri con la stessa ultima cifra. Figure: la somma delle "
                     "cifre ripetuta fino a una cifra (90 ha figura 9)."));
  groupsRow->addWidget(Label(groupsPage, QStringLiteral("Gruppi"), "heading"));
  groupsRow->addWidget(groupBox_);
  groupsRow->addStretch();
  viewChoices_->addWidget(numbersPage);
  viewChoices_->addWidget(groupsPage);
  what->addWidget(viewChoices_);
  what->addStretch();
  // Below this row, the range row is built for table_.Count() draws, which is why the constructor
  // loads the archive before BuildControls.
  rows->addLayout(what);

  // When: the range of draws, their numbers written as everywhere in the window ("6.367").
  rows->addLayout(water::DrawRangeRow(
      choices, table_.Count(), {"DallaEstrazione", "AllaEstrazione", "DataDa", "DataA", "TuttoArchivio"}, range_));
  return choices;
}

QWidget* StatsWindow::BuildBoardCard() {
  QFrame* boardCard = Card(this, "SchedaTabellone");
  auto* boardBox = new QVBoxLayout(boardCard);
  boardBox->setContentsMargins(12, 10, 12, 10);
  auto* boardHead = new QHBoxLayout;
  boardHead->addWidget(Label(boardCard, QStringLiteral("I 90 numeri, colorati per"), "heading"));
  // Ids 0 (delay) and 1 (frequency) are what ColourBoard reads.
  colouring_ = TwoWayChoice(this, boardCard, boardHead,
                            {{"ColoraRitardo", "ritardo attuale"}, {"ColoraFrequenza", "frequenza"}});
  boardHead->addStretch();
  boardBox->addLayout(boardHead);
  board_ = new NumberBoard(boardCard);
  board_->setObjectName(QStringLiteral("Tabellone"));
  boardBox->addWidget(board_, 1);
  // ColourBoard replaces this label's contents with the legend pixmap.
  legend_ = Label(boardCard, {}, nullptr, "Legenda");
  boardBox->addWidget(legend_);
  return boardCard;
}

QWidget* StatsWindow::BuildTableCard() {
  QFrame* tableCard = Card(this, "SchedaTabella");
  auto* tableBox = new QVBoxLayout(tableCard);
  tableBox->setContentsMargins(12, 10, 12, 10);
  model_ = new StatsTableModel(this);
  // The starting order is current delay, descending, the same order Recompute falls back on when
  // the numbers-out column goes away.
  tableView_ = SortedTable(tableCard, "Tabella", model_, StatsTableModel::kCurrentDelay, Qt::DescendingOrder);
  // The filter on the view catches Ctrl+C for CopySelection. The one on its viewport, below,
  // refits the columns on every resize.
  tableView_->installEventFilter(this);
  tableBox->addWidget(tableView_, 1);
  // Columns as wide as their headings and figures need, sharing what is left: never
  // narrower than that, even with the groups' seven columns.
  tableView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tableView_->viewport()->installEventFilter(this);
  int widest = 0;
  // The minimum width adds up every column's need with three numbers, the widest Numbers cell,
  // over all seven columns, plus a scroll bar and the frame, so any shape of rows fits.
  for (int column = 0; column < StatsTableModel::kColumnCount; ++column) widest += ColumnNeed(column, 3);
  tableView_->setMinimumWidth(widest + tableView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                              2 * tableView_->frameWidth());

  // Shown while the sets of three take longer than a frame.
  busy_ = new QWidget(tableCard);
  busy_->setObjectName(QStringLiteral("Calcolo"));
  auto* busyRow = new QHBoxLayout(busy_);
  busyRow->setContentsMargins(0, 0, 0, 0);
  busyRow->addWidget(Label(busy_, QStringLiteral("Calcolo dei terni in corso…")));
  auto* bar = new QProgressBar(busy_);
  // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
  bar->setRange(0, 0);  // busy
  bar->setMaximumHeight(12);
  bar->setTextVisible(false);
  busyRow->addWidget(bar, 1);
  // The bar stays hidden until busyDelay_ fires while computing_ is still true.
  busy_->hide();
  tableBox->addWidget(busy_);

  // What the green and red frequencies mean.
  const auto swatch = [](const QColor& colour) {
    // A square (&#9632;) in the colour's #rrggbb name.
    return QStringLiteral("<span style=\"color:%1\">&#9632;</span>").arg(colour.name());
  };
  auto* chanceLegend = Label(tableCard,
                             QStringLiteral("%1 %2 frequenza lontana dal caso: sopra o sotto l'attesa di almeno due "
                                            "deviazioni standard")
                                 .arg(swatch(kAboveChance), swatch(kBelowChance)),
                             nullptr, "LegendaCaso");
  // Rich text is what lets the swatches' spans take their colours.
  chanceLegend->setTextFormat(Qt::RichText);
  chanceLegend->setWordWrap(true);
  chanceLegend->setToolTip(QStringLiteral(
      "Una frequenza è colorata solo quando dista dall'attesa almeno il doppio della deviazione standard del caso.\n"
      "Su una ruota la frequenza è binomiale sulle n estrazioni contate: deviazione √(n·p·(1 − p)), con p la "
      "probabilità di uscita in un'estrazione della ruota.\n"
      "Su TUTTE è una somma di estrazioni indipendenti, ciascuna con probabilità q = 1 − (1 − p)^r per le r ruote "
      "estratte: deviazione √Σ q·(1 − q)."));
  tableBox->addWidget(chanceLegend);

  auto* tableButtons = new QHBoxLayout;
  auto* hint = Label(tableCard, QStringLiteral("Clic sulle intestazioni per ordinare; Ctrl+C copia le righe scelte"));
  QFont hintFont = hint->font();
  hintFont.setItalic(true);
  hint->setFont(hintFont);
  hint->setWordWrap(true);
  tableButtons->addWidget(hint, 1);
  // SetComputing disables both buttons while the sets of three are computed.
  copyButton_ = new QPushButton(QStringLiteral("Copia"), tableCard);
  copyButton_->setObjectName(QStringLiteral("Copia"));
  exportButton_ = new QPushButton(QStringLiteral("Esporta CSV…"), tableCard);
  exportButton_->setObjectName(QStringLiteral("EsportaCsv"));
  tableButtons->addWidget(copyButton_);
  tableButtons->addWidget(exportButton_);
  tableBox->addLayout(tableButtons);
  return tableCard;
}

// With 3 numbers the Numbers cell is "00 - 00 - 00". With 2 it is "00 - 00", the width FitColumns
// allows for a group's name. Each line of a heading is measured in bold, and the widest text wins.
int StatsWindow::ColumnNeed(int column, int numbers) const {
  // The widest figure a column shows (a set of three, "12.345,67", "12.345") and its
  // heading's lines, bold, with the look's 4 pixels of padding a side and a border.
  QString widestCell = QStringLiteral("00.000");
  // Only these two columns show decimals.
  if (column == StatsTableModel::kExpected || column == StatsTableModel::kAverageDelay) {
    widestCell = QStringLiteral("00.000,00");
  } else if (column == StatsTableModel::kNumbers) {
    // QStringList(n, "00") holds n copies, joined as a row of numbers is shown.
    widestCell = QStringList(numbers, QStringLiteral("00")).join(QStringLiteral(" - "));
  }
  int need = tableView_->fontMetrics().horizontalAdvance(widestCell);
  QFont headingFont = tableView_->horizontalHeader()->font();
  headingFont.setBold(true);
  const QFontMetrics headings(headingFont);
  for (const QString& line : model_->headerData(column, Qt::Horizontal).toString().split(QLatin1Char('\n')))
    need = std::max(need, headings.horizontalAdvance(line));
  return need + 2 * 4 + 2;
}

void StatsWindow::FitColumns() {
  const StatsTableModel::Shape& shape = model_->CurrentShape();
  // Groups count as 2 numbers, and other rows as many as their sorte holds.
  const int numbers = shape.group != GroupKind::None ? 2 : SorteSize(shape.sorte);
  const int columns = model_->columnCount();
  std::vector<int> needs(static_cast<std::size_t>(columns));
  int total = 0;
  for (int c = 0; c < columns; ++c) total += needs[static_cast<std::size_t>(c)] = ColumnNeed(c, numbers);
  // The spare width is never negative: a narrow viewport gives each column just its need.
  const int spare = std::max(0, tableView_->viewport()->width() - total);
  QHeaderView* header = tableView_->horizontalHeader();
  // The spare width is split evenly, and its remainder goes one pixel at a time to the first
  // columns. A spare of 100 over 7 columns gives 15, 15, then 14 for the other five.
  for (int c = 0; c < columns; ++c)
    header->resizeSection(c, needs[static_cast<std::size_t>(c)] + spare / columns + (c < spare % columns ? 1 : 0));
}

QWidget* StatsWindow::BuildHistoryCard() {
  QFrame* historyCard = Card(this, "SchedaStoria");
  auto* historyBox = new QVBoxLayout(historyCard);
  historyBox->setContentsMargins(12, 8, 12, 8);
  // ShowSelection fills this title for the current row.
  historyTitle_ = Label(historyCard, {}, "heading", "TitoloStoria");
  historyTitle_->setWordWrap(true);
  historyBox->addWidget(historyTitle_);
  plot_ = new DelayPlot(historyCard);
  plot_->setObjectName(QStringLiteral("StoriaRitardo"));
  // The plot takes all the card's height below the title.
  historyBox->addWidget(plot_, 1);
  return historyCard;
}

}  // namespace sortilux
