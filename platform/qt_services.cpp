/*
 * Qt implementations of the dialog and page-opening services: message boxes and a progress box
 * shown over the active window or the fallback widget, and pages opened through the desktop's URL
 * handler. Every box goes through Owner, and the fallback is held by a QPointer, so a destroyed
 * fallback widget leaves the box without a parent instead of dangling.
 */
#include "platform/qt_services.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>
#include <algorithm>

namespace sortilux {

QWidget* QtDialogs::Owner() const {
  QWidget* active = QApplication::activeWindow();
  return active ? active : parent_.data();
}

bool QtDialogs::AskYesNo(const std::string& title, const std::string& text) {
  return QMessageBox::question(Owner(), QString::fromStdString(title), QString::fromStdString(text),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::Inform(const std::string& title, const std::string& text) {
  QMessageBox::information(Owner(), QString::fromStdString(title), QString::fromStdString(text));
}

void QtDialogs::Error(const std::string& title, const std::string& text) {
  QMessageBox::critical(Owner(), QString::fromStdString(title), QString::fromStdString(text));
}

namespace {

// Bytes as the player reads them: "1,5 MB", "830 KB".
QString Size(std::int64_t bytes) {
  const QLocale italian(QLocale::Italian, QLocale::Italy);
  // The Italian locale writes a decimal comma, so 1572864 bytes give "1,5 MB". Below 1 MiB the
  // kilobytes are rounded up: 850000 bytes give 831 KB, and 1 byte gives 1 KB.
  if (bytes >= 1024 * 1024) return italian.toString(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1) + " MB";
  return italian.toString(static_cast<qlonglong>((bytes + 1023) / 1024)) + " KB";
}

class QtProgressBox : public ProgressBox {
 public:
  QtProgressBox(QWidget* parent, const std::string& title, const std::string& text)
      : text_(QString::fromStdString(text)), dialog_(text_, QStringLiteral("Annulla"), 0, 0, parent) {
    dialog_.setObjectName(QStringLiteral("ProgressoDownload"));
    dialog_.setWindowTitle(QString::fromStdString(title));
    dialog_.setWindowModality(Qt::ApplicationModal);
    // With no reset and no close at the maximum, the box stays until its owner destroys it.
    // Minimum duration 0 shows it at once.
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
    dialog_.setMinimumDuration(0);
    dialog_.setMinimumWidth(360);
    dialog_.show();
  }
  bool Report(std::int64_t received, std::int64_t total) override {
    if (dialog_.wasCanceled()) return false;
    QString line = QStringLiteral("ricevuti %1").arg(Size(received));
    if (total > 0) {
      line += QStringLiteral(" di %1").arg(Size(total));
      dialog_.setMaximum(1000);
      // The bar is scaled to thousandths: 250 of 1000 bytes gives 250, and a count above the total
      // is held at 1000.
      dialog_.setValue(static_cast<int>(std::min<std::int64_t>(1000, received * 1000 / total)));
    } else {
      dialog_.setMaximum(0);  // a busy bar while the total is not known
    }
    dialog_.setLabelText(text_ + QStringLiteral("\n") + line);
    // Cancel is checked again after the updates, because a modal QProgressDialog processes events
    // in setValue and a click can arrive there.
    return !dialog_.wasCanceled();
  }

 private:
  QString text_;
  QProgressDialog dialog_;
};

}  // namespace

std::unique_ptr<ProgressBox> QtDialogs::OpenProgress(const std::string& title, const std::string& text) {
  return std::make_unique<QtProgressBox>(Owner(), title, text);
}

void QtPageOpener::OpenPage(const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }

}  // namespace sortilux
