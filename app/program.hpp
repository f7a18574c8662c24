// The windowed program from start to end: the application, Qt's texts in Italian, the
// archive settled, the real services, the main window and its start-up card, then the
// event loop. `main` is only this call, so a test can run the real program.
#pragma once

#include <filesystem>

#include "archive/program_state.hpp"
#include "mainwin/main_window.hpp"
#include "platform/qt_services.hpp"
#include "platform/settings.hpp"
#include "storage/data_location.hpp"
#include "update/network_downloader.hpp"

class QApplication;

namespace sortilux {

// Runs the program over the arguments of main; returns the event loop's exit code.
int RunProgram(int& argc, char** argv);

// The application's name, desktop entry and icon, and Qt's own texts in Italian.
void PrepareApplication(QApplication& app);

// What RunProgram builds before the event loop, the start-up card aside: the archive
// settled for a program in programFolder, the real services, the settings and the
// main window over them, started up. The benchmark of the start-up builds the same.
struct ProgramParts {
  explicit ProgramParts(std::filesystem::path programFolder);

  ProgramState state;
  ArchiveLocation location;  // where the archive was settled; the player hears of kFailed
  QtDialogs dialogs;
  QtPageOpener pages;
  NetworkDownloader downloader;
  Services services{dialogs, pages, downloader};
  const Settings settings;
  MainWindow window;
};

}  // namespace sortilux
