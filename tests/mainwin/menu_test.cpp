// The menu: the symbol that shows and hides the list, and the items' actions.
#include <QApplication>
#include <QListWidget>
#include <QPointer>

#include "main_window_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;

namespace {

// The open top-level windows of that name.
QList<QWidget*> Windows(const QString& name) {
  // Flushes pending deleteLater calls before the scan, so a window that was closed and scheduled
  // for deletion is really destroyed by the time this returns; the QPointer check after a close
  // relies on this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QList<QWidget*> found;
  // Only visible top-level widgets with an exactly matching object name count, so a hidden window
  // of that name is not found.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) found << w;
  return found;
}

// Counts every visible top-level widget, the main window included, so a result of 1 means nothing
// else is open.
int VisibleWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
  return n;
}

// Each test starts on an eight-draw archive, so the latest draw is 8. The quit action is replaced
// by a counter, so a yes to the exit question only increments quits and the run goes on.
class MenuTest : public MainWindowTest {
 protected:
  int quits = 0;
  void SetUp() override {
    WriteGeneratedArchive(dir.path(), 8);
    Start();
    window->SetQuitAction([this] { ++quits; });
  }
  QListWidget* List() const { return Child<QListWidget>("List1"); }
  void ClickSymbol() const { QTest::mouseClick(Child<ClickArea>("Image1"), Qt::LeftButton); }
  // Opens the list through the symbol and then clicks the centre of the item's rectangle in the
  // viewport, as a user would. A failed ASSERT here returns from this helper only, not from the
  // calling test.
  void Choose(int item) const {
    ClickSymbol();
    ASSERT_TRUE(List()->isVisible());
    QListWidget* list = List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(item)).center());
  }
};

TEST_F(MenuTest, SymbolShowsAndHidesTheList) {
  EXPECT_FALSE(List()->isVisible());
  ClickSymbol();
  EXPECT_TRUE(List()->isVisible());
  QStringList items;
  for (int i = 0; i < List()->count(); ++i) items << List()->item(i)->text();
  EXPECT_EQ(items,
            (QStringList{"ESTRAZIONI", "PREVISIONI", "STATISTICHE", "SISTEMI", "LABORATORIO", "AGGIORNA", "PRONTUARI",
                         "AUTORE", "ESCI!"}));
  // Every item is in view without scrolling.
  for (int i = 0; i < List()->count(); ++i)
    EXPECT_TRUE(List()->viewport()->rect().contains(List()->visualItemRect(List()->item(i)))) << i;
  // A second click on the symbol hides the list again.
  ClickSymbol();
  EXPECT_FALSE(List()->isVisible());
  EXPECT_TRUE(fakes.dialogs.calls.empty());
}

// Choosing ESTRAZIONI opens no dialog and no window, and the browser still stands at the latest
// draw.
TEST_F(MenuTest, DrawsItemOnlyClosesTheList) {
  Choose(0);
  EXPECT_FALSE(List()->isVisible());
  EXPECT_TRUE(fakes.dialogs.calls.empty());
  EXPECT_EQ(VisibleWindows(), 1);
  ExpectShowing(8);
}

TEST_F(MenuTest, ExitAsksAndEndsOnlyOnYes) {
  // With a no answer, the exit item asks once and does nothing else. With a yes, the quit action
  // runs exactly once.
  fakes.dialogs.answerYes = false;
  Choose(8);
  ASSERT_EQ(fakes.dialogs.calls.size(), 1u);
  EXPECT_EQ(fakes.dialogs.calls[0].kind, "question");
  EXPECT_EQ(fakes.dialogs.calls[0].title, "Exit !");
  EXPECT_EQ(fakes.dialogs.calls[0].text, "VUOI USCIRE ?");
  EXPECT_EQ(quits, 0);
  EXPECT_FALSE(List()->isVisible());
  EXPECT_TRUE(window->isVisible());

  fakes.dialogs.answerYes = true;
  Choose(8);
  EXPECT_EQ(quits, 1);
}

