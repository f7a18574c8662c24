// A transparent area of a window that reacts to a click, optionally showing a
// picture stretched to its size.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace sortilux {

class ClickArea : public QWidget {
  Q_OBJECT
 public:
  explicit ClickArea(QWidget* parent = nullptr);

  // Picture drawn stretched over the whole area; none by default.
  void SetPicture(const QPixmap& picture);

 signals:
  // A left-button press and release inside the area.
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
  bool pressed_ = false;
};

}  // namespace sortilux
