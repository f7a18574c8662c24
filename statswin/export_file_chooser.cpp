/*
 * Opens the system's save dialog on the user's documents folder, or on the home folder when none
 * is reported, proposing suggestedName there. Cancelling yields an empty text.
 */
#include "statswin/export_file_chooser.hpp"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace sortilux {

QString DialogExportFileChooser::ChooseExportFile(QWidget* parent, const QString& suggestedName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Esporta le statistiche"),
                                      QDir(folder).filePath(suggestedName),
                                      QStringLiteral("File CSV (*.csv);;Tutti i file (*)"));
}

}  // namespace sortilux
