// Helpers every window uses to place and dress its controls.
#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

#include <string_view>

class QColor;
class QTableView;
class QWidget;

namespace sortilux::ui {

// Places and sizes of the windows are kept in 1/1440 inch, 15 to the pixel.
int Px(int twips);
QRect Twips(int left, int top, int width, int height);

// A font of the first of `families` the system has, or the closest face of the same
// kind (`hint`) when it has none of them.
QFont FontWithFallback(const QStringList& families, double points, bool bold = false,
                       QFont::StyleHint hint = QFont::AnyStyle);

// Shrinks the font until the widest sample fits the width, for systems that lack
// the intended face and substitute a wider one.
QFont FitFont(QFont font, const QStringList& samples, double width);

// Sets the colour of a widget's text (labels' window text and editors' text).
void SetTextColor(QWidget* widget, const QColor& color);

// Qt text from the archive's one-byte texts.
QString Latin1(std::string_view text);

// The rows chosen in the table as a spreadsheet takes them: the column names, then each
// row top to bottom, cells as shown, separated by tabs, lines ending with CR LF; empty
// when no row is chosen.
QString SelectedRowsText(const QTableView* view);

}  // namespace sortilux::ui
