/*
 * Paints the laboratory's two plots: the running balance of a giocata's concluded cycles across
 * the draws, and a histogram of the strategies' p-values against what chance would give each
 * column. Setters store the data and call update(); each paint then builds a Frame from the
 * current widget size and data, holding the area and its scales, and passes it to the drawing
 * helpers in turn. BalancePlot's points, once set, always start with a zero balance at the first
 * cycle's draw. The histogram lays out its legend before its area, because the number of legend
 * lines decides where the bars begin.
 */
#include "labwin/lab_plots.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "lab/families.hpp"
#include "lab/lab_texts.hpp"
#include "stats/lotto_odds.hpp"
#include "widgets/water_look.hpp"

namespace sortilux::labwin {

namespace {

using water::kFigure;
using water::kGridLine;
using water::NiceStep;
const QColor kFrame(0, 40, 90, 120);
const QColor kRedColumn(215, 60, 50);
const QColor kBlueColumn(60, 130, 200);
// The dashed pen of the line of chance, used by both the bars and the legend.
const QPen kChancePen(QColor(0, 110, 60), 2, Qt::DashLine);

// Rounds to the nearest whole number before formatting, so grid labels drop any fractional part.
QString Integer(double v) { return QString::fromStdString(lab::ItalianInteger(std::llround(v))); }

void DrawEmpty(QPainter& painter, const QRect& area, const QString& text) {
  painter.setPen(QColor(40, 60, 90));
  // Word wrap lets a long reason given to Clear fit a narrow area.
  painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void DrawBorder(QPainter& painter, const QRect& area) {
  // No brush, so only the outline is drawn over what is already painted.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kFrame, 1));
  painter.drawRect(area);
}

}  // namespace

// The plot's area and its scales: euro up, draws across.
struct BalancePlot::Frame {
  QRect area;
  double bottom = 0, top = 1;  // euro
  int firstDraw = 0, lastDraw = 1;
  double X(double draw) const {
    // Linear in draws; the span is at least 1 so a single-draw range does not divide by zero. With
    // draws 100 to 300 on a 400-pixel width, draw 200 sits 200 pixels from the left.
    return area.left() + (draw - firstDraw) / std::max(lastDraw - firstDraw, 1) * area.width();
  }
  // Screen y grows downward, hence the subtraction; FrameOf keeps top above bottom.
  double Y(double euro) const { return area.bottom() - (euro - bottom) / (top - bottom) * area.height(); }
};

BalancePlot::BalancePlot(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Empty input leaves no points at all, not even the start, so the plot shows its empty text.
void BalancePlot::SetPoints(std::vector<Point> points, int startDraw) {
  points_.clear();
  if (!points.empty()) {
    points_.reserve(points.size() + 1);
    // The zero point at the start draw makes the line begin at an even balance.
    points_.push_back({startDraw, 0});
    points_.insert(points_.end(), points.begin(), points.end());
  }
  update();
}

void BalancePlot::SetCycles(const std::vector<lab::GiocataCycle>& cycles) {
  std::vector<Point> points;
  double balance = 0;
  for (const lab::GiocataCycle& c : cycles) {
    // Pending cycles are left out; each concluded one adds its net win less what it spent.
    if (c.end == lab::CycleEnd::Pending) continue;
    balance += odds::Net(c.wonGross) - c.spent;
    points.push_back({c.lastDraw, balance});
  }
  // The start draw is the first cycle's first draw even when that cycle is the pending one.
  SetPoints(std::move(points), cycles.empty() ? 0 : cycles.front().firstDraw);
}

BalancePlot::Frame BalancePlot::FrameOf(const QRect& area) const {
  Frame frame;
  frame.area = area;
  // Both start at zero, so the zero line always lies inside the scale.
  double low = 0, high = 0;
  for (const Point& p : points_) {
    low = std::min(low, p.balance);
    high = std::max(high, p.balance);
  }
  // At least one euro of span: an all-zero line gets the range 0 to 1.
  if (high - low < 1) high = low + 1;
  // The 8% pad goes only on a side that reaches past zero, so zero stays on the edge when every
  // balance has one sign. With low -50 and high 150 the pad is 16, giving -66 to 166.
  const double pad = (high - low) * 0.08;
  frame.top = high + (high > 0 ? pad : 0);
  frame.bottom = low - (low < 0 ? pad : 0);
  // Needs at least one point, which paintEvent guarantees before calling.
  frame.firstDraw = points_.front().draw;
  frame.lastDraw = points_.back().draw;
  return frame;
}

void BalancePlot::DrawGrid(QPainter& painter, const Frame& frame, int left) const {
  const QFontMetrics metrics(font());
  const QRect& area = frame.area;
  // NiceStep is asked for a step over the euro span with about one line per 60 pixels of height,
  // and never fewer than 2.
  const double yStep = NiceStep(frame.top - frame.bottom, std::max(2, area.height() / 60));
  // Starts at the first multiple of the step at or above the bottom.
  for (double v = std::ceil(frame.bottom / yStep) * yStep; v <= frame.top; v += yStep) {
    const double y = frame.Y(v);
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(kFigure);
    painter.drawText(QRectF(0, y - metrics.height() / 2.0, left - 6, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Integer(v) + QStringLiteral(" €"));
  }
  // About one draw label per 110 pixels of width.
  const double drawSpan = std::max(frame.lastDraw - frame.firstDraw, 1);
  const double xStep = NiceStep(drawSpan, std::max(2, area.width() / 110));
  for (double d = std::ceil(frame.firstDraw / xStep) * xStep; d <= frame.lastDraw; d += xStep) {
    const double x = frame.X(d);
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    painter.setPen(kFigure);
    // Each draw label is centred in an 80-pixel box under its line.
    painter.drawText(QRectF(x - 40, area.bottom() + 4, 80, metrics.height()), Qt::AlignCenter, Integer(d));
  }
  // What the figures along the bottom count, in the corner under the euro.
  painter.drawText(QRectF(0, area.bottom() + 4, left - 6, metrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("estrazione"));
}

QPolygonF BalancePlot::Line(const Frame& frame) const {
  // One point per pixel column: the last balance there.
  QPolygonF line;
  int column = -1;
  // With many cycles this cuts the polygon to about one vertex per pixel: if draws 10 and 11 both
  // round to x 57, only one vertex remains, at 11's balance.
  for (const Point& p : points_) {
    const double x = std::round(frame.X(p.draw));
    // The emptiness check keeps the very first point from writing into a missing vertex.
    if (static_cast<int>(x) == column && !line.isEmpty()) {
      line.back().setY(frame.Y(p.balance));
    } else {
      line.append(QPointF(x, frame.Y(p.balance)));
      column = static_cast<int>(x);
    }
  }
  return line;
}

void BalancePlot::DrawLine(QPainter& painter, const Frame& frame, const QPolygonF& line) const {
  // The area between the line and zero: green above, red below.
  const QRect& area = frame.area;
  const double zero = frame.Y(0);
  QPainterPath fill;
  // The path begins and ends on the zero line so that closing it encloses the area between line
  // and zero.
  fill.moveTo(line.front().x(), zero);
  for (const QPointF& p : line) fill.lineTo(p);
  fill.lineTo(line.back().x(), zero);
  fill.closeSubpath();
  // One fill path is painted twice, clipped above zero in green and below it in red, so a line
  // crossing zero splits its colour at the crossing; save and restore drop the clip afterwards.
  painter.save();
  painter.setClipRect(QRectF(area.left(), area.top(), area.width(), zero - area.top()));
  painter.fillPath(fill, QColor(40, 160, 80, 110));
  // The extra pixel keeps the area's bottom row inside the red clip.
  painter.setClipRect(QRectF(area.left(), zero, area.width(), area.bottom() - zero + 1));
  painter.fillPath(fill, QColor(210, 50, 50, 110));
  painter.restore();
  painter.setPen(QPen(QColor(60, 60, 60), 1));
  // The zero axis and then the line go over the fills, the line on top.
  painter.drawLine(QPointF(area.left(), zero), QPointF(area.right(), zero));
  painter.setPen(QPen(QColor(20, 60, 120), 1.6));
  painter.drawPolyline(line);
}

// The dot and caption take the sign of the last balance, red below zero and green at or above it.
void BalancePlot::DrawFinalBalance(QPainter& painter, const QRect& area, const QPointF& end) const {
  const QFontMetrics metrics(font());
  const double last = points_.back().balance;
  const QColor sign = last < 0 ? QColor(200, 40, 40) : QColor(0, 130, 60);
  painter.setBrush(sign);
  painter.setPen(QPen(Qt::white, 1.5));
  painter.drawEllipse(end, 4.5, 4.5);
  const QString caption = QStringLiteral("saldo %1 €").arg(QString::fromStdString(lab::ItalianCents(last)));
  // The caption goes below the dot for a loss and above it otherwise, clamped so it stays inside
  // the area.
  const double captionY = std::clamp(end.y() + (last < 0 ? 8.0 : -metrics.height() - 10.0),
                                     static_cast<double>(area.top() + 2),
                                     static_cast<double>(area.bottom() - metrics.height() - 4));
  // Right-aligned with its right edge 12 pixels inside the area's right side.
  const QRectF box(area.right() - metrics.horizontalAdvance(caption) - 22, captionY,
                   metrics.horizontalAdvance(caption) + 10, metrics.height() + 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 225));
  painter.drawRoundedRect(box, 4, 4);
  painter.setPen(sign.darker(120));
  painter.drawText(box, Qt::AlignCenter, caption);
}

void BalancePlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font());
  const QFontMetrics metrics(font());
  // The left margin fits the sample "-000.000 €" plus 10 pixels.
  const int left = metrics.horizontalAdvance(QStringLiteral("-000.000 €")) + 10;
  const QRect area = rect().adjusted(left, 10, -14, -metrics.height() - 10);
  painter.fillRect(area, QColor(255, 255, 255, 150));
  // Points are either none or at least two, so fewer than two means no concluded cycle; a very
  // small area is also left empty.
  if (points_.size() < 2 || area.width() < 10 || area.height() < 10) {
    DrawEmpty(painter, area, QStringLiteral("Nessun ciclo concluso"));
    return;
  }
  const Frame frame = FrameOf(area);
  DrawGrid(painter, frame, left);
  const QPolygonF line = Line(frame);
  DrawLine(painter, frame, line);
  // The polygon's last vertex carries the last point's balance, since later points overwrite a
  // pixel column's vertex.
  DrawFinalBalance(painter, area, line.back());
  // The border goes on last, over the fills and the line.
  DrawBorder(painter, area);
}

// The histogram's area and its scale, and where the legend's items go above it (on as
// many lines as the width asks).
struct PValueHistogram::Frame {
  QRect area;
  std::array<QString, 3> legend;
  std::array<QPointF, 3> legendAt;  // each item's swatch, at the middle of its line
  double top = 1;          // the count at the area's top
  double columnWidth = 0;  // of each of the kColumns
  double expected = 0;     // what chance gives each column
  // Zero at the area's bottom, top at its upper edge.
  double Y(double count) const { return area.bottom() - count / top * area.height(); }
};

PValueHistogram::PValueHistogram(QWidget* parent)
    : QWidget(parent), emptyText_(QStringLiteral("Nessun metodo messo alla prova")) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// A p below 0.05 goes to column 0; any other is placed by p times kColumns, clamped to columns 1
// to kColumns - 1, so p = 1 lands in the last column and a value that would round into column 0
// goes to column 1.
void PValueHistogram::SetPValues(const std::vector<double>& pValues) {
  counts_.fill(0);
  for (double p : pValues) {
    // The first column holds exactly the p-values below 0.05.
    const int column = p < lab::kSignificance ? 0 : std::clamp(static_cast<int>(p * kColumns), 1, kColumns - 1);
    ++counts_[static_cast<std::size_t>(column)];
  }
  // Every value lands in some column, so total_ is the sum of the counts and the base of the
  // chance line.
  total_ = static_cast<int>(pValues.size());
  // Brings back the default empty text after an earlier Clear.
  emptyText_ = QStringLiteral("Nessun metodo messo alla prova");
  update();
}

// With total_ at zero, the next paint shows why instead of the bars.
void PValueHistogram::Clear(const QString& why) {
  counts_.fill(0);
  total_ = 0;
  emptyText_ = why;
  update();
}

PValueHistogram::Frame PValueHistogram::FrameOf() const {
  const QFontMetrics metrics(font());
  const int left = metrics.horizontalAdvance(QStringLiteral("00.000")) + 10;
  Frame frame;
  frame.legend = {QStringLiteral("p < 0,05"), QStringLiteral("gli altri, per 0,05"), ChanceText()};
  const double line = metrics.height() + 4;
  double x = left, y = 2 + line / 2;
  for (std::size_t i = 0; i < frame.legend.size(); ++i) {
    // An item is its swatch (18 pixels, or 22 for the dashed line) plus its text, matching the
    // offsets DrawLegend uses.
    const double width = (i < 2 ? 18 : 22) + metrics.horizontalAdvance(frame.legend[i]);
    // Wraps when the item would pass 12 pixels short of the right edge, but never moves the first
    // item of a line, however wide.
    if (x > left && x + width > rect().right() - 12) {
      x = left;
      y += line;
    }
    frame.legendAt[i] = QPointF(x, y);
    x += width + 16;
  }
  // The area starts 8 pixels below the last legend line.
  frame.area = rect().adjusted(left, static_cast<int>(y + line / 2) + 8, -12, -metrics.height() - 10);
  frame.columnWidth = frame.area.width() / static_cast<double>(kColumns);
  // Under chance p-values spread evenly, so each column expects total_ / kColumns.
  frame.expected = total_ / static_cast<double>(kColumns);
  const int highest = *std::max_element(counts_.begin(), counts_.end());
  // Room above the highest column for a count and its gap.
  const double room = std::max(0.2, 1 - (metrics.height() + 6.0) / std::max(frame.area.height(), 1));
  // Also 12% above the highest column or the expected line, whichever is taller, and at least 1 so
  // Y never divides by zero.
  frame.top = std::max({std::max<double>(highest, frame.expected) * 1.12, highest / room, 1.0});
  return frame;
}

// These public forms rebuild the frame from the current size on every call.
QRectF PValueHistogram::BarRect(int column) const { return BarRect(FrameOf(), column); }

QRectF PValueHistogram::CountRect() const { return CountRect(FrameOf()); }

QRectF PValueHistogram::BarRect(const Frame& frame, int column) const {
  const double count = counts_[static_cast<std::size_t>(column)];
  // Insets of 1.5 pixels on each side leave a 3-pixel gap between neighbouring bars.
  return {frame.area.left() + column * frame.columnWidth + 1.5, frame.Y(count), frame.columnWidth - 3,
          frame.area.bottom() - frame.Y(count)};
}

// Only column 0's count is written; its label may span several narrow columns, so it rises above
// the tallest column it covers.
QRectF PValueHistogram::CountRect(const Frame& frame) const {
  const QFontMetrics metrics(font());
  const double width = metrics.horizontalAdvance(Integer(counts_[0])) + 2;
  // Above the highest of the columns the figure spans.
  double bottom = frame.Y(counts_[0]);
  // Column c counts as covered when it starts within the label's width.
  for (int c = 1; c < kColumns && c * frame.columnWidth < width; ++c)
    bottom = std::min(bottom, frame.Y(counts_[static_cast<std::size_t>(c)]));
  return {frame.area.left() + 1.5, bottom - metrics.height() - 2, width, static_cast<double>(metrics.height())};
}

QString PValueHistogram::ChanceText() const {
  // Uses the same total / kColumns as the chance line.
  return QStringLiteral("il caso: circa %1 per colonna")
      .arg(QString::fromStdString(lab::ItalianAbout(total_ / static_cast<double>(kColumns))));
}

void PValueHistogram::DrawGrid(QPainter& painter, const Frame& frame) const {
  const QFontMetrics metrics(font());
  const QRect& area = frame.area;
  // About four steps from zero to the top.
  const double yStep = NiceStep(frame.top, 4);
  for (double v = 0; v <= frame.top; v += yStep) {
    const double y = frame.Y(v);
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(kFigure);
    painter.drawText(QRectF(0, y - metrics.height() / 2.0, area.left() - 6, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Integer(v));
  }
  // The p-value axis.
  for (int i = 0; i <= 4; ++i) {
    const double x = area.left() + area.width() * i / 4.0;
    static const char* const kTicks[] = {"0", "0,25", "0,5", "0,75", "1"};
    painter.drawText(QRectF(x - 30, area.bottom() + 4, 60, metrics.height()), Qt::AlignCenter,
                     QString::fromLatin1(kTicks[i]));
  }
}

void PValueHistogram::DrawBars(QPainter& painter, const Frame& frame) const {
  for (int c = 0; c < kColumns; ++c) {
    const QRectF bar = BarRect(frame, c);
    QLinearGradient shade(bar.topLeft(), bar.bottomLeft());
    // The column below 0.05 in red, the rest in blue, as in the legend.
    const QColor fill = c == 0 ? kRedColumn : kBlueColumn;
    shade.setColorAt(0, fill.lighter(115));
    shade.setColorAt(1, fill.darker(110));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(bar, 2, 2);
  }
  painter.setPen(QColor(170, 30, 30));
  painter.drawText(CountRect(frame), Qt::AlignLeft | Qt::AlignBottom, Integer(counts_[0]));
  // The dashed line of chance is drawn over the bars.
  const double y = frame.Y(frame.expected);
  painter.setPen(kChancePen);
  painter.drawLine(QPointF(frame.area.left(), y), QPointF(frame.area.right(), y));
}

void PValueHistogram::DrawLegend(QPainter& painter, const Frame& frame) const {
  // Above the area: the red column, the others, the line of chance.
  const QFontMetrics metrics(font());
  for (std::size_t i = 0; i < frame.legend.size(); ++i) {
    const QPointF at = frame.legendAt[i];
    // A 14 by 10 swatch centred on the item's line for the two columns, an 18-pixel dashed sample
    // for chance.
    if (i < 2) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(i == 0 ? kRedColumn : kBlueColumn);
      painter.drawRoundedRect(QRectF(at.x(), at.y() - 5, 14, 10), 2, 2);
    } else {
      painter.setPen(kChancePen);
      painter.drawLine(at, at + QPointF(18, 0));
    }
    const double x = at.x() + (i < 2 ? 18 : 22);
    painter.setPen(i == 2 ? QColor(0, 90, 50) : kFigure);
    painter.drawText(QRectF(x, at.y() - metrics.height() / 2.0 - 2, metrics.horizontalAdvance(frame.legend[i]) + 2,
                            metrics.height() + 4),
                     Qt::AlignLeft | Qt::AlignVCenter, frame.legend[i]);
  }
}

// Fills the area before the empty check so the empty text sits on the same translucent panel; the
// legend goes after the bars, the border last. Nothing is tested, or an area under 40 by 20, gives
// the empty text.
void PValueHistogram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font());
  const Frame frame = FrameOf();
  painter.fillRect(frame.area, QColor(255, 255, 255, 150));
  if (total_ == 0 || frame.area.width() < 40 || frame.area.height() < 20) {
    DrawEmpty(painter, frame.area, emptyText_);
    return;
  }
  DrawGrid(painter, frame);
  DrawBars(painter, frame);
  DrawLegend(painter, frame);
  DrawBorder(painter, frame.area);
}

}  // namespace sortilux::labwin
