// Small pieces shared by the parts of the main window: making its labels and click
// areas, and the numbers the draw browser shows.
#pragma once

#include <QRect>
#include <QString>

#include "archive/numbers.hpp"

class QLabel;
class QWidget;

namespace sortilux {

class ClickArea;

namespace mainwin {

// A label of plain text, top-left aligned, named and placed.
QLabel* MakeLabel(QWidget* parent, const QString& name, QRect geometry);

// A click area, named and placed.
ClickArea* MakeClickArea(QWidget* parent, const QString& name, QRect geometry);

// The text of a whole number, as the browser writes it into the number box.
QString WholeNumberText(double value);

// The scroll bar position for a draw number, rounded and held within an int.
int ScrollPosition(double value);

}  // namespace mainwin
}  // namespace sortilux
