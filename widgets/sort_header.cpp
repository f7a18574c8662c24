/*
 * Supplies a header that draws its own sort arrow, and a factory that builds a sortable table with
 * it. The style is told to draw no indicator; paintSection then paints each section as usual and
 * adds a filled triangle on the sorted column only, inside the section's top padding.
 */
#include "widgets/sort_header.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>
#include <QTableView>

#include "widgets/water_look.hpp"

namespace sortilux {

namespace {

constexpr int kArrowWidth = 10;
constexpr int kArrowHeight = 5;
constexpr int kArrowTop = 3;  // below the section's top edge, in its top padding

}  // namespace

SortArrowHeader::SortArrowHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

QTableView* SortedTable(QWidget* parent, const char* name, QAbstractItemModel* model, int column, Qt::SortOrder order) {
  auto* header = new SortArrowHeader(Qt::Horizontal);
  header->setSectionsClickable(true);
  QTableView* view = water::QuietTable(parent, name, model, header);
  view->setSortingEnabled(true);
  view->sortByColumn(column, order);
  return view;
}

void SortArrowHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
  QHeaderView::initStyleOptionForIndex(option, logicalIndex);
  // Clearing the indicator stops the style from drawing its own arrow, whichever way it reads the
  // order.
  option->sortIndicator = QStyleOptionHeader::None;
}

void SortArrowHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  QHeaderView::paintSection(painter, rect, logicalIndex);
  if (!isSortIndicatorShown() || sortIndicatorSection() != logicalIndex || !rect.isValid()) return;
  // Down: the rows go from the largest to the smallest; up: from the smallest.
  const bool down = sortIndicatorOrder() == Qt::DescendingOrder;
  // Example: for a section from x 0 to 99, center().x() is 49, so the 10 pixel arrow spans 44.5 to
  // 54.5.
  const double left = rect.center().x() + 0.5 - kArrowWidth / 2.0;
  const double right = left + kArrowWidth;
  const double top = rect.top() + kArrowTop;
  const double bottom = top + kArrowHeight;
  QPainterPath arrow;
  if (down) {
    arrow.moveTo(left, top);
    arrow.lineTo(right, top);
    arrow.lineTo((left + right) / 2, bottom);
  } else {
    arrow.moveTo(left, bottom);
    arrow.lineTo(right, bottom);
    arrow.lineTo((left + right) / 2, top);
  }
  arrow.closeSubpath();
  // Saving and restoring keeps the wider clip and the antialiasing from carrying over to the next
  // section.
  painter->save();
  // The style sheet's drawing leaves the painter clipped to the section's text.
  painter->setClipRect(rect);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillPath(arrow, water::kInk);
  painter->restore();
}

}  // namespace sortilux
