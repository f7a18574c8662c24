/*
 * Builds, places and paints the fixed-size about card, and runs it as a modal step. The
 * constructor fixes the card's two texts, the version and the optional contact, along with its
 * look. A show requested by the program centres the card. Painting lays the version, the contact
 * and a closing hint inside a panel drawn over a background image. A left-button release closes
 * the card, which then deletes itself; ShowAboutModal waits in a local event loop that the
 * resulting destroyed signal ends.
 */
#include "about/about_window.hpp"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include "widgets/ui_helpers.hpp"

namespace sortilux {

namespace {

const QColor kGold(0xe8, 0xc3, 0x5a);
const QColor kPaleBlue(0xb8, 0xcf, 0xef);

// The card's face, in the given size and style.
QFont CardFont(double points, bool bold = false, bool italic = false) {
  QFont font = ui::FontWithFallback({QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana"), QStringLiteral("Arial")},
                                    points, bold);
  font.setItalic(italic);
  return font;
}

}  // namespace

AboutWindow::AboutWindow(const Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Dialog),
      version_(QStringLiteral("Versione %1").arg(QString::fromLatin1(ProgramVersion()))),
      contact_(QString::fromStdString(settings.contact)) {
  setObjectName(QStringLiteral("AUTORE"));
  setWindowTitle(QStringLiteral("AUTORE"));
  // Closing deletes the widget, and ShowAboutModal depends on the destroyed signal that follows to
  // leave its event loop.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(289, 272);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);
  setCursor(Qt::PointingHandCursor);
  // What the card shows, for screen readers.
  setAccessibleName(QString::fromLatin1(kProgramName));
  setAccessibleDescription(contact_.isEmpty() ? version_ : version_ + QLatin1Char('\n') + contact_);
}

void AboutWindow::CentreOnScreen() {
  // A card that is not yet on a screen falls back to the primary screen; with no screen at all it
  // keeps its position.
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  // The frame geometry includes the window decorations, so the whole window is centred and not
  // just its client area.
  QRect r = frameGeometry();
  r.moveCenter(s->availableGeometry().center());
  move(r.topLeft());
}

void AboutWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore, so only shows that the
  // program requests move the card.
  if (!event->spontaneous()) CentreOnScreen();
}

void AboutWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.drawPixmap(rect(), QPixmap(QStringLiteral(":/about/card.png")));

  // The framed panel in the lower half of the card holds the version and the contact.
  const QRect panel(28, 156, width() - 56, height() - 186);
  // With the fixed 289 by 272 size, the panel is x 28, y 156, 233 wide and 86 high.
  p.setPen(Qt::white);
  p.setFont(CardFont(11, true));
  // Alone, the version takes the middle of the panel above the closing hint.
  const QRect versionPlace = contact_.isEmpty() ? QRect(panel.x(), panel.y(), panel.width(), panel.height() - 20)
                                                : QRect(panel.x(), panel.y() + 4, panel.width(), 22);
  p.drawText(versionPlace, Qt::AlignCenter, version_);
  if (!contact_.isEmpty()) {
    p.setPen(kGold);
    p.setFont(CardFont(8));
    p.drawText(QRect(panel.x(), panel.y() + 32, panel.width(), 16), Qt::AlignCenter, QStringLiteral("Contatti"));
    p.setPen(Qt::white);
    const QFont f = CardFont(9, true);
    p.setFont(f);
    // A long contact keeps its start and end, elided in the middle to fit 225 pixels, leaving 4
    // pixels free on each side.
    const QString shown = QFontMetrics(f).elidedText(contact_, Qt::ElideMiddle, panel.width() - 8);
    p.drawText(QRect(panel.x(), panel.y() + 48, panel.width(), 18), Qt::AlignCenter, shown);
  }
  p.setPen(kPaleBlue);
  p.setFont(CardFont(7, false, true));
  // QRect::bottom() is y + height - 1, here 241, so the hint occupies the rows from 223 to 238.
  p.drawText(QRect(panel.x(), panel.bottom() - 18, panel.width(), 16), Qt::AlignCenter,
             QStringLiteral("Fai clic per chiudere"));
}

void AboutWindow::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left release inside the card closes it; other buttons and releases outside the card go
  // to the base handler.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    close();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void ShowAboutModal(const Settings& settings, QWidget* parent) {
  // The guarded pointer becomes null if the card is deleted before the loop starts.
  QPointer<AboutWindow> card = new AboutWindow(settings, parent);
  card->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  QObject::connect(card, &QObject::destroyed, &loop, &QEventLoop::quit);
  card->show();
  card->raise();
  card->activateWindow();
  // A quit that arrives before exec does not stop a later exec, so the loop is entered only while
  // the card still exists.
  if (card) loop.exec(QEventLoop::DialogExec);
}

}  // namespace sortilux
