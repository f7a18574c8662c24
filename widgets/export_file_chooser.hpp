// Where a table is exported: the system's save dialog in the program, a fixed path in
// the tests (no modal dialog there).
#pragma once

#include <QString>

#include <string_view>
#include <utility>

class QWidget;

namespace sortilux {

class ExportFileChooser {
 public:
  virtual ~ExportFileChooser() = default;
  // The file to write, or an empty text when the user gave up.
  virtual QString ChooseExportFile(QWidget* parent, const QString& suggestedName) = 0;
};

// The system's save dialog, starting in ExportFolder(), with its title.
class DialogExportFileChooser : public ExportFileChooser {
 public:
  explicit DialogExportFileChooser(QString title) : title_(std::move(title)) {}
  QString ChooseExportFile(QWidget* parent, const QString& suggestedName) override;

 private:
  QString title_;
};

// Where an export starts: the user's documents folder when it exists, else the home
// folder (never the program's own folder, where a dialog given a missing folder
// would open).
QString ExportFolder();

// Writes bytes to path whole or not at all (the old file, if any, stays when writing
// fails); false when it failed.
bool WriteExportFile(const QString& path, std::string_view bytes);

}  // namespace sortilux
