// The "Prontuari" window (TABELLE): three reference pages (combinations, payouts,
// probabilities) and the winnings calculator, on four picture tabs.
#pragma once

#include <QWidget>

#include <vector>

#include "archive/numbers.hpp"
#include "archive/program_state.hpp"
#include "platform/services.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableView;

namespace sortilux {

namespace tables {
class PictureTabs;
class TabPage;
}  // namespace tables

class TablesWindow : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and fills the three reference pages. The window deletes itself
  // when closed; the next opening starts afresh.
  TablesWindow(ProgramState& state, Services& services, QWidget* parent = nullptr);

  // The separators numbers are written with: the user's regional ones unless set.
  void SetSeparators(const Separators& sep);

  // Fills the three reference pages: the payout text and both grids.
  void FillTables();

 protected:
  // Enter on the calculator page presses CALCOLA.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Window and reference pages (tables_window.cpp).
  std::vector<tables::TabPage*> BuildTabs();
  void BuildReferencePages(const std::vector<tables::TabPage*>& pages);

  // Calculator page (calculator_page.cpp).
  void BuildCalculatorPage(tables::TabPage* page);
  void BuildStakeRows(tables::TabPage* page);
  void BuildPlayChoices(tables::TabPage* page);
  void BuildCountSelectors(tables::TabPage* page);
  void BuildTotals(tables::TabPage* page);
  void onCalculateClicked();
  void onPlayedCountChanged(int played);
  void onHitCountChanged(int hit);

  ProgramState& state_;
  Dialogs& dialogs_;  // the program's boxes
  Separators sep_;

  tables::PictureTabs* tabs_ = nullptr;      // SSTab1
  QTableView* combinationsGrid_ = nullptr;   // Grid1
  QTableView* probabilitiesGrid_ = nullptr;  // Grid2
  QLabel* payoutText_ = nullptr;             // Label1

  QLineEdit* stakeBoxes_[5] = {};            // Text1(0..4): AMBATA .. CINQUINA
  QLabel* winBoxes_[5] = {};                 // Label4(0..4)
  QLabel* totalStakeBox_ = nullptr;          // Label6
  QLabel* grossTotalBox_ = nullptr;          // Label5(0)
  QLabel* netTotalBox_ = nullptr;            // Label5(1)
  QLabel* playedCountBox_ = nullptr;         // Label2
  QLabel* hitCountBox_ = nullptr;            // Label3
  QScrollBar* playedCountScroll_ = nullptr;  // VScroll1
  QScrollBar* hitCountScroll_ = nullptr;     // VScroll2
  QCheckBox* determinataCheck_ = nullptr;    // Checkbox1
  QRadioButton* oneWheelOption_ = nullptr;   // Option3D1
  QRadioButton* allWheelsOption_ = nullptr;  // Option3D2
  QPushButton* calculateButton_ = nullptr;   // Command3D4
  QWidget* calculatorPage_ = nullptr;
};

}  // namespace sortilux
