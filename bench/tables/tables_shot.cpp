// A picture of the winnings calculator for a look at it: an ambo staked "2,50" the
// Italian way, two numbers played and two hit, after CALCOLA.
//   tables_shot <output folder>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "archive/program_state.hpp"
#include "tables/tables_window.hpp"
#include "test_support.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  sortilux::ProgramState state;
  sortilux::testing::FakeServices fakes;
  sortilux::TablesWindow window(state, fakes.services);
  window.show();
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
  auto* ambo = window.findChild<QLineEdit*>(QStringLiteral("Text1(1)"));
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->widget(i)->isAncestorOf(ambo)) tabs->setCurrentIndex(i);
  }
  QApplication::processEvents();
  QTest::keyClicks(ambo, QStringLiteral("2,50"));
  auto* played = window.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
  auto* hit = window.findChild<QScrollBar*>(QStringLiteral("VScroll2"));
  for (QScrollBar* bar : {played, hit}) QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 2));
  window.findChild<QPushButton*>(QStringLiteral("Command3D4"))->click();
  QApplication::processEvents();
  window.grab().save(out + "/prontuari_calcolo.png");
  return 0;
}
