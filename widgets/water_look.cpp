/*
 * Builds the shared controls and look of the windows over the water. StyleSheet joins the common
 * rules with a window's own rules. Card and Label set the "card" and "role" properties that the
 * sheet's selectors match, so they only look right under that sheet. DrawRangeRow fills a
 * DrawRange with new controls, and ConnectDrawRange must be called afterwards with that filled
 * range to keep its dates and the window's callback in step. HandwritingFamily loads the bundled
 * face once for the whole process, and Picture with Paint draws the water behind a widget.
 */
#include "widgets/water_look.hpp"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>
#include <cmath>

#include "widgets/ui_helpers.hpp"

namespace sortilux::water {

namespace {

// Fixed pixel height of each row in every QuietTable; the vertical header is hidden but still sets
// the row size.
constexpr int kRowHeight = 22;

// Translucent cards over the water, blue buttons, quiet tables.
const char kSharedRules[] =
    "QFrame[card=\"true\"] { background: rgba(255,255,255,190); border: 1px solid rgba(0,60,120,90);"
    "  border-radius: 12px; }"
    "QLabel { color: rgb(12,40,84); background: transparent; }"
    "QLabel[role=\"heading\"] { font-weight: bold; }"
    "QLabel[role=\"date\"] { color: rgb(0,70,140); font-style: italic; }"
    "QPushButton { color: white; border: 1px solid rgb(10,60,130); border-radius: 6px; padding: 4px 12px;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(70,150,220), stop:1 rgb(20,90,170)); }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(100,175,240),"
    "  stop:1 rgb(40,110,190)); }"
    "QPushButton:checked { background: rgb(12,40,84); border-color: rgb(5,20,50); }"
    "QPushButton:disabled { background: rgb(150,170,190); border-color: rgb(130,150,170); }"
    "QTableView { background: white; alternate-background-color: rgb(236,245,252); border: 1px solid"
    "  rgba(0,60,120,90); gridline-color: rgb(215,228,240); selection-background-color: rgb(20,90,170);"
    "  selection-color: white; }"
    "QHeaderView::section { background: rgb(225,238,250); color: rgb(12,40,84); border: none;"
    "  border-right: 1px solid rgb(200,215,232); border-bottom: 1px solid rgb(170,195,220); padding: 4px;"
    "  font-weight: bold; }";

}  // namespace

// The window's rules come after the shared ones, so where a selector is equally specific the
// window's rule wins.
QString StyleSheet(const char* ownRules) { return QString::fromLatin1(kSharedRules) + QString::fromLatin1(ownRules); }

QFrame* Card(QWidget* parent, const char* name) {
  auto* card = new QFrame(parent);
  card->setObjectName(QString::fromLatin1(name));
  // Matches the selector QFrame[card="true"] in the shared sheet, which gives the translucent
  // background and rounded border.
  card->setProperty("card", true);
  return card;
}

QLabel* Label(QWidget* parent, const QString& text, const char* role, const char* name) {
  auto* label = new QLabel(text, parent);
  if (role) label->setProperty("role", QString::fromLatin1(role));
  if (name) label->setObjectName(QString::fromLatin1(name));
  return label;
}

QString HandwritingFamily() {
  // The static is set up once, on the first call. Later calls return the same family, even an
  // empty one when loading failed; the load is never retried.
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/water/DancingScript-Bold.otf"));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return families.isEmpty() ? QString() : families.first();
  }();
  return family;
}

double NiceStep(double span, int parts) {
  // A zero or negative parts counts as 1, and raw is at least 1. For example, span 730 and parts 5
  // give raw 146 and power 100, and 146 ≤ 200 returns 200. Span 3 and parts 10 give raw 0.3, which
  // is raised to 1, so the step is 1.
  const double raw = std::max(span / std::max(parts, 1), 1.0);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (raw <= m * power) return m * power;
  }
  return 10 * power;
}

QFont TitleFont() {
  const QString family = HandwritingFamily();
  QFont font(family.isEmpty() ? QStringLiteral("Serif") : family);
  // Set in pixels rather than points, so the title stays 40 pixels high whatever the screen's
  // resolution.
  font.setPixelSize(40);
  font.setBold(true);
  return font;
}

QHBoxLayout* TitleRow(QWidget* parent, const QString& title, const QString& subtitle) {
  auto* row = new QHBoxLayout;
  auto* titleLabel = Label(parent, title, nullptr, "Titolo");
  titleLabel->setFont(TitleFont());
  ui::SetTextColor(titleLabel, kInk);
  row->addWidget(titleLabel);
  auto* subtitleLabel = Label(parent, subtitle);
  QFont subtitleFont = subtitleLabel->font();
  subtitleFont.setPointSizeF(subtitleFont.pointSizeF() * 1.15);
  subtitleFont.setItalic(true);
  subtitleLabel->setFont(subtitleFont);
  row->addSpacing(14);
  row->addWidget(subtitleLabel, 0, Qt::AlignBottom);
  row->addStretch();
  return row;
}

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(low, high);
  spin->setValue(value);
  // valueChanged fires only on Enter, on loss of focus or on the arrows, not at each typed digit.
  // So the callback of ConnectDrawRange does not run once per keystroke.
  spin->setKeyboardTracking(false);
  return spin;
}

