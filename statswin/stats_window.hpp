// STATISTICHE, the statistics window: ritardi and frequenze of every number or pair
// on one wheel or on all the city wheels, over a range of draws. The archive is
// decoded once when the window opens; every choice recomputes the figures (a few
// milliseconds) and refills the table, the 90-number board and the selected row's
// delay history.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

#include "archive/program_state.hpp"
#include "platform/services.hpp"
#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLayout;
class QPushButton;
class QSpinBox;
class QTableView;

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
  // The number or pair of the table's current row ({0, 0} when none).
  std::array<int, 2> SelectedNumbers() const;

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
  QLayout* BuildTitleRow();
  QWidget* BuildChoicesCard();
  QWidget* BuildBoardCard();
  QWidget* BuildTableCard();
  QWidget* BuildHistoryCard();
  void ConnectControls();
  void Recompute();
  void ShowSelection();
  void ColourBoard();
  void SelectRow(int row);
  void OnBoardNumber(int number);
  void ShowRangeDates();
  void OnRangeChanged();
  void ShowWholeArchive();
  QString DateText(int draw) const;

  ProgramState& state_;
  Dialogs& dialogs_;  // the program's boxes
  DrawTable table_;
  bool archiveRead_ = false;
  std::unique_ptr<ExportFileChooser> defaultChooser_;
  ExportFileChooser* chooser_ = nullptr;
  QPixmap background_;
  StatsResult numbersResult_;  // ESTRATTO figures of the same choice, for the board
  bool recomputing_ = false;

  QComboBox* wheelBox_ = nullptr;
  QComboBox* sorteBox_ = nullptr;
  QSpinBox* fromBox_ = nullptr;
  QSpinBox* toBox_ = nullptr;
  QLabel* fromDate_ = nullptr;
  QLabel* toDate_ = nullptr;
  QPushButton* wholeArchiveButton_ = nullptr;
  QLabel* summary_ = nullptr;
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
