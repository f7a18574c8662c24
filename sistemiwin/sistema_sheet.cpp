#include "sistemiwin/sistema_sheet.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace sortilux {

namespace {

const QColor kInk(12, 40, 84);
const QColor kLine(170, 195, 220);
const QColor kCellFill(236, 245, 252);

QString ColumnText(std::size_t index, const std::vector<int>& column) {
  QString text = QStringLiteral("%1)").arg(index + 1);
  for (const int n : column) text += QStringLiteral("  %1").arg(n, 2, 10, QLatin1Char('0'));
  return text;
}

}  // namespace

bool DialogPrintSetup::Prepare(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Stampa il sistema"));
  return dialog.exec() == QDialog::Accepted;
}

int PrintSheet(QPrinter& printer, const SheetHead& head, const std::vector<std::vector<int>>& columns) {
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRectF area(0, 0, page.width(), page.height());

  QFont titleFont(QStringLiteral("Serif"));
  titleFont.setPointSizeF(16);
  titleFont.setBold(true);
  QFont headFont(QStringLiteral("Sans Serif"));
  headFont.setPointSizeF(10);
  QFont cellFont(QStringLiteral("Monospace"));
  cellFont.setStyleHint(QFont::TypeWriter);
  cellFont.setPointSizeF(11);
  QFont footFont = headFont;
  footFont.setPointSizeF(8);
  footFont.setItalic(true);

  // The head: title, numbers (wrapped), guarantee, cost, and a rule below.
  painter.setFont(headFont);
  const QFontMetricsF headMetrics(headFont, &printer);
  const QFontMetricsF titleMetrics(titleFont, &printer);
  const QRectF numbersBox =
      headMetrics.boundingRect(QRectF(0, 0, area.width(), 10000), Qt::TextWordWrap, QStringLiteral("Numeri: ") + head.numbers);
  const double headHeight = titleMetrics.height() * 1.3 + numbersBox.height() + headMetrics.height() * 2.6;
  const QFontMetricsF footMetrics(footFont, &printer);
  const double footHeight = footMetrics.height() * 2;

  // The grid: as many cells across as fit, as many rows as fit between head and foot.
  const QFontMetricsF cellMetrics(cellFont, &printer);
  const std::size_t widest = columns.empty() ? 0 : columns.front().size();
  const QString sample = ColumnText(std::max<std::size_t>(columns.size(), 1) - 1, std::vector<int>(widest, 88));
  const double cellWidth = cellMetrics.horizontalAdvance(sample) + cellMetrics.height() * 1.2;
  const double cellHeight = cellMetrics.height() * 1.9;
  const double gap = cellHeight * 0.1;
  const int across = std::max(1, static_cast<int>(area.width() / cellWidth));
  const int down = std::max(1, static_cast<int>((area.height() - headHeight - footHeight) / cellHeight));
  const std::size_t perPage = static_cast<std::size_t>(across) * static_cast<std::size_t>(down);
  const int pages = std::max(1, static_cast<int>((columns.size() + perPage - 1) / perPage));
  const double gridWidth = area.width() / across;

  for (int p = 0; p < pages; ++p) {
    if (p > 0) printer.newPage();
    painter.setPen(kInk);
    painter.setFont(titleFont);
    double y = 0;
    painter.drawText(QRectF(0, y, area.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Sortilux · Sistema"));
    y += titleMetrics.height() * 1.3;
    painter.setFont(headFont);
    painter.drawText(QRectF(0, y, area.width(), numbersBox.height()), Qt::TextWordWrap,
                     QStringLiteral("Numeri: ") + head.numbers);
    y += numbersBox.height();
    painter.drawText(QRectF(0, y, area.width(), headMetrics.height()), Qt::AlignLeft, head.guarantee);
    y += headMetrics.height();
    painter.drawText(QRectF(0, y, area.width(), headMetrics.height()), Qt::AlignLeft, head.cost);
    y += headMetrics.height() * 1.3;
    painter.setPen(QPen(kLine, headMetrics.height() / 8));
    painter.drawLine(QPointF(0, y), QPointF(area.width(), y));
    y = headHeight;

    painter.setFont(cellFont);
    const std::size_t first = static_cast<std::size_t>(p) * perPage;
    const std::size_t last = std::min(columns.size(), first + perPage);
    for (std::size_t i = first; i < last; ++i) {
      const std::size_t at = i - first;
      const QRectF cell(static_cast<double>(at % static_cast<std::size_t>(across)) * gridWidth + gap,
                        y + static_cast<double>(at / static_cast<std::size_t>(across)) * cellHeight + gap,
                        gridWidth - 2 * gap, cellHeight - 2 * gap);
      painter.setPen(QPen(kLine, gap / 4));
      painter.setBrush(kCellFill);
      painter.drawRoundedRect(cell, cellHeight * 0.25, cellHeight * 0.25);
      painter.setPen(kInk);
      painter.drawText(cell, Qt::AlignCenter, ColumnText(i, columns[i]));
    }

    painter.setFont(footFont);
    painter.setPen(kInk);
    const QRectF foot(0, area.height() - footMetrics.height(), area.width(), footMetrics.height());
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Garanzia verificata da Sortilux su ogni combinazione dei numeri"));
    painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pages));
  }
  painter.end();
  return pages;
}

}  // namespace sortilux
