// The "Prontuari" window (TABELLE): three reference pages (combinations, payouts,
// probabilities) and the winnings calculator, on four picture tabs.
#pragma once

#include <QWidget>

#include "archive/numbers.hpp"
#include "archive/program_state.hpp"
#include "platform/services.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTableWidget;

namespace sortilux {

class TabPage;

class TablesWindow : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and fills the three reference pages. The window deletes itself
  // when closed; the next opening starts afresh.
  TablesWindow(ProgramState& state, Services& services, QWidget* parent = nullptr);

  // The separators numbers are written with: the user's regional ones unless set.
  void SetSeparators(const Separators& sep);

  // Load handler: fills Label1, Grid1 and Grid2.
  void FillTables();
  // Click handler of CALCOLA.
  void ComputeWinnings();

 private:
  void PlayedChanged(int n);  // VScroll1
  void HitChanged(int h);     // VScroll2
  void BuildCalculatorPage(TabPage* page);

  ProgramState& state_;
  Services& services_;
  Separators sep_;

  QTabWidget* tabs_ = nullptr;
  QTableWidget* grid1_ = nullptr;
  QTableWidget* grid2_ = nullptr;
  QLabel* label1_ = nullptr;

  QLineEdit* stakes_[5] = {};
  QLabel* wins_[5] = {};
  QLabel* totals_[2] = {};  // Label5(0) gross, Label5(1) net
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label6_ = nullptr;
  QScrollBar* vscroll1_ = nullptr;
  QScrollBar* vscroll2_ = nullptr;
  QCheckBox* checkbox1_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  QPushButton* calcola_ = nullptr;
};

}  // namespace sortilux
