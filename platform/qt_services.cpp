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

WindowDialogs::WindowDialogs(Dialogs& program, QWidget* window)
    : program_(program), own_(window), real_(dynamic_cast<QtDialogs*>(&program) != nullptr) {}

Dialogs& WindowDialogs::Target() { return real_ ? own_ : program_; }

bool WindowDialogs::AskYesNo(const std::string& title, const std::string& text) {
  return Target().AskYesNo(title, text);
}

void WindowDialogs::Inform(const std::string& title, const std::string& text) { Target().Inform(title, text); }

void WindowDialogs::Error(const std::string& title, const std::string& text) { Target().Error(title, text); }

void QtPageOpener::OpenPage(const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }

}  // namespace sortilux
