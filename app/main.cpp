// Sortilux: starts the main window on the archive beside the program.
#include <QApplication>
#include <QFile>

#include "app/guarded_application.hpp"
#include "archive/program_state.hpp"
#include "mainwin/main_window.hpp"
#include "platform/qt_services.hpp"
#include "platform/settings.hpp"
#include "update/network_downloader.hpp"

int main(int argc, char** argv) {
  sortilux::GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Sortilux"));

  sortilux::ProgramState state;
  state.ProgramFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();

  sortilux::QtDialogs dialogs;
  sortilux::QtPageOpener pages;
  sortilux::NetworkDownloader downloader;
  sortilux::Services services{dialogs, pages, downloader};
  const sortilux::Settings settings = sortilux::LoadSettings();

  sortilux::MainWindow window(state, services, settings);
  dialogs.SetParent(&window);
  window.StartUp();
  window.ShowStartupCard();
  return app.exec();
}
