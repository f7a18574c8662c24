/*
 * Draws each tab as a stored picture instead of its text. SetPicture keeps the picture and a
 * tinted copy per tab index, and tabSizeHint sizes the tab to the picture. paintEvent draws the
 * current tab's picture at full height, and each other tab's tinted copy 3 pixels lower with its
 * bottom cut. Tabs without a picture keep Qt's size and are not drawn.
 */
#include "tables/picture_tab_bar.hpp"

#include <QColor>
#include <QPainter>

namespace sortilux::tables {

PictureTabBar::PictureTabBar(QWidget* parent) : QTabBar(parent) {
  setDrawBase(false);
  setExpanding(false);
  setUsesScrollButtons(false);
}

void PictureTabBar::SetPicture(int index, const QPixmap& picture) {
  // Grows the vector so any index fits; the entries in between stay null pixmaps, which
  // tabSizeHint and paintEvent skip.
  if (static_cast<int>(pictures_.size()) <= index) pictures_.resize(index + 1);
  pictures_[index] = picture;
  QPixmap dim = picture;
  QPainter p(&dim);
  // SourceAtop tints only where the picture is opaque, so its transparent parts stay transparent.
  p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  p.fillRect(dim.rect(), QColor(70, 45, 10, 55));
  p.end();
  if (static_cast<int>(dimmed_.size()) <= index) dimmed_.resize(index + 1);
  dimmed_[index] = dim;
  updateGeometry();
  update();
}

QSize PictureTabBar::tabSizeHint(int index) const {
  if (index < static_cast<int>(pictures_.size()) && !pictures_[index].isNull()) {
    // The 2 extra pixels give the 1-pixel inset on each side that paintEvent leaves.
    return pictures_[index].deviceIndependentSize().toSize() + QSize(2, 0);
  }
  return QTabBar::tabSizeHint(index);
}

void PictureTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int i = 0; i < count(); ++i) {
    if (i >= static_cast<int>(pictures_.size()) || pictures_[i].isNull()) continue;
    const QRect r = tabRect(i);
    const bool current = i == currentIndex();
    const int drop = current ? 0 : 3;
    const QPixmap& pic = current ? pictures_[i] : dimmed_[i];
    // The source height is in device pixels, so the 3-pixel drop is scaled by the pixel ratio; the
    // picture is cut at the bottom, not squashed.
    p.drawPixmap(QRect(r.x() + 1, r.y() + drop, r.width() - 2, r.height() - drop), pic,
                 QRect(0, 0, pic.width(), pic.height() - drop * pic.devicePixelRatio()));
  }
}

}  // namespace sortilux::tables
