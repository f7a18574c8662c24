// The up-down arrows of a count ("Nr. puntati", "Nr. Azzeccati"): a small vertical
// scroll bar whose value is the count. A count goes up with the upper arrow, the Up and
// Page Up keys and the wheel turned away from the player, down with the others, as a
// count is expected to; a plain vertical scroll bar goes the other way.
#pragma once

#include <QScrollBar>

namespace sortilux::tables {

class CountScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  explicit CountScrollBar(QWidget* parent = nullptr);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Reverse(int action);
};

}  // namespace sortilux::tables
