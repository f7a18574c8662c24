#include "tables/tables_window.hpp"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <cmath>
#include <utility>
#include <vector>

#include "tables/tables_core.hpp"
#include "widgets/system_separators.hpp"

namespace sortilux {

namespace {

// Places and sizes of this window are kept in 1/1440 inch, 15 to the pixel.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }
QRect Twips(int x, int y, int w, int h) { return QRect(Px(x), Px(y), Px(w), Px(h)); }

QString Indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

constexpr const char* kWindowTitle = "Prontuari";
constexpr const char* kProgramName = "Sortilux";

// Colours of the pages.
const QColor kInk(0x3a, 0x28, 0x12);         // dark brown text
const QColor kCaptionRed(0xb0, 0x10, 0x10);  // small captions
const QColor kTitleBlue(0x1c, 0x3c, 0xa0);   // group titles

QFont UiFont(double points, bool bold = false) {
  QFont f;
  f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                 QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial")});
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

}  // namespace

// One page of the tab control: a textured picture over the whole page, a large frame
// around its content, and controls placed from the top-left corner of the tab control
// (its row of tabs included), as the window's layout is drawn.
class TabPage : public QWidget {
 public:
  TabPage(QWidget* tabControl, int index, QRect frameTwips) : tabControl_(tabControl) {
    background_ = new QLabel(this);
    background_->setObjectName(Indexed("SfondoTab", index));
    background_->setPixmap(QPixmap(QStringLiteral(":/tables/page.png")));
    background_->setScaledContents(true);
    auto* frame = new QLabel(this);
    frame->setObjectName(Indexed("Label7", index));
    frame->setStyleSheet(
        QStringLiteral("QLabel { border-image: url(:/tables/frame.png) 3 3 3 3 stretch; border-width: 3px; }"));
    Place(frame, frameTwips);
  }

  template <class W>
  W* Place(W* w, QRect twips) {
    w->setParent(this);
    placed_.emplace_back(w, QRect(Px(twips.x()), Px(twips.y()), Px(twips.width()), Px(twips.height())));
    Relayout();
    return w;
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Relayout(); }
  void showEvent(QShowEvent*) override { Relayout(); }

 private:
  void Relayout() {
    background_->setGeometry(rect());
    background_->lower();
    if (!tabControl_->isAncestorOf(this)) return;
    const QPoint origin = mapTo(tabControl_, QPoint(0, 0));
    for (auto& [w, r] : placed_) w->setGeometry(r.translated(-origin));
  }

  QWidget* tabControl_;
  QLabel* background_ = nullptr;
  std::vector<std::pair<QWidget*, QRect>> placed_;
};

namespace {

// Tabs that show a picture carrying their title; the tabs not shown are dimmed and
// sit a little lower.
class PictureTabBar : public QTabBar {
 public:
  explicit PictureTabBar(QWidget* parent = nullptr) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
  }
  void SetPicture(int index, const QPixmap& picture) {
    if (static_cast<int>(pictures_.size()) <= index) pictures_.resize(index + 1);
    pictures_[index] = picture;
    QPixmap dim = picture;
    QPainter p(&dim);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(dim.rect(), QColor(70, 45, 10, 55));
    p.end();
    if (static_cast<int>(dimmed_.size()) <= index) dimmed_.resize(index + 1);
    dimmed_[index] = dim;
    updateGeometry();
    update();
  }

 protected:
  QSize tabSizeHint(int index) const override {
    if (index < static_cast<int>(pictures_.size()) && !pictures_[index].isNull()) {
      return pictures_[index].deviceIndependentSize().toSize() + QSize(2, 0);
    }
    return QTabBar::tabSizeHint(index);
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < count(); ++i) {
      if (i >= static_cast<int>(pictures_.size()) || pictures_[i].isNull()) continue;
      const QRect r = tabRect(i);
      const bool current = i == currentIndex();
      const int drop = current ? 0 : 3;
      const QPixmap& pic = current ? pictures_[i] : dimmed_[i];
      p.drawPixmap(QRect(r.x() + 1, r.y() + drop, r.width() - 2, r.height() - drop), pic,
                   QRect(0, 0, pic.width(), pic.height() - drop * pic.devicePixelRatio()));
    }
  }

