/*
 * Picks where an exported table goes and writes it there: the save dialog opens on ExportFolder()
 * with the suggested name, and WriteExportFile stores the bytes.
 */
#include "widgets/export_file_chooser.hpp"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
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

bool WriteExportFile(const QString& path, std::string_view bytes) {
  QSaveFile file(path);
  // A failed open or a short write stops the chain before commit, so QSaveFile discards its
  // temporary file and any old file stays as it was.
  return file.open(QIODevice::WriteOnly) &&
         file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
         file.commit();
}

}  // namespace sortilux
