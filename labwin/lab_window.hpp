// LABORATORIO, the laboratory window: two tabs over the water.
// - "La mia giocata": the player's numbers (typed, clicked on the 90-number board, or
//   taken from SISTEMI or from the rows chosen in STATISTICHE) played over the archive
//   on the chosen wheels, sorte and colpi: the figures of the check card with the money,
//   the delays, the list of wins and the running balance. Every choice replays it at
//   once (a few milliseconds).
// - "Metodi a confronto": a family of methods (spia, ritardatari, frequenti) on a wheel
//   or on TUTTE played and tested together, off the interface thread with progress and
//   a cancel button: the table of strategies, the histogram of their p-values against
//   the flat line of chance, and the sentence that says how many beat chance before and
//   after the correction for multiple comparisons.
// The archive is decoded once when the window opens.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "archive/program_state.hpp"
#include "lab/families.hpp"
#include "lab/giocata.hpp"
#include "platform/services.hpp"
#include "stats/draw_table.hpp"
#include "widgets/water_look.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace sortilux {

class NumberBoard;

namespace labwin {
class BalancePlot;
class FamilyRunner;
class PValueHistogram;
class StrategiesModel;
class WinsModel;
}  // namespace labwin

class LabWindow : public QWidget {
  Q_OBJECT
 public:
  LabWindow(ProgramState& state, Services& services, QWidget* parent = nullptr);
  ~LabWindow() override;

  // La mia giocata.
  // The player's numbers, ascending.
  const std::vector<int>& ChosenNumbers() const { return numbers_; }
  // Replaces the numbers (at most ten are kept: more is said, and refused).
  void SetChosenNumbers(std::vector<int> numbers);
  // What the controls ask for, and the last play of it.
  lab::Giocata CurrentGiocata() const;
  const lab::GiocataReport& Report() const { return report_; }
  // Reads again the numbers SISTEMI and STATISTICHE offer (done whenever the window
  // is shown or comes to the front).
  void RefreshOfferedNumbers();

  // Metodi a confronto.
  lab::FamilyQuery CurrentFamilyQuery() const;
  // Starts the family of the controls in the background (stopping a run still going).
  void RunFamily();
  // Stops the run going; it ends as cancelled.
  void CancelFamily();
  bool FamilyRunning() const;
  // The last run that ended, or nothing.
  const lab::FamilyResult* FamilyResultShown() const;

 signals:
  // A run of "Metodi a confronto" ended, finished or cancelled.
  void familyFinished();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // La mia giocata, built in lab_window_giocata.cpp, at work in lab_window_play.cpp.
  QWidget* BuildGiocataTab();
  QWidget* BuildNumbersCard(QWidget* parent);
  QWidget* BuildPlayCard(QWidget* parent);
  QWidget* BuildFiguresCard(QWidget* parent);
  QWidget* BuildResultsCard(QWidget* parent);
  void ConnectGiocata();
  void OnBoardNumber(int number);
  void OnNumbersTyped();
  void TakeOffered(const std::vector<int>& offered, const QString& from);
  void OnWheelToggled();
  void Replay();
  // The figures of report_, played from g (playable: g has no problem).
  void ShowFigures(const lab::Giocata& g, bool playable);
  void ShowWinsAndBalance();
  QString SummaryText(const lab::Giocata& g) const;
  void SayProblem(const QString& text);

  // Metodi a confronto, built in lab_window_methods.cpp.
  QWidget* BuildMethodsTab();
  QWidget* BuildFamilyChoicesCard(QWidget* parent);
  QWidget* BuildHistogramCard(QWidget* parent);
  QWidget* BuildStrategiesCard(QWidget* parent);
  void ConnectMethods();
  void OnFamilyProgress(int done, int total);
  void OnFamilyFinished(std::shared_ptr<const lab::FamilyResult> result);

  QString DateText(int draw) const;
  // The colpi of a giocata or of a family: 1..lab::kMaxColpi, with thousands.
  static QSpinBox* ColpiBox(QWidget* parent, const char* name, int value);
  // Draw numbers with thousands, "7.365", whatever the desktop's language.
  static void ShowThousands(const water::DrawRange& range);

  ProgramState& state_;
  DrawTable table_;
  bool archiveRead_ = false;
  QPixmap background_;
  QTabWidget* tabs_ = nullptr;

  // La mia giocata.
  std::vector<int> numbers_;
  lab::GiocataReport report_;
  NumberBoard* board_ = nullptr;
  QLineEdit* numbersEdit_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QPushButton* fromSistemi_ = nullptr;
  QPushButton* fromStatistiche_ = nullptr;
  std::array<QPushButton*, kWheelCount> wheelButtons_{};
  QPushButton* tutteButton_ = nullptr;
  QComboBox* sorteBox_ = nullptr;
  QSpinBox* colpiBox_ = nullptr;
  water::DrawRange range_;
  QLabel* summary_ = nullptr;
  QLabel* problem_ = nullptr;
  QLabel* cyclesLabel_ = nullptr;
  QLabel* wonLabel_ = nullptr;
  QLabel* pendingLabel_ = nullptr;
  QLabel* winPercentLabel_ = nullptr;
  QLabel* chancePercentLabel_ = nullptr;
  QLabel* verdictLabel_ = nullptr;
  QLabel* spentLabel_ = nullptr;
  QLabel* wonNetLabel_ = nullptr;
  QLabel* balanceLabel_ = nullptr;
  QLabel* returnLabel_ = nullptr;
  QLabel* currentDelayLabel_ = nullptr;
  QLabel* maxDelayLabel_ = nullptr;
  labwin::WinsModel* winsModel_ = nullptr;
  QTableView* winsView_ = nullptr;
  labwin::BalancePlot* balancePlot_ = nullptr;
  QTabWidget* resultsTabs_ = nullptr;  // the running balance, the wins

  // Metodi a confronto.
  labwin::FamilyRunner* runner_ = nullptr;
  std::shared_ptr<const lab::FamilyResult> familyResult_;
  QComboBox* familyBox_ = nullptr;
  QComboBox* familyWheelBox_ = nullptr;
  QSpinBox* familyColpiBox_ = nullptr;
  water::DrawRange familyRange_;
  QProgressBar* progress_ = nullptr;
  QPushButton* runButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QLabel* sentence_ = nullptr;
  QLabel* corrections_ = nullptr;
  labwin::PValueHistogram* histogram_ = nullptr;
  QLabel* histogramHint_ = nullptr;
  labwin::StrategiesModel* strategiesModel_ = nullptr;
  QTableView* strategiesView_ = nullptr;
  int sortColumn_ = -1;  // the column the player sorted by, -1 for the family's order
  bool sortAscending_ = true;
};

}  // namespace sortilux