QSpinBox* DrawSpin(QWidget* parent, const char* name, int count, int value) {
  // With an empty archive the range is 0 to 0, so the box shows 0 and stays disabled.
  QSpinBox* spin = Spin(parent, name, count > 0 ? 1 : 0, count, value);
  spin->setAccelerated(true);
  spin->setEnabled(count > 0);
  spin->setMinimumWidth(80);
  // Draw numbers with thousands, "7.365", whatever the desktop's language.
  spin->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  spin->setGroupSeparatorShown(true);
  return spin;
}

QHBoxLayout* DrawRangeRow(QWidget* parent, int count, const DrawRangeNames& names, DrawRange& range) {
  // The range starts at 1 and ends at count, which is the whole archive; when count is 0 both ends
  // are 0.
  range.from = DrawSpin(parent, names.from, count, count > 0 ? 1 : 0);
  range.to = DrawSpin(parent, names.to, count, count);
  range.fromDate = Label(parent, {}, "date", names.fromDate);
  range.toDate = Label(parent, {}, "date", names.toDate);
  for (QLabel* date : {range.fromDate, range.toDate}) {
    // Reserves room for a date of the longest shape, so the row does not shift when the dates
    // change.
    date->setMinimumWidth(parent->fontMetrics().horizontalAdvance("00 mmm 0000 "));
  }
  range.wholeArchive = new QPushButton(QStringLiteral("Tutto l'archivio"), parent);
  range.wholeArchive->setObjectName(QString::fromLatin1(names.wholeArchive));
  range.wholeArchive->setEnabled(count > 0);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(Label(parent, QStringLiteral("Dall'estrazione"), "heading"));
  row->addWidget(range.from);
  row->addWidget(range.fromDate);
  row->addWidget(Label(parent, QStringLiteral("all'estrazione"), "heading"));
  row->addWidget(range.to);
  row->addWidget(range.toDate);
  row->addWidget(range.wholeArchive);
  row->addStretch();
  return row;
}

void ConnectDrawRange(const DrawRange& range, QObject* context, const std::function<QString(int draw)>& dateText,
                      const std::function<void()>& changed) {
  // Captures the pointers by value, so the DrawRange variable may go out of scope after this call,
  // but the widgets themselves must live on.
  const auto showDates = [range, dateText] {
    range.fromDate->setText(dateText(range.from->value()));
    range.toDate->setText(dateText(range.to->value()));
  };
  // Fills in the dates for the starting values before any signal fires.
  showDates();
  const auto moved = [showDates, changed] {
    showDates();
    changed();
  };
  QObject::connect(range.from, &QSpinBox::valueChanged, context, moved);
  QObject::connect(range.to, &QSpinBox::valueChanged, context, moved);
  QObject::connect(range.wholeArchive, &QPushButton::clicked, context, [range, moved] {
    // Without the blockers each setValue would fire moved, so changed could run three times. With
    // them it runs once, from the explicit call below.
    const QSignalBlocker blockFrom(range.from);
    const QSignalBlocker blockTo(range.to);
    range.from->setValue(range.from->minimum());
    range.to->setValue(range.to->maximum());
    moved();
  });
}

QTableView* QuietTable(QWidget* parent, const char* name, QAbstractItemModel* model, QHeaderView* header) {
  auto* view = new QTableView(parent);
  view->setObjectName(QString::fromLatin1(name));
  if (header) view->setHorizontalHeader(header);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setAlternatingRowColors(true);
  view->setWordWrap(false);
  view->verticalHeader()->hide();
  // Fixed mode with a default size of 22 stops rows from growing to fit their contents.
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // Stretch shares the width equally among the columns, and the user cannot drag them wider.
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  view->horizontalHeader()->setHighlightSections(false);
  return view;
}

// Loaded from the compiled-in resources; a missing picture gives a null pixmap, which Paint
// replaces with a plain blue.
QPixmap Picture() { return QPixmap(QStringLiteral(":/water/water.png")); }

void Paint(QWidget* widget, const QPixmap& picture) {
  // A QPainter can draw on a widget only inside its paintEvent, so Paint must be called from
  // there.
  QPainter painter(widget);
  if (picture.isNull()) {
    painter.fillRect(widget->rect(), QColor(150, 200, 230));
  } else {
    // Repeats the picture from the widget's top-left corner over its whole rectangle.
    painter.drawTiledPixmap(widget->rect(), picture);
  }
}

}  // namespace sortilux::water
