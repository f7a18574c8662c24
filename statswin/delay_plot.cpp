/*
 * Paints the delay history handed to SetHistory. SetHistory also keeps the highest delay, which
 * Top turns into the delay at the top of the scale. paintEvent takes the area from PlotArea, fills
 * a PlotScale, then calls the helpers in layering order: grid and figures of both axes, the
 * strokes with the shaded envelope, the dashed average line, the current-delay dot and finally the
 * frame. PlotArea and AverageCaptionRect share CaptionWidth and Top, so the caption lands in the
 * right margin at the dashed line's height.
 */
#include "statswin/delay_plot.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "stats/stats_export.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

namespace {

// Where the plot draws: the area inside the axes, and the scales from a point's index
// and a delay to the pixels.
struct PlotScale {
  QRect area;
  int left = 0;    // the width of the margin with the delay figures
  double top = 0;  // the delay at the top of the area
  int count = 0;   // the points
  // Delay 0 maps to the area's bottom and top maps to its top edge.
  double Y(double delay) const { return area.bottom() - delay / top * area.height(); }
  // Index 0 maps to the left edge and count - 1 to the right edge. A single point sits in the
  // middle, which also avoids dividing by zero.
  double X(double i) const { return area.left() + (count == 1 ? 0.5 : i / (count - 1)) * area.width(); }
};

using water::kFigure;
using water::kGridLine;
using water::NiceStep;
const QColor kAverageInk(0, 100, 50);
constexpr double kDotRadius = 4.5;

// The figures as the table writes them: "6.367", "1.234,50".
QString Count(int value) { return QString::fromStdString(ReadableCount(value)); }

QString AverageCaption(double averageDelay) {
  return QStringLiteral("ritardo\nmedio\n%1")
      .arg(QString::fromStdString(ReadableDecimal(averageDelay, kStatsDecimals)));
}

// Grid and figures of the delay axis.
void DrawDelayAxis(QPainter& painter, const PlotScale& scale, const QFontMetrics& metrics) {
  // Horizontal grid lines from 0 up to the top, yStep apart.
  const double yStep = NiceStep(scale.top, 4);
  for (double v = 0; v <= scale.top; v += yStep) {
    const double y = scale.Y(v);
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(QPointF(scale.area.left(), y), QPointF(scale.area.right(), y));
    painter.setPen(kFigure);
    // Each figure is right-aligned in the margin left of the area, 6 px short of it. The delay is
    // truncated to a whole number.
    painter.drawText(QRectF(0, y - metrics.height() / 2.0, scale.left - 6, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Count(static_cast<int>(v)));
  }
}

// Draw numbers under the time axis, each at its point's column.
void DrawDrawAxis(QPainter& painter, const PlotScale& scale, const QFontMetrics& metrics,
                  const std::vector<DelayPoint>& points) {
  const QRect& area = scale.area;
  const int firstDraw = points.front().draw;
  const int lastDraw = points.back().draw;
  // The span is at least 1, so a history of a single draw still gets a step. The second argument
  // grows by one for each 110 px of width, never below 2.
  const double xStep = NiceStep(std::max(lastDraw - firstDraw, 1), std::max(2, area.width() / 110));
  // The first tick is the first multiple of xStep at or after firstDraw. lower_bound needs the
  // points ascending by draw, as SetHistory receives them oldest first. Ticks go by point index
  // rather than draw number, so gaps in the draw numbers do not stretch the axis.
  for (double d = std::ceil(firstDraw / xStep) * xStep; d <= lastDraw; d += xStep) {
    const auto it = std::lower_bound(points.begin(), points.end(), static_cast<int>(d),
                                     [](const DelayPoint& p, int draw) { return p.draw < draw; });
    const double x = scale.X(static_cast<double>(it - points.begin()));
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    painter.setPen(kFigure);
    painter.drawText(QRectF(x - 40, area.bottom() + 4, 80, metrics.height()), Qt::AlignCenter,
                     Count(static_cast<int>(d)));
  }
}

// One stroke per pixel column, lowest to highest delay among its draws, and the area
// under the highest.
void DrawDelayStrokes(QPainter& painter, const PlotScale& scale, const std::vector<DelayPoint>& points) {
  const QRect& area = scale.area;
  const int count = scale.count;
  // One column per pixel, or per point when there are fewer points than pixels.
  const int columns = std::max(1, std::min(area.width(), count));
  QPainterPath envelope;
  envelope.moveTo(area.left(), area.bottom());
  QVector<QLineF> strokes;
  strokes.reserve(columns);
  for (int c = 0; c < columns; ++c) {
    // Splits the points evenly over the columns. For example, 10,000 points over 500 px gives 20
    // points per column. i1 is at least i0 + 1, so every column has a point. long long keeps c *
    // count from overflowing int.
    const int i0 = static_cast<int>(static_cast<long long>(c) * count / columns);
    const int i1 = std::max(i0 + 1, static_cast<int>(static_cast<long long>(c + 1) * count / columns));
    int lo = points[i0].delay;
    int hi = lo;
    for (int i = i0 + 1; i < i1; ++i) {
      lo = std::min(lo, points[i].delay);
      hi = std::max(hi, points[i].delay);
    }
    // Rounding to a whole pixel and adding 0.5 centres the 1 px line on a pixel column, so it
    // draws crisp.
    const double x = std::round(scale.X((i0 + i1 - 1) / 2.0)) + 0.5;
    envelope.lineTo(x, scale.Y(hi));
    strokes.append(QLineF(x, scale.Y(lo), x, scale.Y(hi)));
  }
  envelope.lineTo(area.right(), area.bottom());
  envelope.closeSubpath();
  QLinearGradient fill(area.topLeft(), area.bottomLeft());
  fill.setColorAt(0, QColor(220, 70, 60, 150));
  fill.setColorAt(1, QColor(40, 140, 190, 90));
  painter.fillPath(envelope, fill);
  // Upright strokes on whole pixels need no smoothing, and draw much faster without.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(20, 60, 120), 1));
  painter.drawLines(strokes);
  // Smoothing is switched back on for the helpers that draw after this one.
  painter.setRenderHint(QPainter::Antialiasing, true);
}

// The average delay: a dashed line across, captioned beside the plot at its right, where
// it never covers the curve.
void DrawAverageLine(QPainter& painter, const PlotScale& scale, const QRectF& caption, double averageDelay) {
  const QRect& area = scale.area;
  // The same height AverageCaptionRect computed for the caption.
  const double avgY = scale.Y(averageDelay);
  painter.setPen(QPen(kAverageInk, 1.5, Qt::DashLine));
  painter.drawLine(QPointF(area.left(), avgY), QPointF(area.right(), avgY));
  painter.setPen(kAverageInk);
  painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, AverageCaption(averageDelay));
}

// The current delay, a dot at the right end.
void DrawCurrentPoint(QPainter& painter, const PlotScale& scale, int delay) {
  painter.setBrush(QColor(200, 40, 40));
  painter.setPen(QPen(Qt::white, 1.5));
  // Centred on the area's right edge, so the dot reaches kDotRadius past it into the margin that
  // PlotArea reserves.
  painter.drawEllipse(QPointF(scale.area.right(), scale.Y(delay)), kDotRadius, kDotRadius);
}

// The frame around the area, over everything drawn in it.
void DrawFrame(QPainter& painter, const QRect& area) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 40, 90, 120), 1));
  painter.drawRect(area);
}

}  // namespace

