// The "Calcolo Vincite" page of the "Prontuari" window: the stakes of a play, what
// it wins, and the totals before and after the withholding tax.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/settings.hpp"
#include "tables/count_scroll_bar.hpp"
#include "tables/page_look.hpp"
#include "tables/tab_page.hpp"
#include "tables/tables_core.hpp"
#include "tables/tables_window.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux {

using tables::Caption;
using tables::GroupFrame;
using tables::Indexed;
using tables::NumberBox;
using tables::PageFont;
using tables::TabPage;
using ui::Latin1;

namespace {

// The frames of the page's groups; placed first, so that the controls lie on them.
void PlaceGroupFrames(TabPage* page) {
  page->Place(GroupFrame(Indexed("Label7", 4), QStringLiteral("Puntate in Euro")), QRect(240, 720, 2295, 2250));
  page->Place(GroupFrame(Indexed("Label7", 6), QStringLiteral("Totali Vinti in Euro")), QRect(2880, 720, 2775, 2295));
  page->Place(GroupFrame(Indexed("Label7", 7), QStringLiteral("Tipo giocata")), QRect(5760, 720, 1815, 1095));
  page->Place(GroupFrame(Indexed("Label7", 5), QStringLiteral("Quantita'")), QRect(240, 3000, 2295, 1050));
  page->Place(GroupFrame(Indexed("Label7", 10), QStringLiteral("Totale Puntate in Euro")), QRect(240, 4080, 2295, 735));
  page->Place(GroupFrame(Indexed("Label7", 8), QStringLiteral("Totale Lordo in Euro")), QRect(2880, 4200, 2295, 735));
  page->Place(GroupFrame(Indexed("Label7", 9), QStringLiteral("Totale Netto in Euro")), QRect(5280, 4200, 2295, 735));
}

QLineEdit* StakeBox(int index) {
  auto* edit = new QLineEdit;
  edit->setObjectName(Indexed("Text1", index));
  edit->setFont(PageFont(8));
  edit->setStyleSheet(
      QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid #8f7a52; padding: 0px 2px; }"));
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return edit;
}

}  // namespace

void TablesWindow::BuildCalculatorPage(TabPage* page) {
  calculatorPage_ = page;
  PlaceGroupFrames(page);
  BuildStakeRows(page);
  BuildPlayChoices(page);
  BuildCountSelectors(page);
  BuildTotals(page);

  connect(playedCountScroll_, &QScrollBar::valueChanged, this, &TablesWindow::onPlayedCountChanged);
  connect(hitCountScroll_, &QScrollBar::valueChanged, this, &TablesWindow::onHitCountChanged);
  connect(calculateButton_, &QPushButton::clicked, this, &TablesWindow::onCalculateClicked);
  // CALCOLA is the page's default button: Enter pressed on any of its controls (the
  // stake boxes, the choices) comes up to the page, which presses it.
  calculateButton_->setDefault(true);
  page->installEventFilter(this);
}

bool TablesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == calculatorPage_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      calculateButton_->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// One row per kind of win: its stake, and its win beside its caption.
void TablesWindow::BuildStakeRows(TabPage* page) {
  const int rowTop[5] = {1080, 1440, 1800, 2160, 2520};
  const struct {
    const char* group;
    int index;
  } stakeCaption[5] = {{"Ambata", 0}, {"Ambo", 1}, {"Ambata", 2}, {"Ambata", 3}, {"Ambata", 4}},
    winCaption[5] = {{"Ambata", 7}, {"Ambo", 0}, {"Ambata", 8}, {"Ambata", 9}, {"Ambata", 10}};
  const char* kindCaption[5] = {"Ambata", "Ambo", "Terno", "Quaterna", "Cinquina"};
  for (int i = 0; i < 5; ++i) {
    stakeBoxes_[i] = page->Place(StakeBox(i), QRect(360, rowTop[i], 1095, 285));
    page->Place(Caption(Indexed(stakeCaption[i].group, stakeCaption[i].index), Latin1(kindCaption[i])),
                QRect(1560, rowTop[i], 855, 255));
    page->Place(Caption(Indexed(winCaption[i].group, winCaption[i].index), Latin1(kindCaption[i])),
                QRect(3120, rowTop[i], 855, 255));
    winBoxes_[i] = page->Place(NumberBox(Indexed("Label4", i), QStringLiteral("0")), QRect(3960, rowTop[i], 1575, 255));
  }
}

// One wheel or all wheels, CALCOLA, and the AMBATA DETERMINATA payouts.
void TablesWindow::BuildPlayChoices(TabPage* page) {
  oneWheelOption_ = page->Place(new QRadioButton, QRect(5880, 1080, 195, 195));
  oneWheelOption_->setObjectName(QStringLiteral("Option3D1"));
  oneWheelOption_->setChecked(true);
  page->Place(Caption(Indexed("Ambata", 11), QStringLiteral("Singola ruota")), QRect(6240, 1080, 1275, 255));
  allWheelsOption_ = page->Place(new QRadioButton, QRect(5880, 1440, 195, 195));
  allWheelsOption_->setObjectName(QStringLiteral("Option3D2"));
  page->Place(Caption(Indexed("Ambata", 12), QStringLiteral("Tutte le ruote")), QRect(6240, 1440, 1275, 255));

  calculateButton_ = page->Place(new QPushButton(QStringLiteral("CALCOLA")), QRect(5880, 1920, 1575, 1095));
  calculateButton_->setObjectName(QStringLiteral("Command3D4"));
  calculateButton_->setFont(PageFont(10, true));
  calculateButton_->setStyleSheet(
      QStringLiteral("QPushButton { color: #1c3ca0; border: 2px outset #c9b98f; border-radius: 3px;"
                     " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffaf0, stop:1 #dccb9f); }"
                     "QPushButton:pressed { border-style: inset; background: #d8c79a; }"
                     "QPushButton:focus { border-color: #9aa9d8; }"));

  determinataCheck_ = page->Place(new QCheckBox, QRect(3000, 3120, 220, 255));
  determinataCheck_->setObjectName(QStringLiteral("Checkbox1"));
  page->Place(Caption(Indexed("Ambata", 13), QStringLiteral("AMBATA DETERMINATA"), true), QRect(3360, 3120, 2415, 255));
}

// Numbers played and hit: boxes with up-down arrows, from 1 to 10; the upper arrow, the
// Up key and the wheel turned away raise a count.
void TablesWindow::BuildCountSelectors(TabPage* page) {
  playedCountBox_ = page->Place(NumberBox(QStringLiteral("Label2"), QStringLiteral("1"), Qt::AlignCenter),
                                QRect(600, 3240, 375, 255));
  playedCountScroll_ = page->Place(new tables::CountScrollBar, QRect(960, 3240, 255, 255));
  playedCountScroll_->setObjectName(QStringLiteral("VScroll1"));
  page->Place(Caption(Indexed("Ambata", 1), QStringLiteral("Nr. puntati")), QRect(1320, 3240, 1095, 255));
  hitCountBox_ = page->Place(NumberBox(QStringLiteral("Label3"), QStringLiteral("1"), Qt::AlignCenter),
                             QRect(600, 3600, 375, 255));
  hitCountScroll_ = page->Place(new tables::CountScrollBar, QRect(960, 3600, 255, 255));
  hitCountScroll_->setObjectName(QStringLiteral("VScroll2"));
  page->Place(Caption(Indexed("Ambata", 5), QStringLiteral("Nr. Azzeccati")), QRect(1320, 3720, 1095, 255));
  for (QScrollBar* bar : {playedCountScroll_, hitCountScroll_}) {
    bar->setRange(1, kMaxPlayed);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(1);
  }
}

// The total stake and the gross and net totals won.
void TablesWindow::BuildTotals(TabPage* page) {
  totalStakeBox_ = page->Place(NumberBox(QStringLiteral("Label6"), QString()), QRect(360, 4440, 1935, 255));
  page->Place(Caption(Indexed("Ambata", 6), QStringLiteral("ritenuta 8% - 12%")), QRect(600, 4800, 1695, 255));
  grossTotalBox_ = page->Place(NumberBox(Indexed("Label5", 0), QStringLiteral("0")), QRect(3000, 4560, 2055, 255));
  netTotalBox_ = page->Place(NumberBox(Indexed("Label5", 1), QStringLiteral("0")), QRect(5400, 4560, 2055, 255));
}

// CALCOLA: the results of the play as the page holds it; a result beyond the number
// range leaves every box as it was and says so.
void TablesWindow::onCalculateClicked() {
  CalculatorInput in;
  for (int i = 0; i < 5; ++i) in.stakes[i] = stakeBoxes_[i]->text().toStdString();
  in.playedCaption = playedCountBox_->text().toStdString();
  in.hitCaption = hitCountBox_->text().toStdString();
  in.determinata = determinataCheck_->isChecked();
  in.allWheels = allWheelsOption_->isChecked();
  const CalculatorResult r = ComputeWinnings(in, state_, sep_);
  if (!r.ok) {
    dialogs_.Inform(kProgramName, kOverflowMessage);
    return;
  }
  for (int i = 0; i < 5; ++i) tables::ShowNumber(winBoxes_[i], r.output.wins[i]);
  tables::ShowNumber(totalStakeBox_, r.output.totalStake);
  tables::ShowNumber(grossTotalBox_, r.output.grossTotal);
  tables::ShowNumber(netTotalBox_, r.output.netTotal);
}

// Numbers played changed: the numbers hit follow it down.
void TablesWindow::onPlayedCountChanged(int played) {
  if (played < hitCountScroll_->value()) hitCountScroll_->setValue(played);
  playedCountBox_->setText(QString::number(played));
}

// Numbers hit changed: never above the numbers played.
void TablesWindow::onHitCountChanged(int hit) {
  if (hit > playedCountScroll_->value()) hitCountScroll_->setValue(playedCountScroll_->value());
  hitCountBox_->setText(QString::number(hitCountScroll_->value()));
}

}  // namespace sortilux
