// The look of the "Prontuari" pages: their colours, their type, and the small dressed
// labels (captions, framed group titles, white number boxes) the pages are made of.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

class QLabel;

namespace sortilux::tables {

// Colours of the pages.
inline const QColor kInk(0x3a, 0x28, 0x12);         // dark brown text
inline const QColor kCaptionRed(0xb0, 0x10, 0x10);  // small captions
inline const QColor kTitleBlue(0x1c, 0x3c, 0xa0);   // group titles

// The type of the pages' controls, with faces to fall back on.
QFont PageFont(double points, bool bold = false);

// The name of one control of an indexed set: "Name(index)".
QString Indexed(const char* name, int index);

// A small red caption.
QLabel* Caption(const QString& name, const QString& text, bool bold = false);

// A white box that shows a number.
QLabel* NumberBox(const QString& name, const QString& text, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);

// A framed group with its title in the top-left corner.
QLabel* GroupFrame(const QString& name, const QString& title);

// Writes a result into its box, in a smaller type when a large amount would not fit.
void ShowNumber(QLabel* box, const std::string& text);

}  // namespace sortilux::tables