DelayPlot::DelayPlot(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// highest_ is recomputed from the new points and is 0 for an empty history. update() schedules a
// repaint.
void DelayPlot::SetHistory(std::vector<DelayPoint> points, double averageDelay) {
  points_ = std::move(points);
  averageDelay_ = averageDelay;
  highest_ = 0;
  for (const DelayPoint& p : points_) highest_ = std::max(highest_, p.delay);
  update();
}

QRect DelayPlot::PlotArea() const {
  const QFontMetrics metrics(font());
  // The left margin fits a five-digit grouped figure plus 10 px.
  const int left = metrics.horizontalAdvance(QStringLiteral("00.000")) + 10;
  // The right margin holds the caption, the dot's diameter and 10 px.
  const int right = CaptionWidth() + 2 * static_cast<int>(kDotRadius) + 10;
  // 10 px at the top. At the bottom, one text line for the draw numbers plus 10 px.
  return rect().adjusted(left, 10, -right, -metrics.height() - 10);
}

// Sized to the wider of the word "ritardo" and a sample figure "00.000,00", plus 2 px.
int DelayPlot::CaptionWidth() const {
  const QFontMetrics metrics(font());
  return std::max(metrics.horizontalAdvance(QStringLiteral("ritardo")),
                  metrics.horizontalAdvance(QStringLiteral("00.000,00"))) +
         2;
}

// Having at least 1 keeps Y from dividing by zero when every delay is 0. The 8% headroom means,
// for example, that a highest delay of 50 puts the top at 54.
double DelayPlot::Top() const { return std::max(highest_, 1) * 1.08; }

QRectF DelayPlot::AverageCaptionRect() const {
  if (points_.empty()) return {};
  const QRect area = PlotArea();
  const QFontMetrics metrics(font());
  // Measured in a large box so that all three lines of the caption count in its height.
  const QRectF box = metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft, AverageCaption(averageDelay_));
  // The same mapping as PlotScale::Y, worked out here because this method is also called outside
  // painting.
  const double y = area.bottom() - averageDelay_ / Top() * area.height();
  // Keeps the caption inside the widget's height. max(0, ...) covers a widget shorter than the
  // caption.
  const double top = std::clamp(y - box.height() / 2, 0.0, std::max(0.0, height() - box.height()));
  // Starts past the area by the dot's diameter plus 4 px.
  return {area.right() + 2 * kDotRadius + 4, top, static_cast<double>(CaptionWidth()), box.height()};
}

void DelayPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics(font());
  const QRect area = PlotArea();
  painter.fillRect(area, QColor(255, 255, 255, 150));

  // An empty history, or an area under 10 px either way, shows a message instead of a plot.
  if (points_.empty() || area.width() < 10 || area.height() < 10) {
    painter.setPen(QColor(40, 60, 90));
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("Nessuna estrazione della ruota nell'intervallo"));
    return;
  }

  PlotScale scale;
  scale.area = area;
  // The delay figures are right-aligned up to the area's left edge, so the margin's width is the
  // area's left offset.
  scale.left = area.left();
  scale.top = Top();
  scale.count = static_cast<int>(points_.size());
  painter.setFont(font());
  DrawDelayAxis(painter, scale, metrics);
  DrawDrawAxis(painter, scale, metrics, points_);
  DrawDelayStrokes(painter, scale, points_);
  DrawAverageLine(painter, scale, AverageCaptionRect(), averageDelay_);
  // points_ is not empty here, so back() has an element.
  DrawCurrentPoint(painter, scale, points_.back().delay);
  DrawFrame(painter, area);
}

}  // namespace sortilux
