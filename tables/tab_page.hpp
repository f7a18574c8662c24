// One page of the "Prontuari" tab control.
#pragma once

#include <QRect>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;

namespace sortilux::tables {

// A textured picture over the whole page, a large frame around its content, and
// controls placed from the top-left corner of the tab control (its row of tabs
// included), as the window's layout is drawn.
class TabPage : public QWidget {
 public:
  // index: the page's place among the tabs, which names its picture and its frame.
  // frameTwips: the frame's place, in 1/1440 inch.
  TabPage(QWidget* tabControl, int index, QRect frameTwips);

  // Makes w a control of the page, at twips (1/1440 inch) from the tab control's
  // top-left corner.
  template <class W>
  W* Place(W* w, QRect twips) {
    PlaceWidget(w, twips);
    return w;
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Relayout(); }
  void showEvent(QShowEvent*) override { Relayout(); }

 private:
  void PlaceWidget(QWidget* w, QRect twips);
  void Relayout();

  QWidget* tabControl_;
  QLabel* background_ = nullptr;
  std::vector<std::pair<QWidget*, QRect>> placed_;  // controls and their places in pixels
};

}  // namespace sortilux::tables
