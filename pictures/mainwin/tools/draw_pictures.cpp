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

#include "picture_kit.hpp"

using namespace sortilux::pictures;

namespace {

// Font family for the script text. main replaces it with the family read from the font file in the
// output folder when that file loads.
QString gScript = "Dancing Script";

// The 474 x 626 background: water, a fading band at the top, then the menu button.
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
  // The shadow goes down first so the button covers it; a radius of 30 on a 60-pixel square makes
  // it round like the ellipse.
  SoftShadowRoundRect(p, button, 30, 6, 110);
  // The highlight centre sits 8 left and 12 above the button centre (48, 40), at (40, 28).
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
  // The gradient spans exactly the shine's 27-pixel height, so it is fully transparent at the
  // shine's lower edge.
  QLinearGradient shineGrad(0, button.top() + 4, 0, button.top() + 4 + button.height() * 0.45);
  shineGrad.setColorAt(0, QColor(255, 255, 255, 120));
  shineGrad.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillPath(shine, shineGrad);
  for (int i = 0; i < 3; ++i) {
    // Bars at y 28, 38 and 48, x 33 to 63, centred on the button; a corner radius of half their
    // height rounds their ends.
    const QRectF bar(button.left() + 15, button.top() + 18 + i * 10, 30, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 30, 80, 90));
    // A dark copy 1.5 pixels lower, drawn first, gives each white bar a shadow.
    p.drawRoundedRect(bar.translated(0, 1.5), 2.75, 2.75);
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(bar, 2.75, 2.75);
  }
  return img;
}

QImage DonationPanel() {
  QImage img = Water(481, 625, 300.0, 41.0, QColor(4, 26, 70), QColor(18, 84, 160));
  QPainter p(&img);
  // A translucent dark veil over the whole water darkens it evenly.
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
  // A transparent ARGB image: only the card and its shadow are painted.
  QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // The card spans x 6 to 339 and y 14 to 602.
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
  // The inner line lies 7 pixels inside the border; its radius is 5 smaller to follow the curve.
  p.drawRoundedRect(card.adjusted(7, 7, -7, -7), 13, 13);

  // Title.
  QFont title(gScript);
  title.setPixelSize(46);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(120, 80, 0, 90));
  // A faint copy offset by 2 pixels is drawn before the gradient title, which covers it.
  p.drawText(QRectF(card.left() + 2, 28 + 2, card.width(), 64), Qt::AlignHCenter | Qt::AlignVCenter, "Sortilux");
  QLinearGradient tg(0, 30, 0, 90);
  tg.setColorAt(0, QColor(255, 196, 0));
  tg.setColorAt(1, QColor(214, 110, 0));
  // The pen's gradient brush fills the glyphs from y 30 to 90, across the title box from 28 to 92.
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
  // The text wraps inside a 260-pixel-high box; each blank line in the string separates two
  // paragraphs.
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

// Round-ended button. r leaves 4 pixels at the sides, 3 at the top and 7 at the bottom for the
// shadow; for 152 x 71, r is 144 x 61 with radius 30.5.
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
  // The gloss covers the upper half of r, inset 8 at the sides.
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
  // With a caption, both edges move up by 8, which lifts the main text and leaves room for the
  // caption below.
  QRectF textRect = r.adjusted(0, small.isEmpty() ? 0 : -8, 0, small.isEmpty() ? 0 : -8);
  p.setPen(QColor(255, 255, 255, 140));
  // A pale copy one pixel lower, drawn first, gives the text an engraved edge.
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

// Writes folder/name as PNG. It prints the path on success or an error on failure, and returns the
// result for main to combine.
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

// Exits with 2 when no folder is given.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // A negative id means the font did not load; gScript then keeps its default family.
  const int id = QFontDatabase::addApplicationFont(folder + "/DancingScript-Bold.otf");
  if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
    gScript = QFontDatabase::applicationFontFamilies(id).first();
  }
  bool ok = true;
  // &= does not short-circuit, so every picture is saved even after a failure; any failure makes
  // the exit code 1.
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
