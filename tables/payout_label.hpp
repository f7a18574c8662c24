// The text of the "Vincite" page.
#pragma once

#include <QLabel>
#include <QRectF>
#include <QString>

#include <vector>

namespace sortilux::tables {

// The payout text, laid out as a table. The caption stays exactly as built, line
// breaks and blanks included; what is drawn is read from it: the first line's words
// are the column headings, each following line's figures go under the headings in
// order (the count under the first, the payouts under the kinds of win), decimal
// commas lined up in each column, and the last line closes the table.
class PayoutLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // One piece of text as drawn, in the label's coordinates.
  struct Cell {
    QString text;
    QRectF rect;
    int line = 0;    // line of the caption
    int column = 0;  // heading it sits under; -1 for the closing line
  };
  // Everything the label draws, where it draws it.
  std::vector<Cell> Cells() const;

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace sortilux::tables
