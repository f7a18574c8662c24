// Draws the pictures of the main window into PNG files:
//   background.png       474 x 626  blue water with the three-bar menu symbol
//   wheel_board.png      465 x 521  the wheel board: names, number bars, arrow buttons
//   donation_panel.png   481 x 625  backdrop of the donation panel
//   donation_appeal.png  345 x 610  the appeal card of the donation panel
//   donation_button.png  152 x 71   the "DONA" button
//   exit_button.png      160 x 71   the panel's exit button
//
// The PNGs are committed; run this tool only to redraw them:
//   cmake --build build --target sortilux_draw_mainwin_pictures
//   QT_QPA_PLATFORM=offscreen build/bin/sortilux_draw_mainwin_pictures pictures/mainwin
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QString gScript = "Dancing Script";

QColor Mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Light caustics over a deep-to-bright blue, the look of sunlit water seen from above.
QImage Water(int w, int h, double scale, double phase, QColor deep, QColor bright) {
  QImage img(w, h, QImage::Format_RGB32);
  const double tau = 6.28318530718;
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const double px = x / scale * tau - 250.0;
      const double py = y / scale * tau - 250.0;
      double ix = px, iy = py;
      double c = 1.0;
      const double inten = 0.005;
      const int iterations = 5;
      for (int n = 0; n < iterations; ++n) {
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
      c = 1.17 - std::pow(c, 1.4);
      const double light = std::clamp(std::pow(std::abs(c), 8.0), 0.0, 1.0);
      // Deeper towards the bottom, a little lighter near the top.
      const double depth = static_cast<double>(y) / h;
      QColor base = Mix(bright, deep, 0.25 + 0.75 * depth);
      QColor col = Mix(base, QColor(235, 250, 255), light * 0.85);
      line[x] = col.rgb();
    }
  }
  return img;
}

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

QImage Background() {
  QImage img = Water(474, 626, 260.0, 23.0, QColor(6, 42, 104), QColor(34, 128, 204));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  // A soft darker band at the top so the yellow title stands out.
  QLinearGradient top(0, 0, 0, 96);
  top.setColorAt(0, QColor(0, 20, 60, 120));
  top.setColorAt(1, QColor(0, 20, 60, 0));
  p.fillRect(0, 0, 474, 96, top);

  // Menu symbol: a round glass button with three bars, inside the 97 x 81 click area.
  const QRectF button(18, 10, 60, 60);
  SoftShadowRoundRect(p, button, 30, 6, 110);
  QRadialGradient glass(button.center() - QPointF(8, 12), 48);
  glass.setColorAt(0, QColor(120, 200, 255));
  glass.setColorAt(0.6, QColor(22, 110, 200));
  glass.setColorAt(1, QColor(8, 60, 140));
  p.setBrush(glass);
  p.setPen(QPen(QColor(220, 240, 255, 220), 2));
  p.drawEllipse(button);
  // Shine on the upper half.
  QPainterPath shine;
  shine.addEllipse(QRectF(button.left() + 8, button.top() + 4, button.width() - 16, button.height() * 0.45));
  QLinearGradient shineGrad(0, button.top() + 4, 0, button.top() + 4 + button.height() * 0.45);
  shineGrad.setColorAt(0, QColor(255, 255, 255, 120));
  shineGrad.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillPath(shine, shineGrad);
  for (int i = 0; i < 3; ++i) {
    const QRectF bar(button.left() + 15, button.top() + 18 + i * 10, 30, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 30, 80, 90));
    p.drawRoundedRect(bar.translated(0, 1.5), 2.75, 2.75);
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(bar, 2.75, 2.75);
  }
  return img;
}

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

