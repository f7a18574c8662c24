#include "labwin/lab_plots.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "lab/families.hpp"
#include "lab/lab_texts.hpp"
#include "widgets/water_look.hpp"

namespace sortilux::labwin {

namespace {

using water::kFigure;
using water::kGridLine;
using water::NiceStep;
const QColor kFrame(0, 40, 90, 120);

QString Integer(double v) { return QString::fromStdString(lab::ItalianInteger(std::llround(v))); }

void DrawEmpty(QPainter& painter, const QRect& area, const QString& text) {
  painter.setPen(QColor(40, 60, 90));
  painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace

BalancePlot::BalancePlot(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BalancePlot::SetPoints(std::vector<Point> points, int startDraw) {
  points_.clear();
  if (!points.empty()) {
    points_.reserve(points.size() + 1);
    points_.push_back({startDraw, 0});
    points_.insert(points_.end(), points.begin(), points.end());
  }
  update();
}

void BalancePlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics(font());
  const int left = metrics.horizontalAdvance(QStringLiteral("-000.000 €")) + 10;
  const QRect area = rect().adjusted(left, 10, -14, -metrics.height() - 10);
  painter.fillRect(area, QColor(255, 255, 255, 150));
  if (points_.size() < 2 || area.width() < 10 || area.height() < 10) {
    DrawEmpty(painter, area, QStringLiteral("Nessun ciclo concluso"));
    return;
  }

  double low = 0, high = 0;
  for (const Point& p : points_) {
    low = std::min(low, p.balance);
    high = std::max(high, p.balance);
  }
  if (high - low < 1) high = low + 1;
  const double pad = (high - low) * 0.08;
  const double top = high + (high > 0 ? pad : 0), bottom = low - (low < 0 ? pad : 0);
  const auto yOf = [&](double v) { return area.bottom() - (v - bottom) / (top - bottom) * area.height(); };
  const int firstDraw = points_.front().draw, lastDraw = points_.back().draw;
  const double drawSpan = std::max(lastDraw - firstDraw, 1);
  const auto xOf = [&](double draw) { return area.left() + (draw - firstDraw) / drawSpan * area.width(); };

  // Grid and euro figures.
  painter.setFont(font());
  const double yStep = NiceStep(top - bottom, std::max(2, area.height() / 60));
  for (double v = std::ceil(bottom / yStep) * yStep; v <= top; v += yStep) {
    const double y = yOf(v);
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(kFigure);
    painter.drawText(QRectF(0, y - metrics.height() / 2.0, left - 6, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Integer(v) + QStringLiteral(" €"));
  }
  const double xStep = NiceStep(drawSpan, std::max(2, area.width() / 110));
  for (double d = std::ceil(firstDraw / xStep) * xStep; d <= lastDraw; d += xStep) {
    const double x = xOf(d);
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    painter.setPen(kFigure);
    painter.drawText(QRectF(x - 40, area.bottom() + 4, 80, metrics.height()), Qt::AlignCenter, Integer(d));
  }

  // The line, one point per pixel column (the last balance there), and the area
  // between it and zero: green above, red below.
  QPolygonF line;
  int column = -1;
  for (const Point& p : points_) {
    const double x = std::round(xOf(p.draw));
    if (static_cast<int>(x) == column && !line.isEmpty()) {
      line.back().setY(yOf(p.balance));
    } else {
      line.append(QPointF(x, yOf(p.balance)));
      column = static_cast<int>(x);
    }
  }
  const double zero = yOf(0);
  QPainterPath area0;
  area0.moveTo(line.front().x(), zero);
  for (const QPointF& p : line) area0.lineTo(p);
  area0.lineTo(line.back().x(), zero);
  area0.closeSubpath();
  painter.save();
  painter.setClipRect(QRectF(area.left(), area.top(), area.width(), zero - area.top()));
  painter.fillPath(area0, QColor(40, 160, 80, 110));
  painter.setClipRect(QRectF(area.left(), zero, area.width(), area.bottom() - zero + 1));
  painter.fillPath(area0, QColor(210, 50, 50, 110));
  painter.restore();
  painter.setPen(QPen(QColor(60, 60, 60), 1));
  painter.drawLine(QPointF(area.left(), zero), QPointF(area.right(), zero));
  painter.setPen(QPen(QColor(20, 60, 120), 1.6));
  painter.drawPolyline(line);

  // The final balance: a dot and its figure.
  const double last = points_.back().balance;
  const QColor sign = last < 0 ? QColor(200, 40, 40) : QColor(0, 130, 60);
  painter.setBrush(sign);
  painter.setPen(QPen(Qt::white, 1.5));
  painter.drawEllipse(line.back(), 4.5, 4.5);
  const QString caption = QStringLiteral("saldo %1 €").arg(QString::fromStdString(lab::ItalianCents(last)));
  const double captionY = std::clamp(line.back().y() + (last < 0 ? 8.0 : -metrics.height() - 10.0),
                                     static_cast<double>(area.top() + 2),
                                     static_cast<double>(area.bottom() - metrics.height() - 4));
  const QRectF box(area.right() - metrics.horizontalAdvance(caption) - 22, captionY,
                   metrics.horizontalAdvance(caption) + 10, metrics.height() + 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 225));
  painter.drawRoundedRect(box, 4, 4);
  painter.setPen(sign.darker(120));
  painter.drawText(box, Qt::AlignCenter, caption);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kFrame, 1));
  painter.drawRect(area);
}

PValueHistogram::PValueHistogram(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PValueHistogram::SetPValues(const std::vector<double>& pValues) {
  counts_.fill(0);
  for (double p : pValues) {
    // The first column holds exactly the p-values below 0.05.
    const int column = p < lab::kSignificance ? 0 : std::clamp(static_cast<int>(p * kColumns), 1, kColumns - 1);
    ++counts_[static_cast<std::size_t>(column)];
  }
  total_ = static_cast<int>(pValues.size());
  update();
}

void PValueHistogram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics(font());
  const int left = metrics.horizontalAdvance(QStringLiteral("00.000")) + 10;
  const QRect area = rect().adjusted(left, metrics.height() + 12, -12, -metrics.height() - 10);
  painter.fillRect(area, QColor(255, 255, 255, 150));
  if (total_ == 0 || area.width() < 40 || area.height() < 20) {
    DrawEmpty(painter, area, QStringLiteral("Nessun metodo messo alla prova"));
    return;
  }
  const double expected = total_ / static_cast<double>(kColumns);
  const int highest = *std::max_element(counts_.begin(), counts_.end());
  const double top = std::max<double>(highest, expected) * 1.12;
  const auto yOf = [&](double v) { return area.bottom() - v / top * area.height(); };

  painter.setFont(font());
  const double yStep = NiceStep(top, 4);
  for (double v = 0; v <= top; v += yStep) {
    const double y = yOf(v);
    painter.setPen(QPen(kGridLine, 1));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(kFigure);
    painter.drawText(QRectF(0, y - metrics.height() / 2.0, left - 6, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Integer(v));
  }

  const double width = area.width() / static_cast<double>(kColumns);
  for (int c = 0; c < kColumns; ++c) {
    const QRectF bar(area.left() + c * width + 1.5, yOf(counts_[static_cast<std::size_t>(c)]), width - 3,
                     area.bottom() - yOf(counts_[static_cast<std::size_t>(c)]));
    QLinearGradient shade(bar.topLeft(), bar.bottomLeft());
    const QColor fill = c == 0 ? QColor(215, 60, 50) : QColor(60, 130, 200);
    shade.setColorAt(0, fill.lighter(115));
    shade.setColorAt(1, fill.darker(110));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(bar, 2, 2);
  }
  // The count of the first column above it.
  const QString first = Integer(counts_[0]);
  painter.setPen(QColor(170, 30, 30));
  painter.drawText(QRectF(area.left(), yOf(counts_[0]) - metrics.height() - 2, width * 3, metrics.height()),
                   Qt::AlignLeft | Qt::AlignBottom, first);

  // What chance gives each column.
  const double y = yOf(expected);
  const QPen chance(QColor(0, 110, 60), 2, Qt::DashLine);
  painter.setPen(chance);
  painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));