 private:
  std::vector<QPixmap> pictures_;
  std::vector<QPixmap> dimmed_;
};

class PictureTabs : public QTabWidget {
 public:
  explicit PictureTabs(QWidget* parent) : QTabWidget(parent) {
    bar_ = new PictureTabBar(this);
    setTabBar(bar_);
  }
  PictureTabBar* Bar() const { return bar_; }

 private:
  PictureTabBar* bar_;
};

// The payout text: a block of columns laid out with blanks, drawn in a fixed-pitch
// font and fitted to the label. The caption itself stays exactly as built, line
// breaks included.
class PayoutLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    const QString caption = text();
    QStringList lines = caption.split(QLatin1Char('\n'));
    for (QString& line : lines) {
      if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"), QStringLiteral("Consolas"),
                      QStringLiteral("Courier New"), mono.family()});
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(12);
    QFont bold = mono;
    bold.setBold(true);
    QFont italic = mono;
    italic.setItalic(true);
    const QFontMetricsF fm(mono);
    qreal widest = 1;
    for (const QString& line : lines) widest = std::max(widest, QFontMetricsF(bold).horizontalAdvance(line));
    const qreal lineHeight = fm.lineSpacing();
    const QRectF area = QRectF(rect()).adjusted(6, 4, -6, -4);
    const qreal sx = std::min<qreal>(1.0, area.width() / widest);
    const qreal sy = std::min<qreal>(1.0, area.height() / (lineHeight * lines.size()));

    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(area.topLeft());
    p.scale(sx, sy);
    for (int i = 0; i < lines.size(); ++i) {
      const bool heading = i == 0;
      const bool closing = i == lines.size() - 1 && lines.size() > 1;
      p.setFont(heading ? bold : closing ? italic : mono);
      p.setPen(heading ? kTitleBlue : kInk);
      p.drawText(QPointF(0, i * lineHeight + fm.ascent()), lines[i]);
    }
  }
};

QLabel* Caption(const QString& name, const QString& text, bool bold = false) {
  auto* l = new QLabel(text);
  l->setObjectName(name);
  l->setFont(UiFont(8, bold));
  l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(kCaptionRed.name()));
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

QLabel* NumberBox(const QString& name, const QString& text, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
  auto* l = new QLabel(text);
  l->setObjectName(name);
  l->setFont(UiFont(8));
  l->setStyleSheet(
      QStringLiteral("QLabel { color: black; background: white; border: 1px solid #8f7a52; padding: 0px 3px; }"));
  l->setAlignment(align);
  return l;
}

// Writes a result into its box, in a smaller type when a large amount would not fit.
void ShowNumber(QLabel* box, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  QFont f = UiFont(8);
  const int room = box->contentsRect().width() - 2 * box->margin() - 6;
  while (f.pointSizeF() > 5.5 && QFontMetrics(f).horizontalAdvance(shown) > room) f.setPointSizeF(f.pointSizeF() - 0.5);
  box->setFont(f);
  box->setText(shown);
}

QLabel* GroupFrame(const QString& name, const QString& title) {
  auto* l = new QLabel(title);
  l->setObjectName(name);
  l->setFont(UiFont(8, true));
  l->setStyleSheet(QStringLiteral("QLabel { color: %1; border-image: url(:/tables/frame.png) 3 3 3 3 stretch; "
                                  "border-width: 3px; padding: 0px 4px; }")
                       .arg(kTitleBlue.name()));
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

void SetUpGrid(QTableWidget* g, int rows) {
  g->setRowCount(rows);
  g->setColumnCount(kGridColumns);
  g->setFont(UiFont(8));
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::ContiguousSelection);
  g->setWordWrap(false);
  g->setCornerButtonEnabled(false);
  g->verticalHeader()->hide();
  g->verticalHeader()->setMinimumSectionSize(10);
  g->verticalHeader()->setDefaultSectionSize(Px(210));
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* h = g->horizontalHeader();
  h->setSectionResizeMode(QHeaderView::Fixed);
  h->setHighlightSections(false);
  h->setSectionsClickable(false);
  h->setFixedHeight(Px(255));
  h->setFont(UiFont(8, true));
  // Row 0 holds the headings; they are shown in the grid's fixed heading row, which
  // stays in view while the counts scroll.
  g->setRowHidden(0, true);
  g->setColumnWidth(0, Px(500));
  for (int c = 1; c < kGridColumns; ++c) g->setColumnWidth(c, Px(1250));
  g->setStyleSheet(QStringLiteral(
      "QTableWidget { background: white; color: black; gridline-color: #d2c39d; border: 1px solid #8f7a52;"
      " selection-background-color: #2c5aa8; selection-color: white; }"
      "QHeaderView::section { background: #e8d9b0; color: #3a2812; border: none;"
      " border-right: 1px solid #b9a578; border-bottom: 1px solid #b9a578; padding: 0px 2px; }"));
}

