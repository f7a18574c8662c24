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
#include <QSaveFile>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>
#include <cmath>

#include "platform/settings.hpp"
#include "stats/stats_export.hpp"
#include "statswin/delay_plot.hpp"
#include "widgets/export_file_chooser.hpp"
#include "widgets/number_board.hpp"
#include "statswin/stats_look.hpp"
#include "statswin/stats_table_model.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux {

namespace {

QString Decimal(double value, int decimals = 1) {
  return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString NumbersText(const std::array<int, 2>& numbers) {
  const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  return numbers[1] == 0 ? two(numbers[0]) : two(numbers[0]) + QStringLiteral(" - ") + two(numbers[1]);
}

}  // namespace

StatsWindow::StatsWindow(ProgramState& state, Services& services, QWidget* parent)
    : QWidget(parent),
      state_(state),
      dialogs_(services.dialogs),
      defaultChooser_(std::make_unique<DialogExportFileChooser>()),
      chooser_(defaultChooser_.get()),
      background_(QStringLiteral(":/stats/water.png")) {
  setObjectName(QStringLiteral("STATISTICHE"));
  setWindowTitle(QStringLiteral("Statistiche - ritardi e frequenze"));
  if (auto loaded = DrawTable::Load(state_.ArchiveFile())) {
    table_ = std::move(*loaded);
    archiveRead_ = true;
  }
  BuildControls();
  ShowRangeDates();
  Recompute();
}

StatsWindow::~StatsWindow() = default;

void StatsWindow::SetExportFileChooser(ExportFileChooser* chooser) {
  chooser_ = chooser ? chooser : defaultChooser_.get();
}

void StatsWindow::ConnectControls() {
  const auto recompute = [this] { Recompute(); };
  connect(wheelBox_, &QComboBox::currentIndexChanged, this, recompute);
  connect(sorteBox_, &QComboBox::currentIndexChanged, this, recompute);
  connect(fromBox_, &QSpinBox::valueChanged, this, [this] { OnRangeChanged(); });
  connect(toBox_, &QSpinBox::valueChanged, this, [this] { OnRangeChanged(); });
  connect(wholeArchiveButton_, &QPushButton::clicked, this, [this] { ShowWholeArchive(); });
  connect(colouring_, &QButtonGroup::idClicked, this, [this] { ColourBoard(); });
  connect(board_, &NumberBoard::numberClicked, this, [this](int n) { OnBoardNumber(n); });
  connect(tableView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowSelection(); });
  connect(tableView_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
    if (tableView_->currentIndex().isValid()) tableView_->scrollTo(tableView_->currentIndex());
  });
  connect(copyButton_, &QPushButton::clicked, this, [this] { CopySelection(); });
  connect(exportButton_, &QPushButton::clicked, this, [this] { ExportCsv(); });
}

QString StatsWindow::DateText(int draw) const {
  if (draw < 1 || draw > table_.Count()) return {};
  const QString raw = ui::Latin1(table_.Date(draw)).trimmed();
  // "07gen1939" reads better as "07 gen 1939".
  if (raw.size() == 9 && raw[0].isDigit() && raw[1].isDigit() && raw[2].isLetter() && raw[5].isDigit()) {
    return raw.left(2) + QLatin1Char(' ') + raw.mid(2, 3) + QLatin1Char(' ') + raw.mid(5);
  }
  return raw;
}

StatsQuery StatsWindow::CurrentQuery() const {
  StatsQuery query;
  query.wheel = wheelBox_->currentIndex();
  query.sorte = sorteBox_->currentIndex() == 1 ? Sorte::Ambo : Sorte::Estratto;
  if (table_.Count() > 0) {
    query.from = fromBox_->value();
    query.to = toBox_->value();
  }
  return query;
}

std::array<int, 2> StatsWindow::SelectedNumbers() const {
  const QModelIndex current = tableView_->currentIndex();
  if (!current.isValid()) return {0, 0};
  return model_->Row(current.row()).numbers;
}

void StatsWindow::Recompute() {
  const StatsQuery query = CurrentQuery();
  StatsResult result = ComputeStats(table_, query);
  if (query.sorte == Sorte::Estratto) {
    numbersResult_ = result;
  } else {
    StatsQuery numbers = query;
    numbers.sorte = Sorte::Estratto;
    numbersResult_ = ComputeStats(table_, numbers);
  }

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
    const double expected = result.rows.empty() ? 0 : result.rows.front().expected_frequency;
    const QString what = query.sorte == Sorte::Ambo ? QStringLiteral("un ambo") : QStringLiteral("un numero");
    summary_->setText(
        QStringLiteral("%1: %2 estrazioni dal %3 al %4 (n. %5 - %6). Il caso attende per %7 un'uscita ogni %8 "
                       "estrazioni.")
            .arg(wheel)
            .arg(result.draws)
            .arg(DateText(static_cast<int>(result.first_draw)), DateText(static_cast<int>(result.last_draw)))
            .arg(result.first_draw)
            .arg(result.last_draw)
            .arg(what, expected > 0 ? Decimal(result.draws / expected) : QStringLiteral("-")));
  }

  const Sorte sorte = query.sorte;
  recomputing_ = true;
  model_->SetRows(sorte, std::move(result.rows));
  recomputing_ = false;
  ColourBoard();
  // New figures: the table starts again from its top row.
  SelectRow(0);
  tableView_->scrollToTop();
}

