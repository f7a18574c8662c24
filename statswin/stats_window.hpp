// STATISTICHE, the statistics window: ritardi and frequenze of every number (in any
// position or in one), pair or set of three, or of the groups of numbers (decine,
// cadenze, figure), on one wheel or on all the city wheels, over a range of draws. The
// archive is decoded once when the window opens; every choice recomputes the figures
// and refills the table, the 90-number board and the selected row's delay history.
// Numbers, pairs and groups take a few milliseconds and are computed at once; the
// 117,480 sets of three are computed and sorted on a worker thread while the window
// stays in use, with a busy bar when they take more than a frame. The numbers of the
// rows chosen in the table are left in ProgramState::StatsChosenNumbers, for the
// laboratory.
#pragma once

#include <QPixmap>
#include <QThreadPool>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "archive/program_state.hpp"
#include "platform/services.hpp"
#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"
#include "widgets/water_look.hpp"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;

namespace sortilux {

class DelayPlot;
class ExportFileChooser;
class NumberBoard;
class StatsTableModel;

class StatsWindow : public QWidget {
  Q_OBJECT
 public:
  StatsWindow(ProgramState& state, Services& services, QWidget* parent = nullptr);
  ~StatsWindow() override;

  // The chooser of the export file (not owned); the system's save dialog by default.
  void SetExportFileChooser(ExportFileChooser* chooser);

  // What the controls ask for now.
  StatsQuery CurrentQuery() const;
  // The numbers of the table's current row (a group's members for a group), ascending;
  // empty when none.
  std::vector<int> SelectedNumbers() const;
  // Whether the figures asked for are still being computed.
  bool Computing() const { return computing_; }

  // Ctrl+C and "Copia": the selected rows, tab-separated with a heading line.
  void CopySelection();
  // "Esporta CSV…": every row in the table's order, as an Italian spreadsheet opens it.
  void ExportCsv();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The panels, top to bottom, each filling its members; then the signals to the handlers.
  void BuildControls();
  QWidget* BuildChoicesCard();
  QWidget* BuildBoardCard();
  QWidget* BuildTableCard();
  QWidget* BuildHistoryCard();
  // The width a column of the table needs for its heading and its widest figure, with
  // that many numbers in a row (2 stands for a group's name); the columns fitted to
  // the table's width, each with its need and an even share of the rest.
  int ColumnNeed(int column, int numbers) const;
  void FitColumns();
  void ConnectControls();
  void OnViewChanged();
  // The Posizione box for the sorte chosen: greyed on "tutte" for AMBO and TERNO.
  void ShowPositionChoice();
  void Recompute();
  // Figures computed on the worker thread: those of the query of a generation, sorted
  // by a column of the table; none when a later query came first.
  struct Computed {
    int generation = 0;
    std::optional<StatsResult> result;
    int column = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
  };
  void StartComputing(const StatsQuery& query, int generation);
  void OnComputed(Computed& computed);
  void ShowResult(StatsResult result, bool sorted);
  void SetComputing(bool computing);
  void ShowSummary(const StatsResult& result);
  void ShowSelection();
  void ShowChosenNumbers();
  void ColourBoard();
  void SelectRow(int row);
  void OnBoardNumber(int number);
  QString DateText(int draw) const;
  // "un numero", "una decina", ... for the summary; "della decina 1-10", "di 17 in 1ª
  // posizione", "di 05 - 12 - 44" ... for the history's title.
  QString WhatText(const StatsQuery& query) const;
  QString RowText(const StatsRow& row) const;

  ProgramState& state_;
  Dialogs& dialogs_;  // the program's boxes
  DrawTable table_;
  bool archiveRead_ = false;
  std::unique_ptr<ExportFileChooser> defaultChooser_;
  ExportFileChooser* chooser_ = nullptr;
  QPixmap background_;
  // The board's figures for the same choice: ESTRATTO (in the position chosen) for
  // numbers, pairs and sets of three, or the groups.
  StatsResult boardResult_;
  bool recomputing_ = false;
  // The latest choice; a result computed for an earlier one is dropped.
  std::atomic<int> generation_{0};
  bool computing_ = false;
  QThreadPool pool_;             // one worker; waited for when the window goes
  QTimer* busyDelay_ = nullptr;  // shows the busy bar after a frame

  QComboBox* wheelBox_ = nullptr;
  QButtonGroup* view_ = nullptr;  // 0 numbers, 1 groups
  QStackedWidget* viewChoices_ = nullptr;
  QComboBox* sorteBox_ = nullptr;
  QComboBox* positionBox_ = nullptr;
  int chosenPosition_ = 0;  // the position chosen for ESTRATTO, kept while another sorte is
  QComboBox* groupBox_ = nullptr;
  water::DrawRange range_;  // the range of draws
  QLabel* summary_ = nullptr;
  QWidget* busy_ = nullptr;
  StatsTableModel* model_ = nullptr;
  QTableView* tableView_ = nullptr;
  NumberBoard* board_ = nullptr;
  QButtonGroup* colouring_ = nullptr;
  QLabel* legend_ = nullptr;
  QLabel* historyTitle_ = nullptr;
  DelayPlot* plot_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* exportButton_ = nullptr;
};

}  // namespace sortilux
