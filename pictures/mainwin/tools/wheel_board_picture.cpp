// The wheel board of the main window, drawn in layers: paper, header, wheel rows,
// the arrow buttons, the footer band and the board's edge.
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>

#include "picture_kit.hpp"

namespace sortilux::pictures {

namespace {

constexpr int kBoardWidth = 465, kBoardHeight = 521;
constexpr int kVisibleWidth = 460;  // the frame around the board is 460 pixels wide

enum class Arrow { TopBarUp, DoubleUp, Up, Down, DoubleDown, DownBottomBar };

void DrawArrowGlyph(QPainter& p, QRectF r, Arrow a) {
  const double cx = r.center().x();
  const double w = 13;    // arrow head width
  const double hh = 6.5;  // arrow head height
  auto head = [&](double tipY, bool up) {
    QPainterPath path;
    if (up) {
      path.moveTo(cx, tipY);
      path.lineTo(cx + w / 2, tipY + hh);
      path.lineTo(cx - w / 2, tipY + hh);
    } else {
      path.moveTo(cx, tipY);
      path.lineTo(cx + w / 2, tipY - hh);
      path.lineTo(cx - w / 2, tipY - hh);
    }
    path.closeSubpath();
    p.drawPath(path);
  };
  auto bar = [&](double y) { p.drawRect(QRectF(cx - w / 2, y, w, 2.6)); };
  const double cy = r.center().y();
  switch (a) {
    case Arrow::TopBarUp:
      bar(cy - 7.5);
      head(cy - 3, true);
      p.drawRect(QRectF(cx - 1.6, cy + 3, 3.2, 5));
      break;
    case Arrow::DoubleUp:
      head(cy - 7.5, true);
      head(cy - 0.5, true);
      break;
    case Arrow::Up:
      head(cy - 4, true);
      p.drawRect(QRectF(cx - 1.6, cy + 2, 3.2, 3));
      break;
    case Arrow::Down:
      head(cy + 4, false);
      p.drawRect(QRectF(cx - 1.6, cy - 5, 3.2, 3));
      break;
    case Arrow::DoubleDown:
      head(cy + 7.5, false);
      head(cy + 0.5, false);
      break;
    case Arrow::DownBottomBar:
      p.drawRect(QRectF(cx - 1.6, cy - 8, 3.2, 5));
      head(cy + 3, false);
      bar(cy + 5);
      break;
  }
}

void DrawPaper(QPainter& p) {
  // Warm paper, a touch darker at the bottom.
  QLinearGradient paper(0, 0, 0, kBoardHeight);
  paper.setColorAt(0, QColor(255, 251, 238));
  paper.setColorAt(1, QColor(242, 232, 204));
  p.fillRect(QRect(0, 0, kBoardWidth, kBoardHeight), paper);
  // Faint diagonal weave, like a printed lottery slip.
  p.setPen(QPen(QColor(200, 180, 130, 28), 1));
  for (int k = -kBoardHeight; k < kBoardWidth; k += 9) p.drawLine(k, 0, k + kBoardHeight, kBoardHeight);
}

void DrawHeader(QPainter& p) {
  // Header: date on the left, heading over the numbers.
  QLinearGradient head(0, 0, 0, 44);
  head.setColorAt(0, QColor(255, 255, 250));
  head.setColorAt(1, QColor(236, 244, 226));
  p.fillRect(QRect(2, 2, kVisibleWidth - 4, 41), head);
  p.setPen(QPen(QColor(0, 110, 0), 1.2));
  p.drawLine(QPointF(8, 43.5), QPointF(kVisibleWidth - 8, 43.5));
  QFont heading("DejaVu Sans");
  heading.setPixelSize(11);
  heading.setBold(true);
  heading.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  p.setFont(heading);
  p.setPen(QColor(150, 20, 20));
  p.drawText(QRect(230, 8, 172, 30), Qt::AlignRight | Qt::AlignVCenter, "NUMERI ESTRATTI");
  // A four-leaf clover at the right of the header, for luck.
  {
    const QPointF c(430, 22);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
      p.save();
      p.translate(c);
      p.rotate(45 + 90 * i);
      QPainterPath leaf;
      leaf.moveTo(0, 0);
      leaf.cubicTo(-9, -4, -9, -15, -3, -15);
      leaf.cubicTo(-1, -15, 0, -13, 0, -12);
      leaf.cubicTo(0, -13, 1, -15, 3, -15);
      leaf.cubicTo(9, -15, 9, -4, 0, 0);
      QLinearGradient lg(0, 0, 0, -15);
      lg.setColorAt(0, QColor(20, 120, 30));
      lg.setColorAt(1, QColor(90, 190, 80));
      p.fillPath(leaf, lg);
      p.restore();
    }
    p.setPen(QPen(QColor(20, 100, 30), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(6, 14));
  }
}

void DrawWheelRows(QPainter& p) {
  // Wheel rows: the name in red, then a green bar behind the five numbers.
  const char* names[11] = {"BARI",    "CAGLIARI", "FIRENZE", "GENOVA",  "MILANO",   "NAPOLI",
                           "PALERMO", "ROMA",     "TORINO",  "VENEZIA", "NAZIONALE"};
  QFont nameFont("DejaVu Sans");
  nameFont.setPixelSize(14);
  nameFont.setBold(true);
  for (int e = 0; e < 11; ++e) {
    const int y = 48 + 40 * e;  // top of the number label
    const QRectF row(6, y - 5, kVisibleWidth - 60, 37);
    // Alternate a very light band behind every other row for easy reading.
    if (e % 2 == 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 90));
      p.drawRoundedRect(row, 6, 6);
    }
    // Name with a light engraved shadow.
    p.setFont(nameFont);
    const QRect nameRect(12, y - 4, 104, 35);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(nameRect.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, names[e]);
    p.setPen(QColor(200, 0, 0));
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, names[e]);

