// LABORATORIO, the laboratory window: three tabs over the water.
// - "La mia giocata": the player's numbers (typed, clicked on the 90-number board, or
//   taken from SISTEMI or from the rows chosen in STATISTICHE) played over the archive
//   on the chosen wheels, sorte and colpi: the figures of the check card with the money,
//   the delays, the list of wins and the running balance. Every choice replays it at
//   once (a few milliseconds).
// - "Il mio metodo": the player's formulas (up to ten, each with its value on the latest
//   draw, or the reason it is refused) give each cycle's numbers from the draw before
//   it, played on the same choices as the giocata: the same figures, the casi in a
//   table (copied with Ctrl+C, exported as CSV) and the running balance. Every change
//   plays it again at once (a few milliseconds). Its numbers on the latest draw are
//   offered to La mia giocata and to SISTEMI.
// - "Metodi a confronto": a family of methods (spia, ritardatari, frequenti, and the
//   formulas somme, differenze, costante) on a wheel
//   or on TUTTE played and tested together, off the interface thread with progress and
//   a cancel button: the table of strategies, the histogram of their p-values against
//   the flat line of chance, and the sentence that says how many beat chance before and
//   after the correction for multiple comparisons.
// The archive is decoded once when the window opens.
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "archive/program_state.hpp"
#include "lab/families.hpp"
#include "lab/giocata.hpp"
#include "lab/metodo.hpp"
#include "labwin/play_cards.hpp"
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
class QVBoxLayout;

namespace sortilux {

class ExportFileChooser;
class NumberBoard;

namespace labwin {
class BalancePlot;
class CasiModel;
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

  // Il mio metodo.
  // The texts of the formula boxes, in order, and new ones (at most ten, at least one box).
  QStringList FormulaTexts() const;
  void SetFormulaTexts(const QStringList& texts);
  // What the controls ask for (the formulas that read), and its last play.
  lab::Metodo CurrentMetodo() const;
  const lab::MetodoReport& MetodoReport() const { return metodoReport_; }
  // The chooser of the casi's export file (not owned); the system's dialog by default.
  void SetExportFileChooser(ExportFileChooser* chooser);
  // Ctrl+C on the casi, and "Esporta CSV…".
  void CopyCasi();
  void ExportCasi();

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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // La mia giocata, built in lab_window_giocata.cpp, at work in lab_window_play.cpp.
  QWidget* BuildGiocataTab();
  QWidget* BuildNumbersCard(QWidget* parent);
  QWidget* BuildPlayCard(QWidget* parent);
  QWidget* BuildResultsCard(QWidget* parent);
  void ConnectGiocata();
  void OnBoardNumber(int number);
  void OnNumbersTyped();
  void TakeOffered(const std::vector<int>& offered, const QString& from);
  void Replay();
  // The figures of report_, played from g (playable: g has no problem).
  void ShowFigures(const lab::Giocata& g, bool playable);
  void ShowWinsAndBalance();
  // "<what> su BARI: ... Il caso ne fa vincere in media E, <who> ne ha vinti W."
  QString SummaryText(const lab::PlaySettings& g, const lab::GiocataReport& r, const QString& what,
                      const QString& who) const;
  void SayProblem(const QString& text);

  // Il mio metodo, built in lab_window_metodo.cpp, at work in lab_window_metodo_play.cpp.
  struct FormulaBox {
    QWidget* row = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* value = nullptr;   // its value on the latest draw
    QPushButton* remove = nullptr;
    QLabel* reason = nullptr;  // why it is refused, under it
  };
  QWidget* BuildMetodoTab();
  QWidget* BuildFormulasCard(QWidget* parent);
  QWidget* BuildMetodoResultsCard(QWidget* parent);
  void ConnectMetodo();
  void AddFormulaBox(const QString& text);
  void RemoveFormulaBox(std::size_t at);
  void NameFormulaBoxes();
  // Reads every box (its value or its reason shown), then plays the method when all read.
  void PlayMetodo();
  bool ReadFormulaBoxes(std::vector<lab::Formula>& formulas);
  void ShowMetodo(const lab::Metodo& m, const QString& problem);
  void OfferMetodoNumbers(const std::vector<lab::Formula>& formulas);

  // Metodi a confronto, built in lab_window_methods.cpp.
  QWidget* BuildMethodsTab();
  QWidget* BuildFamilyChoicesCard(QWidget* parent);
  QWidget* BuildHistogramCard(QWidget* parent);
  QWidget* BuildStrategiesCard(QWidget* parent);
  void ConnectMethods();
  void OnFamilyChosen();
  void OnFamilyProgress(int done, int total);
  void OnFamilyFinished(std::shared_ptr<const lab::FamilyResult> result);

  QString DateText(int draw) const;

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
  QPushButton* fromMetodo_ = nullptr;
  labwin::PlayChoices choices_;
  QLabel* summary_ = nullptr;
  QLabel* problem_ = nullptr;
  labwin::FigureLabels figures_;
  labwin::WinsModel* winsModel_ = nullptr;
  QTableView* winsView_ = nullptr;
  labwin::ResultsTabs results_;  // the running balance, the wins

  // Il mio metodo.
  Dialogs& dialogs_;
  std::unique_ptr<ExportFileChooser> defaultChooser_;
  ExportFileChooser* chooser_ = nullptr;
  std::vector<FormulaBox> formulaBoxes_;
  QVBoxLayout* formulasLayout_ = nullptr;
  QPushButton* addFormula_ = nullptr;
  QLabel* latestNumbers_ = nullptr;
  labwin::PlayChoices metodoChoices_;
  labwin::FigureLabels metodoFigures_;
  QLabel* metodoSummary_ = nullptr;
  QLabel* metodoProblem_ = nullptr;
  labwin::ResultsTabs metodoResults_;  // the running balance, the casi
  labwin::CasiModel* casiModel_ = nullptr;
  QTableView* casiView_ = nullptr;
  QPushButton* copyCasi_ = nullptr;
  QPushButton* exportCasi_ = nullptr;
  lab::MetodoReport metodoReport_;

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
