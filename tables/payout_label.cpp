#include "tables/payout_label.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "tables/page_look.hpp"

namespace sortilux::tables {

namespace {

// The caption's lines, without the carriage returns of its line breaks.
QStringList CaptionLines(const QString& caption) {
  QStringList lines = caption.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  return lines;
}

QStringList Words(const QString& line) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return line.split(blanks, Qt::SkipEmptyParts);
}

// The faces of the table: plain figures, bold headings, the closing line in
// italics; all with figures of one width, so that columns of figures line up.
struct PayoutFonts {
  QFont plain, bold, italic;
  PayoutFonts() {
    plain = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    plain.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                       QStringLiteral("Consolas"), QStringLiteral("Courier New"), plain.family()});
    plain.setStyleHint(QFont::Monospace);
    plain.setPixelSize(12);
    bold = plain;
    bold.setBold(true);
    italic = plain;
    italic.setItalic(true);
  }
};

// The width of a figure's part before its decimal comma, and of the rest.
std::pair<qreal, qreal> FigureParts(const QFontMetricsF& fm, const QString& figure) {
  const qsizetype comma = figure.indexOf(QLatin1Char(','));
  if (comma < 0) return {fm.horizontalAdvance(figure), 0};
  return {fm.horizontalAdvance(figure.left(comma)), fm.horizontalAdvance(figure.mid(comma))};
}

}  // namespace

std::vector<PayoutLabel::Cell> PayoutLabel::Cells() const {
  const QStringList lines = CaptionLines(text());
  if (lines.isEmpty()) return {};
  const PayoutFonts fonts;
  const QFontMetricsF fm(fonts.plain), fmBold(fonts.bold), fmItalic(fonts.italic);
  const QStringList headings = Words(lines[0]);
  const int columns = std::max<int>(1, static_cast<int>(headings.size()));
  const bool hasClosing = lines.size() > 1;
  const int lastRow = hasClosing ? static_cast<int>(lines.size()) - 1 : static_cast<int>(lines.size());

  // Each column as wide as its heading or its widest figure, commas lined up.
  std::vector<qreal> before(columns, 0), after(columns, 0), width(columns, 0);
  for (int i = 1; i < lastRow; ++i) {
    const QStringList figures = Words(lines[i]);
    for (int c = 0; c < figures.size() && c < columns; ++c) {
      const auto [b, a] = FigureParts(fm, figures[c]);
      before[c] = std::max(before[c], b);
      after[c] = std::max(after[c], a);
    }
  }
  qreal tableWidth = 0;
  for (int c = 0; c < columns; ++c) {
    const qreal heading = c < headings.size() ? fmBold.horizontalAdvance(headings[c]) : 0;
    width[c] = std::max(heading, before[c] + after[c]);
    tableWidth += width[c];
  }

  // The columns spread over the label with even gaps, or squeezed to fit it.
  const QRectF area = QRectF(rect()).adjusted(6, 4, -6, -4);
  const qreal minGap = fm.horizontalAdvance(QStringLiteral("  "));
  qreal gap = columns > 1 ? (area.width() - tableWidth) / (columns - 1) : 0;
  gap = std::max(gap, minGap);
  const qreal closingWidth = hasClosing ? fmItalic.horizontalAdvance(lines.last()) : 0;
  const qreal drawnWidth = std::max(tableWidth + gap * (columns - 1), closingWidth);
  const qreal lineHeight = fm.lineSpacing();
  const qreal sx = std::min<qreal>(1.0, area.width() / std::max<qreal>(1, drawnWidth));
  const qreal sy = std::min<qreal>(1.0, area.height() / (lineHeight * lines.size()));
  std::vector<qreal> left(columns, 0);
  for (int c = 1; c < columns; ++c) left[c] = left[c - 1] + width[c - 1] + gap;

  std::vector<Cell> cells;
  const auto place = [&](const QString& s, qreal x, qreal w, int line, int column) {
    cells.push_back(
        {s, QRectF(area.left() + x * sx, area.top() + line * lineHeight * sy, w * sx, lineHeight * sy), line, column});
  };
  for (int c = 0; c < headings.size() && c < columns; ++c) {
    const qreal w = fmBold.horizontalAdvance(headings[c]);
    place(headings[c], left[c] + (width[c] - w) / 2, w, 0, c);
  }
  for (int i = 1; i < lastRow; ++i) {
    const QStringList figures = Words(lines[i]);
    for (int c = 0; c < figures.size() && c < columns; ++c) {
      // The figure's comma (or its end) on the column's comma line, the block of
      // figures centred under the heading.
      const qreal commaX = left[c] + (width[c] - before[c] - after[c]) / 2 + before[c];
      const auto [b, a] = FigureParts(fm, figures[c]);
      place(figures[c], commaX - b, b + a, i, c);
    }
  }
  if (hasClosing) place(lines.last(), 0, closingWidth, static_cast<int>(lines.size()) - 1, -1);
  return cells;
}

void PayoutLabel::paintEvent(QPaintEvent*) {
  const PayoutFonts fonts;
  const std::vector<Cell> cells = Cells();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The headings in bold blue, the closing line in italics, the figures plain.
  for (const Cell& cell : cells) {
    const bool heading = cell.line == 0;
    const bool closing = cell.column < 0;
    const QFont& font = heading ? fonts.bold : closing ? fonts.italic : fonts.plain;
    p.setPen(heading ? kTitleBlue : kInk);
    p.save();
    // Drawn at full size and scaled into its place, so a squeezed table keeps its
    // proportions.
    const qreal naturalWidth = QFontMetricsF(font).horizontalAdvance(cell.text);
    const qreal naturalHeight = QFontMetricsF(fonts.plain).lineSpacing();
    p.translate(cell.rect.topLeft());
    p.scale(naturalWidth > 0 ? cell.rect.width() / naturalWidth : 1, cell.rect.height() / naturalHeight);
    p.setFont(font);
    p.drawText(QPointF(0, QFontMetricsF(fonts.plain).ascent()), cell.text);
    p.restore();
  }
}

}  // namespace sortilux::tables
