// The menu of the main window: the symbol that shows it, the list of items and what
// each item does.
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QListWidget>

#include <iterator>

#include "about/about_window.hpp"
#include "forecast/forecast_window.hpp"
#include "labwin/lab_window.hpp"
#include "mainwin/click_area.hpp"
#include "mainwin/main_window.hpp"
#include "mainwin/main_window_controls.hpp"
#include "sistemiwin/sistemi_window.hpp"
#include "statswin/stats_window.hpp"
#include "tables/tables_window.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux {

namespace {

const char* const kMenuItems[] = {"ESTRAZIONI", "PREVISIONI", "STATISTICHE", "SISTEMI", "LABORATORIO",
                                  "AGGIORNA",   "PRONTUARI",  "AUTORE",      "ESCI!"};
enum MenuItem { kDraws, kForecasts, kStatistics, kSistemi, kLaboratory, kUpdate, kTables, kAuthor, kExit };
constexpr int kMenuItemCount = static_cast<int>(std::size(kMenuItems));

constexpr int kListWidth = 209;
constexpr int kListBorder = 2;
constexpr int kItemHeight = 41;
// The list grows with its items, so that every one is in view.
constexpr int kListHeight = kMenuItemCount * kItemHeight + 2 * kListBorder;

// Cyan with blue text; the item under the pointer lights up.
const char kListStyle[] =
    "QListWidget { background: rgb(0,255,255); color: rgb(0,0,255); border: 2px solid rgb(0,0,160);"
    "  outline: none; }"
    "QListWidget::item { padding-left: 8px; border-bottom: 1px solid rgba(0,0,255,70); }"
    "QListWidget::item:hover { background: rgb(160,255,255); }"
    "QListWidget::item:selected { background: rgb(0,0,255); color: rgb(0,255,255); }";

// The items' font: every item fits its width and its height.
QFont MenuFont(const QStringList& items, int itemWidth, int itemHeight) {
  QFont font = ui::FitFont(ui::FontWithFallback({"Calibri", "Carlito", "DejaVu Sans Condensed", "DejaVu Sans"}, 26.25),
                           items, itemWidth - 8 - 14);
  while (QFontMetricsF(font).height() > itemHeight && font.pointSizeF() > 6) {
    font.setPointSizeF(font.pointSizeF() * 0.96);
  }
  return font;
}

}  // namespace

void MainWindow::BuildMenuSymbol() {
  // Click area over the menu symbol of the background.
  menuSymbol_ = mainwin::MakeClickArea(this, QStringLiteral("Image1"), {0, 0, 97, 81});
  menuSymbol_->setToolTip(QStringLiteral("MENU"));
  connect(menuSymbol_, &ClickArea::clicked, this, &MainWindow::onMenuSymbolClicked);
}

void MainWindow::BuildMenuList() {
  // The list lies above the wheel board, hidden until the symbol is clicked.
  menuList_ = new QListWidget(this);
  menuList_->setObjectName(QStringLiteral("List1"));
  menuList_->setGeometry(0, 80, kListWidth, kListHeight);
  menuList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  menuList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  menuList_->setStyleSheet(QString::fromLatin1(kListStyle));

  QStringList items;
  for (const char* item : kMenuItems) items << QString::fromLatin1(item);
  menuList_->addItems(items);
  const int itemHeight = kItemHeight;
  const int itemWidth = kListWidth - 2 * kListBorder;
  menuList_->setFont(MenuFont(items, itemWidth, itemHeight));
  for (int i = 0; i < menuList_->count(); ++i) menuList_->item(i)->setSizeHint(QSize(itemWidth, itemHeight));

  menuList_->setCursor(Qt::PointingHandCursor);
  menuList_->hide();
  menuList_->installEventFilter(this);
  connect(menuList_, &QListWidget::clicked, this, &MainWindow::onMenuItemClicked);
}

void MainWindow::onMenuSymbolClicked() {
  if (menuList_->isVisible()) {
    menuList_->hide();
    return;
  }
  // A fresh list each time: nothing chosen yet, ready for the keyboard too.
  menuList_->setCurrentRow(-1);
  menuList_->show();
  menuList_->raise();
  donationPanel_->raise();
  menuList_->setFocus();
}

void MainWindow::onMenuItemClicked() {
  // The list closes first, so that no box or window an item opens appears over it.
  // ESTRAZIONI only closes it: the draws are on the main window already.
  menuList_->hide();
  switch (menuList_->currentRow()) {
    case kForecasts:
      ShowWindow(forecastWindow_, [this] { return new ForecastWindow(state_); });
      break;
    case kStatistics:
      ShowWindow(statsWindow_, [this] { return new StatsWindow(state_, services_); });
      break;
    case kSistemi:
      ShowWindow(sistemiWindow_, [this] { return new SistemiWindow(state_, services_); });
      break;
    case kLaboratory:
      ShowWindow(labWindow_, [this] { return new LabWindow(state_, services_); });
      break;
    case kUpdate:
      UpdateArchive();
      break;
    case kTables:
      ShowWindow(tablesWindow_, [this] { return new TablesWindow(state_, services_); });
      break;
    case kAuthor:
      ShowWindow(aboutWindow_, [this] { return new AboutWindow(settings_); });
      break;
    case kExit:
      if (services_.dialogs.AskYesNo("Exit !", "VUOI USCIRE ?")) {
        quit_();
        return;
      }
      break;
    default:
      break;
  }
}

template <typename Make>
void MainWindow::ShowWindow(QPointer<QWidget>& slot, Make make) {
  if (!slot) {
    QWidget* created = make();
    // Closing the window destroys it; the next request loads it afresh.
    created->setAttribute(Qt::WA_DeleteOnClose);
    slot = created;
    created->show();
  } else if (slot->isMinimized()) {
    slot->showNormal();
  } else {
    slot->show();
  }
  slot->raise();
  slot->activateWindow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The list answers the keyboard: Enter chooses the current item, Escape closes it.
  if (watched == menuList_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      onMenuItemClicked();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      menuList_->hide();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace sortilux