    // The bar.
    const QRectF bar(114, y - 3, 290, 33);
    SoftShadowRoundRect(p, bar, 9, 3, 70);
    QLinearGradient g(0, bar.top(), 0, bar.bottom());
    g.setColorAt(0, QColor(196, 242, 170));
    g.setColorAt(0.48, QColor(140, 214, 110));
    g.setColorAt(0.52, QColor(124, 204, 94));
    g.setColorAt(1, QColor(98, 178, 72));
    p.setBrush(g);
    p.setPen(QPen(QColor(46, 120, 36), 1.2));
    p.drawRoundedRect(bar, 9, 9);
    // Gloss on the upper half.
    QPainterPath gloss;
    gloss.addRoundedRect(bar.adjusted(3, 2, -3, -bar.height() / 2 - 1), 7, 7);
    QLinearGradient gg(0, bar.top(), 0, bar.center().y());
    gg.setColorAt(0, QColor(255, 255, 255, 110));
    gg.setColorAt(1, QColor(255, 255, 255, 10));
    p.fillPath(gloss, gg);
  }
}

void DrawJumpButtons(QPainter& p) {
  // The column of six arrow buttons on the right edge.
  const QRect buttons[6] = {{432, 152, 25, 33}, {432, 184, 25, 33}, {432, 216, 25, 25},
                            {432, 240, 25, 33}, {432, 272, 25, 33}, {432, 304, 25, 33}};
  const Arrow arrows[6] = {Arrow::TopBarUp, Arrow::DoubleUp,   Arrow::Up,
                           Arrow::Down,     Arrow::DoubleDown, Arrow::DownBottomBar};
  // Rail behind the buttons.
  {
    const QRectF rail(428, 146, 31, 197);
    SoftShadowRoundRect(p, rail, 6, 4, 80);
    QLinearGradient rg(rail.left(), 0, rail.right(), 0);
    rg.setColorAt(0, QColor(60, 70, 90));
    rg.setColorAt(1, QColor(30, 36, 50));
    p.setBrush(rg);
    p.setPen(QPen(QColor(20, 24, 34), 1));
    p.drawRoundedRect(rail, 6, 6);
  }
  for (int k = 0; k < 6; ++k) {
    QRect r = buttons[k];
    // Neighbouring click areas share one pixel row; keep a hairline between buttons.
    QRect face = r.adjusted(0, k == 0 ? 0 : 1, 0, -1);
    if (k == 2) face = r.adjusted(0, 1, 0, -1);
    QLinearGradient bg(0, face.top(), 0, face.bottom());
    bg.setColorAt(0, QColor(86, 156, 235));
    bg.setColorAt(0.5, QColor(34, 104, 200));
    bg.setColorAt(1, QColor(18, 70, 150));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(face, bg);
    Bevel(p, face, QColor(170, 210, 255), QColor(8, 36, 90), 1);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 20, 60, 120));
    p.save();
    p.translate(0.8, 0.8);
    DrawArrowGlyph(p, face, arrows[k]);
    p.restore();
    p.setBrush(Qt::white);
    DrawArrowGlyph(p, face, arrows[k]);
  }
}

void DrawFooter(QPainter& p) {
  // Footer band behind the number box and the scroll bar.
  {
    QLinearGradient fg(0, 480, 0, kBoardHeight);
    fg.setColorAt(0, QColor(226, 214, 178));
    fg.setColorAt(1, QColor(206, 192, 150));
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(2, 480, kVisibleWidth - 4, kBoardHeight - 482), fg);
    p.setPen(QPen(QColor(160, 140, 90), 1));
    p.drawLine(QPointF(4, 480.5), QPointF(kVisibleWidth - 4, 480.5));
    // Small marker between the box and the bar.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 90, 40));
    QPainterPath tri;
    tri.moveTo(86, 494);
    tri.lineTo(98, 500.5);
    tri.lineTo(86, 507);
    tri.closeSubpath();
    p.drawPath(tri);
  }
}

void DrawEdge(QPainter& p) {
  // 3-D edge of the board (drawn on the visible part only).
  Bevel(p, QRect(0, 0, kVisibleWidth, kBoardHeight), QColor(255, 255, 255), QColor(120, 104, 70), 2);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(QRect(kVisibleWidth, 0, kBoardWidth - kVisibleWidth, kBoardHeight), QColor(120, 104, 70));
}

}  // namespace

QImage WheelBoard() {
  QImage img(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawPaper(p);
  DrawHeader(p);
  DrawWheelRows(p);
  DrawJumpButtons(p);
  DrawFooter(p);
  DrawEdge(p);
  return img;
}

}  // namespace sortilux::pictures
