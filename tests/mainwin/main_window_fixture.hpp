// A main window over a program folder of its own, with fake side effects.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>

#include "archive/numbers.hpp"
#include "archive/program_state.hpp"
#include "mainwin/click_area.hpp"
#include "mainwin/main_window.hpp"
#include "platform/settings.hpp"
#include "test_support.hpp"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace sortilux::testing {

class MainWindowTest : public ::testing::Test {
 protected:
  TempDir dir;
  ProgramState state;
  FakeServices fakes;
  Settings settings{"http://127.0.0.1:9", "https://home.example/", "https://dona.example/pay", "me@example.org", {}};
  std::unique_ptr<MainWindow> window;

  void Start() {
    state.ProgramFolder = dir.path();
    window = std::make_unique<MainWindow>(state, fakes.services, settings);
    window->StartUp();
  }

  template <typename T>
  T* Child(const QString& name) const {
    T* child = window->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
  }
  QScrollBar* Bar() const { return Child<QScrollBar>("HScroll1"); }
  QLineEdit* Box() const { return Child<QLineEdit>("TextBOX1"); }
  QString Wheel(int e) const { return Child<QLabel>(QStringLiteral("ruotante(%1)").arg(e))->text(); }
  QString DateCaption() const { return Child<QLabel>("Label1")->text(); }
  ClickArea* Button(int k) const { return Child<ClickArea>(QStringLiteral("Image8(%1)").arg(k)); }

  // What the wheel label shows for wheel e (0..10) of generated draw n.
  static QString GeneratedWheel(int n, int e, const char* blanks = "      ") {
    QString text;
    const DrawNumbersList draw = PlainDraw(n);
    for (int v : draw[e]) text += QString::fromLatin1(blanks) + QStringLiteral("%1").arg(v, 2, 10, QChar('0'));
    return text;
  }
  static QString GeneratedDate(int n) {
    return QStringLiteral(" ESTRAZIONE DEL  ") + QString::fromStdString(DateFor(n));
  }

  // The whole window shows generated draw n and the browser stands at it.
  void ExpectShowing(int n) const {
    EXPECT_EQ(state.CurrentDraw.Num(), n);
    EXPECT_EQ(Bar()->value(), n);
    EXPECT_EQ(DateCaption(), GeneratedDate(n));
    for (int e = 0; e < 11; ++e) EXPECT_EQ(Wheel(e), GeneratedWheel(n, e)) << "wheel " << e;
    for (int w = 1; w <= 11; ++w)
      for (int j = 1; j <= 5; ++j) EXPECT_EQ(state.DrawNumbers[w][j], PlainDraw(n)[w - 1][j - 1]);
  }
};

}  // namespace sortilux::testing
