/*
 * Builds the laboratory window, wires its three tabs and handles the events that concern the whole
 * window. The constructor decodes the archive once into table_, setting archiveRead_ only when it
 * reads. It builds the tabs before the Connect calls, because those calls connect the widgets the
 * builders create. It then runs the first plays: the method, the offered numbers, the giocata and
 * the family run in the background. The runner reads table_, so the destructor stops it first.
 * Showing or activating the window rereads the numbers that other windows offer, and Ctrl+C on the
 * casi table is caught here to copy them.
 */
#include "labwin/lab_window.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QTableView>
#include <QLocale>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "archive/draw_texts.hpp"
#include "lab/lab_texts.hpp"
#include "labwin/casi_model.hpp"
#include "labwin/family_runner.hpp"
#include "widgets/export_file_chooser.hpp"
#include "widgets/ui_helpers.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

namespace {

// The laboratory's own rules: the roles of its labels (the captions and figures of the
// check card, the verdict, hints and problems), the wheel buttons, the tabs that sit on
// the water, and the progress bar of a family's run.
const char kLabRules[] =
    "QLabel[role=\"caption\"] { color: rgb(200,0,0); font-weight: bold; font-size: 8pt; }"
    "QLabel[role=\"figure\"] { font-weight: bold; font-size: 13pt; }"
    "QLabel[role=\"verdict\"] { font-weight: bold; font-size: 10pt; }"
    "QLabel[role=\"hint\"] { font-style: italic; color: rgb(40,70,110); }"
    "QLabel[role=\"problem\"] { color: rgb(192,0,0); font-weight: bold; }"
    // Room above the strategies' column names for the header's sort arrow.
    "QTableView#Metodi QHeaderView::section, QTableView#Casi QHeaderView::section { padding-top: 10px; }"
    "QPushButton[wheel=\"true\"] { padding: 3px 6px; min-width: 30px; background: rgb(235,243,252);"
    "  color: rgb(12,40,84); border: 1px solid rgb(120,160,205); }"
    "QPushButton[wheel=\"true\"]:checked { background: rgb(20,90,170); color: white; border-color: rgb(5,30,80); }"
    "QPushButton[wheel=\"true\"]:disabled { background: rgb(215,225,235); color: rgb(150,165,185); }"
    "QTabWidget::pane { border: none; background: transparent; top: -1px; }"
    "QTabBar::tab { color: rgb(12,40,84); background: rgba(255,255,255,150); border: 1px solid"
    "  rgba(0,60,120,90); border-bottom: none; border-top-left-radius: 8px; border-top-right-radius: 8px;"
    "  padding: 6px 22px; margin-right: 4px; font-weight: bold; }"
    "QTabBar::tab:selected { background: rgba(255,255,255,230); }"
    "QTabBar::tab:!selected { margin-top: 3px; }"
    "QProgressBar { border: 1px solid rgb(120,160,205); border-radius: 5px; background: white; text-align: center;"
    "  color: rgb(12,40,84); }"
    "QProgressBar::chunk { background: rgb(70,150,220); border-radius: 4px; }";

}  // namespace

// chooser_ comes after defaultChooser_ in the class's declaration order, so the pointer it takes
// from it is already set; SetExportFileChooser can point chooser_ elsewhere while defaultChooser_
// keeps owning the system dialog.
LabWindow::LabWindow(ProgramState& state, Services& services, QWidget* parent)
    : QWidget(parent),
      state_(state),
      background_(water::Picture()),
      dialogs_(services.dialogs),
      defaultChooser_(std::make_unique<DialogExportFileChooser>(QStringLiteral("Esporta i casi del metodo"))),
      chooser_(defaultChooser_.get()) {
  setObjectName(QStringLiteral("LABORATORIO"));
  setWindowTitle(QStringLiteral("Laboratorio - la propria giocata e i metodi messi alla prova"));
  // When the archive does not load, table_ stays as constructed and archiveRead_ stays false;
  // RunFamily reads that flag to say the archive could not be read instead of running.
  if (auto loaded = DrawTable::Load(state_.ArchiveFile())) {
    table_ = std::move(*loaded);
    archiveRead_ = true;
  }
  // Made before the tabs, because ConnectMethods connects its signals and RunFamily, at the end of
  // the constructor, starts it.
  runner_ = new labwin::FamilyRunner(this);

  setStyleSheet(water::StyleSheet(kLabRules));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(18, 8, 18, 16);
  root->setSpacing(8);
  root->addLayout(water::TitleRow(this, QStringLiteral("Laboratorio"),
                                  QStringLiteral("la propria giocata e i metodi, messi alla prova contro il caso")));
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("Schede"));
  tabs_->setDocumentMode(true);
  tabs_->addTab(BuildGiocataTab(), QStringLiteral("La mia giocata"));
  tabs_->addTab(BuildMethodsTab(), QStringLiteral("Metodi a confronto"));
  tabs_->addTab(BuildMetodoTab(), QStringLiteral("Il mio metodo"));
  root->addWidget(tabs_, 1);
  setMinimumSize(1000, 640);
  resize(1240, 880);

  // The connections come before the first plays, so the finished signal of the first family run
  // already reaches OnFamilyFinished.
  ConnectGiocata();
  ConnectMetodo();
  ConnectMethods();
  PlayMetodo();
  RefreshOfferedNumbers();
  Replay();
  RunFamily();
}

LabWindow::~LabWindow() {
  // The run reads table_: it must end before the table goes.
  runner_->Stop();
}

QString LabWindow::DateText(int draw) const {
  // Draws are numbered from 1 to Count: for example draw 0, or Count + 1, gives an empty text
  // rather than a date.
  if (draw < 1 || draw > table_.Count()) return {};
  return ui::Latin1(SpacedDate(table_.Date(draw)));
}

void LabWindow::paintEvent(QPaintEvent*) { water::Paint(this, background_); }

void LabWindow::showEvent(QShowEvent* event) {
  RefreshOfferedNumbers();
  QWidget::showEvent(event);
}

bool LabWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == casiView_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopyCasi();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void LabWindow::changeEvent(QEvent* event) {
  // ActivationChange comes both when the window gains focus and when it loses it; isActiveWindow
  // keeps only the first.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshOfferedNumbers();
  QWidget::changeEvent(event);
}

}  // namespace sortilux
