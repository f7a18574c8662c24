// The laboratory's two pictures, drawn with QPainter: the running balance of the
// player's giocata, and the histogram of a family's p-values against the flat line
// that chance alone gives.
#pragma once

#include <QPolygonF>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

#include "lab/giocata.hpp"

class QPainter;

namespace sortilux::labwin {

// The balance after each concluded cycle, in euro, over the draws (the draw's number
// along the bottom, "estrazione"): green above zero, red below. Thousands of cycles are
// folded into one stroke per pixel column.
class BalancePlot : public QWidget {
  Q_OBJECT
 public:
  struct Point {
    int draw = 0;        // the cycle's last draw
    double balance = 0;  // won net less spent, up to and including that cycle
  };
  explicit BalancePlot(QWidget* parent = nullptr);

  // The points oldest first; the plot starts from 0 at startDraw.
  void SetPoints(std::vector<Point> points, int startDraw);
  // The balance after each concluded cycle of a play, from its first draw.
  void SetCycles(const std::vector<lab::GiocataCycle>& cycles);
  const std::vector<Point>& Points() const { return points_; }

  QSize sizeHint() const override { return {560, 220}; }
  QSize minimumSizeHint() const override { return {300, 140}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Frame;
  Frame FrameOf(const QRect& area) const;
  void DrawGrid(QPainter& painter, const Frame& frame, int left) const;
  QPolygonF Line(const Frame& frame) const;
  void DrawLine(QPainter& painter, const Frame& frame, const QPolygonF& line) const;
  void DrawFinalBalance(QPainter& painter, const QRect& area, const QPointF& end) const;

  std::vector<Point> points_;  // the start at 0 first
};

// A family's p-values in twenty columns of 0.05, the first (p < 0.05, "seems to beat
// chance") in red; the dashed line is what chance gives each column: a twentieth of
// the methods tested.
class PValueHistogram : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColumns = 20;
  explicit PValueHistogram(QWidget* parent = nullptr);

  void SetPValues(const std::vector<double>& pValues);
  // No columns, and why in their place ("Prova in corso…").
  void Clear(const QString& why);
  int Total() const { return total_; }

  // Where the widget, at its size, draws the column, and the count of the first column
  // (above the bars it spans, never over a neighbour).
  QRectF BarRect(int column) const;
  QRectF CountRect() const;
  // The legend's line of chance: "il caso: circa 405 per colonna".
  QString ChanceText() const;

  QSize sizeHint() const override { return {460, 300}; }
  QSize minimumSizeHint() const override { return {300, 180}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Frame;
  Frame FrameOf() const;
  QRectF BarRect(const Frame& frame, int column) const;
  QRectF CountRect(const Frame& frame) const;
  void DrawGrid(QPainter& painter, const Frame& frame) const;
  void DrawBars(QPainter& painter, const Frame& frame) const;
  void DrawLegend(QPainter& painter, const Frame& frame) const;

  std::array<int, kColumns> counts_{};
  int total_ = 0;
  QString emptyText_;
};

}  // namespace sortilux::labwin
