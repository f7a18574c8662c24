// The archive update of the menu item "AGGIORNA": the download of the archive from
// the server and the browser brought to its new latest draw.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

#include <filesystem>
#include <system_error>

#include "archive/draw_archive.hpp"
#include "archive/numbers.hpp"
#include "mainwin/main_window.hpp"
#include "mainwin/main_window_controls.hpp"

namespace sortilux {

using mainwin::ScrollPosition;

namespace {

// Busy pointer for the life of the object.
class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

bool MainWindow::DownloadFile(const std::string& url, const std::string& localFilename) {
  return services_.downloader.DownloadFile(url, localFilename);
}

void MainWindow::UpdateArchive() {
  if (!services_.dialogs.AskYesNo("Download !", "VUOI SCARICARE LE ESTRAZIONI ?")) return;

  bool downloaded = false;
  {
    BusyPointer busy;
    const std::filesystem::path target = state_.ArchiveFile();
    // A user whose data folder went missing gets it back with the new archive.
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    downloaded = DownloadFile(settings_.ArchiveUrl(), target.string());

    if (downloaded) {
      state_.DrawCount = ReadLatestDraw(state_.ArchiveFile()).count;
      drawScrollBar_->setMaximum(ScrollPosition(state_.DrawCount));
      drawScrollBar_->setValue(ScrollPosition(state_.DrawCount));
      drawScrollBar_->update();
      drawNumberBox_->setText(QString::fromStdString(PlainText(state_.DrawCount)));
      // The new file may hold other numbers for the draw on show even when the
      // position did not move: show it from the new file.
      ShowDraw();
    }
  }

  if (downloaded) {
    services_.dialogs.Inform(kProgramName, "Download completato con successo");
  } else {
    services_.dialogs.Error(kProgramName, "Errore durante il download!");
  }
}

}  // namespace sortilux
