/*
 * Free helpers for the picture tool: a colour blend, a procedural water texture, a stacked soft
 * shadow for rounded rectangles and a one-pixel bevel. Water returns a new image; the other two
 * draw on the caller's painter and save and restore it, so the caller's pen, brush and hints are
 * unchanged afterwards. Water calls Mix for every pixel.
 */
#include "picture_kit.hpp"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace sortilux::pictures {

// Blends each channel in floating point; t is clamped to 0..1, so 0 gives a and 1 gives b. Alpha
// is not blended: the result is always opaque.
QColor Mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Light caustics over a deep-to-bright blue, the look of sunlit water seen from above.
QImage Water(int w, int h, double scale, double phase, QColor deep, QColor bright) {
  // Every pixel is written below, so the image needs no fill first.
  QImage img(w, h, QImage::Format_RGB32);
  const double tau = 6.28318530718;
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      // scale is the number of pixels per 2π; the -250 shift moves the sampled area away from the
      // origin.
      const double px = x / scale * tau - 250.0;
      const double py = y / scale * tau - 250.0;
      double ix = px, iy = py;
      double c = 1.0;
      const double inten = 0.005;
      const int iterations = 5;
      for (int n = 0; n < iterations; ++n) {
        // Each pass uses its own time offset: with phase 23, n = 0 gives -57.5 and n = 1 gives
        // -17.25.
        const double t = phase * (1.0 - 3.5 / (n + 1));
        const double nx = px + std::cos(t - ix) + std::sin(t + iy);
        const double ny = py + std::sin(t - iy) + std::cos(t + ix);
        ix = nx;
        iy = ny;
        const double dx = px / (std::sin(ix + t) / inten);
        const double dy = py / (std::cos(iy + t) / inten);
        c += 1.0 / std::sqrt(dx * dx + dy * dy);
      }
      c /= iterations;
      // Raising to the eighth power keeps only values near 1 bright, which narrows the light into
      // thin lines.
      c = 1.17 - std::pow(c, 1.4);
      const double light = std::clamp(std::pow(std::abs(c), 8.0), 0.0, 1.0);
      // Deeper towards the bottom, a little lighter near the top.
      const double depth = static_cast<double>(y) / h;
      // The mix towards deep runs from 0.25 at the top row to almost 1 at the bottom; halfway down
      // it is 0.625.
      QColor base = Mix(bright, deep, 0.25 + 0.75 * depth);
      QColor col = Mix(base, QColor(235, 250, 255), light * 0.85);
      line[x] = col.rgb();
    }
  }
  return img;
}

// Draws spread layers, widest first, each with alpha/spread and shifted 2 pixels down. They
// overlap, so the shadow darkens towards r: with spread 6 and alpha 110, each layer has alpha 18.
void SoftShadowRoundRect(QPainter& p, QRectF r, double radius, int spread, int alpha) {
  p.save();
  p.setPen(Qt::NoPen);
  for (int i = spread; i >= 1; --i) {
    QColor c(0, 0, 0, alpha / spread);
    p.setBrush(c);
    p.drawRoundedRect(r.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
  }
  p.restore();
}

// Draws width nested one-pixel frames, each one pixel further in, light on the top and left and
// dark on the bottom and right. Antialiasing is off so that the lines fall on whole pixels.
void Bevel(QPainter& p, QRect r, QColor light, QColor dark, int width) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i < width; ++i) {
    QRect q = r.adjusted(i, i, -i - 1, -i - 1);
    p.setPen(light);
    p.drawLine(q.topLeft(), q.topRight());
    p.drawLine(q.topLeft(), q.bottomLeft());
    p.setPen(dark);
    p.drawLine(q.bottomLeft(), q.bottomRight());
    p.drawLine(q.topRight(), q.bottomRight());
  }
  p.restore();
}

}  // namespace sortilux::pictures
