/*
 * Sets the laboratory's look: one style sheet and small factories for the widgets it styles. The
 * sheet's rules select on the dynamic properties card, role and wheel, and on widget types. Card
 * and Label set those properties at creation, so the matching rules apply. TitleFont loads a
 * bundled font once, and DrawSpin builds a spin box for choosing a draw number within the archive.
 */
#include "labwin/lab_look.hpp"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>

namespace sortilux::labwin {

// Property selectors compare the property's value as text, so a bool set to true matches "true".
// Qt does not restyle a widget when such a property changes after it is polished, so a later
// change needs an unpolish and a polish. The rules for wheel="true" buttons come after the generic
// QPushButton rules and override their background, colour and border.
const char kStyle[] =
    "QFrame[card=\"true\"] { background: rgba(255,255,255,190); border: 1px solid rgba(0,60,120,90);"
    "  border-radius: 12px; }"
    "QLabel { color: rgb(12,40,84); background: transparent; }"
    "QLabel[role=\"heading\"] { font-weight: bold; }"
    "QLabel[role=\"date\"] { color: rgb(0,70,140); font-style: italic; }"
    "QLabel[role=\"caption\"] { color: rgb(200,0,0); font-weight: bold; font-size: 8pt; }"
    "QLabel[role=\"figure\"] { font-weight: bold; font-size: 13pt; }"
    "QLabel[role=\"verdict\"] { font-weight: bold; font-size: 10pt; }"
    "QLabel[role=\"hint\"] { font-style: italic; color: rgb(40,70,110); }"
    "QLabel[role=\"problem\"] { color: rgb(192,0,0); font-weight: bold; }"
    "QPushButton { color: white; border: 1px solid rgb(10,60,130); border-radius: 6px; padding: 4px 12px;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(70,150,220), stop:1 rgb(20,90,170)); }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(100,175,240),"
    "  stop:1 rgb(40,110,190)); }"
    "QPushButton:checked { background: rgb(12,40,84); border-color: rgb(5,20,50); }"
    "QPushButton:disabled { background: rgb(150,170,190); border-color: rgb(130,150,170); }"
    "QPushButton[wheel=\"true\"] { padding: 3px 6px; min-width: 30px; background: rgb(235,243,252);"
    "  color: rgb(12,40,84); border: 1px solid rgb(120,160,205); }"
    "QPushButton[wheel=\"true\"]:checked { background: rgb(20,90,170); color: white; border-color: rgb(5,30,80); }"
    "QPushButton[wheel=\"true\"]:disabled { background: rgb(215,225,235); color: rgb(150,165,185); }"
    "QTableView { background: white; alternate-background-color: rgb(236,245,252); border: 1px solid"
    "  rgba(0,60,120,90); gridline-color: rgb(215,228,240); selection-background-color: rgb(20,90,170);"
    "  selection-color: white; }"
    "QHeaderView::section { background: rgb(225,238,250); color: rgb(12,40,84); border: none;"
    "  border-right: 1px solid rgb(200,215,232); border-bottom: 1px solid rgb(170,195,220); padding: 4px;"
    "  font-weight: bold; }"
    "QTabWidget::pane { border: none; background: transparent; top: -1px; }"
    "QTabBar::tab { color: rgb(12,40,84); background: rgba(255,255,255,150); border: 1px solid"
    "  rgba(0,60,120,90); border-bottom: none; border-top-left-radius: 8px; border-top-right-radius: 8px;"
    "  padding: 6px 22px; margin-right: 4px; font-weight: bold; }"
    "QTabBar::tab:selected { background: rgba(255,255,255,230); }"
    "QTabBar::tab:!selected { margin-top: 3px; }"
    "QProgressBar { border: 1px solid rgb(120,160,205); border-radius: 5px; background: white; text-align: center;"
    "  color: rgb(12,40,84); }"
    "QProgressBar::chunk { background: rgb(70,150,220); border-radius: 4px; }";

QFrame* Card(QWidget* parent, const char* name) {
  // The frame belongs to parent, which deletes it.
  auto* card = new QFrame(parent);
  card->setObjectName(QString::fromLatin1(name));
  // card=true selects the rounded, translucent frame rule.
  card->setProperty("card", true);
  return card;
}

QLabel* Label(QWidget* parent, const QString& text, const char* role, const char* name) {
  auto* label = new QLabel(text, parent);
  // A null role or name leaves that property unset, so the label gets only the plain QLabel rule.
  if (role) label->setProperty("role", QString::fromLatin1(role));
  if (name) label->setObjectName(QString::fromLatin1(name));
  return label;
}

QFont TitleFont() {
  // The family is resolved once, on the first call. If the resource fails to load,
  // addApplicationFont returns -1, no families come back and "Serif" is used.
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/lab/DancingScript-Bold.otf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QStringLiteral("Serif") : families.first();
  }();
  // Every call returns a new QFont at 40 pixels, bold.
  QFont font(family);
  font.setPixelSize(40);
  font.setBold(true);
  return font;
}

QSpinBox* DrawSpin(QWidget* parent, const char* name, int count, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  // An empty archive gives the range 0..0 and a disabled box; otherwise the range is 1..count, and
  // QSpinBox clamps value into it.
  spin->setRange(count > 0 ? 1 : 0, count);
  spin->setValue(value);
  // Without keyboard tracking, valueChanged fires when editing ends rather than on each digit
  // typed.
  spin->setKeyboardTracking(false);
  spin->setAccelerated(true);
  spin->setEnabled(count > 0);
  spin->setMinimumWidth(80);
  return spin;
}

}  // namespace sortilux::labwin