QImage WheelBoard() {
  const int W = 465, H = 521;
  const int visibleW = 460;  // the frame around the board is 460 pixels wide
  QImage img(W, H, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // Warm paper, a touch darker at the bottom.
  QLinearGradient paper(0, 0, 0, H);
  paper.setColorAt(0, QColor(255, 251, 238));
  paper.setColorAt(1, QColor(242, 232, 204));
  p.fillRect(img.rect(), paper);
  // Faint diagonal weave, like a printed lottery slip.
  p.setPen(QPen(QColor(200, 180, 130, 28), 1));
  for (int k = -H; k < W; k += 9) p.drawLine(k, 0, k + H, H);

  // Header: date on the left, heading over the numbers.
  QLinearGradient head(0, 0, 0, 44);
  head.setColorAt(0, QColor(255, 255, 250));
  head.setColorAt(1, QColor(236, 244, 226));
  p.fillRect(QRect(2, 2, visibleW - 4, 41), head);
  p.setPen(QPen(QColor(0, 110, 0), 1.2));
  p.drawLine(QPointF(8, 43.5), QPointF(visibleW - 8, 43.5));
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

  // Wheel rows: the name in red, then a green bar behind the five numbers.
  const char* names[11] = {"BARI",    "CAGLIARI", "FIRENZE", "GENOVA",  "MILANO",   "NAPOLI",
                           "PALERMO", "ROMA",     "TORINO",  "VENEZIA", "NAZIONALE"};
  QFont nameFont("DejaVu Sans");
  nameFont.setPixelSize(14);
  nameFont.setBold(true);
  for (int e = 0; e < 11; ++e) {
    const int y = 48 + 40 * e;  // top of the number label
    const QRectF row(6, y - 5, visibleW - 60, 37);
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

  // Footer band behind the number box and the scroll bar.
  {
    QLinearGradient fg(0, 480, 0, H);
    fg.setColorAt(0, QColor(226, 214, 178));
    fg.setColorAt(1, QColor(206, 192, 150));
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(2, 480, visibleW - 4, H - 482), fg);
    p.setPen(QPen(QColor(160, 140, 90), 1));
    p.drawLine(QPointF(4, 480.5), QPointF(visibleW - 4, 480.5));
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

  // 3-D edge of the board (drawn on the visible part only).
  Bevel(p, QRect(0, 0, visibleW, H), QColor(255, 255, 255), QColor(120, 104, 70), 2);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(QRect(visibleW, 0, W - visibleW, H), QColor(120, 104, 70));
  return img;
}

QImage DonationPanel() {
  QImage img = Water(481, 625, 300.0, 41.0, QColor(4, 26, 70), QColor(18, 84, 160));
  QPainter p(&img);
  p.fillRect(img.rect(), QColor(0, 10, 30, 90));
  return img;
}

void DrawHeart(QPainter& p, QPointF c, double s, QColor col) {
  QPainterPath h;
  h.moveTo(c.x(), c.y() + s * 0.9);
  h.cubicTo(c.x() - s * 1.3, c.y() + s * 0.1, c.x() - s * 0.9, c.y() - s * 0.9, c.x(), c.y() - s * 0.35);
  h.cubicTo(c.x() + s * 0.9, c.y() - s * 0.9, c.x() + s * 1.3, c.y() + s * 0.1, c.x(), c.y() + s * 0.9);
  QRadialGradient g(c - QPointF(s * 0.3, s * 0.3), s * 1.4);
  g.setColorAt(0, col.lighter(150));
  g.setColorAt(1, col);
  p.fillPath(h, g);
}

QImage DonationAppeal() {
  const int W = 345, H = 610;
  QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  const QRectF card(6, 14, W - 12, H - 22);
  SoftShadowRoundRect(p, card, 18, 8, 160);
  QLinearGradient g(0, card.top(), 0, card.bottom());
  g.setColorAt(0, QColor(255, 252, 240));
  g.setColorAt(1, QColor(246, 234, 200));
  p.setBrush(g);
  p.setPen(QPen(QColor(214, 170, 60), 3));
  p.drawRoundedRect(card, 18, 18);
  p.setPen(QPen(QColor(214, 170, 60, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(card.adjusted(7, 7, -7, -7), 13, 13);

  // Title.
  QFont title(gScript);
  title.setPixelSize(46);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(120, 80, 0, 90));
  p.drawText(QRectF(card.left() + 2, 28 + 2, card.width(), 64), Qt::AlignHCenter | Qt::AlignVCenter, "Sortilux");
  QLinearGradient tg(0, 30, 0, 90);
  tg.setColorAt(0, QColor(255, 196, 0));
  tg.setColorAt(1, QColor(214, 110, 0));
  p.setPen(QPen(QBrush(tg), 1));
  p.drawText(QRectF(card.left(), 28, card.width(), 64), Qt::AlignHCenter | Qt::AlignVCenter, "Sortilux");
  QFont sub("DejaVu Sans");
  sub.setPixelSize(13);
  sub.setBold(true);
  sub.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(sub);
  p.setPen(QColor(40, 90, 160));
  p.drawText(QRectF(card.left(), 90, card.width(), 20), Qt::AlignHCenter, "MINI 2020");

  DrawHeart(p, QPointF(W / 2.0, 142), 20, QColor(210, 30, 50));

  QFont big("DejaVu Serif");
  big.setPixelSize(20);
  big.setBold(true);
  big.setItalic(true);
  p.setFont(big);
  p.setPen(QColor(150, 20, 20));
  p.drawText(QRectF(card.left() + 16, 170, card.width() - 32, 30), Qt::AlignHCenter, "Ti piace Sortilux?");

  QFont body("DejaVu Serif");
  body.setPixelSize(14);
  p.setFont(body);
  p.setPen(QColor(50, 40, 30));
  QTextOption opt(Qt::AlignHCenter);
  opt.setWrapMode(QTextOption::WordWrap);
  const QString text = QString::fromUtf8(
      "Sortilux è gratuito e cresce grazie a chi lo usa ogni settimana.\n\n"
      "Se vuoi sostenerne lo sviluppo, fai una piccola donazione con il servizio "
      "di pagamento online: basta un clic sul pulsante DONA qui sotto.\n\n"
      "Puoi aiutarci anche visitando i siti dei nostri sponsor.\n\n"
      "Anche un piccolo gesto fa la differenza!");
  p.drawText(QRectF(card.left() + 22, 208, card.width() - 44, 260), text, opt);

  QFont thanks(gScript);
  thanks.setPixelSize(30);
  thanks.setBold(true);
  p.setFont(thanks);
  p.setPen(QColor(30, 120, 40));
  p.drawText(QRectF(card.left(), 450, card.width(), 44), Qt::AlignHCenter | Qt::AlignVCenter,
             QString::fromUtf8("Grazie e buona fortuna!"));
  return img;
}

QImage PillButton(int W, int H, QColor top, QColor bottom, QColor border, const QString& text, QColor textColor,
                  const QString& small) {
  QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF r(4, 3, W - 8, H - 10);
  SoftShadowRoundRect(p, r, r.height() / 2, 4, 140);
  QLinearGradient g(0, r.top(), 0, r.bottom());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setBrush(g);
  p.setPen(QPen(border, 2));
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  QPainterPath gloss;
  gloss.addRoundedRect(r.adjusted(8, 3, -8, -r.height() / 2 - 2), r.height() / 4, r.height() / 4);
  QLinearGradient gg(0, r.top(), 0, r.center().y());
  gg.setColorAt(0, QColor(255, 255, 255, 150));
  gg.setColorAt(1, QColor(255, 255, 255, 20));
  p.fillPath(gloss, gg);

  QFont f("DejaVu Sans");
  f.setPixelSize(24);
  f.setBold(true);
  f.setItalic(true);
  p.setFont(f);
  QRectF textRect = r.adjusted(0, small.isEmpty() ? 0 : -8, 0, small.isEmpty() ? 0 : -8);
  p.setPen(QColor(255, 255, 255, 140));
  p.drawText(textRect.translated(0, 1), Qt::AlignCenter, text);
  p.setPen(textColor);
  p.drawText(textRect, Qt::AlignCenter, text);
  if (!small.isEmpty()) {
    QFont s("DejaVu Sans");
    s.setPixelSize(10);
    s.setBold(true);
    p.setFont(s);
    p.setPen(textColor);
    p.drawText(QRectF(r.left(), r.center().y() + 7, r.width(), 14), Qt::AlignHCenter | Qt::AlignVCenter, small);
  }
  return img;
}

bool Save(const QImage& img, const QString& folder, const QString& name) {
  const QString path = folder + "/" + name;
  if (!img.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const int id = QFontDatabase::addApplicationFont(folder + "/DancingScript-Bold.otf");
  if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
    gScript = QFontDatabase::applicationFontFamilies(id).first();
  }
  bool ok = true;
  ok &= Save(Background(), folder, "background.png");
  ok &= Save(WheelBoard(), folder, "wheel_board.png");
  ok &= Save(DonationPanel(), folder, "donation_panel.png");
  ok &= Save(DonationAppeal(), folder, "donation_appeal.png");
  ok &= Save(PillButton(152, 71, QColor(255, 214, 80), QColor(246, 160, 20), QColor(200, 120, 0), "DONA",
                        QColor(20, 50, 120), QString::fromUtf8("pagamento sicuro online")),
             folder, "donation_button.png");
  ok &= Save(PillButton(160, 71, QColor(236, 96, 86), QColor(176, 30, 30), QColor(120, 16, 16), "ESCI",
                        QColor(255, 255, 255), QString::fromUtf8("chiudi questo pannello")),
             folder, "exit_button.png");
  return ok ? 0 : 1;
}
