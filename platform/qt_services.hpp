// The real side effects, through Qt.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/services.hpp"

namespace sortilux {

// Message boxes parented to a window (the main window once it exists), so that they
// are centred on it.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  QWidget* Parent() const { return parent_; }
  bool AskYesNo(const std::string& title, const std::string& text) override;
  void Inform(const std::string& title, const std::string& text) override;
  void Error(const std::string& title, const std::string& text) override;
  // A modal QProgressDialog with "Annulla".
  std::unique_ptr<ProgressBox> OpenProgress(const std::string& title, const std::string& text) override;

 private:
  QPointer<QWidget> parent_;
};

// The boxes one window asks for, centred on that window. A window builds one over
// the program's Dialogs: over the real message boxes it parents each box to the
// window; over any other Dialogs (a test's fake) it hands the calls on unchanged.
class WindowDialogs : public Dialogs {
 public:
  WindowDialogs(Dialogs& program, QWidget* window);
  bool AskYesNo(const std::string& title, const std::string& text) override;
  void Inform(const std::string& title, const std::string& text) override;
  void Error(const std::string& title, const std::string& text) override;

 private:
  Dialogs& Target();

  Dialogs& program_;
  QtDialogs own_;  // the real boxes, parented to the window
  bool real_;      // program_ is the real message boxes
};

class QtPageOpener : public PageOpener {
 public:
  void OpenPage(const std::string& url) override;
};

}  // namespace sortilux
