// The controls of the forecast window as its parts build them: the program's narrow
// sans-serif face, labels, buttons, selectors, range bars and grid views placed in
// twips, and the sizes the window and its result panel share.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTableView;
class QWidget;

namespace sortilux {

class FlexGridModel;

namespace forecast_ui {

// The window and its result panel reach below the counts to hold the check's figures.
constexpr int kWindowHeight = 10890;
constexpr int kFiguresTop = 8865;

// Money and percentages with two decimals, counts whole, as the desktop writes numbers.
constexpr const char* kHundredthsPattern = "###,###,##0.00";
constexpr const char* kCountPattern = "###,###,##0";
// Room left between a figure and the edges of its box, in pixels.
constexpr int kFigureMargin = 4;

// The program's font, or the closest narrow sans-serif face the system has.
QFont SansFont(double points, bool bold = false);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, double points,
                  bool bold = false);
// The labels that show a draw's date: a single border, the window-background colour
// of the system behind text in the system highlight colour.
void StyleDateLabel(QLabel* label);
// The count labels of the result panel: transparent, bordered, large.
QLabel* MakeCountLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, const QColor& color,
                       Qt::Alignment alignment);
// The title of the result panel: white text on a coloured band.
void StyleTitle(QLabel* label, const QColor& band);
// Shows text in label in its own font, made smaller when the text would otherwise come
// closer than kFigureMargin to the label's edges.
void ShowFitted(QLabel* label, const QString& text, const QFont& font);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& place, double points);
// A selector; an editable one shows text over its list, a choose-only one starts on the
// item text.
QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items, const QString& text,
                     const QRect& place, bool editable);
QScrollBar* MakeRangeBar(QWidget* parent, const char* name, const QRect& place);
QTableView* MakeGridView(QWidget* parent, const char* name, FlexGridModel* model, const QRect& place);

}  // namespace forecast_ui
}  // namespace sortilux
