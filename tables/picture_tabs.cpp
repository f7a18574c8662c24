/*
 * Installs a PictureTabBar as the tab bar and keeps it for Bar().
 */
#include "tables/picture_tabs.hpp"

#include "tables/picture_tab_bar.hpp"

namespace sortilux::tables {

PictureTabs::PictureTabs(QWidget* parent) : QTabWidget(parent) {
  bar_ = new PictureTabBar(this);
  setTabBar(bar_);
}

}  // namespace sortilux::tables
