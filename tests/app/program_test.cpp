// The real program, started as main starts it (on the archive beside the test, which
// is the bundled one): a question box shows Qt's buttons in Italian.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "app/program.hpp"
#include "mainwin/click_area.hpp"

namespace {

QWidget* Shown(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  }
  return nullptr;
}

QMessageBox* ShownBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  }
  return nullptr;
}

// What the player sees of the exit question, noted while it is open.
QStringList buttonsSeen;

// Runs `step` once `ready` holds, looking again every 20 ms.
void When(std::function<bool()> ready, std::function<void()> step) {
  if (ready()) {
    step();
    return;
  }
  QTimer::singleShot(20, [ready = std::move(ready), step = std::move(step)]() mutable {
    When(std::move(ready), std::move(step));
  });
}

// The player's steps: close the start-up card, choose ESCI! from the menu, read the
// question's buttons and answer Sì. Scheduled as the application is made.
void PlayerSteps() {
  // Never leave the test waiting: whatever is open after 20 s, every loop ends.
  QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
  When([] { return Shown("AUTORE") != nullptr; }, [] {
    const QPointer<QWidget> card = Shown("AUTORE");
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(100, 100));
    // The card's own event loop ends as the card goes; then the program's runs.
    When([card] { return card.isNull(); }, [] {
      QTimer::singleShot(50, [] {
        QWidget* window = Shown("Sortilux");
        When([] { return ShownBox() != nullptr; }, [] {
          QMessageBox* box = ShownBox();
          for (QAbstractButton* button : box->buttons()) buttonsSeen << button->text().remove(QLatin1Char('&'));
          box->button(QMessageBox::Yes)->click();
        });
        // The menu symbol, then its last item: the question waits for an answer.
        QTest::mouseClick(window->findChild<sortilux::ClickArea*>(QStringLiteral("Image1")), Qt::LeftButton);
        auto* list = window->findChild<QListWidget*>(QStringLiteral("List1"));
        QListWidgetItem* exit = list->item(list->count() - 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(exit).center());
      });
    });
  });
}

TEST(Program, TheExitQuestionAnswersInItalian) {
  qAddPreRoutine([] { QTimer::singleShot(0, PlayerSteps); });
  char name[] = "sortilux";
  char* argv[] = {name, nullptr};
  int argc = 1;
  EXPECT_EQ(sortilux::RunProgram(argc, argv), 0);
  buttonsSeen.sort();
  EXPECT_EQ(buttonsSeen, (QStringList{"No", QString::fromUtf8("Sì")}));
}

}  // namespace
