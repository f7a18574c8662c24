// SISTEMI: the player chooses numbers on the 90-number board (or types them), the
// column size, the guarantee "t se escono p", INTEGRALE, RIDOTTO or CONDIZIONATO (the
// integral's columns that pass the filters of a panel, with the coverage they give up)
// and the seconds of search; the numbers may also come from the player's method in
// LABORATORIO. The search runs on a thread of its own with a progress bar (best size so
// far, lower bound) and "Annulla", which keeps the best proven system found so far.
// Then the columns, the figures, the outcome table and the spoglio on a wheel and a
// range of draws (also on its own thread, with its own bar and "Annulla"); Ctrl+C,
// "Esporta CSV…" and "Stampa…". The system shown always belongs to the numbers and
// choices shown: changing any of them takes it away with everything built on it.
//
// The window's code: sistemi_window.cpp (choices, build), sistemi_window_panels.cpp
// (layout), sistemi_window_spoglio.cpp (spoglio), sistemi_window_output.cpp (copy,
// export, print), sistemi_window_filters.cpp (the sistema condizionato); the filters'
// panel is filter_panel.cpp.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "archive/program_state.hpp"
#include "platform/services.hpp"
#include "sistemi/filters.hpp"
#include "sistemi/outcomes.hpp"
#include "sistemi/sistema.hpp"
#include "sistemi/spoglio.hpp"
#include "stats/draw_table.hpp"

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QThread;

namespace sortilux {

class ColumnsModel;
class ExportFileChooser;
class FilterPanel;
class NumberBoard;
class PrintSetup;
class SpoglioWinsModel;
class TextRowsModel;

class SistemiWindow : public QWidget {
  Q_OBJECT
 public:
  SistemiWindow(ProgramState& state, Services& services, QWidget* parent = nullptr);
  ~SistemiWindow() override;

  // The chooser of the export file and the print setup (not owned); the system's
  // dialogs by default.
  void SetExportFileChooser(ExportFileChooser* chooser);
  void SetPrintSetup(PrintSetup* setup);

  // The numbers chosen now, ascending.
  const std::vector<int>& ChosenNumbers() const { return chosen_; }
  void SetChosenNumbers(std::vector<int> numbers);
  // Reads again the numbers LABORATORIO offers (its method's numbers on the latest
  // draw), done whenever the window is shown or comes to the front.
  void RefreshOfferedNumbers();
  // What the controls ask for now.
  sistemi::SistemaRequest CurrentRequest() const;
  // The last system built, when there is one.
  const std::optional<sistemi::Sistema>& CurrentSistema() const { return sistema_; }
  bool Searching() const { return searchThread_ != nullptr; }
  bool SpoglioRunning() const { return spoglioThread_ != nullptr; }
  // The last spoglio of the system shown, when there is one.
  const sistemi::SpoglioResult* CurrentSpoglio() const { return spoglio_.get(); }

  // "Costruisci", "Annulla", "Esegui lo spoglio" and its "Annulla", Ctrl+C and "Copia",
  // "Esporta CSV…" (the table in view), "Stampa…".
  void Build();
  void Cancel();
  void RunSpoglio();
  void CancelSpoglio();
  // A report of the search while it runs, on the interface thread (the search queues
  // each one here): the bar never goes back, whatever the reports say.
  void ShowSearchProgress(const sistemi::CoverProgress& progress);
  void CopySelection();
  void ExportCsv();
  void Print();

 signals:
  // A build (with its proof and outcome table) or a spoglio has ended.
  void buildFinished();
  void spoglioFinished();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Built {
    std::optional<sistemi::Sistema> sistema;
    std::vector<sistemi::OutcomeRow> outcomes;
    std::vector<sistemi::CoverageRow> coverage;  // a filtered system's
    std::vector<sistemi::ChanceRow> chance;
    QString error;
  };

