// Pictures of the forecast window for a look at it: after a VERTIBILI run and after
// the check, and after MAGIC over the whole archive with its check.  forecast_shot <output folder> [program folder]
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include "archive/program_state.hpp"
#include "forecast/forecast_window.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  sortilux::ProgramState state;
  state.ProgramFolder = argc > 2 ? argv[2] : SORTILUX_SOURCE_DIR;
  sortilux::ForecastWindow window(state);
  window.SetSeparators(sortilux::ItalianSeparators());
  window.show();
  QApplication::processEvents();
  window.grab().save(out + "/forecast_loaded.png");
  auto* combo2 = window.findChild<QComboBox*>("Combo2");
  window.findChild<QComboBox*>("Combo3")->setCurrentText("ROMA");
  combo2->setCurrentIndex(0);
  emit combo2->activated(0);
  QApplication::processEvents();
  window.grab().save(out + "/forecast_run.png");
  window.findChild<QPushButton*>("Command1")->click();
  QApplication::processEvents();
  window.grab().save(out + "/forecast_check.png");
  combo2->setCurrentIndex(1);
  emit combo2->activated(1);
  window.findChild<QPushButton*>("Command1")->click();
  QApplication::processEvents();
  window.grab().save(out + "/forecast_check_magic.png");
  // MAGIC over the whole archive, from the latest draw back to the first, checked.
  window.findChild<QScrollBar*>("HScroll1")->setValue(static_cast<int>(state.DrawCount.Num()));
  window.findChild<QScrollBar*>("HScroll2")->setValue(1);
  emit combo2->activated(1);
  window.findChild<QPushButton*>("Command1")->click();
  QApplication::processEvents();
  window.grab().save(out + "/forecast_check_magic_archive.png");
  return 0;
}
