/*
 * Builds the fixed-size "Prontuari" window: a background picture, a picture tab control with four
 * TabPages, the three reference pages, and the calculator page. The builders place widgets on the
 * pages by index, so BuildTabs must run first. FillTables recomputes every reference text from the
 * program state and the current separators. SetSeparators stores new ones and refills, so the
 * combination counts are regrouped.
 */
#include "tables/tables_window.hpp"

#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QTableView>

#include "tables/page_look.hpp"
#include "tables/payout_label.hpp"
#include "tables/picture_tab_bar.hpp"
#include "tables/picture_tabs.hpp"
#include "tables/reference_grid.hpp"
#include "tables/tab_page.hpp"
#include "tables/tables_core.hpp"
#include "widgets/system_separators.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux {

using tables::Indexed;
using tables::TabPage;
using ui::Latin1;
using ui::Px;
using ui::Twips;

namespace {

constexpr const char* kWindowTitle = "Prontuari";

}  // namespace

TablesWindow::TablesWindow(ProgramState& state, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), dialogs_(services.dialogs), sep_(SystemSeparators()) {
  setObjectName(QStringLiteral("TABELLE"));
  setWindowTitle(Latin1(kWindowTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(Px(7980), Px(5415));

  auto* background = new QLabel(this);
  background->setObjectName(Indexed("SfondoTab", 4));
  background->setPixmap(QPixmap(QStringLiteral(":/tables/window.png")));
  background->setScaledContents(true);
  // The background is the first child, so every later widget is drawn over it.
  background->setGeometry(rect());

  const std::vector<TabPage*> pages = BuildTabs();
  BuildReferencePages(pages);
  // Index 3 is the "Calcolo Vincite" tab.
  BuildCalculatorPage(pages[3]);

  FillTables();
}

// The tab control and its four pages, the first one shown.
std::vector<TabPage*> TablesWindow::BuildTabs() {
  tabs_ = new tables::PictureTabs(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->setGeometry(Twips(105, 45, 7815, 5295));
  tabs_->setStyleSheet(
      QStringLiteral("QTabWidget::pane { border: 1px solid #7a6238; background: transparent; top: -1px; }"));

  const struct {
    const char* picture;
    const char* title;
    QRect frame;
  } tabs[] = {
      {":/tables/tab_combinazioni.png", "Combinazioni", QRect(120, 600, 7335, 4575)},
      {":/tables/tab_vincite.png", "Vincite", QRect(120, 1080, 7335, 3135)},
      {":/tables/tab_probabilita.png", "Probabilita'", QRect(120, 1080, 7335, 2895)},
      {":/tables/tab_calcolo.png", "Calcolo Vincite", QRect(120, 600, 7575, 4500)},
  };
  std::vector<TabPage*> pages;
  // Pages are added in the table's order, so tab i, its picture, its frame and the indexed object
  // names agree.
  for (int i = 0; i < 4; ++i) {
    auto* page = new TabPage(tabs_, i, tabs[i].frame);
    pages.push_back(page);
    // The caption of every tab is a blank; its picture carries the title.
    const int at = tabs_->addTab(page, QStringLiteral(" "));
    // Uses the index addTab returned, so the picture lands on the tab just added.
    tabs_->Bar()->SetPicture(at, QPixmap(Latin1(tabs[i].picture)));
    // The visible caption is a blank, so the accessible name carries the title.
    tabs_->tabBar()->setAccessibleTabName(at, Latin1(tabs[i].title));
  }
  tabs_->setCurrentIndex(0);
  return pages;
}

// "Combinazioni", "Vincite" and "Probabilita'".
void TablesWindow::BuildReferencePages(const std::vector<TabPage*>& pages) {
  // kGrid1Rows is one heading row plus n = 1..90; the rectangle sits inside that page's frame.
  combinationsGrid_ = pages[0]->Place(tables::MakeReferenceGrid(kGrid1Rows), QRect(240, 720, 7095, 4335));
  combinationsGrid_->setObjectName(QStringLiteral("Grid1"));

  payoutText_ = pages[1]->Place(new tables::PayoutLabel, QRect(240, 1200, 7095, 2895));
  payoutText_->setObjectName(QStringLiteral("Label1"));

  probabilitiesGrid_ = pages[2]->Place(tables::MakeReferenceGrid(kGrid2Rows), QRect(240, 1200, 7095, 2655));
  probabilitiesGrid_->setObjectName(QStringLiteral("Grid2"));
}

void TablesWindow::SetSeparators(const Separators& sep) {
  sep_ = sep;
  FillTables();
}

void TablesWindow::FillTables() {
  // The qualified name calls the core function, not this member of the same name.
  const ReferenceTables t = sortilux::FillTables(state_, sep_);
  payoutText_->setText(QString::fromStdString(t.payoutText));
  tables::GridModel(combinationsGrid_)->SetTexts(t.grid1);
  tables::GridModel(probabilitiesGrid_)->SetTexts(t.grid2);
}

}  // namespace sortilux
