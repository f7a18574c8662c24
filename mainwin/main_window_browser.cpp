// The draw browser of the main window: the number box, the scroll bar and the six
// jump buttons, each moving the wheel board to another draw.
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "archive/numbers.hpp"
#include "mainwin/click_area.hpp"
#include "mainwin/main_window.hpp"
#include "mainwin/main_window_controls.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux {

using mainwin::ScrollPosition;
using mainwin::WholeNumberText;

// The jump buttons are made first, so the number box and scroll bar created after them sit above
// them on the wheel board.
void MainWindow::BuildBrowser() {
  BuildJumpButtons();

  drawNumberBox_ = new QLineEdit(wheelBoard_);
  drawNumberBox_->setObjectName(QStringLiteral("TextBOX1"));
  drawNumberBox_->setGeometry(8, 488, 73, 25);
  drawNumberBox_->setFont(
      ui::FontWithFallback({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"}, 12));
  drawNumberBox_->setToolTip(QStringLiteral("Numero dell'estrazione"));
  connect(drawNumberBox_, &QLineEdit::textChanged, this, &MainWindow::onDrawNumberEdited);

  drawScrollBar_ = new QScrollBar(Qt::Horizontal, wheelBoard_);
  drawScrollBar_->setObjectName(QStringLiteral("HScroll1"));
  drawScrollBar_->setGeometry(104, 488, 345, 25);
  // This range is only a placeholder until StartUp narrows the maximum to the draw count; the
  // handler clamps position 0 up to 1.
  drawScrollBar_->setRange(0, 32767);
  drawScrollBar_->setValue(0);
  drawScrollBar_->setSingleStep(1);
  drawScrollBar_->setPageStep(1);
  // A drag changes the value when the thumb is released.
  drawScrollBar_->setTracking(false);
  connect(drawScrollBar_, &QScrollBar::valueChanged, this, &MainWindow::onDrawScrollChanged);
}

void MainWindow::BuildJumpButtons() {
  // The third button is 25 high and the others 33, which is why its neighbour starts 24 below it
  // rather than 32.
  static const int kButtonY[6] = {152, 184, 216, 240, 272, 304};
  static const char* const kButtonTips[6] = {"Ultima estrazione",   "Avanti di 52",   "Estrazione precedente",
                                             "Estrazione seguente", "Indietro di 52", "Prima estrazione"};
  for (int k = 0; k < 6; ++k) {
    jumpButtons_[k] = mainwin::MakeClickArea(wheelBoard_, QStringLiteral("Image8(%1)").arg(k),
                                             {432, kButtonY[k], 25, k == 2 ? 25 : 33});
    jumpButtons_[k]->setToolTip(QString::fromLatin1(kButtonTips[k]));
    // Each lambda captures its own index, so one handler serves all six buttons.
    connect(jumpButtons_[k], &ClickArea::clicked, this, [this, k] { onJumpClicked(k); });
  }
}

void MainWindow::onDrawScrollChanged() {
  double draw = drawScrollBar_->value();
  if (draw < 1) draw = 1;
  // With an empty archive the clamp to 1 is undone here and the draw becomes 0; ShowDraw still
  // reads draw 1 and keeps the remembered 0.
  if (draw > state_.DrawCount.Num()) draw = state_.DrawCount.Num();
  state_.CurrentDraw = draw;
  ShowDraw();
  // Runs this handler once more when the value was out of range.
  drawScrollBar_->setValue(ScrollPosition(state_.CurrentDraw));
  // Writing the box runs onDrawNumberEdited, which sets the same position again, so no further
  // change signal follows and the loop ends.
  drawNumberBox_->setText(WholeNumberText(state_.CurrentDraw));
}

void MainWindow::onDrawNumberEdited() {
  double number = ReadNumber(drawNumberBox_->text().toStdString());
  if (number < 1) number = 1;
  // For example, typing 9000 with 5000 draws moves the scroll bar to 5000.
  if (number > state_.DrawCount.Num()) number = state_.DrawCount.Num();
  // Runs the scroll bar's handler only when the position changes.
  drawScrollBar_->setValue(ScrollPosition(number));
}

void MainWindow::onJumpClicked(int index) {
  // Any index outside the six buttons is ignored.
  if (index < 0 || index > 5) return;
  const double count = state_.DrawCount.Num();
  double draw = state_.CurrentDraw.Num();
  switch (index) {
    case 0:
      draw = count;
      break;
    case 1:
      draw += 52;
      break;
    case 2:
      draw -= 1;
      break;
    case 3:
      draw += 1;
      break;
    case 4:
      draw -= 52;
      break;
    case 5:
      draw = 1;
      break;
  }
  // For example, at draw 30, "Indietro di 52" gives -22, which is held at 1; at draw 4990 of 5000,
  // "Avanti di 52" gives 5042, which is held at 5000.
  if (index >= 2 && draw < 1) draw = 1;
  if (draw > count) draw = count;
  state_.CurrentDraw = draw;
  // When the position changes, this also runs onDrawScrollChanged, which shows the draw and writes
  // the number box; the ShowDraw below still covers an unchanged position.
  drawScrollBar_->setValue(ScrollPosition(draw));
  ShowDraw();
}

}  // namespace sortilux
