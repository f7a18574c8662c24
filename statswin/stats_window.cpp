#include "statswin/stats_window.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

#include <algorithm>

#include "platform/settings.hpp"
#include "stats/stats_export.hpp"
#include "statswin/delay_plot.hpp"
#include "statswin/stats_table_model.hpp"
#include "widgets/export_file_chooser.hpp"
#include "widgets/number_board.hpp"
#include "widgets/ui_helpers.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

namespace {

// A busy bar shows when the figures take longer than this (a frame).
constexpr int kBusyDelayMs = 16;

// The sets of three take a worker thread; everything else is computed at once.
bool ComputedAside(const StatsQuery& query) { return query.group == GroupKind::None && query.sorte == Sorte::Terno; }

}  // namespace

StatsWindow::StatsWindow(ProgramState& state, Services& services, QWidget* parent)
    : QWidget(parent),
      state_(state),
      dialogs_(services.dialogs),
      defaultChooser_(std::make_unique<DialogExportFileChooser>(QStringLiteral("Esporta le statistiche"))),
      chooser_(defaultChooser_.get()),
      background_(water::Picture()) {
  setObjectName(QStringLiteral("STATISTICHE"));
  setWindowTitle(QStringLiteral("Statistiche - ritardi e frequenze"));
  pool_.setMaxThreadCount(1);
  if (auto loaded = DrawTable::Load(state_.ArchiveFile())) {
    table_ = std::move(*loaded);
    archiveRead_ = true;
  }
  busyDelay_ = new QTimer(this);
  busyDelay_->setObjectName(QStringLiteral("AttesaCalcolo"));
  busyDelay_->setSingleShot(true);
  busyDelay_->setInterval(kBusyDelayMs);
  BuildControls();
  Recompute();
}

StatsWindow::~StatsWindow() {
  // The worker reads the draw table: let it finish first.
  ++generation_;
  pool_.waitForDone();
}

void StatsWindow::SetExportFileChooser(ExportFileChooser* chooser) {
  chooser_ = chooser ? chooser : defaultChooser_.get();
}

void StatsWindow::ConnectControls() {
  const auto recompute = [this] { Recompute(); };
  connect(wheelBox_, &QComboBox::currentIndexChanged, this, recompute);
  connect(sorteBox_, &QComboBox::currentIndexChanged, this, recompute);
  connect(positionBox_, &QComboBox::currentIndexChanged, this, recompute);
  connect(groupBox_, &QComboBox::currentIndexChanged, this, recompute);
  connect(view_, &QButtonGroup::idClicked, this, [this] { OnViewChanged(); });
  water::ConnectDrawRange(
      range_, this, [this](int draw) { return DateText(draw); }, recompute);
  connect(colouring_, &QButtonGroup::idClicked, this, [this] { ColourBoard(); });
  connect(board_, &NumberBoard::numberClicked, this, [this](int n) { OnBoardNumber(n); });
  connect(tableView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowSelection(); });
  connect(tableView_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ShowChosenNumbers(); });
  // A new order shows its top rows; the chosen rows stay chosen wherever they went.
  connect(tableView_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, tableView_, &QTableView::scrollToTop);
  connect(copyButton_, &QPushButton::clicked, this, [this] { CopySelection(); });
  connect(exportButton_, &QPushButton::clicked, this, [this] { ExportCsv(); });
  connect(busyDelay_, &QTimer::timeout, this, [this] { busy_->setVisible(computing_); });
}

StatsQuery StatsWindow::CurrentQuery() const {
  StatsQuery query;
  query.wheel = wheelBox_->currentIndex();
  if (view_->checkedId() == 1) {
    constexpr GroupKind kinds[] = {GroupKind::Decina, GroupKind::Cadenza, GroupKind::Figura};
    query.group = kinds[std::clamp(groupBox_->currentIndex(), 0, 2)];
  } else {
    constexpr Sorte sorti[] = {Sorte::Estratto, Sorte::Ambo, Sorte::Terno};
    query.sorte = sorti[std::clamp(sorteBox_->currentIndex(), 0, 2)];
    if (query.sorte == Sorte::Estratto) query.position = positionBox_->currentIndex();
  }
  if (table_.Count() > 0) {
    query.from = range_.from->value();
    query.to = range_.to->value();
  }
  return query;
}

std::vector<int> StatsWindow::SelectedNumbers() const {
  const QModelIndex current = tableView_->currentIndex();
  if (!current.isValid()) return {};
  const auto numbers = model_->Row(current.row()).Numbers();
  return {numbers.begin(), numbers.end()};
}

void StatsWindow::OnViewChanged() {
  viewChoices_->setCurrentIndex(view_->checkedId() == 1 ? 1 : 0);
  Recompute();
}

void StatsWindow::ShowPositionChoice() {
  // A position means something for ESTRATTO only: AMBO and TERNO count every position,
  // and the greyed box says so; back on ESTRATTO the position chosen before returns.
  const bool estratto = sorteBox_->currentIndex() == 0;
  if (estratto == positionBox_->isEnabled()) return;
  const QSignalBlocker block(positionBox_);
  if (estratto) {
    positionBox_->setCurrentIndex(chosenPosition_);
  } else {
    chosenPosition_ = positionBox_->currentIndex();
    positionBox_->setCurrentIndex(0);
  }
  positionBox_->setEnabled(estratto);
}

