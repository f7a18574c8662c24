// Where the statistics are exported: the system's save dialog in the program, a fixed
// path in the tests (no modal dialog there).
#pragma once

#include <QString>

class QWidget;

namespace sortilux {

class ExportFileChooser {
 public:
  virtual ~ExportFileChooser() = default;
  // The file to write, or an empty text when the user gave up.
  virtual QString ChooseExportFile(QWidget* parent, const QString& suggestedName) = 0;
};

// The system's save dialog, starting in the user's documents folder.
class DialogExportFileChooser : public ExportFileChooser {
 public:
  QString ChooseExportFile(QWidget* parent, const QString& suggestedName) override;
};

}  // namespace sortilux