void StatsWindow::ColourBoard() {
  std::array<int, 90> values{};
  const bool byDelay = colouring_->checkedId() != 1;
  for (const StatsRow& row : numbersResult_.rows) {
    if (row.numbers[0] >= 1 && row.numbers[0] <= 90) {
      values[row.numbers[0] - 1] = byDelay ? row.current_delay : row.frequency;
    }
  }
  board_->SetValues(values, byDelay ? QStringLiteral("ritardo attuale") : QStringLiteral("frequenza"), byDelay);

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
  painter.setPen(kStatsInk);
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
    return;
  }
  const QModelIndex index = model_->index(row, 0);
  tableView_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  tableView_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  ShowSelection();
}

void StatsWindow::ShowSelection() {
  if (recomputing_) return;
  const std::array<int, 2> numbers = SelectedNumbers();
  board_->SetMarked(numbers);
  if (numbers[0] == 0) {
    historyTitle_->setText(QStringLiteral("Storia del ritardo"));
    plot_->SetHistory({}, 0);
    return;
  }
  const StatsQuery query = CurrentQuery();
  const StatsRow& row = model_->Row(tableView_->currentIndex().row());
  historyTitle_->setText(QStringLiteral("Storia del ritardo di %1 su %2: attuale %3, massimo %4, medio %5")
                             .arg(NumbersText(numbers), wheelBox_->currentText())
                             .arg(row.current_delay)
                             .arg(row.max_delay)
                             .arg(Decimal(row.average_delay)));
  plot_->SetHistory(DelayHistory(table_, query, numbers), row.average_delay);
}

void StatsWindow::OnBoardNumber(int number) {
  // A number: its row. Among pairs: the first pair with it in the table's order.
  const int row =
      model_->Rows().empty() || model_->Row(0).size == 1 ? model_->RowOf({number, 0}) : model_->FirstRowWith(number);
  SelectRow(row);
  tableView_->setFocus();
}

void StatsWindow::ShowRangeDates() {
  fromDate_->setText(DateText(fromBox_->value()));
  toDate_->setText(DateText(toBox_->value()));
}

void StatsWindow::OnRangeChanged() {
  ShowRangeDates();
  Recompute();
}

void StatsWindow::ShowWholeArchive() {
  const QSignalBlocker blockFrom(fromBox_);
  const QSignalBlocker blockTo(toBox_);
  fromBox_->setValue(fromBox_->minimum());
  toBox_->setValue(toBox_->maximum());
  ShowRangeDates();
  Recompute();
}

void StatsWindow::CopySelection() {
  QModelIndexList selected = tableView_->selectionModel()->selectedRows();
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<StatsRow> rows;
  rows.reserve(static_cast<std::size_t>(selected.size()));
  for (const QModelIndex& index : selected) rows.push_back(model_->Row(index.row()));
  if (rows.empty()) return;
  // The export's text with tabs, so that a paste into a spreadsheet fills the cells.
  QString text = QString::fromStdString(StatsCsv(model_->CurrentSorte(), rows, false));
  text.replace(QLatin1Char(';'), QLatin1Char('\t'));
  QGuiApplication::clipboard()->setText(text);
}

void StatsWindow::ExportCsv() {
  const StatsQuery query = CurrentQuery();
  const QString suggested = QStringLiteral("statistiche_%1_%2_%3-%4.csv")
                                .arg(wheelBox_->currentText().toLower(), sorteBox_->currentText().toLower())
                                .arg(query.from.value_or(0))
                                .arg(query.to.value_or(0));
  const QString path = chooser_->ChooseExportFile(this, suggested);
  if (path.isEmpty()) return;
  const std::string csv = StatsCsv(model_->CurrentSorte(), model_->Rows());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) || !file.commit()) {
    dialogs_.Error(kProgramName, "Impossibile scrivere il file " + QFileInfo(path).fileName().toStdString());
  }
}

void StatsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (background_.isNull()) {
    painter.fillRect(rect(), QColor(150, 200, 230));
  } else {
    painter.drawTiledPixmap(rect(), background_);
  }
}

bool StatsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tableView_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelection();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace sortilux
