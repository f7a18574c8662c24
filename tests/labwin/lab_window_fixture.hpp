// The laboratory window opened on an archive written by the test (or the bundled one),
// as a player sees it: its controls found by name, its family runs waited for, and
// whether anything in it is cut.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "archive/program_state.hpp"
#include "lab_fixture.hpp"
#include "labwin/lab_window.hpp"
#include "widgets/number_board.hpp"

namespace sortilux::testing {

class LabWindowTest : public ::testing::Test {
 protected:
  void Open(const std::vector<std::string>& records) {
    WriteArchive(dir.path(), records);
    state.ProgramFolder = dir.path();
    window = std::make_unique<LabWindow>(state, fakes.services);
    window->show();
    WaitForTheRun();
  }
  void WaitForTheRun() {
    if (window->FamilyRunning()) {
      QSignalSpy finished(window.get(), &LabWindow::familyFinished);
      ASSERT_TRUE(finished.wait(60000));
    }
    QApplication::processEvents();
  }
  template <class T = QWidget>
  T* Find(const char* name) const {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void OpenBundledArchive() {
    state.ProgramFolder = SORTILUX_SOURCE_DIR;
    window = std::make_unique<LabWindow>(state, fakes.services);
    window->show();
    WaitForTheRun();
  }
  QString Text(const char* label) const { return Find<QLabel>(label)->text(); }
  // Every control shown has the room of its whole text, and every table's column the
  // room of its header and of the cells in view: nothing clipped, nothing elided.
  void ExpectNothingCut() const {
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->width() == 0) continue;
      const std::string name = (w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                                          : w->objectName().toStdString());
      const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ||
                           qobject_cast<QSpinBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QTableView*>(w);
      if (control) {
        const QRect inWindow(w->mapTo(window.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << name << " leaves the window";
      }
      if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap()) {
          EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name << ": " << label->text().toStdString();
        } else {
          EXPECT_GE(label->width(), label->minimumSizeHint().width()) << name << ": " << label->text().toStdString();
        }
      } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QSpinBox*>(w) || qobject_cast<QComboBox*>(w)) {
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name;
      } else if (auto* table = qobject_cast<QTableView*>(w)) {
        QHeaderView* header = table->horizontalHeader();
        const QAbstractItemView* view = table;
        for (int c = 0; c < header->count(); ++c) {
          EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << name << " column " << c;
          EXPECT_GE(header->sectionSize(c), view->sizeHintForColumn(c)) << name << " column " << c;
        }
      }
    }
  }
  void ClickNumber(int n) {
    auto* board = Find<NumberBoard>("Tabellone");
    QTest::mouseClick(board, Qt::LeftButton, {}, board->CellRect(n).center());
  }
  // Whether the label is painted, somewhere, in about this colour.
  static bool PaintedIn(QLabel* label, const QColor& colour) {
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - colour.red()) < 30 && std::abs(c.green() - colour.green()) < 30 &&
            std::abs(c.blue() - colour.blue()) < 30)
          return true;
      }
    return false;
  }

  TempDir dir;
  ProgramState state;
  FakeServices fakes;
  std::unique_ptr<LabWindow> window;
};

}  // namespace sortilux::testing
