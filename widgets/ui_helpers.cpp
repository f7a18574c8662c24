/*
 * Small helpers for the windows: twip-to-pixel conversion, fonts with fallback families and
 * shrink-to-fit sizing, text colour, and copying selected table rows as tab-separated text.
 */
#include "widgets/ui_helpers.hpp"

#include <QColor>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QPalette>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace sortilux::ui {

// 15 twips per pixel is 1440 twips per inch at 96 pixels per inch, rounded to the nearest pixel;
// for example, 300 twips gives 20 pixels.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QRect Twips(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }

QFont FontWithFallback(const QStringList& families, double points, bool bold, QFont::StyleHint hint) {
  QFont font;
  font.setFamilies(families);
  if (hint != QFont::AnyStyle) font.setStyleHint(hint);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QFont FitFont(QFont font, const QStringList& samples, double width) {
  // Each step shrinks the size by 4% until the widest sample fits or the size drops below 6
  // points, for at most 40 steps, so the result can still be too wide. Example: 10 points becomes
  // 9.6, then 9.216.
  for (int i = 0; i < 40; ++i) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& s : samples) widest = std::max(widest, metrics.horizontalAdvance(s));
    if (widest <= width || font.pointSizeF() < 6) break;
    font.setPointSizeF(font.pointSizeF() * 0.96);
  }
  return font;
}

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  widget->setPalette(palette);
}

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QString SelectedRowsText(const QTableView* view) {
  QModelIndexList selected = view->selectionModel()->selectedRows();
  // With no selection the result is empty text, not a bare header line.
  if (selected.isEmpty()) return {};
  // Rows are sorted so the copy runs from top to bottom, whatever order the selection model
  // returns them in.
  std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  const QAbstractItemModel* model = view->model();
  QStringList lines;
  QStringList header;
  for (int c = 0; c < model->columnCount(); ++c) header << model->headerData(c, Qt::Horizontal).toString();
  lines << header.join(QLatin1Char('\t'));
  for (const QModelIndex& index : selected) {
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c) cells << model->index(index.row(), c).data().toString();
    lines << cells.join(QLatin1Char('\t'));
  }
  // The header line comes first, then one line per selected row, with cells split by tabs and
  // every line ending in CR LF, the last one included.
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace sortilux::ui
