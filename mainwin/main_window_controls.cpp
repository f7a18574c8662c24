/*
 * Makes named, placed labels and click areas that belong to their parent widget. Also turns draw
 * numbers held as doubles into the whole-number text and scroll-bar position the browser uses,
 * both rounded by RoundHalfEven.
 */
#include "mainwin/main_window_controls.hpp"

#include <QLabel>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "mainwin/click_area.hpp"

namespace sortilux::mainwin {

QLabel* MakeLabel(QWidget* parent, const QString& name, QRect geometry) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setTextFormat(Qt::PlainText);  // archive text is shown as it is, never as markup
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

ClickArea* MakeClickArea(QWidget* parent, const QString& name, QRect geometry) {
  auto* area = new ClickArea(parent);
  area->setObjectName(name);
  area->setGeometry(geometry);
  return area;
}

QString WholeNumberText(double value) { return QString::number(static_cast<qlonglong>(RoundHalfEven(value))); }

int ScrollPosition(double value) {
  // The rounded value is clamped to the int range before the cast, so a huge draw number gives
  // INT_MAX instead of overflowing.
  return static_cast<int>(std::clamp<std::int64_t>(RoundHalfEven(value), INT_MIN, INT_MAX));
}

}  // namespace sortilux::mainwin
