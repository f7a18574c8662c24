/*
 * Draws the 90 numbers as a grid of 10 columns by 9 rows of rounded cells, each filled by where
 * its figure falls between the board's lowest and highest, with the number and its figure stacked
 * in the middle. SetValues, SetMarkedNumbers and SetChoiceMode store their data and schedule a
 * repaint. Painting, tooltips and clicks all locate cells through CellRect, so drawing and hit
 * tests share one geometry at any widget size. In choice mode the cells lose their colour and
 * figure, and the marked ones are filled instead of ringed.
 */
#include "widgets/number_board.hpp"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "archive/numbers.hpp"

namespace sortilux {

namespace {

// Cells sit kGap pixels apart, and the same gap is kept between the outer cells and the widget's
// edges.
constexpr int kColumns = 10;
constexpr int kRows = 9;
constexpr int kGap = 4;

// Smallest size of the figures under the numbers, in pixels.
constexpr int kMinFigurePixels = 10;
// The ink of the numbers and their figures.
const QColor kInk(10, 30, 70);

// Cool to hot: sea green, sand, orange, warm red. Every colour of the ramp is light
// enough for the dark ink to stand out at least 4.5:1 (WCAG), so the figures read on
// every cell.
QColor Ramp(double t) {
  static const QColor stops[] = {QColor(64, 170, 190), QColor(150, 215, 200), QColor(250, 230, 150),
                                 QColor(245, 160, 80), QColor(235, 100, 82)};
  constexpr int last = static_cast<int>(std::size(stops)) - 1;
  // t is scaled to the four spans between the five stops; i is capped at last - 1 so that t = 1
  // lands at the end of the last span, not past it. Example: t = 0.6 gives 2.4, so i = 2 and f =
  // 0.4, which is 40% of the way from sand to orange.
  t = std::clamp(t, 0.0, 1.0) * last;
  const int i = std::min(static_cast<int>(t), last - 1);
  const double f = t - i;
  const QColor& a = stops[i];
  const QColor& b = stops[i + 1];
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * f),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * f),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * f));
}

}  // namespace

