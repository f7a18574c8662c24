// The text of the "Vincite" page.
#pragma once

#include <QLabel>

namespace sortilux::tables {

// The payout text: a block of columns laid out with blanks, drawn in a fixed-pitch
// font and fitted to the label. The caption itself stays exactly as built, line
// breaks included.
class PayoutLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace sortilux::tables
