// The application object of the windowed program: no exception ever leaves an event
// handler for Qt's event loop, where it would end the program. One that arrives here
// is shown to the player in an error box, and the program goes on.
#pragma once

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <new>

namespace sortilux {

class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      Report(QStringLiteral("memoria insufficiente per completare l'operazione"));
    } catch (const std::exception& e) {
      Report(QString::fromStdString(e.what()));
    } catch (...) {
      Report(QStringLiteral("errore imprevisto"));
    }
    return false;
  }

 private:
  static void Report(const QString& what) {
    try {
      QMessageBox::critical(activeWindow(), applicationName(), QStringLiteral("Errore: ") + what);
    } catch (...) {
      // Nothing more can be said.
    }
  }
};

}  // namespace sortilux
