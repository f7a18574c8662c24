#include "widgets/export_file_chooser.hpp"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace sortilux {

QString ExportFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QDir(documents).exists()) return documents;
  return QDir::homePath();
}

QString DialogExportFileChooser::ChooseExportFile(QWidget* parent, const QString& suggestedName) {
  return QFileDialog::getSaveFileName(parent, title_, QDir(ExportFolder()).filePath(suggestedName),
                                      QStringLiteral("File CSV (*.csv);;Tutti i file (*)"));
}

}  // namespace sortilux
