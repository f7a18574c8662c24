// The look of the windows that stand over the water (STATISTICHE, SISTEMI,
// LABORATORIO): the dark blue ink, the style sheet of their translucent cards, labels,
// blue buttons and quiet tables, the handwritten title with its italic subtitle, and
// the tiled water behind them. The picture and the handwriting face are compiled into
// this library once, for every such window.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

#include <functional>

class QAbstractItemModel;
class QFrame;
class QHBoxLayout;
class QHeaderView;
class QLabel;
class QObject;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace sortilux::water {

// The ink of the texts, titles and legends.
inline const QColor kInk(12, 40, 84);

// The plots: the lines of their grids and the figures on their axes.
inline const QColor kGridLine(0, 50, 100, 40);
inline const QColor kFigure(30, 50, 80);
// A round step for about `parts` intervals over span: 1, 2 or 5 times a power of ten,
// at least 1 (the plots write whole figures).
double NiceStep(double span, int parts);

// The sheet every window over the water shares (cards, labels of role "heading" and
// "date", buttons, tables and their headers), followed by the window's own rules.
QString StyleSheet(const char* ownRules = "");

// A card: a translucent frame the style sheet dresses, named for tests and styling.
QFrame* Card(QWidget* parent, const char* name);
// A label; role ("heading", "date" or one of the window's own rules) picks its dress.
QLabel* Label(QWidget* parent, const QString& text, const char* role = nullptr, const char* name = nullptr);

// The family of the handwriting face shipped with the program, loaded on first use;
// empty when it cannot be loaded.
QString HandwritingFamily();
// The title's handwriting face (a serif when it cannot be loaded).
QFont TitleFont();
// The row at the top of a window: the handwritten title (named "Titolo") and beside it,
// in italics, the subtitle.
QHBoxLayout* TitleRow(QWidget* parent, const QString& title, const QString& subtitle);

// A spin box from low to high at value, changing only when the typing is done.
QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value);
// A spin box for a draw of an archive of count draws, at value, its thousands grouped
// ("7.365") whatever the desktop's language; disabled when the archive is empty.
QSpinBox* DrawSpin(QWidget* parent, const char* name, int count, int value);

// The row that chooses a range of the archive's draws: "Dall'estrazione" [from] date
// "all'estrazione" [to] date [Tutto l'archivio]; the whole archive at first.
struct DrawRange {
  QSpinBox* from = nullptr;
  QSpinBox* to = nullptr;
  QLabel* fromDate = nullptr;
  QLabel* toDate = nullptr;
  QPushButton* wholeArchive = nullptr;
};
// The names of the row's controls (a date may go without one).
struct DrawRangeNames {
  const char* from;
  const char* to;
  const char* fromDate;
  const char* toDate;
  const char* wholeArchive;
};
// Builds the row in parent for an archive of count draws into range.
QHBoxLayout* DrawRangeRow(QWidget* parent, int count, const DrawRangeNames& names, DrawRange& range);
// Shows the dates of the two ends (dateText: a draw's date as the window writes it),
// now and whenever an end moves, and calls changed after an end moves, once when
// "Tutto l'archivio" puts both at the ends of the archive.
void ConnectDrawRange(const DrawRange& range, QObject* context, const std::function<QString(int draw)>& dateText,
                      const std::function<void()>& changed);

// A read-only table of whole rows with fixed row heights, alternating colours and
// stretched columns. header, when given, replaces the horizontal header before the
// model is set.
QTableView* QuietTable(QWidget* parent, const char* name, QAbstractItemModel* model, QHeaderView* header = nullptr);

// The water picture, and the whole of widget painted with it, tiled (a plain blue
// when the picture is missing).
QPixmap Picture();
void Paint(QWidget* widget, const QPixmap& picture);

}  // namespace sortilux::water
