// The table's header with its own sort arrow: a small triangle centred above the
// sorted column's name that points down when the rows run from the largest figure to
// the smallest and up when they run from the smallest, whatever the style. Qt hands
// the styles a sort indicator whose meaning they read differently (under Fusion a
// column sorted largest first shows an arrow pointing up), so the header asks the
// style for no arrow and draws this one itself, in a top padding of 10 pixels that
// the sections must leave for it.
#pragma once

#include <QHeaderView>

class QAbstractItemModel;
class QTableView;

namespace sortilux {

class SortArrowHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit SortArrowHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// A quiet table (water::QuietTable) under this header: a click on a heading sorts the
// rows, sorted at first by column in order.
QTableView* SortedTable(QWidget* parent, const char* name, QAbstractItemModel* model, int column, Qt::SortOrder order);

}  // namespace sortilux
