#include "tables/payout_label.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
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

// The fixed-pitch face the columns line up in.
QFont ColumnFont() {
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"), QStringLiteral("Consolas"),
                    QStringLiteral("Courier New"), mono.family()});
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(12);
  return mono;
}

}  // namespace

void PayoutLabel::paintEvent(QPaintEvent*) {
  const QStringList lines = CaptionLines(text());
  const QFont mono = ColumnFont();
  QFont bold = mono;
  bold.setBold(true);
  QFont italic = mono;
  italic.setItalic(true);
  const QFontMetricsF fm(mono);
  qreal widest = 1;
  for (const QString& line : lines) widest = std::max(widest, QFontMetricsF(bold).horizontalAdvance(line));
  const qreal lineHeight = fm.lineSpacing();
  const QRectF area = QRectF(rect()).adjusted(6, 4, -6, -4);
  const qreal sx = std::min<qreal>(1.0, area.width() / widest);
  const qreal sy = std::min<qreal>(1.0, area.height() / (lineHeight * lines.size()));

  // The heading in bold blue, the closing line in italics, the rows between plain.
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.translate(area.topLeft());
  p.scale(sx, sy);
  for (int i = 0; i < lines.size(); ++i) {
    const bool heading = i == 0;
    const bool closing = i == lines.size() - 1 && lines.size() > 1;
    p.setFont(heading ? bold : closing ? italic : mono);
    p.setPen(heading ? kTitleBlue : kInk);
    p.drawText(QPointF(0, i * lineHeight + fm.ascent()), lines[i]);
  }
}

}  // namespace sortilux::tables
