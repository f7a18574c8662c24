// The archive update of the menu item "AGGIORNA": the download of the archive (from
// the archive server when one is set, from the official history otherwise) with a
// progress box, the question before draws already held change, and the browser
// brought to its new latest draw.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "archive/draw_archive.hpp"
#include "archive/numbers.hpp"
#include "mainwin/main_window.hpp"
#include "mainwin/main_window_controls.hpp"
#include "storage/archive_update.hpp"

namespace sortilux {

using mainwin::ScrollPosition;

namespace {

// Busy pointer for the life of the object, lifted while a question is asked.
class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
  template <typename Ask>
  bool Lifted(Ask ask) {
    QApplication::restoreOverrideCursor();
    const bool answer = ask();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return answer;
  }
};

constexpr const char* kDownloadFailed = "Errore durante il download!";

}  // namespace

UpdateSource MainWindow::ArchiveUpdateSource() const {
  if (!settings_.server.empty()) return {UpdateSource::Kind::kArchive, {settings_.ArchiveUrl()}};
  return {UpdateSource::Kind::kHistory, settings_.historyUrls};
}

void MainWindow::UpdateArchive() {
  if (!services_.dialogs.AskYesNo("Download !", "VUOI SCARICARE LE ESTRAZIONI ?")) return;

  UpdateOutcome outcome;
  try {
    BusyPointer busy;
    const std::filesystem::path target = state_.ArchiveFile();
    // A user whose data folder went missing gets it back with the new archive.
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);

    std::unique_ptr<ProgressBox> box =
        services_.dialogs.OpenProgress("Download !", "Download delle estrazioni in corso...");
    UpdateHooks hooks{services_.downloader, {}, {}, false};
    if (box)
      hooks.progress = [&box](std::int64_t received, std::int64_t total) { return box->Report(received, total); };
    hooks.confirmChange = [this, &box, &busy] {
      box.reset();
      return busy.Lifted([this] { return services_.dialogs.AskYesNo(kProgramName, kChangesHeldDrawsQuestion.data()); });
    };
    outcome = UpdateArchiveFile(target, ArchiveUpdateSource(), hooks);
    box.reset();

    if (outcome.result == UpdateResult::kUpdated) {
      state_.DrawCount = static_cast<double>(outcome.draws);
      drawScrollBar_->setMaximum(ScrollPosition(state_.DrawCount));
      drawScrollBar_->setValue(ScrollPosition(state_.DrawCount));
      drawScrollBar_->update();
      drawNumberBox_->setText(QString::fromStdString(PlainText(state_.DrawCount)));
      // The new file may hold other numbers for the draw on show even when the
      // position did not move: show it from the new file.
      ShowDraw();
    }
  } catch (const std::bad_alloc&) {
    outcome = UpdateOutcome{};  // failed
    outcome.message = "memoria insufficiente";
  } catch (const std::exception& e) {
    outcome = UpdateOutcome{};
    outcome.message = e.what();
  }

  switch (outcome.result) {
    case UpdateResult::kUpdated:
      services_.dialogs.Inform(kProgramName, UpdateSummary(outcome));
      break;
    case UpdateResult::kFailed:
      services_.dialogs.Error(kProgramName, std::string(kDownloadFailed) + "\n" + outcome.message);
      break;
    case UpdateResult::kDeclined:   // the player chose to keep the draws held
    case UpdateResult::kCancelled:  // the player pressed Cancel: the archive is as it was
      break;
  }
}

}  // namespace sortilux
