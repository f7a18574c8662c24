#include "forecast/forecast_controls.hpp"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "forecast/flex_grid_model.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux::forecast_ui {

using ui::SetTextColor;

// The program's font, or the closest narrow sans-serif face the system has.
QFont SansFont(double points, bool bold) {
  static const QStringList families = {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                       QStringLiteral("Arial"),         QStringLiteral("Liberation Sans"),
                                       QStringLiteral("Nimbus Sans"),   QStringLiteral("Helvetica")};
  return ui::FontWithFallback(families, points, bold, QFont::SansSerif);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, double points,
                  bool bold) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setFont(SansFont(points, bold));
  return label;
}

// The labels that show a draw's date: a single border, the window-background colour
// of the system behind text in the system highlight colour.
void StyleDateLabel(QLabel* label) {
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Base));
  p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
  label->setPalette(p);
}

// The count labels of the result panel: transparent, bordered, large.
QLabel* MakeCountLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, const QColor& color,
                       Qt::Alignment alignment) {
  QLabel* label = MakeLabel(parent, name, text, place, 18);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  SetTextColor(label, color);
  return label;
}

// The title of the result panel: white text on a coloured band.
void StyleTitle(QLabel* label, const QColor& band) {
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, band);
  p.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(p);
}

// Shows text in label in its own font, made smaller when the text would otherwise come
// closer than kFigureMargin to the label's edges.
void ShowFitted(QLabel* label, const QString& text, const QFont& font) {
  label->setFont(ui::FitFont(font, {text}, label->contentsRect().width() - 2 * kFigureMargin));
  label->setText(text);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& place, double points) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(SansFont(points));
  button->setGeometry(place);
  return button;
}

// A selector; an editable one shows text over its list, a choose-only one starts on the
// item text.
QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items, const QString& text,
                     const QRect& place, bool editable) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(editable);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(items);
  if (editable) {
    combo->setEditText(text);
  } else {
    combo->setCurrentText(text);
  }
  combo->setFont(SansFont(13.5));
  combo->setGeometry(place);
  return combo;
}

QScrollBar* MakeRangeBar(QWidget* parent, const char* name, const QRect& place) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(0, 32767);
  bar->setSingleStep(1);
  bar->setPageStep(52);
  bar->setGeometry(place);
  return bar;
}

QTableView* MakeGridView(QWidget* parent, const char* name, FlexGridModel* model, const QRect& place) {
  auto* view = new QTableView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setFont(SansFont(8.25));
  view->horizontalHeader()->setFont(SansFont(8.25, true));
  view->setGeometry(place);
  SetUpGridView(view, model);
  return view;
}

}  // namespace sortilux::forecast_ui