  void RunBuild(std::function<void(Built&)> work);
  bool Filtered() const;
  void BuildFiltered();
  void ShowCoverage();
  QString FilteredFigures() const;
  void BuildControls();
  QWidget* BuildNumbersCard();
  QWidget* BuildChoicesCard();
  QWidget* BuildResultsCard();
  QWidget* BuildSpoglioPage();
  QTableView* MakeTable(QAbstractItemModel* model, const char* name);
  void ConnectControls();
  void OnBoardNumber(int number);
  void OnNumbersTyped(bool finished);
  void ShowChosen(bool rewriteTyped = true);
  void OnChoiceChanged();
  void ClearSistema();
  void UpdateLimits();
  void OnBuilt(Built built);
  void ShowOutcomes();
  void ShowFigures();
  void OnSpoglioDone(std::unique_ptr<sistemi::SpoglioResult> result);
  void ShowSpoglioSummary();
  void ShowWinningColumns();
  void SetBusy(bool busy);
  void ShowRangeDates();
  QString ExportBaseName() const;
  QString DrawDateText(int draw) const;
  QTableView* VisibleTable() const;

  ProgramState& state_;
  Dialogs& dialogs_;
  DrawTable table_;
  bool archiveRead_ = false;
  std::unique_ptr<ExportFileChooser> defaultChooser_;
  ExportFileChooser* chooser_ = nullptr;
  std::unique_ptr<PrintSetup> defaultPrintSetup_;
  PrintSetup* printSetup_ = nullptr;
  QPixmap background_;
  std::vector<int> chosen_;
  std::optional<sistemi::Sistema> sistema_;
  std::vector<sistemi::OutcomeRow> outcomes_;
  std::vector<sistemi::CoverageRow> coverage_;
  std::vector<sistemi::ChanceRow> chance_;
  QStringList ignored_;  // the typed tokens that are not numbers 1..90
  std::atomic<bool> cancel_{false};
  std::atomic<bool> cancelSpoglio_{false};
  QThread* searchThread_ = nullptr;
  QThread* spoglioThread_ = nullptr;

  NumberBoard* board_ = nullptr;
  QLineEdit* numbersEdit_ = nullptr;
  QLabel* chosenLabel_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QPushButton* fromLab_ = nullptr;
  QSpinBox* sizeBox_ = nullptr;
  QComboBox* guaranteeBox_ = nullptr;
  QSpinBox* ifBox_ = nullptr;
  QLabel* guaranteeLabel_ = nullptr;
  QLabel* ifLabel_ = nullptr;
  QPushButton* integralButton_ = nullptr;
  QPushButton* reducedButton_ = nullptr;
  QPushButton* filteredButton_ = nullptr;
  FilterPanel* filterPanel_ = nullptr;
  QSpinBox* secondsBox_ = nullptr;
  QSpinBox* seedBox_ = nullptr;
  QPushButton* buildButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* figures_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  ColumnsModel* columnsModel_ = nullptr;
  QTableView* columnsView_ = nullptr;
  TextRowsModel* outcomesModel_ = nullptr;
  QTableView* outcomesView_ = nullptr;
  QWidget* outcomesPage_ = nullptr;
  QLabel* coverageLabel_ = nullptr;
  QWidget* spoglioPage_ = nullptr;
  SpoglioWinsModel* winsModel_ = nullptr;
  QTableView* winsView_ = nullptr;
  QComboBox* wheelBox_ = nullptr;
  QSpinBox* fromBox_ = nullptr;
  QSpinBox* toBox_ = nullptr;
  QLabel* fromDate_ = nullptr;
  QLabel* toDate_ = nullptr;
  std::vector<QCheckBox*> sorteChecks_;
  QDoubleSpinBox* stakeBox_ = nullptr;
  QPushButton* spoglioButton_ = nullptr;
  QPushButton* spoglioCancelButton_ = nullptr;
  QProgressBar* spoglioProgress_ = nullptr;
  QLabel* spoglioSummary_ = nullptr;
  QLabel* winColumns_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QPushButton* printButton_ = nullptr;
  std::unique_ptr<sistemi::SpoglioResult> spoglio_;
};

}  // namespace sortilux
