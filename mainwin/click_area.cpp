/*
 * Paints an optional picture stretched over the whole widget and turns a left-button press
 * followed by a left-button release inside its rectangle into clicked(). pressed_ carries the
 * press over to the release, and every other button goes on to QWidget's default handling.
 */
#include "mainwin/click_area.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace sortilux {

ClickArea::ClickArea(QWidget* parent) : QWidget(parent) {
  // With no system background, an area without a picture paints nothing and shows what lies
  // beneath it.
  setAttribute(Qt::WA_NoSystemBackground);
  setCursor(Qt::PointingHandCursor);
}

void ClickArea::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void ClickArea::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(rect(), picture_);
}

void ClickArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void ClickArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    event->accept();
    // A release outside the area still clears the press but emits nothing, so dragging off the
    // area cancels the click.
    if (rect().contains(event->position().toPoint())) emit clicked();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace sortilux
