// The main window "Sortilux": the wheel board with one draw of the archive, the
// draw browser (scroll bar, number box, six jump buttons), the menu, the timed web
// pages and the donation panel.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

#include "archive/program_state.hpp"
#include "platform/services.hpp"
#include "platform/settings.hpp"
#include "storage/archive_update.hpp"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QTimer;

namespace sortilux {

class ClickArea;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  MainWindow(ProgramState& state, Services& services, const Settings& settings, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Start-up: sets the program-wide variables, reads the archive, shows its latest
  // draw, points the browser at it, shows the window and starts the timers. A step
  // that fails is skipped; a missing or empty archive leaves 0 draws.
  void StartUp();

  // The last step of start-up: the about card, modal over the shown window; returns
  // when the user has closed it.
  void ShowStartupCard();

  // Shows draw CurrentDraw (1 when it is below 1) on the wheel board. When the draw
  // cannot be read the wheel labels stay empty and the date caption shows no date.
  void ShowDraw();

  // Change handlers of the draw browser, run by the controls' own change signals.
  void onDrawScrollChanged();
  void onDrawNumberEdited();
  // Jump buttons, top to bottom: latest, +52, previous, next, -52, first.
  void onJumpClicked(int index);

  // Menu: the symbol shows or hides the list; a chosen item runs its action.
  void onMenuSymbolClicked();
  void onMenuItemClicked();

  // The archive update of the menu item "AGGIORNA".
  void UpdateArchive();
  // Where "AGGIORNA" takes the draws from: the archive server when the settings name
  // one, the official history otherwise.
  UpdateSource ArchiveUpdateSource() const;

  // Ticks of the page timer (the web pages) and of the donation timer (the panel),
  // and the donation panel's buttons.
  void onPageTimerTick();
  void onDonationTimerTick();
  void onDonationCloseClicked();
  void onDonateClicked();

  // What ending the program means; by default every window closes and the event
  // loop ends.
  void SetQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls, built in stacking order: the later ones lie above the earlier.
  void BuildControls();
  void BuildBackground();
  void BuildTitle();
  void BuildMenuSymbol();
  void BuildWheelBoard();
  void BuildBrowser();
  void BuildJumpButtons();
  void BuildMenuList();
  void BuildDonationPanel();
  void BuildTimers();

  void SetWheelLabels(const NumbersTable& numbers, int blanks);
  void SetDateCaption(const std::string& date);
  void MoveDonationPanel(int x);
  // The donation panel's pictures, decoded the first time the panel moves: it waits
  // outside the window until then, and start-up need not decode them.
  void PaintDonationPanel();
  // Shows the window held in slot, creating it with make when there is none; an
  // open one is brought to the front.
  template <typename Make>
  void ShowWindow(QPointer<QWidget>& slot, Make make);

  ProgramState& state_;
  Services& services_;
  Settings settings_;
  std::function<void()> quit_;

  QLabel* titleLabel_ = nullptr;
  ClickArea* menuSymbol_ = nullptr;
  QListWidget* menuList_ = nullptr;
  QFrame* boardFrame_ = nullptr;
  QLabel* wheelBoard_ = nullptr;
  QLabel* dateCaption_ = nullptr;
  QLabel* wheelLabels_[11] = {};
  ClickArea* jumpButtons_[6] = {};
  QLineEdit* drawNumberBox_ = nullptr;
  QScrollBar* drawScrollBar_ = nullptr;
  QFrame* donationPanel_ = nullptr;
  QLabel* donationAppeal_ = nullptr;
  ClickArea* donationCloseButton_ = nullptr;
  ClickArea* donateButton_ = nullptr;
  bool donationPainted_ = false;
  QTimer* pageTimer_ = nullptr;
  QTimer* donationTimer_ = nullptr;

  // The windows opened from the menu, while they are open.
  QPointer<QWidget> forecastWindow_;
  QPointer<QWidget> statsWindow_;
  QPointer<QWidget> sistemiWindow_;
  QPointer<QWidget> labWindow_;
  QPointer<QWidget> tablesWindow_;
  QPointer<QWidget> aboutWindow_;
};

}  // namespace sortilux
