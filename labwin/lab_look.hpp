// The laboratory window's dress, shared by its two tabs: the ink, the style sheet of
// the cards and buttons over the water, and small builders of its labels and boxes.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QSpinBox;
class QWidget;

namespace sortilux::labwin {

inline const QColor kInk(12, 40, 84);
inline const QColor kLoss(192, 0, 0);
inline const QColor kGain(0, 128, 0);
inline const QColor kCaption(200, 0, 0);

// Translucent cards, blue buttons, quiet tables, tabs that sit on the water.
extern const char kStyle[];

// A card (a named frame the style sheet dresses).
QFrame* Card(QWidget* parent, const char* name);
// A label; role "heading", "date", "caption", "figure" or "hint" picks its dress.
QLabel* Label(QWidget* parent, const QString& text, const char* role = nullptr, const char* name = nullptr);
// The title's handwriting face, shipped with the program.
QFont TitleFont();
// A spin box for a draw of an archive of `count` draws, at value.
QSpinBox* DrawSpin(QWidget* parent, const char* name, int count, int value);

}  // namespace sortilux::labwin