void StatsWindow::Recompute() {
  ShowPositionChoice();
  const StatsQuery query = CurrentQuery();
  const int generation = ++generation_;
  // A column the new rows lack (the numbers out of the groups) gives way to the
  // current delay.
  if (query.group == GroupKind::None && model_->SortColumn() == StatsTableModel::kNumbersOut) {
    const QSignalBlocker block(tableView_->horizontalHeader());
    tableView_->horizontalHeader()->setSortIndicator(StatsTableModel::kCurrentDelay, Qt::DescendingOrder);
    model_->sort(StatsTableModel::kCurrentDelay, Qt::DescendingOrder);
  }

  // The board: the numbers (in the position chosen) or the groups.
  StatsQuery boardQuery = query;
  if (query.group == GroupKind::None) {
    boardQuery.sorte = Sorte::Estratto;
    boardQuery.position = query.sorte == Sorte::Estratto ? query.position : 0;
  }
  boardResult_ = ComputeStats(table_, boardQuery);
  ColourBoard();

  if (ComputedAside(query)) {
    StartComputing(query, generation);
  } else {
    SetComputing(false);
    // The board's figures are the table's for numbers and for groups.
    ShowResult(
        query.group != GroupKind::None || query.sorte == Sorte::Estratto ? boardResult_ : ComputeStats(table_, query),
        false);
  }
}

void StatsWindow::StartComputing(const StatsQuery& query, int generation) {
  SetComputing(true);
  summary_->setText(QStringLiteral("%1: calcolo dei 117.480 terni…").arg(wheelBox_->currentText()));
  const int column = model_->SortColumn();
  const Qt::SortOrder order = model_->SortOrder();
  pool_.start([this, query, generation, column, order] {
    auto computed = std::make_shared<Computed>();
    computed->generation = generation;
    // A later choice came first: nothing to compute for this one.
    if (generation_.load() == generation) {
      StatsResult result = ComputeStats(table_, query);
      StatsTableModel::SortRowsBy(result.rows, column, order);
      computed->result = std::move(result);
      computed->column = column;
      computed->order = order;
    }
    // Back on the interface thread; dropped if the window is gone by then.
    QMetaObject::invokeMethod(
        this, [this, computed] { OnComputed(*computed); }, Qt::QueuedConnection);
  });
}

void StatsWindow::OnComputed(Computed& computed) {
  if (computed.generation != generation_.load() || !computed.result) return;
  SetComputing(false);
  // Sorted another way meanwhile: the model sorts them again.
  const bool sorted = computed.column == model_->SortColumn() && computed.order == model_->SortOrder();
  ShowResult(std::move(*computed.result), sorted);
}

void StatsWindow::SetComputing(bool computing) {
  computing_ = computing;
  copyButton_->setEnabled(!computing);
  exportButton_->setEnabled(!computing);
  if (computing) {
    busyDelay_->start();
  } else {
    busyDelay_->stop();
    busy_->hide();
  }
}

void StatsWindow::ShowResult(StatsResult result, bool sorted) {
  ShowSummary(result);
  const StatsTableModel::Shape shape{result.sorte, result.position, result.group};
  recomputing_ = true;
  model_->SetRows(shape, std::move(result.rows), sorted);
  recomputing_ = false;
  FitColumns();
  // New figures: the table starts again from its top row.
  SelectRow(0);
  tableView_->scrollToTop();
}

void StatsWindow::SelectRow(int row) {
  if (row < 0 || row >= model_->rowCount()) {
    ShowSelection();
    ShowChosenNumbers();
    return;
  }
  const QModelIndex index = model_->index(row, 0);
  // A new current row shows itself (currentRowChanged); the same row is shown again.
  const bool sameRow = tableView_->currentIndex().row() == row;
  tableView_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  tableView_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  if (sameRow) ShowSelection();
}

void StatsWindow::OnBoardNumber(int number) {
  // A number: its row. Among pairs and sets of three: the first with it in the table's
  // order. Among groups: its group.
  SelectRow(model_->FirstRowWith(number));
  tableView_->setFocus();
}

void StatsWindow::CopySelection() {
  if (computing_) return;
  QModelIndexList selected = tableView_->selectionModel()->selectedRows();
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<StatsRow> rows;
  rows.reserve(static_cast<std::size_t>(selected.size()));
  for (const QModelIndex& index : selected) rows.push_back(model_->Row(index.row()));
  if (rows.empty()) return;
  // The export's text with tabs, so that a paste into a spreadsheet fills the cells.
  const StatsTableModel::Shape& shape = model_->CurrentShape();
  QString text = QString::fromStdString(StatsCsv(shape.sorte, shape.group, rows, false));
  text.replace(QLatin1Char(';'), QLatin1Char('\t'));
  QGuiApplication::clipboard()->setText(text);
}

void StatsWindow::ExportCsv() {
  if (computing_) return;
  const StatsQuery query = CurrentQuery();
  QString what = query.group != GroupKind::None ? groupBox_->currentText() : sorteBox_->currentText().toLower();
  if (query.group == GroupKind::None && query.position != 0) what += QStringLiteral("_%1a").arg(query.position);
  const QString suggested = QStringLiteral("statistiche_%1_%2_%3-%4.csv")
                                .arg(wheelBox_->currentText().toLower(), what)
                                .arg(query.from.value_or(0))
                                .arg(query.to.value_or(0));
  const QString path = chooser_->ChooseExportFile(this, suggested);
  if (path.isEmpty()) return;
  const StatsTableModel::Shape& shape = model_->CurrentShape();
  const std::string csv = StatsCsv(shape.sorte, shape.group, model_->Rows());
  if (!WriteExportFile(path, csv)) {
    dialogs_.Error(kProgramName, "Impossibile scrivere il file " + QFileInfo(path).fileName().toStdString());
  }
}

void StatsWindow::paintEvent(QPaintEvent*) { water::Paint(this, background_); }

bool StatsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tableView_->viewport() && event->type() == QEvent::Resize) FitColumns();
  if (watched == tableView_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelection();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace sortilux