NumberBoard::NumberBoard(QWidget* parent) : QWidget(parent) {
  setMouseTracking(false);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void NumberBoard::SetValues(const std::array<int, 90>& values, const QString& figureName, bool spread) {
  values_ = values;
  spread_ = spread;
  figureName_ = figureName;
  // The array always holds 90 elements, so both iterators point at real values.
  const auto [lo, hi] = std::minmax_element(values_.begin(), values_.end());
  lowest_ = *lo;
  highest_ = *hi;
  update();
}

void NumberBoard::SetMarkedNumbers(const std::vector<int>& numbers) {
  std::array<bool, 90> marked{};
  // Numbers outside 1..90 are dropped, and duplicates set the same flag; the repaint is skipped
  // when the resulting set equals the current one.
  for (int n : numbers)
    if (n >= 1 && n <= 90) marked[n - 1] = true;
  if (marked == marked_) return;
  marked_ = marked;
  update();
}

void NumberBoard::SetChoiceMode(bool choosing) {
  choosing_ = choosing;
  update();
}

QColor NumberBoard::ColourOf(int value) const {
  // When every figure is equal, including the all-zero board before SetValues, the division below
  // would be by zero, so a fixed colour near the cool end is used instead.
  if (highest_ == lowest_) return Ramp(0.35);
  // Example: with lowest 0 and highest 100, a value of 25 gives t = 0.25; with spread, the square
  // root raises it to 0.5, which is exactly the sand stop.
  const double t = std::clamp(static_cast<double>(value - lowest_) / (highest_ - lowest_), 0.0, 1.0);
  return Ramp(spread_ ? std::sqrt(t) : t);
}

QColor NumberBoard::FigureInk(int) const { return kInk; }

int NumberBoard::FigurePixelSize() const {
  // A quarter of the cell's height, narrower when the widest figure would not fit
  // across the cell.
  const QRect cell = CellRect(1);
  // Cell 1 is measured for all cells. Example: a 40 pixel tall cell starts at 10 pixels; if the
  // widest figure then measures 50 pixels against 40 available (width 44 minus 4), the size
  // becomes 10 * 40 / 50 = 8, and the final max lifts it back to 10.
  int pixels = std::max(kMinFigurePixels, cell.height() / 4);
  QFont probe = font();
  probe.setPixelSize(pixels);
  // The text of the largest value is taken as the widest; subtracting begin and adding 1 turns its
  // index back into a board number.
  const QString widest = FigureText(std::max_element(values_.begin(), values_.end()) - values_.begin() + 1);
  const int advance = QFontMetrics(probe).horizontalAdvance(widest);
  if (advance > cell.width() - 4 && advance > 0) pixels = pixels * (cell.width() - 4) / advance;
  return std::max(kMinFigurePixels, pixels);
}

QFont NumberBoard::NumberFont() const {
  QFont numberFont = font();
  numberFont.setBold(true);
  const int height = CellRect(1).height();
  // Choice mode shows no figure, so the number takes half the cell's height instead of two fifths;
  // 11 pixels is the floor that minimumSizeHint also assumes.
  numberFont.setPixelSize(std::max(11, choosing_ ? height / 2 : height * 2 / 5));
  return numberFont;
}

QFont NumberBoard::FigureFont() const {
  QFont figureFont = font();
  figureFont.setPixelSize(FigurePixelSize());
  return figureFont;
}

QString NumberBoard::FigureText(int number) const {
  return QString::fromStdString(FormatPattern(ValueOf(number), "#,##0", ItalianSeparators()));
}

int NumberBoard::CellTextHeight() const {
  return QFontMetrics(NumberFont()).height() + QFontMetrics(FigureFont()).height();
}

QRect NumberBoard::CellRect(int number) const {
  const int i = number - 1;
  // Edges come from rounding multiples of the fractional pitch, so rounding errors never pile up
  // along a row. Example: a width of 464 gives w = 46; cell 12 (row 1, column 1) runs from x = 50
  // to x1 = 92, and the last pixel is 91.
  const double w = static_cast<double>(width() - kGap) / kColumns;
  const double h = static_cast<double>(height() - kGap) / kRows;
  const int c = i % kColumns;
  const int r = i / kColumns;
  const int x0 = kGap + static_cast<int>(std::lround(c * w));
  const int y0 = kGap + static_cast<int>(std::lround(r * h));
  const int x1 = kGap + static_cast<int>(std::lround((c + 1) * w)) - kGap;
  const int y1 = kGap + static_cast<int>(std::lround((r + 1) * h)) - kGap;
  // QRect's bottom-right corner is inclusive, hence the minus one.
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

// Gives each cell a pitch of 46 by 42 pixels, plus the outer gap.
QSize NumberBoard::sizeHint() const { return {kColumns * 46 + kGap, kRows * 42 + kGap}; }

QSize NumberBoard::minimumSizeHint() const {
  // Room in every cell for its number over its figure in the smallest fonts, with a
  // pixel of border above and below.
  QFont numberFont = font();
  numberFont.setBold(true);
  numberFont.setPixelSize(11);
  QFont figureFont = font();
  figureFont.setPixelSize(kMinFigurePixels);
  // Each row needs both text lines, two border pixels and its gap; columns get a fixed pitch of 34
  // pixels.
  const int cell = QFontMetrics(numberFont).height() + QFontMetrics(figureFont).height() + 2;
  return {kColumns * 34 + kGap, kRows * (cell + kGap) + kGap};
}

int NumberBoard::NumberAt(const QPoint& point) const {
  // Points in the gaps or on the outer border fall in no cell and give 0.
  for (int n = 1; n <= 90; ++n) {
    if (CellRect(n).contains(point)) return n;
  }
  return 0;
}

void NumberBoard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont numberFont = NumberFont();
  const QFont figureFont = FigureFont();
  // The number and its figure, one line each, together in the middle of the cell.
  const int numberHeight = QFontMetrics(numberFont).height();
  const int textHeight = CellTextHeight();

  for (int n = 1; n <= 90; ++n) {
    // The half-pixel inset keeps the outline inside the cell's rectangle.
    const QRectF cell = QRectF(CellRect(n)).adjusted(0.5, 0.5, -0.5, -0.5);
    if (choosing_) {
      PaintChoiceCell(painter, cell, n, numberFont);
      continue;
    }
    const QColor fill = ColourOf(values_[n - 1]);
    // A light sheen over the number; the figure below sits on the plain colour.
    QLinearGradient shade(cell.topLeft(), cell.bottomLeft());
    shade.setColorAt(0, fill.lighter(116));
    shade.setColorAt(0.55, fill);
    shade.setColorAt(1, fill);
    QPainterPath path;
    path.addRoundedRect(cell, 6, 6);
    painter.fillPath(path, shade);
    const bool marked = marked_[n - 1];
    // Marked cells get a thick dark ring, the others a faint translucent outline.
    painter.setPen(marked ? QPen(QColor(10, 30, 90), 3) : QPen(QColor(0, 40, 80, 70), 1));
    painter.drawPath(path);

    // The two lines are centred as one block, so the space above the number equals the space below
    // the figure.
    const double top = cell.top() + (cell.height() - textHeight) / 2;
    painter.setPen(kInk);
    painter.setFont(numberFont);
    // With TextDontClip, text wider than its cell spills over instead of being cut.
    painter.drawText(QRectF(cell.left(), top, cell.width(), numberHeight), Qt::AlignCenter | Qt::TextDontClip,
                     QString::number(n));
    painter.setFont(figureFont);
    painter.setPen(FigureInk(values_[n - 1]));
    painter.drawText(QRectF(cell.left(), top + numberHeight, cell.width(), textHeight - numberHeight),
                     Qt::AlignCenter | Qt::TextDontClip, FigureText(n));
  }
}

void NumberBoard::PaintChoiceCell(QPainter& painter, const QRectF& cell, int number, const QFont& font) const {
  // Chosen cells are filled dark blue with white numbers and a thicker border; the others stay
  // nearly white.
  const bool chosen = marked_[number - 1];
  const QColor fill = chosen ? QColor(20, 90, 170) : QColor(248, 251, 255);
  QLinearGradient shade(cell.topLeft(), cell.bottomLeft());
  shade.setColorAt(0, fill.lighter(chosen ? 125 : 100));
  shade.setColorAt(1, fill.darker(chosen ? 110 : 104));
  QPainterPath path;
  path.addRoundedRect(cell, 6, 6);
  painter.fillPath(path, shade);
  painter.setPen(chosen ? QPen(QColor(5, 30, 80), 2) : QPen(QColor(0, 40, 80, 90), 1));
  painter.drawPath(path);
  painter.setFont(font);
  painter.setPen(chosen ? QColor(255, 255, 255) : QColor(10, 30, 70));
  painter.drawText(cell, Qt::AlignCenter, QString::number(number));
}

void NumberBoard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Clicks in a gap map to 0 and emit nothing.
  if (const int n = NumberAt(event->position().toPoint())) emit numberClicked(n);
}

bool NumberBoard::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // The tip is shown only over a cell outside choice mode, bound to that cell's rectangle so it
    // hides when the pointer leaves it; anywhere else an open tip is hidden. Returning true keeps
    // QWidget from handling the tooltip event itself.
    if (const int n = NumberAt(help->pos()); n != 0 && !choosing_) {
      QToolTip::showText(help->globalPos(),
                         QStringLiteral("%1: %2 %3").arg(QString::number(n), figureName_, FigureText(n)), this,
                         CellRect(n));
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace sortilux
