/*
 * Prints a sistema's columns on a QPrinter. LayOut measures the fonts at the printer's resolution
 * and works out the head and foot heights, the size of a cell and how many cells fit across and
 * down a page. PrintSheet then draws, on every page, the same head, that page's slice of the
 * columns in a row-major grid, and a foot with the page number. DialogPrintSetup fills the
 * PrintSetup interface with the system's print dialog.
 */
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

// The 1-based position and the numbers zero-padded to two digits: index 2 with {5, 12} gives "3)
// 05  12".
QString ColumnText(std::size_t index, const std::vector<int>& column) {
  QString text = QStringLiteral("%1)").arg(index + 1);
  for (const int n : column) text += QStringLiteral("  %1").arg(n, 2, 10, QLatin1Char('0'));
  return text;
}

}  // namespace

// True only when the player accepts the dialog.
bool DialogPrintSetup::Prepare(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Stampa il sistema"));
  return dialog.exec() == QDialog::Accepted;
}

namespace {

// The fonts of the sheet and where things go on a page.
struct SheetLayout {
  QFont title, head, cell, foot;
  QRectF area;               // the printable page, from (0, 0)
  double titleHeight = 0;    // of a line of the title
  double lineHeight = 0;     // of a line of the head
  double numbersHeight = 0;    // of the numbers, wrapped
  double guaranteeHeight = 0;  // of the guarantee (a condizionato's filters), wrapped
  double headHeight = 0;     // the whole head, rule included
  double footHeight = 0;
  double cellWidth = 0, cellHeight = 0, gap = 0;
  int across = 1, down = 1;  // cells on a page
};

SheetLayout LayOut(QPrinter& printer, const SheetHead& head, const std::vector<std::vector<int>>& columns) {
  SheetLayout l;
  // The painter works from the printable area's corner, hence the area kept from (0, 0) with only
  // its size.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  l.area = QRectF(0, 0, page.width(), page.height());
  l.title = QFont(QStringLiteral("Serif"));
  l.title.setPointSizeF(16);
  l.title.setBold(true);
  l.head = QFont(QStringLiteral("Sans Serif"));
  l.head.setPointSizeF(10);
  l.cell = QFont(QStringLiteral("Monospace"));
  l.cell.setStyleHint(QFont::TypeWriter);
  l.cell.setPointSizeF(11);
  l.foot = l.head;
  l.foot.setPointSizeF(8);
  l.foot.setItalic(true);

  // The head: title, numbers (wrapped), guarantee, cost, and a rule below.
  const QFontMetricsF headMetrics(l.head, &printer);
  l.titleHeight = QFontMetricsF(l.title, &printer).height();
  l.lineHeight = headMetrics.height();
  // A box 10000 high measures the wrapped height of the numbers without cutting it.
  l.numbersHeight = headMetrics
                        .boundingRect(QRectF(0, 0, l.area.width(), 10000), Qt::TextWordWrap,
                                      QStringLiteral("Numeri: ") + head.numbers)
                        .height();
  l.guaranteeHeight =
      headMetrics.boundingRect(QRectF(0, 0, l.area.width(), 10000), Qt::TextWordWrap, head.guarantee).height();
  // Must match DrawHead: the title's line plus 0.3 of spacing, the wrapped numbers and guarantee,
  // then 1.6 lines for the cost line and the rule drawn 1.3 lines below its top.
  l.headHeight = l.titleHeight * 1.3 + l.numbersHeight + l.guaranteeHeight + l.lineHeight * 1.6;
  // Two foot lines tall; DrawFoot writes in the lower half only.
  l.footHeight = QFontMetricsF(l.foot, &printer).height() * 2;

  // The grid: as many cells across as fit, as many rows as fit between head and foot.
  const QFontMetricsF cellMetrics(l.cell, &printer);
  const std::size_t widest = columns.empty() ? 0 : columns.front().size();
  // The widest label: the last position has the most digits and every number is 88; e.g. 13
  // columns of 6 measure "13)  88  88  88  88  88  88", plus 1.2 line heights of padding.
  const QString sample = ColumnText(std::max<std::size_t>(columns.size(), 1) - 1, std::vector<int>(widest, 88));
  l.cellWidth = cellMetrics.horizontalAdvance(sample) + cellMetrics.height() * 1.2;
  l.cellHeight = cellMetrics.height() * 1.9;
  l.gap = l.cellHeight * 0.1;
  // At least one cell across and down even when a cell is larger than the page, so the page count
  // stays finite.
  l.across = std::max(1, static_cast<int>(l.area.width() / l.cellWidth));
  l.down = std::max(1, static_cast<int>((l.area.height() - l.headHeight - l.footHeight) / l.cellHeight));
  return l;
}

void DrawHead(QPainter& painter, const SheetLayout& l, const SheetHead& head) {
  painter.setPen(kInk);
  painter.setFont(l.title);
  double y = 0;
  painter.drawText(QRectF(0, y, l.area.width(), l.titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Sortilux · Sistema"));
  // Each step of y mirrors a term of headHeight in LayOut; changing one means changing the other.
  y += l.titleHeight * 1.3;
  painter.setFont(l.head);
  painter.drawText(QRectF(0, y, l.area.width(), l.numbersHeight), Qt::TextWordWrap,
                   QStringLiteral("Numeri: ") + head.numbers);
  y += l.numbersHeight;
  painter.drawText(QRectF(0, y, l.area.width(), l.guaranteeHeight), Qt::TextWordWrap, head.guarantee);
  y += l.guaranteeHeight;
  painter.drawText(QRectF(0, y, l.area.width(), l.lineHeight), Qt::AlignLeft, head.cost);
  y += l.lineHeight * 1.3;
  painter.setPen(QPen(kLine, l.lineHeight / 8));
  painter.drawLine(QPointF(0, y), QPointF(l.area.width(), y));
}

// The columns first .. last - 1 in the grid under the head.
void DrawCells(QPainter& painter, const SheetLayout& l, const std::vector<std::vector<int>>& columns,
               std::size_t first, std::size_t last) {
  painter.setFont(l.cell);
  // Cells are spread over the full width, each gridWidth wide, and inset by gap on every side.
  const double gridWidth = l.area.width() / l.across;
  const auto across = static_cast<std::size_t>(l.across);
  for (std::size_t i = first; i < last; ++i) {
    // Row-major within the page: with 4 across, the sixth cell (at = 5) goes in column 1 of row 1.
    const std::size_t at = i - first;
    const QRectF cell(static_cast<double>(at % across) * gridWidth + l.gap,
                      l.headHeight + static_cast<double>(at / across) * l.cellHeight + l.gap, gridWidth - 2 * l.gap,
                      l.cellHeight - 2 * l.gap);
    painter.setPen(QPen(kLine, l.gap / 4));
    painter.setBrush(kCellFill);
    painter.drawRoundedRect(cell, l.cellHeight * 0.25, l.cellHeight * 0.25);
    painter.setPen(kInk);
    painter.drawText(cell, Qt::AlignCenter, ColumnText(i, columns[i]));
  }
}

// Both texts share one rectangle, aligned left and right.
void DrawFoot(QPainter& painter, const SheetLayout& l, const QString& text, int page, int pages) {
  painter.setFont(l.foot);
  painter.setPen(kInk);
  const double height = l.footHeight / 2;
  const QRectF foot(0, l.area.height() - height, l.area.width(), height);
  painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Pagina %1 di %2").arg(page).arg(pages));
}

}  // namespace

int PrintSheet(QPrinter& printer, const SheetHead& head, const std::vector<std::vector<int>>& columns) {
  QPainter painter;
  // Returns 0, printing nothing, when the printer cannot be started.
  if (!painter.begin(&printer)) return 0;
  const SheetLayout layout = LayOut(printer, head, columns);
  const std::size_t perPage = static_cast<std::size_t>(layout.across) * static_cast<std::size_t>(layout.down);
  // Rounds up, at least 1 so an empty sistema still prints a head: 13 columns at 3 × 4 = 12 per
  // page give 2 pages.
  const int pages = std::max(1, static_cast<int>((columns.size() + perPage - 1) / perPage));
  for (int p = 0; p < pages; ++p) {
    if (p > 0) printer.newPage();
    DrawHead(painter, layout, head);
    const std::size_t first = static_cast<std::size_t>(p) * perPage;
    // The last page stops at the final column.
    DrawCells(painter, layout, columns, first, std::min(columns.size(), first + perPage));
    DrawFoot(painter, layout, head.foot, p + 1, pages);
  }
  painter.end();
  return pages;
}

}  // namespace sortilux
