// Sortilux: starts the main window on the archive beside the program, or else on the
// user's archive (storage/data_location.hpp).
#include <QApplication>
#include <QFile>
#include <QIcon>

#include "app/guarded_application.hpp"
#include "archive/program_state.hpp"
#include "mainwin/main_window.hpp"
#include "platform/qt_services.hpp"
#include "platform/qt_translations.hpp"
#include "platform/settings.hpp"
#include "storage/program_archive.hpp"
#include "update/network_downloader.hpp"

int main(int argc, char** argv) {
  sortilux::GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Sortilux"));
  // The desktop entry and the icon the package installs.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.sortilux"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("sortilux")));
  // The program speaks Italian whatever the desktop's language, Qt's own texts too.
  sortilux::LoadItalianQtTranslations(app);

  sortilux::ProgramState state;
  state.ProgramFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  const sortilux::ArchiveLocation location =
      sortilux::UseProgramArchive(state, sortilux::DataHomeVariables::FromEnvironment());

  sortilux::QtDialogs dialogs;
  sortilux::QtPageOpener pages;
  sortilux::NetworkDownloader downloader;
  sortilux::Services services{dialogs, pages, downloader};
  const sortilux::Settings settings = sortilux::LoadSettings();

  sortilux::MainWindow window(state, services, settings);
  dialogs.SetParent(&window);
  window.StartUp();
  // The player learns why the board is empty before the about card.
  if (location.setup == sortilux::ArchiveSetup::kFailed) dialogs.Error(sortilux::kProgramName, location.message);
  window.ShowStartupCard();
  return app.exec();
}
