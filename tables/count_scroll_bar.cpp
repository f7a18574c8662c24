#include "tables/count_scroll_bar.hpp"

#include <QWheelEvent>

namespace sortilux::tables {

CountScrollBar::CountScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
  // The arrows, the groove and the keys step "up" towards the minimum of a vertical bar:
  // each step is taken the other way before the value changes.
  connect(this, &QAbstractSlider::actionTriggered, this, &CountScrollBar::Reverse);
}

void CountScrollBar::Reverse(int action) {
  switch (action) {
    case SliderSingleStepAdd:
      setSliderPosition(value() - singleStep());
      break;
    case SliderSingleStepSub:
      setSliderPosition(value() + singleStep());
      break;
    case SliderPageStepAdd:
      setSliderPosition(value() - pageStep());
      break;
    case SliderPageStepSub:
      setSliderPosition(value() + pageStep());
      break;
    default:
      break;
  }
}

void CountScrollBar::wheelEvent(QWheelEvent* event) {
  // The wheel turned away from the player scrolls a bar up; here it raises the count.
  QWheelEvent reversed(event->position(), event->globalPosition(), -event->pixelDelta(), -event->angleDelta(),
                       event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source(),
                       event->pointingDevice());
  QScrollBar::wheelEvent(&reversed);
  event->setAccepted(reversed.isAccepted());
}

}  // namespace sortilux::tables
