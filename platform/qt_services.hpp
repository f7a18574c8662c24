// The real side effects, through Qt.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/services.hpp"

namespace sortilux {

// Message boxes centred on the window the player is using, the one that asked for
// them; the fallback window (the main window once it exists) when none is active.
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
  QWidget* Owner() const;

  QPointer<QWidget> parent_;
};

class QtPageOpener : public PageOpener {
 public:
  void OpenPage(const std::string& url) override;
};

}  // namespace sortilux
