#include "app/program.hpp"

#include <QApplication>
#include <QIcon>

#include "app/guarded_application.hpp"
#include "platform/qt_translations.hpp"
#include "platform/system.hpp"
#include "storage/program_archive.hpp"

namespace sortilux {

namespace {

ArchiveLocation SettleArchive(ProgramState& state, std::filesystem::path programFolder) {
  state.ProgramFolder = std::move(programFolder);
  return UseProgramArchive(state, DataHomeVariables::FromEnvironment());
}

}  // namespace

void PrepareApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Sortilux"));
  // The desktop entry and the icon the package installs.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.sortilux"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("sortilux")));
  // The program speaks Italian whatever the desktop's language, Qt's own texts too.
  LoadItalianQtTranslations(app);
}

ProgramParts::ProgramParts(std::filesystem::path programFolder)
    : location(SettleArchive(state, std::move(programFolder))),
      settings(LoadSettings()),
      window(state, services, settings) {
  dialogs.SetParent(&window);
  window.StartUp();
}

int RunProgram(int& argc, char** argv) {
  GuardedApplication app(argc, argv);
  PrepareApplication(app);
  ProgramParts program(ExecutableFolder());
  // The player learns why the board is empty before the about card.
  if (program.location.setup == ArchiveSetup::kFailed) program.dialogs.Error(kProgramName, program.location.message);
  program.window.ShowStartupCard();
  return app.exec();
}

}  // namespace sortilux
