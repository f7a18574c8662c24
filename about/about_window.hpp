// The about card AUTORE: the program's title, its version and the contact address.
// A click anywhere on it closes it.
#pragma once

#include <QWidget>

#include "platform/settings.hpp"

namespace sortilux {

class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  // The card deletes itself when closed; the next request creates a new one.
  explicit AboutWindow(const Settings& settings, QWidget* parent = nullptr);

  // Places the card in the centre of the screen it is on (done whenever it is shown).
  void CentreOnScreen();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString version_;
  QString contact_;
};

// Shows the card modally in the centre of the screen and returns when the user has
// closed it (the last step of the program's start-up).
void ShowAboutModal(const Settings& settings, QWidget* parent = nullptr);

}  // namespace sortilux
