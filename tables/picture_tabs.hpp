// A tab control whose tabs are pictures.
#pragma once

#include <QTabWidget>

namespace sortilux::tables {

class PictureTabBar;

class PictureTabs : public QTabWidget {
 public:
  explicit PictureTabs(QWidget* parent);

  // The row of tabs, which takes each tab's picture.
  PictureTabBar* Bar() const { return bar_; }

 private:
  PictureTabBar* bar_;
};

}  // namespace sortilux::tables