TEST_F(MenuTest, UpdateItemRunsTheUpdate) {
  fakes.dialogs.answerYes = false;
  // The list is gone before the question appears.
  bool listShownUnderTheBox = true;
  // The hook runs at the moment the dialog is shown, so it records whether the list was still
  // visible under the question.
  fakes.dialogs.onCall = [&] { listShownUnderTheBox = List()->isVisible(); };
  Choose(5);
  EXPECT_FALSE(listShownUnderTheBox);
  ASSERT_EQ(fakes.dialogs.calls.size(), 1u);
  EXPECT_EQ(fakes.dialogs.calls[0].title, "Download !");
  EXPECT_FALSE(List()->isVisible());
}

TEST_F(MenuTest, KeyboardChoosesWithEnterAndClosesWithEscape) {
  ClickSymbol();
  // No item is current when the list opens, so the first Down lands on item 0. Six presses end on
  // item 5, AGGIORNA.
  QTest::keyClick(List(), Qt::Key_Down);     // the first item
  QTest::keyClick(List(), Qt::Key_Down);     // PREVISIONI
  QTest::keyClick(List(), Qt::Key_Down);     // STATISTICHE
  QTest::keyClick(List(), Qt::Key_Down);     // SISTEMI
  QTest::keyClick(List(), Qt::Key_Down);     // LABORATORIO
  QTest::keyClick(List(), Qt::Key_Down);     // AGGIORNA
  EXPECT_TRUE(fakes.dialogs.calls.empty());  // moving through the list chooses nothing
  QTest::keyClick(List(), Qt::Key_Return);
  ASSERT_EQ(fakes.dialogs.calls.size(), 1u);
  EXPECT_EQ(fakes.dialogs.calls[0].title, "Download !");
  EXPECT_FALSE(List()->isVisible());

  ClickSymbol();
  // Escape closes the list without choosing, so no new dialog is added.
  QTest::keyClick(List(), Qt::Key_Escape);
  EXPECT_FALSE(List()->isVisible());
  EXPECT_EQ(fakes.dialogs.calls.size(), 1u);
}

// Choosing the item that is already selected still runs its action, giving two dialogs.
TEST_F(MenuTest, SameItemCanBeChosenAgain) {
  Choose(5);
  Choose(5);
  EXPECT_EQ(fakes.dialogs.calls.size(), 2u);
}

// For every item that opens a window, the same cycle runs: one non-modal window opens, the main
// window stays usable, choosing the item again reuses that window, and closing it destroys it.
TEST_F(MenuTest, WindowsOpenOnceNotModalAndAfreshAfterClosing) {
  struct Case {
    int item;
    const char* name;
  } cases[] = {{1, "METODOVERTIBILI"}, {2, "STATISTICHE"}, {3, "SISTEMI"},
               {4, "LABORATORIO"},     {6, "TABELLE"},     {7, "AUTORE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(c.item);
    ASSERT_EQ(Windows(c.name).size(), 1);
    QPointer<QWidget> first = Windows(c.name).first();
    EXPECT_EQ(first->windowModality(), Qt::NonModal);
    EXPECT_TRUE(first->isWindow());
    EXPECT_FALSE(List()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The main window stays usable beside it.
    QTest::mouseClick(Button(5), Qt::LeftButton);
    ExpectShowing(1);
    QTest::mouseClick(Button(0), Qt::LeftButton);
    ExpectShowing(8);

    // Chosen again: the same window, brought to the front.
    window->activateWindow();
    QApplication::processEvents();
    ASSERT_FALSE(first->isActiveWindow());
    Choose(c.item);
    QApplication::processEvents();
    ASSERT_EQ(Windows(c.name).size(), 1);
    EXPECT_EQ(Windows(c.name).first(), first.data());
    EXPECT_TRUE(first->isActiveWindow());

    // Closed, it is destroyed; chosen again, a new one opens.
    first->close();
    // Windows() flushes the deferred deletion, so on the next line the QPointer is already null.
    EXPECT_TRUE(Windows(c.name).isEmpty());
    EXPECT_TRUE(first.isNull());
    Choose(c.item);
    ASSERT_EQ(Windows(c.name).size(), 1);
    // The fresh window is closed, so the next case starts with none of these windows open.
    Windows(c.name).first()->close();
  }
  EXPECT_TRUE(fakes.dialogs.calls.empty());
}

}  // namespace
