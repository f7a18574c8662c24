// The real side effects, through Qt.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/services.hpp"

namespace sortilux {

// Message boxes parented to a window (the main window once it exists).
class QtDialogs : public Dialogs {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  bool AskYesNo(const std::string& title, const std::string& text) override;
  void Inform(const std::string& title, const std::string& text) override;
  void Error(const std::string& title, const std::string& text) override;
  // A modal QProgressDialog with "Annulla".
  std::unique_ptr<ProgressBox> OpenProgress(const std::string& title, const std::string& text) override;

 private:
  QPointer<QWidget> parent_;
};

class QtPageOpener : public PageOpener {
 public:
  void OpenPage(const std::string& url) override;
};

}  // namespace sortilux
