#include "platform/qt_services.hpp"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace sortilux {

bool QtDialogs::AskYesNo(const std::string& title, const std::string& text) {
  return QMessageBox::question(parent_, QString::fromStdString(title), QString::fromStdString(text),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::Inform(const std::string& title, const std::string& text) {
  QMessageBox::information(parent_, QString::fromStdString(title), QString::fromStdString(text));
}

void QtDialogs::Error(const std::string& title, const std::string& text) {
  QMessageBox::critical(parent_, QString::fromStdString(title), QString::fromStdString(text));
}

void QtPageOpener::OpenPage(const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }

}  // namespace sortilux