  // The p-value axis.
  painter.setPen(kFigure);
  for (int i = 0; i <= 4; ++i) {
    const double x = area.left() + area.width() * i / 4.0;
    const QString text = i == 0 ? QStringLiteral("0") : i == 4 ? QStringLiteral("1") : QStringLiteral("0,%1").arg(i * 25);
    painter.drawText(QRectF(x - 30, area.bottom() + 4, 60, metrics.height()), Qt::AlignCenter,
                     text == QStringLiteral("0,50") ? QStringLiteral("0,5") : text);
  }
  // The legend above the area: the red column, the others, the line of chance.
  const QString expectedText = QString::fromStdString(expected >= 10 ? lab::ItalianInteger(std::llround(expected))
                                                                     : lab::ItalianCents(expected));
  const std::array<QString, 3> items = {QStringLiteral("p < 0,05"), QStringLiteral("gli altri, per 0,05"),
                                        QStringLiteral("il caso: circa %1 per colonna").arg(expectedText)};
  double x = area.left();
  const double middle = 2 + (metrics.height() + 4) / 2.0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i < 2) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(i == 0 ? QColor(215, 60, 50) : QColor(60, 130, 200));
      painter.drawRoundedRect(QRectF(x, middle - 5, 14, 10), 2, 2);
    } else {
      painter.setPen(chance);
      painter.drawLine(QPointF(x, middle), QPointF(x + 18, middle));
    }
    x += i < 2 ? 18 : 22;
    painter.setPen(i == 2 ? QColor(0, 90, 50) : kFigure);
    painter.drawText(QRectF(x, 2, metrics.horizontalAdvance(items[i]) + 2, metrics.height() + 4),
                     Qt::AlignLeft | Qt::AlignVCenter, items[i]);
    x += metrics.horizontalAdvance(items[i]) + 16;
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kFrame, 1));
  painter.drawRect(area);
}

}  // namespace sortilux::labwin
