/*
 * Tests AboutWindow through real Qt widgets. They check the card's name, size, colour and
 * accessible text, and that its picture covers the grey background. They check that the contact
 * line appears only when a contact is set, and that a click anywhere deletes the card. They also
 * check that ShowAboutModal blocks the main window until the card is clicked. OpenCard finds the
 * visible card among the top-level widgets by its object name. ProcessDeletes delivers pending
 * deferred deletes, so a closed card is gone before the checks run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "about/about_window.hpp"

using namespace sortilux;

namespace {

Settings TestSettings() {
  Settings s;
  s.contact = "lotto@sortilux.test";
  return s;
}

void ProcessDeletes() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

AboutWindow* OpenCard() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "AUTORE" && w->isVisible()) return qobject_cast<AboutWindow*>(w);
  }
  return nullptr;
}

}  // namespace

TEST(AboutWindow, ShowsTheCardWithVersionAndContact) {
  QPointer<AboutWindow> card = new AboutWindow(TestSettings());
  card->show();
  EXPECT_EQ(card->objectName(), "AUTORE");
  EXPECT_EQ(card->windowTitle(), "AUTORE");
  EXPECT_EQ(card->size(), QSize(289, 272));
  EXPECT_EQ(card->palette().color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_TRUE(card->accessibleDescription().contains(QString("Versione ") + ProgramVersion()));
  EXPECT_TRUE(card->accessibleDescription().contains("lotto@sortilux.test"));
  // The picture covers the grey background.
  const QImage shot = card->grab().toImage();
  int grey = 0;
  // Samples every 8th pixel in both directions; a single sample equal to the background grey fails
  // the test.
  for (int y = 0; y < shot.height(); y += 8) {
    for (int x = 0; x < shot.width(); x += 8) grey += shot.pixelColor(x, y) == QColor(192, 192, 192);
  }
  EXPECT_EQ(grey, 0);
  delete card;
}

// Without a contact the card shows no contact line (nor a placeholder address): the
// version alone in the middle of its panel, then the closing hint.
TEST(AboutWindow, NoContactLineWithoutAContact) {
  // An empty variable gives a blank contact; with it unset, the next load must not fall back to an
  // address containing "example".
  qputenv("SORTILUX_CONTACT", "");
  const Settings blank = LoadSettings();
  qunsetenv("SORTILUX_CONTACT");
  EXPECT_EQ(blank.contact, "");
  EXPECT_EQ(LoadSettings().contact.find("example"), std::string::npos) << "no placeholder address";

  const auto bandOf = [](const Settings& settings) {
    AboutWindow card(settings);
    card.show();
    // A band 16 pixels high at y = 208 (156 + 52), 28 pixels in from each side, where the contact
    // line would be drawn.
    return card.grab().toImage().copy(QRect(28, 156 + 52, 289 - 56, 16));
  };
  QImage picture(289, 272, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&picture);
  painter.drawPixmap(picture.rect(), QPixmap(QStringLiteral(":/about/card.png")));
  painter.end();
  // The same band of the bare picture, drawn at the card's size, is what a card without a contact
  // line must show.
  const QImage bare = picture.copy(QRect(28, 156 + 52, 289 - 56, 16));
  EXPECT_EQ(bandOf(blank).convertToFormat(bare.format()), bare);
  EXPECT_NE(bandOf(TestSettings()).convertToFormat(bare.format()), bare);
}

TEST(AboutWindow, AClickAnywhereClosesItAndItCanBeOpenedAgain) {
  for (QPoint at : {QPoint(1, 1), QPoint(144, 136), QPoint(288, 271), QPoint(40, 200)}) {
    QPointer<AboutWindow> card = new AboutWindow(TestSettings());
    card->show();
    ASSERT_TRUE(card->isVisible());
    QTest::mouseClick(card, Qt::LeftButton, {}, at);
    // The card is deleted later, so the QPointer turns null only after the deferred deletes are
    // delivered.
    ProcessDeletes();
    EXPECT_TRUE(card.isNull()) << at.x() << "," << at.y();
    // Deleting a null QPointer does nothing; this frees the card only if the click left it alive.
    delete card;
  }
}

TEST(AboutWindow, ModalAtStartUpOverTheMainWindowUntilClicked) {
  QWidget mainWindow;
  auto* button = new QPushButton("menu", &mainWindow);
  button->resize(100, 40);
  int pressed = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
  mainWindow.show();

  bool seen = false;
  // ShowAboutModal blocks in its own event loop, so the checks run from a zero-delay timer that
  // fires inside that loop.
  QTimer::singleShot(0, [&] {
    AboutWindow* card = OpenCard();
    ASSERT_NE(card, nullptr);
    seen = true;
    EXPECT_EQ(card->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), card);
    const QRect screen = card->screen()->availableGeometry();
    // The card's frame must be centred on the available screen area within 2 pixels.
    EXPECT_LE((card->frameGeometry().center() - screen.center()).manhattanLength(), 2);
    // The main window takes no input meanwhile: a click through the window system is
    // not delivered.
    QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    EXPECT_EQ(pressed, 0);
    // Clicking the card closes it, which ends the modal loop.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(150, 100));
  });
  // Never leave the test waiting on a card nobody clicked.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (AboutWindow* card = OpenCard()) card->close();
  });
  guard.start(5000);

  // Returns only once the card is closed, by the click above or by the guard.
  ShowAboutModal(TestSettings(), &mainWindow);
  EXPECT_TRUE(seen);
  ProcessDeletes();
  EXPECT_EQ(OpenCard(), nullptr);
  // With the card gone, the same click now reaches the button.
  QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
  EXPECT_EQ(pressed, 1);
}
