#include "app/program.hpp"

#include <QApplication>
#include <QIcon>

#include "app/guarded_application.hpp"
#include "archive/program_state.hpp"
#include "mainwin/main_window.hpp"
#include "platform/qt_services.hpp"
#include "platform/qt_translations.hpp"
#include "platform/settings.hpp"
#include "platform/system.hpp"
#include "storage/program_archive.hpp"
#include "update/network_downloader.hpp"

namespace sortilux {

int RunProgram(int& argc, char** argv) {
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Sortilux"));
  // The desktop entry and the icon the package installs.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.sortilux"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("sortilux")));
  // The program speaks Italian whatever the desktop's language, Qt's own texts too.
  LoadItalianQtTranslations(app);

  ProgramState state;
  state.ProgramFolder = ExecutableFolder();
  const ArchiveLocation location = UseProgramArchive(state, DataHomeVariables::FromEnvironment());

  QtDialogs dialogs;
  QtPageOpener pages;
  NetworkDownloader downloader;
  Services services{dialogs, pages, downloader};
  const Settings settings = LoadSettings();

  MainWindow window(state, services, settings);
  dialogs.SetParent(&window);
  window.StartUp();
  // The player learns why the board is empty before the about card.
  if (location.setup == ArchiveSetup::kFailed) dialogs.Error(kProgramName, location.message);
  window.ShowStartupCard();
  return app.exec();
}

}  // namespace sortilux
