#include "statswin/delay_plot.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sortilux {

namespace {

// A round step for about `parts` intervals over span: 1, 2 or 5 times a power of ten.
double NiceStep(double span, int parts) {
  const double raw = std::max(span / std::max(parts, 1), 1.0);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (raw <= m * power) return m * power;
  }
  return 10 * power;
}

}  // namespace

DelayPlot::DelayPlot(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DelayPlot::SetHistory(std::vector<DelayPoint> points, double averageDelay) {
  points_ = std::move(points);
  averageDelay_ = averageDelay;
  highest_ = 0;
  for (const DelayPoint& p : points_) highest_ = std::max(highest_, p.delay);
  update();
}

void DelayPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics(font());
  const int left = metrics.horizontalAdvance(QStringLiteral("00000")) + 10;
  const QRect area = rect().adjusted(left, 10, -14, -metrics.height() - 10);
  painter.fillRect(area, QColor(255, 255, 255, 150));

  if (points_.empty() || area.width() < 10 || area.height() < 10) {
    painter.setPen(QColor(40, 60, 90));
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("Nessuna estrazione della ruota nell'intervallo"));
    return;
  }

  const double top = std::max(highest_, 1) * 1.08;
  const auto yOf = [&](double delay) { return area.bottom() - delay / top * area.height(); };
  const int count = static_cast<int>(points_.size());
  const auto xOfIndex = [&](double i) { return area.left() + (count == 1 ? 0.5 : i / (count - 1)) * area.width(); };

  // Grid and figures of the delay axis.
  const double yStep = NiceStep(top, 4);
  painter.setFont(font());
  for (double v = 0; v <= top; v += yStep) {
    const double y = yOf(v);
    painter.setPen(QPen(QColor(0, 50, 100, 40), 1));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(QColor(30, 50, 80));
    painter.drawText(QRectF(0, y - metrics.height() / 2.0, left - 6, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(static_cast<int>(v)));
  }
  // Draw numbers under the time axis.
  const int firstDraw = points_.front().draw;
  const int lastDraw = points_.back().draw;
  const double xStep = NiceStep(std::max(lastDraw - firstDraw, 1), std::max(2, area.width() / 110));
  for (double d = std::ceil(firstDraw / xStep) * xStep; d <= lastDraw; d += xStep) {
    const auto it = std::lower_bound(points_.begin(), points_.end(), static_cast<int>(d),
                                     [](const DelayPoint& p, int draw) { return p.draw < draw; });
    const double x = xOfIndex(static_cast<double>(it - points_.begin()));
    painter.setPen(QPen(QColor(0, 50, 100, 40), 1));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    painter.setPen(QColor(30, 50, 80));
    painter.drawText(QRectF(x - 40, area.bottom() + 4, 80, metrics.height()), Qt::AlignCenter,
                     QString::number(static_cast<int>(d)));
  }

  // One stroke per pixel column, lowest to highest delay among its draws, and the
  // area under the highest.
  const int columns = std::max(1, std::min(area.width(), count));
  QPainterPath envelope;
  envelope.moveTo(area.left(), area.bottom());
  QVector<QLineF> strokes;
  strokes.reserve(columns);
  for (int c = 0; c < columns; ++c) {
    const int i0 = static_cast<int>(static_cast<long long>(c) * count / columns);
    const int i1 = std::max(i0 + 1, static_cast<int>(static_cast<long long>(c + 1) * count / columns));
    int lo = points_[i0].delay;
    int hi = lo;
    for (int i = i0 + 1; i < i1; ++i) {
      lo = std::min(lo, points_[i].delay);
      hi = std::max(hi, points_[i].delay);
    }
    const double x = std::round(xOfIndex((i0 + i1 - 1) / 2.0)) + 0.5;
    envelope.lineTo(x, yOf(hi));
    strokes.append(QLineF(x, yOf(lo), x, yOf(hi)));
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
  painter.setRenderHint(QPainter::Antialiasing, true);

  // The average delay, and the current one at the right end.
  const double avgY = yOf(averageDelay_);
  painter.setPen(QPen(QColor(0, 110, 60), 1.5, Qt::DashLine));
  painter.drawLine(QPointF(area.left(), avgY), QPointF(area.right(), avgY));
  const QString caption =
      QStringLiteral("ritardo medio %1").arg(QString::number(averageDelay_, 'f', 1).replace('.', ','));
  const QRectF box(area.right() - metrics.horizontalAdvance(caption) - 16, avgY - metrics.height() - 4,
                   metrics.horizontalAdvance(caption) + 10, metrics.height() + 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 215));
  painter.drawRoundedRect(box, 4, 4);
  painter.setPen(QColor(0, 90, 50));
  painter.drawText(box, Qt::AlignCenter, caption);
  const double curY = yOf(points_.back().delay);
  painter.setBrush(QColor(200, 40, 40));
  painter.setPen(QPen(Qt::white, 1.5));
  painter.drawEllipse(QPointF(area.right(), curY), 4.5, 4.5);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 40, 90, 120), 1));
  painter.drawRect(area);
}

}  // namespace sortilux
