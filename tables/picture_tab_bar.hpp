// Tabs that show a picture carrying their title.
#pragma once

#include <QPixmap>
#include <QTabBar>

#include <vector>

namespace sortilux::tables {

// Each tab shows its picture; the tabs not shown are dimmed and sit a little lower.
class PictureTabBar : public QTabBar {
 public:
  explicit PictureTabBar(QWidget* parent = nullptr);

  // Sets the picture of tab `index`, and makes the tab as large as it.
  void SetPicture(int index, const QPixmap& picture);

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<QPixmap> pictures_;
  std::vector<QPixmap> dimmed_;
};

}  // namespace sortilux::tables
