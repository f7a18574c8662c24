// Drawing pieces shared by the pictures of the main window.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace sortilux::pictures {

QColor Mix(const QColor& a, const QColor& b, double t);
QImage Water(int w, int h, double scale, double phase, QColor deep, QColor bright);
void SoftShadowRoundRect(QPainter& p, QRectF r, double radius, int spread, int alpha);
void Bevel(QPainter& p, QRect r, QColor light, QColor dark, int width);

// The wheel board: names, number bars, arrow buttons (465 x 521).
QImage WheelBoard();

}  // namespace sortilux::pictures
