// The history of the delay of any combination (a number, in any position or in one, a
// pair or a set of three) or of a group over the wheel draws of a range,
// drawn with QPainter: the delay climbs by one each draw it stays out and drops to 0
// when it comes out. Thousands of draws are folded into one vertical stroke per
// pixel column (lowest to highest delay there), so the plot stays exact and fast.
#pragma once

#include <QWidget>

#include <vector>

#include "stats/statistics.hpp"

namespace sortilux {

class DelayPlot : public QWidget {
  Q_OBJECT
 public:
  explicit DelayPlot(QWidget* parent = nullptr);

  // The points oldest first, and the average delay drawn as a dashed line.
  void SetHistory(std::vector<DelayPoint> points, double averageDelay);
  const std::vector<DelayPoint>& History() const { return points_; }

  // Where the curve is drawn (the current delay's dot reaches a few pixels past its
  // right edge), and where the caption of the average delay is, beside it on the
  // right at the dashed line's height (empty without a history).
  QRect PlotArea() const;
  QRectF AverageCaptionRect() const;

  QSize sizeHint() const override { return {600, 120}; }
  QSize minimumSizeHint() const override { return {300, 120}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int CaptionWidth() const;
  double Top() const;  // the delay at the top of the plot

  std::vector<DelayPoint> points_;
  double averageDelay_ = 0;
  int highest_ = 0;
};

}  // namespace sortilux
