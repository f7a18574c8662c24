#include "statswin/stats_window.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <bitset>
#include <cmath>

#include "archive/draw_texts.hpp"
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

QString Decimal(double value, int decimals = 1) {
  return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}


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
  connect(tableView_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
    if (tableView_->currentIndex().isValid()) tableView_->scrollTo(tableView_->currentIndex());
  });
  connect(copyButton_, &QPushButton::clicked, this, [this] { CopySelection(); });
  connect(exportButton_, &QPushButton::clicked, this, [this] { ExportCsv(); });
  connect(busyDelay_, &QTimer::timeout, this, [this] { busy_->setVisible(computing_); });
}

QString StatsWindow::DateText(int draw) const {
  if (draw < 1 || draw > table_.Count()) return {};
  return ui::Latin1(SpacedDate(table_.Date(draw)));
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

QString StatsWindow::WhatText(const StatsQuery& query) const {
  switch (query.group) {
    case GroupKind::Decina:
      return QStringLiteral("una decina");
    case GroupKind::Cadenza:
      return QStringLiteral("una cadenza");
    case GroupKind::Figura:
      return QStringLiteral("una figura");
    case GroupKind::None:
      break;
  }
  if (query.sorte == Sorte::Ambo) return QStringLiteral("un ambo");
  if (query.sorte == Sorte::Terno) return QStringLiteral("un terno");
  return query.position != 0 ? QStringLiteral("un numero in %1ª posizione").arg(query.position)
                             : QStringLiteral("un numero");
}

QString StatsWindow::RowText(const StatsRow& row) const {
  if (row.group != GroupKind::None) {
    return QStringLiteral("della %1 %2")
        .arg(ui::Latin1(GroupKindName(row.group)), QString::fromStdString(GroupName(row.group, row.group_index)));
  }
  QStringList numbers;
  for (int n : row.Numbers()) numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  const int position = model_->CurrentShape().position;
  const QString text = QStringLiteral("di ") + numbers.join(QStringLiteral(" - "));
  return position != 0 ? text + QStringLiteral(" in %1ª posizione").arg(position) : text;
}

void StatsWindow::OnViewChanged() {
  viewChoices_->setCurrentIndex(view_->checkedId() == 1 ? 1 : 0);
  Recompute();
}

void StatsWindow::Recompute() {
  const StatsQuery query = CurrentQuery();
  const int generation = ++generation_;
  positionBox_->setEnabled(query.group == GroupKind::None && query.sorte == Sorte::Estratto);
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
  // New figures: the table starts again from its top row.
  SelectRow(0);
  tableView_->scrollToTop();
}

void StatsWindow::ShowSummary(const StatsResult& result) {
  const QString wheel = wheelBox_->currentText();
  if (table_.Count() == 0) {
    summary_->setText(archiveRead_ ? QStringLiteral("L'archivio non ha estrazioni.")
                                   : QStringLiteral("Impossibile leggere l'archivio delle estrazioni."));
  } else if (result.draws == 0) {
    summary_->setText(QStringLiteral("%1: nessuna estrazione della ruota fra la %2 e la %3.")
                          .arg(wheel)
                          .arg(result.from)
                          .arg(result.to));
  } else {
    StatsQuery what;
    what.sorte = result.sorte;
    what.position = result.position;
    what.group = result.group;
    const double expected = result.rows.empty() ? 0 : result.rows.front().expected_frequency;
    summary_->setText(
        QStringLiteral("%1: %2 estrazioni dal %3 al %4 (n. %5 - %6). Il caso attende per %7 un'uscita ogni %8 "
                       "estrazioni.")
            .arg(wheel)
            .arg(result.draws)
            .arg(DateText(static_cast<int>(result.first_draw)), DateText(static_cast<int>(result.last_draw)))
            .arg(result.first_draw)
            .arg(result.last_draw)
            .arg(WhatText(what), expected > 0 ? Decimal(result.draws / expected) : QStringLiteral("-")));
  }
}

void StatsWindow::ColourBoard() {
  // Each number shows its own figure, or that of its group.
  std::array<int, 90> values{};
  const bool byDelay = colouring_->checkedId() != 1;
  const GroupKind group = boardResult_.group;
  for (const StatsRow& row : boardResult_.rows) {
    const int value = byDelay ? row.current_delay : row.frequency;
    if (group != GroupKind::None) {
      for (int n : row.Numbers()) values[static_cast<std::size_t>(n - 1)] = value;
    } else if (row.numbers[0] >= 1 && row.numbers[0] <= 90) {
      values[row.numbers[0] - 1] = value;
    }
  }
  QString figure = byDelay ? QStringLiteral("ritardo attuale") : QStringLiteral("frequenza");
  if (group != GroupKind::None) figure += QStringLiteral(" della sua ") + ui::Latin1(GroupKindName(group));
  board_->SetValues(values, figure, byDelay);

  // The legend: the colour scale from the lowest to the highest figure.
  const QString low = QStringLiteral("%1 %2")
                          .arg(byDelay ? QStringLiteral("ritardo") : QStringLiteral("frequenza"))
                          .arg(board_->Lowest());
  const QFontMetrics metrics(legend_->font());
  const int width = 260;
  const int height = std::max(18, metrics.height() + 2);
  const int left = metrics.horizontalAdvance(low) + 8;
  const qreal ratio = devicePixelRatioF();
  QPixmap legend(QSize(left + width + 8 + metrics.horizontalAdvance(QString::number(board_->Highest())) + 4, height) *
                 ratio);
  legend.setDevicePixelRatio(ratio);
  legend.fill(Qt::transparent);
  QPainter painter(&legend);
  painter.setFont(legend_->font());
  painter.setPen(water::kInk);
  painter.drawText(QRect(0, 0, left - 6, height), Qt::AlignRight | Qt::AlignVCenter, low);
  for (int x = 0; x < width; ++x) {
    const int value = board_->Lowest() +
                      static_cast<int>(std::lround(double(board_->Highest() - board_->Lowest()) * x / (width - 1)));
    painter.fillRect(left + x, 3, 1, height - 6, board_->ColourOf(value));
  }
  painter.drawText(
      QRect(left + width + 6, 0, metrics.horizontalAdvance(QString::number(board_->Highest())) + 4, height),
      Qt::AlignLeft | Qt::AlignVCenter, QString::number(board_->Highest()));
  painter.end();
  legend_->setPixmap(legend);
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

void StatsWindow::ShowSelection() {
  if (recomputing_) return;
  const std::vector<int> numbers = SelectedNumbers();
  board_->SetMarkedNumbers(numbers);
  if (numbers.empty()) {
    historyTitle_->setText(QStringLiteral("Storia del ritardo"));
    plot_->SetHistory({}, 0);
    return;
  }
  // The query of the rows shown (a later choice may still be computing).
  StatsQuery query = CurrentQuery();
  const StatsTableModel::Shape& shape = model_->CurrentShape();
  query.sorte = shape.sorte;
  query.position = shape.position;
  query.group = shape.group;
  const StatsRow& row = model_->Row(tableView_->currentIndex().row());
  historyTitle_->setText(QStringLiteral("Storia del ritardo %1 su %2: attuale %3, massimo %4, medio %5")
                             .arg(RowText(row), wheelBox_->currentText())
                             .arg(row.current_delay)
                             .arg(row.max_delay)
                             .arg(Decimal(row.average_delay)));
  plot_->SetHistory(DelayHistory(table_, query, numbers), row.average_delay);
}

void StatsWindow::ShowChosenNumbers() {
  // The numbers of every chosen row, each once, ascending.
  std::bitset<91> chosen;
  const QItemSelection selection = tableView_->selectionModel()->selection();
  for (const QItemSelectionRange& range : selection) {
    for (int r = range.top(); r <= range.bottom(); ++r) {
      for (int n : model_->Row(r).Numbers()) chosen.set(static_cast<std::size_t>(n));
    }
  }
  std::vector<int> numbers;
  for (int n = 1; n <= 90; ++n)
    if (chosen.test(static_cast<std::size_t>(n))) numbers.push_back(n);
  state_.StatsChosenNumbers = std::move(numbers);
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
  if (watched == tableView_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelection();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace sortilux
