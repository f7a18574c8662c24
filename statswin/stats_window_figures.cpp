// What the statistics window shows of its figures, in the player's number style
// ("3.474 estrazioni", "un'uscita ogni 11.748,0 estrazioni"): the summary of the range,
// the board coloured by a figure with its legend, and the selected row's delay history
// with the numbers of the chosen rows.
#include "statswin/stats_window.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QTableView>

#include <bitset>
#include <cmath>

#include "archive/draw_texts.hpp"
#include "stats/stats_export.hpp"
#include "statswin/delay_plot.hpp"
#include "statswin/stats_table_model.hpp"
#include "widgets/number_board.hpp"
#include "widgets/ui_helpers.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

namespace {

// Figures as the player reads them everywhere in the window: "3.474", "11.748,0".
QString Count(std::int64_t value) { return QString::fromStdString(ReadableCount(value)); }
QString Decimal(double value, int decimals) { return QString::fromStdString(ReadableDecimal(value, decimals)); }

}  // namespace

// Draws are numbered from 1 to table_.Count(). Any other number, including any number at all when
// the archive is empty, gets an empty text instead of a date.
QString StatsWindow::DateText(int draw) const {
  if (draw < 1 || draw > table_.Count()) return {};
  return ui::Latin1(SpacedDate(table_.Date(draw)));
}

// A group decides the text whatever sorte the query carries. Only without a group do sorte and
// position count, with position 0 meaning any position: ESTRATTO in position 3 gives "un numero in
// 3ª posizione".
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

// A group row is named by its kind and its group. Any other row lists its numbers with two digits
// each, so 5, 12 and 44 give "di 05 - 12 - 44".
QString StatsWindow::RowText(const StatsRow& row) const {
  if (row.group != GroupKind::None) {
    return QStringLiteral("della %1 %2")
        .arg(ui::Latin1(GroupKindName(row.group)), QString::fromStdString(GroupName(row.group, row.group_index)));
  }
  QStringList numbers;
  for (int n : row.Numbers()) numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  // The position comes from the model's shape, not from the controls, so the title describes the
  // rows actually shown.
  const int position = model_->CurrentShape().position;
  const QString text = QStringLiteral("di ") + numbers.join(QStringLiteral(" - "));
  return position != 0 ? text + QStringLiteral(" in %1ª posizione").arg(position) : text;
}

void StatsWindow::ShowSummary(const StatsResult& result) {
  const QString wheel = wheelBox_->currentText();
  // Three cases: no draws at all (with archiveRead_ telling an empty archive from an unreadable
  // one), no draw of the wheel in the range, or the full summary.
  if (table_.Count() == 0) {
    summary_->setText(archiveRead_ ? QStringLiteral("L'archivio non ha estrazioni.")
                                   : QStringLiteral("Impossibile leggere l'archivio delle estrazioni."));
  } else if (result.draws == 0) {
    summary_->setText(QStringLiteral("%1: nessuna estrazione della ruota fra la %2 e la %3.")
                          .arg(wheel, Count(result.from), Count(result.to)));
  } else {
    StatsQuery what;
    what.sorte = result.sorte;
    what.position = result.position;
    what.group = result.group;
    // The first row's expected frequency stands for the whole result. With no rows it is 0, and
    // the interval shows "-" instead of dividing by zero. For example, 3.474 draws with 289,5
    // expected give one in 12,0.
    const double expected = result.rows.empty() ? 0 : result.rows.front().expected_frequency;
    summary_->setText(
        QStringLiteral("%1: %2 estrazioni dal %3 al %4 (n. %5 - %6). Il caso attende per %7 un'uscita ogni %8 "
                       "estrazioni.")
            .arg(wheel, Count(result.draws), DateText(static_cast<int>(result.first_draw)),
                 DateText(static_cast<int>(result.last_draw)), Count(result.first_draw), Count(result.last_draw),
                 WhatText(what), expected > 0 ? Decimal(result.draws / expected, 1) : QStringLiteral("-")));
  }
}

void StatsWindow::ColourBoard() {
  // Each number shows its own figure, or that of its group.
  std::array<int, 90> values{};
  // Id 1 is frequency; any other id, 0 included, colours by current delay.
  const bool byDelay = colouring_->checkedId() != 1;
  const GroupKind group = boardResult_.group;
  for (const StatsRow& row : boardResult_.rows) {
    const int value = byDelay ? row.current_delay : row.frequency;
    // A group row gives its figure to every member number. A number row gives it only to its first
    // number, and only when that number lies in 1..90.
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
  const QString low = QStringLiteral("%1 %2").arg(byDelay ? QStringLiteral("ritardo") : QStringLiteral("frequenza"),
                                                  Count(board_->Lowest()));
  const QString high = Count(board_->Highest());
  // The legend is a pixmap: the low text, a 160-pixel scale, then the high text. It is allocated
  // at devicePixelRatio times its logical size so that it stays sharp on dense screens.
  const QFontMetrics metrics(legend_->font());
  const int width = 160;
  const int height = std::max(18, metrics.height() + 2);
  const int left = metrics.horizontalAdvance(low) + 8;
  const int highWidth = metrics.horizontalAdvance(high) + 4;
  const qreal ratio = devicePixelRatioF();
  QPixmap legend(QSize(left + width + 8 + highWidth, height) * ratio);
  legend.setDevicePixelRatio(ratio);
  legend.fill(Qt::transparent);
  QPainter painter(&legend);
  painter.setFont(legend_->font());
  painter.setPen(water::kInk);
  painter.drawText(QRect(0, 0, left - 6, height), Qt::AlignRight | Qt::AlignVCenter, low);
  // Each of the 160 columns maps x linearly from Lowest (x=0) to Highest (x=159), rounded. With
  // Lowest 0 and Highest 318, x=80 gives 318·80/159 = 160. When both ends are equal, the scale has
  // one colour.
  for (int x = 0; x < width; ++x) {
    const int value = board_->Lowest() +
                      static_cast<int>(std::lround(double(board_->Highest() - board_->Lowest()) * x / (width - 1)));
    painter.fillRect(left + x, 3, 1, height - 6, board_->ColourOf(value));
  }
  painter.drawText(QRect(left + width + 6, 0, highWidth, height), Qt::AlignLeft | Qt::AlignVCenter, high);
  painter.end();
  legend_->setPixmap(legend);
}

void StatsWindow::ShowSelection() {
  // SetRows in ShowResult sets this flag, so the selection signals fired by the model's reset are
  // ignored. ShowResult then selects row 0 itself.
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
  // The wheel and range come from the controls, while sorte, position and group come from the
  // shape, as the figures on screen were computed.
  const StatsTableModel::Shape& shape = model_->CurrentShape();
  query.sorte = shape.sorte;
  query.position = shape.position;
  query.group = shape.group;
  const StatsRow& row = model_->Row(tableView_->currentIndex().row());
  historyTitle_->setText(QStringLiteral("Storia del ritardo %1 su %2: attuale %3, massimo %4, medio %5")
                             .arg(RowText(row), wheelBox_->currentText(), Count(row.current_delay),
                                  Count(row.max_delay), Decimal(row.average_delay, kStatsDecimals)));
  // The plot takes the row's average delay alongside the history of its numbers.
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

}  // namespace sortilux