void ShowCells(QTableWidget* g, const GridTexts& texts) {
  const QColor fixedColumn(0xef, 0xe5, 0xca);
  for (int r = 0; r < static_cast<int>(texts.size()); ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(texts[r][c]));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      // Counts centred in the fixed first column, numbers right-aligned.
      item->setTextAlignment(c == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
      if (c == 0) item->setBackground(fixedColumn);
      g->setItem(r, c, item);
      if (r == 0) {
        auto* heading = new QTableWidgetItem(item->text().trimmed());
        heading->setTextAlignment(Qt::AlignCenter);
        g->setHorizontalHeaderItem(c, heading);
      }
    }
  }
}

}  // namespace

TablesWindow::TablesWindow(ProgramState& state, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), services_(services), sep_(SystemSeparators()) {
  setObjectName(QStringLiteral("TABELLE"));
  setWindowTitle(QString::fromLatin1(kWindowTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(Px(7980), Px(5415));

  auto* background = new QLabel(this);
  background->setObjectName(Indexed("SfondoTab", 4));
  background->setPixmap(QPixmap(QStringLiteral(":/tables/window.png")));
  background->setScaledContents(true);
  background->setGeometry(rect());

  auto* tabs = new PictureTabs(this);
  tabs_ = tabs;
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->setGeometry(Twips(105, 45, 7815, 5295));
  tabs_->setStyleSheet(
      QStringLiteral("QTabWidget::pane { border: 1px solid #7a6238; background: transparent; top: -1px; }"));

  const struct {
    const char* picture;
    const char* title;
    QRect frame;
  } pages[] = {
      {":/tables/tab_combinazioni.png", "Combinazioni", QRect(120, 600, 7335, 4575)},
      {":/tables/tab_vincite.png", "Vincite", QRect(120, 1080, 7335, 3135)},
      {":/tables/tab_probabilita.png", "Probabilita'", QRect(120, 1080, 7335, 2895)},
      {":/tables/tab_calcolo.png", "Calcolo Vincite", QRect(120, 600, 7575, 4500)},
  };
  std::vector<TabPage*> page;
  for (int i = 0; i < 4; ++i) {
    auto* p = new TabPage(tabs_, i, pages[i].frame);
    page.push_back(p);
    // The caption of every tab is a blank; its picture carries the title.
    const int at = tabs_->addTab(p, QStringLiteral(" "));
    tabs->Bar()->SetPicture(at, QPixmap(QString::fromLatin1(pages[i].picture)));
    tabs_->tabBar()->setAccessibleTabName(at, QString::fromLatin1(pages[i].title));
  }
  tabs_->setCurrentIndex(0);

  // "Combinazioni"
  grid1_ = page[0]->Place(new QTableWidget, QRect(240, 720, 7095, 4335));
  grid1_->setObjectName(QStringLiteral("Grid1"));
  SetUpGrid(grid1_, kGrid1Rows);

  // "Vincite"
  label1_ = page[1]->Place(new PayoutLabel, QRect(240, 1200, 7095, 2895));
  label1_->setObjectName(QStringLiteral("Label1"));

  // "Probabilita'"
  grid2_ = page[2]->Place(new QTableWidget, QRect(240, 1200, 7095, 2655));
  grid2_->setObjectName(QStringLiteral("Grid2"));
  SetUpGrid(grid2_, kGrid2Rows);

  BuildCalculatorPage(page[3]);

  FillTables();
}

void TablesWindow::BuildCalculatorPage(TabPage* page) {
  // Group frames first, so that the controls lie on them.
  page->Place(GroupFrame(Indexed("Label7", 4), QStringLiteral("Puntate in Euro")), QRect(240, 720, 2295, 2250));
  page->Place(GroupFrame(Indexed("Label7", 6), QStringLiteral("Totali Vinti in Euro")), QRect(2880, 720, 2775, 2295));
  page->Place(GroupFrame(Indexed("Label7", 7), QStringLiteral("Tipo giocata")), QRect(5760, 720, 1815, 1095));
  page->Place(GroupFrame(Indexed("Label7", 5), QStringLiteral("Quantita'")), QRect(240, 3000, 2295, 1050));
  page->Place(GroupFrame(Indexed("Label7", 10), QStringLiteral("Totale Puntate in Euro")), QRect(240, 4080, 2295, 735));
  page->Place(GroupFrame(Indexed("Label7", 8), QStringLiteral("Totale Lordo in Euro")), QRect(2880, 4200, 2295, 735));
  page->Place(GroupFrame(Indexed("Label7", 9), QStringLiteral("Totale Netto in Euro")), QRect(5280, 4200, 2295, 735));

  // Stakes, and the win of each kind beside its caption.
  const int rowTop[5] = {1080, 1440, 1800, 2160, 2520};
  const struct {
    const char* group;
    int index;
  } stakeCaption[5] = {{"Ambata", 0}, {"Ambo", 1}, {"Ambata", 2}, {"Ambata", 3}, {"Ambata", 4}},
    winCaption[5] = {{"Ambata", 7}, {"Ambo", 0}, {"Ambata", 8}, {"Ambata", 9}, {"Ambata", 10}};
  const char* kindCaption[5] = {"Ambata", "Ambo", "Terno", "Quaterna", "Cinquina"};
  for (int i = 0; i < 5; ++i) {
    auto* edit = new QLineEdit;
    edit->setObjectName(Indexed("Text1", i));
    edit->setFont(UiFont(8));
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid #8f7a52; padding: 0px 2px; }"));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stakes_[i] = page->Place(edit, QRect(360, rowTop[i], 1095, 285));
    page->Place(Caption(Indexed(stakeCaption[i].group, stakeCaption[i].index), QString::fromLatin1(kindCaption[i])),
                QRect(1560, rowTop[i], 855, 255));
    page->Place(Caption(Indexed(winCaption[i].group, winCaption[i].index), QString::fromLatin1(kindCaption[i])),
                QRect(3120, rowTop[i], 855, 255));
    wins_[i] = page->Place(NumberBox(Indexed("Label4", i), QStringLiteral("0")), QRect(3960, rowTop[i], 1575, 255));
  }

  // One wheel or all wheels.
  option1_ = page->Place(new QRadioButton, QRect(5880, 1080, 195, 195));
  option1_->setObjectName(QStringLiteral("Option3D1"));
  option1_->setChecked(true);
  page->Place(Caption(Indexed("Ambata", 11), QStringLiteral("Singola ruota")), QRect(6240, 1080, 1275, 255));
  option2_ = page->Place(new QRadioButton, QRect(5880, 1440, 195, 195));
  option2_->setObjectName(QStringLiteral("Option3D2"));
  page->Place(Caption(Indexed("Ambata", 12), QStringLiteral("Tutte le ruote")), QRect(6240, 1440, 1275, 255));

  calcola_ = page->Place(new QPushButton(QStringLiteral("CALCOLA")), QRect(5880, 1920, 1575, 1095));
  calcola_->setObjectName(QStringLiteral("Command3D4"));
  calcola_->setFont(UiFont(10, true));
  calcola_->setStyleSheet(
      QStringLiteral("QPushButton { color: #1c3ca0; border: 2px outset #c9b98f; border-radius: 3px;"
                     " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffaf0, stop:1 #dccb9f); }"
                     "QPushButton:pressed { border-style: inset; background: #d8c79a; }"
                     "QPushButton:focus { border-color: #9aa9d8; }"));

  checkbox1_ = page->Place(new QCheckBox, QRect(3000, 3120, 220, 255));
  checkbox1_->setObjectName(QStringLiteral("Checkbox1"));
  page->Place(Caption(Indexed("Ambata", 13), QStringLiteral("AMBATA DETERMINATA"), true), QRect(3360, 3120, 2415, 255));

  // Numbers played and hit: boxes with up-down scrollbars.
  label2_ = page->Place(NumberBox(QStringLiteral("Label2"), QStringLiteral("1"), Qt::AlignCenter),
                        QRect(600, 3240, 375, 255));
  vscroll1_ = page->Place(new QScrollBar(Qt::Vertical), QRect(960, 3240, 255, 255));
  vscroll1_->setObjectName(QStringLiteral("VScroll1"));
  page->Place(Caption(Indexed("Ambata", 1), QStringLiteral("Nr. puntati")), QRect(1320, 3240, 1095, 255));
  label3_ = page->Place(NumberBox(QStringLiteral("Label3"), QStringLiteral("1"), Qt::AlignCenter),
                        QRect(600, 3600, 375, 255));
  vscroll2_ = page->Place(new QScrollBar(Qt::Vertical), QRect(960, 3600, 255, 255));
  vscroll2_->setObjectName(QStringLiteral("VScroll2"));
  page->Place(Caption(Indexed("Ambata", 5), QStringLiteral("Nr. Azzeccati")), QRect(1320, 3720, 1095, 255));
  for (QScrollBar* bar : {vscroll1_, vscroll2_}) {
    bar->setRange(1, kMaxPlayed);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(1);
  }

  label6_ = page->Place(NumberBox(QStringLiteral("Label6"), QString()), QRect(360, 4440, 1935, 255));
  page->Place(Caption(Indexed("Ambata", 6), QStringLiteral("ritenuta 8% - 12%")), QRect(600, 4800, 1695, 255));
  totals_[0] = page->Place(NumberBox(Indexed("Label5", 0), QStringLiteral("0")), QRect(3000, 4560, 2055, 255));
  totals_[1] = page->Place(NumberBox(Indexed("Label5", 1), QStringLiteral("0")), QRect(5400, 4560, 2055, 255));

  connect(vscroll1_, &QScrollBar::valueChanged, this, &TablesWindow::PlayedChanged);
  connect(vscroll2_, &QScrollBar::valueChanged, this, &TablesWindow::HitChanged);
  connect(calcola_, &QPushButton::clicked, this, &TablesWindow::ComputeWinnings);
}

void TablesWindow::SetSeparators(const Separators& sep) {
  sep_ = sep;
  FillTables();
}

void TablesWindow::FillTables() {
  const ReferenceTables t = sortilux::FillTables(state_, sep_);
  label1_->setText(QString::fromStdString(t.payoutText));
  ShowCells(grid1_, t.grid1);
  ShowCells(grid2_, t.grid2);
}

void TablesWindow::ComputeWinnings() {
  CalculatorInput in;
  for (int i = 0; i < 5; ++i) in.stakes[i] = stakes_[i]->text().toStdString();
  in.playedCaption = label2_->text().toStdString();
  in.hitCaption = label3_->text().toStdString();
  in.determinata = checkbox1_->isChecked();
  in.allWheels = option2_->isChecked();
  const CalculatorResult r = sortilux::ComputeWinnings(in, state_, sep_);
  if (!r.ok) {
    services_.dialogs.Inform(kProgramName, kOverflowMessage);
    return;
  }
  for (int i = 0; i < 5; ++i) ShowNumber(wins_[i], r.output.wins[i]);
  ShowNumber(label6_, r.output.totalStake);
  ShowNumber(totals_[0], r.output.grossTotal);
  ShowNumber(totals_[1], r.output.netTotal);
}

// Numbers played changed: the numbers hit follow it down.
void TablesWindow::PlayedChanged(int n) {
  if (n < vscroll2_->value()) vscroll2_->setValue(n);
  label2_->setText(QString::number(n));
}

// Numbers hit changed: never above the numbers played.
void TablesWindow::HitChanged(int h) {
  if (h > vscroll1_->value()) vscroll2_->setValue(vscroll1_->value());
  label3_->setText(QString::number(vscroll2_->value()));
}

}  // namespace sortilux
