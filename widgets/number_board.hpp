// The 90-number board: 9 rows of 10 cells, each number coloured by a figure (its
// current delay or its frequency) from cool to hot, with the figure under the number.
// Clicking a number reports it. Some numbers may be drawn with a ring (the selected
// row of the statistics, the numbers a player chose).
#pragma once

#include <QWidget>

class QPainter;

#include <array>
#include <vector>

namespace sortilux {

class NumberBoard : public QWidget {
  Q_OBJECT
 public:
  explicit NumberBoard(QWidget* parent = nullptr);

  // The figure of every number 1..90 (values[n - 1]) and what it is ("ritardo
  // attuale", "frequenza"), for the colours, the small figures and the tooltips.
  // With spread, the colours open up the low end of the scale (square root), so that a
  // single very long delay does not leave every other number in the same colour.
  void SetValues(const std::array<int, 90>& values, const QString& figureName, bool spread = false);
  // A board to choose numbers on instead of one that shows figures: every cell plain,
  // without a figure, and the marked numbers filled (the player's choice).
  void SetChoiceMode(bool choosing);
  bool ChoiceMode() const { return choosing_; }
  // Numbers drawn with a ring: any set of 1..90 (others are ignored).
  void SetMarkedNumbers(const std::vector<int>& numbers);
  bool IsMarked(int number) const { return number >= 1 && number <= 90 && marked_[number - 1]; }
  // The figure of number n (1..90), 0 outside.
  int ValueOf(int number) const { return number >= 1 && number <= 90 ? values_[number - 1] : 0; }
  // Lowest and highest figure on the board.
  int Lowest() const { return lowest_; }
  int Highest() const { return highest_; }
  // The colour of a figure on the board's current scale: the cell's colour under the
  // small figure.
  QColor ColourOf(int value) const;
  // The colour of the small figure under the number, on a cell of ColourOf(value).
  QColor FigureInk(int value) const;
  // The pixel size of the small figures (never below 10).
  int FigurePixelSize() const;
  // The fonts of the numbers and of the figures under them at the board's size, the
  // figure of a number as its cell shows it ("1.234"), and the height the two lines
  // take together in a cell.
  QFont NumberFont() const;
  QFont FigureFont() const;
  QString FigureText(int number) const;
  int CellTextHeight() const;
  // Where number n (1..90) lies on the board.
  QRect CellRect(int number) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void numberClicked(int number);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int NumberAt(const QPoint& point) const;
  void PaintChoiceCell(QPainter& painter, const QRectF& cell, int number, const QFont& font) const;

  std::array<int, 90> values_{};
  QString figureName_;
  std::array<bool, 90> marked_{};
  int lowest_ = 0;
  int highest_ = 0;
  bool spread_ = false;
  bool choosing_ = false;
};

}  // namespace sortilux
